// The settings scene in Chromium: the Settings key opens it, a list choice
// takes effect, OK brings the calculator back with the entry it had.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { appState, entryText, openApp, phonePortrait, screenshot, startApp, tapKey } from "./browser.mjs";

let app;
before(async () => {
  app = await startApp();
});
after(() => app?.close());

test("decimal places chosen in the settings scene hold after OK", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  for (const label of ["1", "2", "+", "3"]) await tapKey(page, label);
  const entry = await entryText(page);
  assert.equal(entry, "12 + 3");
  await page.locator('[data-name="btn_info"]').click();
  await page.locator('[data-name="btn_DecimalPlaces"]').click();
  const list = page.getByRole("listbox");
  await list.getByRole("option", { name: "4", exact: true }).click();
  assert.equal((await appState(page)).decimal_places, 4, "a choice takes effect at once");
  await screenshot(page, "settings-portrait");
  await page.locator('[data-name="btn_ok"]').click();
  await page.locator('[data-name="btn_info"]').waitFor();
  assert.equal(await entryText(page), entry);
  assert.equal((await appState(page)).decimal_places, 4);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
