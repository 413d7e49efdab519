// Once its service worker is installed, the app starts without a network:
// the server is stopped and the page is reloaded.
import assert from "node:assert/strict";
import { test } from "node:test";
import { appState, openApp, reload, startApp } from "./browser.mjs";

test("the app starts offline after its first visit", async () => {
  const app = await startApp();
  try {
    const page = await openApp(app);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((done) => navigator.serviceWorker.addEventListener("controllerchange", done));
      }
    });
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
