// The settings file lives in localStorage: what it holds is read at start,
// the page writes it when it is left, and a storage that refuses the write
// leaves the app working with the old file in place.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { appState, entryText, openApp, reload, startApp, storedFile, tapKeys } from "./browser.mjs";

const stored =
  "btncolor_3_3;mg_language_3;mg_DP_max_5;mg_RF_max_0;mg_radians_0;mg_current_keyboard_2;mg_unit_system_0;" +
  "mg_fraction_decimal_1;mg_prime_symbol_0;MA_MG_HISTORY_BEGIN__MA_MG_HISTORY_END;mg_txt_history_;";

let app;
before(async () => {
  app = await startApp();
});
after(() => app?.close());

test("stored settings survive reloads", async () => {
  const page = await openApp(app, { locale: "en-US", stored });
  assert.deepEqual(
    { ...(await appState(page)), entry: undefined, history_count: undefined },
    { language: 3, decimal_places: 5, keyboard: 2, entry: undefined, history_count: undefined });
  // Leaving the page writes the file again; the next start reads it back.
  await reload(page);
  assert.match(await storedFile(page), /mg_DP_max_5;/);
  assert.equal((await appState(page)).decimal_places, 5);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("the page writes its settings file when it is left", async () => {
  const page = await openApp(app, { locale: "en-US" });
  assert.equal(await storedFile(page), null);
  await reload(page);
  assert.match(await storedFile(page), /^btncolor_3_3;mg_language_1;/);
  await page.context().close();
});

test("the page's idle work after the start writes nothing and changes nothing", async () => {
  // Once idle after its first frame the page runs the tap's code once with
  // nothing to do; the page's own idle callback was asked for first.
  const page = await openApp(app, { locale: "en-US", stored });
  await page.evaluate(() => new Promise((done) => requestIdleCallback(() => done())));
  assert.deepEqual(await appState(page), { language: 3, decimal_places: 5, keyboard: 2, entry: "0", history_count: 0 });
  assert.equal(await entryText(page), "0");
  assert.equal(await storedFile(page), stored);
  await tapKeys(page, ["5", "+", "2"]);
  assert.equal(await entryText(page), "5 + 2");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a page that goes to the background writes its settings file", async () => {
  // A phone may end a hidden page without any further notice.
  const page = await openApp(app, { locale: "en-US" });
  assert.equal(await storedFile(page), null);
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  assert.match(await storedFile(page), /^btncolor_3_3;mg_language_1;/);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a storage that refuses to write leaves the app working and the old file in place", async () => {
  const refuse = () => {
    Storage.prototype.setItem = () => {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
  };
  const page = await openApp(app, { locale: "en-US", stored, init: refuse });
  assert.equal((await appState(page)).decimal_places, 5);
  await reload(page);
  await reload(page);
  assert.equal(await storedFile(page), stored);
  assert.equal((await appState(page)).entry, "0");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a damaged settings file still gives a working calculator", async (t) => {
  const damaged = [
    ["garbage", "not a settings file at all \u{1F4CF}"],
    ["values out of range", "btncolor_77_x;mg_language_999;mg_DP_max_-4;mg_RF_max_99;mg_current_keyboard_7;"],
    ["a history block cut short", stored.replace("MA_MG_HISTORY_BEGIN__MA_MG_HISTORY_END;", "MA_MG_HISTORY_BEGIN_ma_mg_history_begin0_mg_text_5")],
  ];
  for (const [name, file] of damaged) {
    await t.test(name, async () => {
      const page = await openApp(app, { locale: "en-US", stored: file });
      await page.locator('button.key[data-label="7"]:not([data-icon])').tap();
      assert.equal((await appState(page)).entry, "7");
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});

test("a browser without usable storage still starts", async () => {
  const forbid = () => {
    Object.defineProperty(window, "localStorage", {
      get() {
        throw new DOMException("The operation is insecure.", "SecurityError");
      },
    });
  };
  const page = await openApp(app, { init: forbid });
  await reload(page);
  assert.equal((await appState(page)).entry, "0");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
