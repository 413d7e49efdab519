// Once its service worker is installed, the app starts without a network:
// the server is stopped and the page is reloaded.
import assert from "node:assert/strict";
import { test } from "node:test";
import { appState, openApp, reload, serviceWorkerInControl, startApp } from "./browser.mjs";

test("the app starts offline after its first visit", async () => {
  const app = await startApp();
  try {
    const page = await openApp(app);
    await serviceWorkerInControl(page);
    // One cache, named after the build.
    assert.match((await page.evaluate(() => caches.keys())).join(" "), /^korvane-[0-9a-f]{16}$/);
    await new Promise((done) => {
      app.server.close(done);
      app.server.closeAllConnections();
    });
    await reload(page);
    assert.equal((await appState(page)).entry, "0");
    assert.ok((await page.locator("#screen .views > *, #screen .elements > *").count()) > 0);
    // Nothing was fetched from the network on the way.
    const fromNetwork = await page.evaluate(() =>
      performance.getEntriesByType("resource").filter((r) => r.transferSize > 0 && !r.name.startsWith("data:")).map((r) => r.name));
    assert.deepEqual(fromNetwork, []);
    assert.deepEqual(page.errors, []);
  } finally {
    await app.close();
  }
});

test("the service worker's install downloads no file that the first visit downloaded", async () => {
  const app = await startApp();
  // Whole answers only: a revalidation answered "not modified" is no download.
  const asked = new Map();
  app.server.on("request", (request, response) =>
    response.on("finish", () => {
      if (response.statusCode === 200) asked.set(request.url, (asked.get(request.url) ?? 0) + 1);
    }));
  try {
    const page = await openApp(app);
    await serviceWorkerInControl(page);
    // The browser fetches the page's icon on its own, after the load and
    // often before the worker has taken over; that 0.5 KB is left to it.
    const twice = [...asked].filter(([url, n]) => n > 1 && url !== "/icons/icon-32.png").map(([url]) => url);
    assert.deepEqual(twice, []);
    // The page and the module were downloaded, once, and the worker cached them.
    const wasm = [...asked.keys()].filter((url) => url.endsWith(".wasm"));
    assert.ok(asked.has("/") && wasm.length === 1, [...asked.keys()].join(" "));
    const cached = await page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      return (await cache.keys()).map((request) => new URL(request.url).pathname);
    });
    for (const path of ["/", ...wasm]) assert.ok(cached.includes(path), `${path} is cached: ${cached.join(" ")}`);
    assert.deepEqual(page.errors, []);
  } finally {
    await app.close();
  }
});
