// The app shell, cached for use without a network. The build writes the
// version (a hash of every cached file) and the file list into this file, so
// a changed app installs a fresh cache and the old one is deleted.
"use strict";
const CACHE = "korvane-@SHELL_VERSION@";
const SHELL = [
  "./",
@SHELL_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(SHELL.map((url) => new Request(url, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(names.filter((name) => name.startsWith("korvane-") && name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// Cache first: the shell answers at once and without a network; anything
// else of this origin goes to the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const hit = (await cache.match(request, { ignoreSearch: true })) ??
        (request.mode === "navigate" ? await cache.match("./") : undefined);
      return hit ?? fetch(request);
    }));
});
