// The stored file under faults a browser really has: a tampered history
// log, a storage that refuses writes, a second tab, a NUL in the item.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { after, before, test } from "node:test";
import {
  appState,
  keyLocator,
  openApp,
  phonePortrait,
  reload,
  startApp,
  storedFile,
  storedFileName,
  tapKey,
  viewText,
  waitUntilStarted,
} from "./browser.mjs";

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

// The page going to the background writes the file (a phone may end it
// there); coming back shows it again.
async function hideAndShow(page) {
  for (const state of ["hidden", "visible"]) {
    await page.evaluate((state) => {
      Object.defineProperty(document, "visibilityState", { value: state, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, state);
  }
}

// The page's history count once it is `count`, or what it is after 5 s.
async function historyCountOnceItIs(page, count) {
  const deadline = Date.now() + 5000;
  for (;;) {
    const now = (await appState(page)).history_count;
    if (now === count || Date.now() > deadline) return now;
    await page.waitForTimeout(20);
  }
}

async function tapAll(page, labels) {
  for (const label of labels) await tapKey(page, label);
}

test("a storage that refuses to write says once that the history was not saved", async () => {
  const refuse = () => {
    Storage.prototype.setItem = () => {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
  };
  const page = await openApp(app, { init: refuse });
  await tapAll(page, ["2", "+", "3", "="]);
  await hideAndShow(page);
  assert.match(await viewText(page, "result_webview"), /THE HISTORY COULD NOT BE SAVED/);
  assert.equal((await appState(page)).history_count, 1, "the app keeps working with what it has");
  await tapKey(page, "Show keypad");
  await hideAndShow(page);
  assert.ok(await keyLocator(page, "7").isVisible(), "told once: the keypad stays");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("two tabs keep both tabs' calculations", async () => {
  const ctx = await contextWith(`${settings}MA_MG_HISTORY_BEGIN__MA_MG_HISTORY_END;mg_txt_history_;`);
  const first = await openApp(app, { context: ctx });
  const second = await ctx.newPage();
  second.errors = [];
  await second.goto(app.url);
  await waitUntilStarted(second);
  await tapAll(first, ["1", "+", "1", "="]);
  await hideAndShow(first);
  await tapAll(second, ["2", "+", "2", "="]);
  await hideAndShow(second);
  // The other tab hears of a write through a storage event, which the
  // browser delivers when it gets to it: wait for it, a few seconds at most.
  for (const page of [first, second]) assert.equal(await historyCountOnceItIs(page, 2), 2);
  const stored = await storedFile(first);
  assert.ok(stored.includes("mg_text_1 + 1;") && stored.includes("mg_text_2 + 2;"), stored);
  // The first tab leaves last: it writes both calculations, not only its own.
  await hideAndShow(first);
  await reload(first);
  assert.equal((await appState(first)).history_count, 2);
  await tapKey(first, "History");
  assert.match(await viewText(first, "result_webview"), /2 \+ 2 = 4[\s\S]*1 \+ 1 = 2/);
  assert.deepEqual([...first.errors, ...second.errors], []);
  await ctx.close();
});

// The storage listener comes once the started page is idle: a write of the
// other tab before then, which no event tells, is heard then all the same.
test("a tab hears of a write the other tab made while it started", async () => {
  const ctx = await contextWith(`${settings}MA_MG_HISTORY_BEGIN__MA_MG_HISTORY_END;mg_txt_history_;`);
  const first = await openApp(app, { context: ctx });
  const second = await ctx.newPage();
  second.errors = [];
  // The second tab's idle time is held back until the first has written.
  await second.addInitScript(() => {
    const held = [];
    window.requestIdleCallback = (fn) => held.push(fn);
    window.releaseIdle = () => held.splice(0).forEach((fn) => fn());
  });
  await second.goto(app.url);
  await waitUntilStarted(second);
  await tapAll(first, ["1", "+", "1", "="]);
  await hideAndShow(first);
  assert.ok((await storedFile(first)).includes("mg_text_1 + 1;"));
  await second.evaluate(() => window.releaseIdle());
  assert.equal(await historyCountOnceItIs(second, 1), 1);
  assert.deepEqual([...first.errors, ...second.errors], []);
  await ctx.close();
});

test("a NUL inside the stored item is read and kept with the rest", async () => {
  const entry =
    "ma_mg_history_begin0_mg_text_2 + 3;mg_radians_0;mg_LastKey_1;mg_period_0;mg_slash_0;mg_underline_0;" +
    "mg_division_0;mg_power_0;mg_equal_0;mg_left_0;_ma_mg_history_end0;";
  const stored =
    `${settings}MA_MG_HISTORY_BEGIN_${entry}_MA_MG_HISTORY_END;` +
    "mg_txt_history_2 + 3 =\u0000 5<br>--------------------------;";
  const ctx = await contextWith(stored);
  const page = await openApp(app, { context: ctx });
  assert.equal((await appState(page)).history_count, 1);
  await reload(page);
  assert.equal(await storedFile(page), stored, "written back whole");
  assert.equal((await appState(page)).history_count, 1);
  assert.deepEqual(page.errors, []);
  await ctx.close();
});
