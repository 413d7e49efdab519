// The page's own font draws every label, and no label runs out of its key,
// in any of the 19 languages, on a small phone, a large phone upright and
// a large phone sideways: the main screen's three keyboards, the Settings
// tab and the About tab.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openApp, startApp, tapKey } from "./browser.mjs";

// One device language code per language, in the catalogue's order.
const locales = ["cs", "en", "ru", "de", "fr", "es", "pt", "da", "nl", "it", "fi", "el", "tr", "ja", "ko", "no", "sv", "zh", "pl"];
const viewports = [
  { width: 320, height: 568 },
  { width: 390, height: 844 },
  { width: 844, height: 390 },
];

let app;
before(async () => {
  app = await startApp();
});
after(() => app?.close());

// Labels wider or taller than their key, as "where: label (label size > key size)".
function overflowing(page, where) {
  return page.$$eval(
    "button.key",
    (keys, where) =>
      keys
        .filter((key) => key.checkVisibility())
        .flatMap((key) => {
          const label = key.querySelector(".label");
          if (!label || !label.textContent.trim()) return [];
          const k = key.getBoundingClientRect();
          const l = label.getBoundingClientRect();
          const fits = l.left >= k.left - 0.5 && l.right <= k.right + 0.5 && l.top >= k.top - 0.5 && l.bottom <= k.bottom + 0.5;
          return fits ? [] : [`${where}: ${label.textContent.trim()} (${l.width.toFixed(1)}×${l.height.toFixed(1)} > ${k.width.toFixed(1)}×${k.height.toFixed(1)})`];
        }),
    where);
}

// The faces of the page's own font that have loaded, in the page and in
// each HTML view's document.
function loadedFaces(page) {
  return page.evaluate(() =>
    [document, ...[...document.querySelectorAll("iframe")].map((frame) => frame.contentDocument)].map(
      (doc) => [...doc.fonts].filter((face) => face.family.replace(/"/g, "") === "Helvetica" && face.status === "loaded").length));
}

test("the page's own font draws the screen and its views", async () => {
  const page = await openApp(app);
  await page.evaluate(() => document.fonts.ready);
  await tapKey(page, "7");
  const faces = await loadedFaces(page);
  assert.ok(faces.length >= 2, "no HTML view");
  for (const count of faces) assert.ok(count >= 1, `a document draws without the page's font: ${faces}`);
  await page.context().close();
});

for (const viewport of viewports) {
  test(`no label overflows its key at ${viewport.width} × ${viewport.height}`, async () => {
    const found = [];
    for (const [language, locale] of locales.entries()) {
      const page = await openApp(app, { viewport, locale });
      await page.evaluate(() => document.fonts.ready);
      const where = (screen) => `${locale} ${screen}`;
      if (language === 0) {
        // The keyboards' labels are the same in every language.
        for (const keyboard of ["length units", "area units", "functions"]) {
          found.push(...(await overflowing(page, where(keyboard))));
          await tapKey(page, "Switch keyboard");
        }
      } else {
        found.push(...(await overflowing(page, where("main screen"))));
      }
      await page.locator('[data-name="btn_info"]').tap();
      await page.locator('[data-name="btn_ok"]').waitFor();
      await page.evaluate(() => document.fonts.ready);
      found.push(...(await overflowing(page, where("Settings"))));
      await page.locator('[data-name="btn_about"]').tap();
      await page.evaluate(() => document.fonts.ready);
      found.push(...(await overflowing(page, where("About"))));
      await page.context().close();
    }
    assert.deepEqual(found, []);
  });
}
