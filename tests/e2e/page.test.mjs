// The page starts in Chromium as a visitor opens it: no console error, the
// browser's language, and the WebAssembly number texts agree with the
// browser's own Number-to-String conversion.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { appState, openApp, settingsWord, startApp } from "./browser.mjs";

let app;
before(async () => {
  app = await startApp();
});
after(() => app?.close());

// The word on the Settings key, in the app's language.
test("the page starts without a console error and installs its service worker", async () => {
  const page = await openApp(app);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const viewport = await page.getAttribute('meta[name="viewport"]', "content");
  assert.equal(viewport, "width=device-width, initial-scale=1", "pinch zoom stays allowed");
  assert.ok((await page.locator("#screen > .elements > *, #screen > .views > *").count()) > 0, "nothing drawn");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("the language follows the browser's locale", async (t) => {
  const cases = [
    ["en-GB", 1, "Settings"],
    ["de-DE", 3, "Einstellungen"],
    ["cs-CZ", 0, "Nastavení"],
    ["ja", 13],
    ["nb-NO", 1, "Settings"],
  ];
  for (const [locale, language, word] of cases) {
    await t.test(locale, async () => {
      const page = await openApp(app, { locale });
      assert.equal((await appState(page)).language, language);
      if (word) assert.equal(await settingsWord(page), word);
      await page.context().close();
    });
  }
});

test("the language follows a browser started in another language", async () => {
  const french = await startApp({ lang: "fr" });
  try {
    const page = await openApp(french);
    assert.equal(await page.evaluate(() => navigator.language.slice(0, 2)), "fr");
    assert.equal((await appState(page)).language, 4);
    assert.equal(await settingsWord(page), "Réglages");
  } finally {
    await french.close();
  }
});

test("number texts of the WebAssembly build equal the browser's", async () => {
  const page = await openApp(app);
  const table = await page.evaluate(() => {
    const values = [
      1e-7, 1.5e21, 0.1 + 0.2, 1e20, -0, 2 ** 53 + 2, 123.456, 5e-324, 1e21, 1e-6, 0.000001234, -1.5, 1 / 3,
      2 ** 31, -(2 ** 63), 1.7976931348623157e308, 100, 25.4, NaN, Infinity, -Infinity,
    ];
    return values.map((x) => ({
      x: String(x),
      number: [window.korvane.test_number_text(x), String(x)],
      exponent: [window.korvane.test_exponent_text(x), x.toExponential(14)],
    }));
  });
  for (const row of table) {
    assert.equal(row.number[0], row.number[1], `number_text(${row.x})`);
    assert.equal(row.exponent[0], row.exponent[1], `exponent_text(${row.x})`);
  }
  await page.context().close();
});
