// The stored file under faults a browser really has: a tampered history
// log, a storage that refuses writes, a second tab, a NUL in the item.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { after, before, test } from "node:test";
import { openApp, phonePortrait, startApp, storedFileName, tapKey, viewText } from "./browser.mjs";

const settings =
  "btncolor_3_3;mg_language_1;mg_DP_max_2;mg_RF_max_3;mg_radians_0;mg_current_keyboard_1;mg_unit_system_0;" +
  "mg_fraction_decimal_1;mg_prime_symbol_0;";

let app;
before(async () => {
  app = await startApp();
});
after(() => app?.close());

// A browser context holding `stored`.
function contextWith(stored) {
  const origin = app.url.slice(0, -1);
  return app.browser.newContext({
    viewport: phonePortrait,
    hasTouch: true,
    storageState: { cookies: [], origins: [{ origin, localStorage: [{ name: storedFileName, value: stored }] }] },
  });
}

// A server elsewhere that counts what reaches it: a request the browser
// only attempts and then blocks never arrives.
async function farServer() {
  const server = createServer((request, response) => {
    server.hits.push(request.url);
    response.end();
  });
  server.hits = [];
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  server.url = `http://127.0.0.1:${server.address().port}`;
  return server;
}

test("a tampered history log brings nothing from outside into the page", async () => {
  const farAway = await farServer();
  const far = farAway.url;
  const log =
    `<iframe src="${far}/frame"></iframe><img src="${far}/image.png">` +
    `<div class="unit" style="background:url(${far}/style.png)">m</div>2 + 3 = 5<br>--------------------------`;
  const ctx = await contextWith(`${settings}MA_MG_HISTORY_BEGIN__MA_MG_HISTORY_END;mg_txt_history_${log};`);
  const page = await openApp(app, { context: ctx });
  await tapKey(page, "History");
  assert.match(await viewText(page, "result_webview"), /2 \+ 3 = 5/);
  // Whatever reaches a view's document loads nothing either: its policy
  // allows its own styles only.
  await page.evaluate((far) => {
    for (const frame of document.querySelectorAll("iframe")) {
      const doc = frame.contentDocument;
      if (!doc?.body) continue;
      const image = doc.createElement("img");
      image.src = `${far}/injected.png`;
      const inner = doc.createElement("iframe");
      inner.src = `${far}/injected-frame`;
      doc.body.append(image, inner);
    }
  }, far);
  await page.waitForTimeout(300);
  assert.deepEqual(farAway.hits, []);
  assert.deepEqual(page.errors.filter((e) => !/Content Security Policy/.test(e)), []);
  await ctx.close();
  farAway.closeAllConnections();
  await new Promise((done) => farAway.close(done));
});

test("scripts in a tampered history log never run, on a view's first page or a later one", async () => {
  const log =
    `<img src="x" onerror="top.__ran = 'handler'"><script>top.__ran = 'script'</script>` +
    `2 + 3 = 5<br>--------------------------`;
  const ctx = await contextWith(`${settings}MA_MG_HISTORY_BEGIN__MA_MG_HISTORY_END;mg_txt_history_${log};`);
  const page = await openApp(app, { context: ctx });
  // The second showing of the log replaces only the body of the view's page.
  for (let showing = 0; showing < 2; ++showing) {
    await tapKey(page, "History");
    assert.match(await viewText(page, "result_webview"), /2 \+ 3 = 5/);
    await page.waitForTimeout(100);
    assert.equal(await page.evaluate(() => window.__ran), undefined);
    await tapKey(page, "Show keypad");
  }
  await ctx.close();
});
