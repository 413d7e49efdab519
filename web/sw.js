// The app shell, cached for use without a network. The build writes the
// file lists and a version (a hash of the release) into this file, so a
// new release installs a fresh cache and the old one is deleted.
"use strict";
const CACHE = "korvane-@SHELL_VERSION@";
// Named after their content: a name never changes content, so once cached
// a file is answered from the cache for good.
const HASHED = [
@HASHED_FILES@];
// Fixed names: answered from the cache and refreshed from the network each
// time, so a file changed on the host without a new release arrives by the
// next launch.
const FIXED = [
  "./",
@FIXED_FILES@];

// Where the browser can route requests itself, a launch's own requests (the
// page and its hashed files) are answered from this release's cache without
// this script: the worker need not be started for them, which took some
// 15 ms of a launch whose worker had stopped. The page is then refreshed
// when the page asks ("refresh", see updates.js), once each launch.
const routed = typeof InstallEvent === "function" && "addRoutes" in InstallEvent.prototype;
const ROUTES = [
  { condition: { requestMode: "navigate" }, source: { cacheName: CACHE } },
  { condition: { or: HASHED.map((name) => ({ urlPattern: name })) }, source: { cacheName: CACHE } },
];

self.addEventListener("install", (event) => {
  // Without routes every request comes to the fetch handler below.
  if (routed) event.waitUntil(event.addRoutes(ROUTES).catch(() => {}));
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) =>
        cache.addAll([
          // Hashed files the page has just loaded come from the browser's cache.
          ...HASHED,
          ...FIXED.map((url) => new Request(url, { cache: "no-cache" })),
        ]))
      // The first release takes over at once; a later one waits until the
      // page lets it (see updates.js).
      .then(() => self.registration.active || self.skipWaiting()));
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
  if (event.data === "refresh" && routed) event.waitUntil(caches.open(CACHE).then((cache) => refresh(cache, "./")).catch(() => {}));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(names.filter((name) => name.startsWith("korvane-") && name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

const scope = new URL("./", self.location).href;

// A fresh page is kept only when this release holds every file it names: a
// page of a newer release waits for that release's service worker.
async function belongsHere(name, response) {
  if (name !== "./") return true;
  const page = await response.clone().text();
  return [...page.matchAll(/"([^"]+\.[0-9a-f]{12}\.[a-z0-9]+)"/g)].every(([, file]) => HASHED.includes(file));
}

async function refresh(cache, name) {
  const response = await fetch(new Request(name, { cache: "no-cache" }));
  if (response.ok && (await belongsHere(name, response))) await cache.put(name, response.clone());
  return response;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || !request.url.startsWith(scope)) return;
  const name = request.mode === "navigate" ? "./" : new URL(request.url).pathname.slice(new URL(scope).pathname.length);
  const hashed = HASHED.includes(name);
  if (!hashed && !FIXED.includes(name)) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const hit = await cache.match(name);
      if (hashed) return hit ?? fetch(request);
      const fresh = refresh(cache, name);
      if (!hit) return fresh;
      event.waitUntil(fresh.catch(() => {}));
      return hit;
    }));
});
