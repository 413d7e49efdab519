// The drop-down lists of the settings scene as a person uses them: a list
// opens under its box and inside the screen, a tap elsewhere or Escape
// closes it without a choice, a chosen language shows after OK and after a
// reload; the About page's links open in a new window.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openApp, phoneLandscape, phonePortrait, reload, settingsWord, startApp } from "./browser.mjs";

let app;
before(async () => {
  app = await startApp();
});
after(() => app?.close());

const openSettings = (page) => page.locator('[data-name="btn_info"]').tap();

async function openList(page, name) {
  await page.locator(`[data-name="${name}"]`).tap();
  const list = page.getByRole("listbox");
  await list.waitFor();
  return list;
}

test("a list opens inside the screen and closes without a choice on a tap elsewhere or Escape", async () => {
  const page = await openApp(app, { viewport: phoneLandscape, locale: "en-US" });
  await openSettings(page);
  // The lowest list on the sideways screen: it cannot hang below the box.
  const list = await openList(page, "btn_SymbolFormat");
  const box = await list.boundingBox();
  assert.ok(box.y >= 0 && box.y + box.height <= phoneLandscape.height + 0.5, JSON.stringify(box));
  assert.equal(await list.getByRole("option").count(), 2);
  assert.equal(await page.locator('[data-name="btn_ok"]').isVisible(), false, "OK is hidden while a list is open");
  await page.mouse.click(phoneLandscape.width / 2, phoneLandscape.height - 5);
  assert.equal(await list.isVisible(), false);
  assert.ok(await page.locator('[data-name="btn_ok"]').isVisible());
  await openList(page, "btn_SymbolFormat");
  await page.keyboard.press("Escape");
  assert.equal(await page.getByRole("listbox").isVisible(), false);
  assert.equal((await page.locator('[data-name="btn_SymbolFormat"]').innerText()).trim(), "′ and ″");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a language chosen from the list shows after OK and after a reload", async () => {
  const page = await openApp(app, { viewport: phonePortrait, locale: "en-US" });
  await openSettings(page);
  const list = await openList(page, "btn_language");
  await list.getByRole("option", { name: "Deutsch", exact: true }).tap();
  assert.equal((await page.locator('[data-name="btn_language"]').innerText()).trim(), "Deutsch");
  await page.locator('[data-name="btn_ok"]').tap();
  await page.locator('[data-name="btn_info"]').waitFor();
  assert.equal(await settingsWord(page), "Einstellungen");
  await reload(page);
  assert.equal(await settingsWord(page), "Einstellungen");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("the About page's links open in a new window without an opener", async () => {
  const recordOpens = () => {
    window.__opened = [];
    window.open = (...args) => {
      window.__opened.push(args);
      return null;
    };
  };
  const page = await openApp(app, { viewport: phonePortrait, locale: "en-US", init: recordOpens });
  await openSettings(page);
  await page.locator('[data-name="btn_about"]').tap();
  await page.getByRole("button", { name: "Help", exact: true }).tap();
  const opened = await page.evaluate(() => window.__opened);
  assert.equal(opened.length, 1);
  assert.match(opened[0][0], /^https:\/\/.+\/en\/support\/$/);
  assert.deepEqual(opened[0].slice(1), ["_blank", "noopener"]);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a keyboard opens a list, moves through it and chooses", async () => {
  const page = await openApp(app, { viewport: phonePortrait, locale: "en-US", hasTouch: false });
  await page.locator('[data-name="btn_info"]').click();
  const box = page.locator('[data-name="btn_DecimalPlaces"]');
  await box.focus();
  await page.keyboard.press("Enter");
  const list = page.getByRole("listbox");
  await list.waitFor();
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Enter");
  assert.equal(await list.isVisible(), false);
  assert.equal((await box.innerText()).trim(), "4");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
