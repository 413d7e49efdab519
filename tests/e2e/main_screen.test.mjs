// The main screen in Chromium: the keypad fills the bottom of the screen in
// its upright grid, the toolbar keys speak their names, and turning the
// phone rebuilds the keypad in its sideways grid.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openApp, phoneLandscape, phonePortrait, screenshot, startApp } from "./browser.mjs";

let app;
before(async () => {
  app = await startApp();
});
after(() => app?.close());

async function box(page, name) {
  const b = await page.locator(`[data-name="${name}"]`).boundingBox();
  assert.ok(b, `no element ${name}`);
  return b;
}

async function visibleKeys(page) {
  return page.evaluate(() => {
    const names = new Set();
    for (const e of document.querySelectorAll("button[data-name]")) {
      const name = e.dataset.name;
      const r = e.getBoundingClientRect();
      if ((/^\d+$/.test(name) || name === "u") && r.width > 0 && getComputedStyle(e).visibility !== "hidden") {
        names.add(name);
      }
    }
    return names.size;
  });
}

test("the keypad stands in its upright grid with the = key at the bottom right", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  assert.equal(await visibleKeys(page), 40);
  const equals = await box(page, "39");
  assert.equal(Math.round(equals.x + equals.width), phonePortrait.width);
  assert.equal(Math.round(equals.y + equals.height), phonePortrait.height);
  const sw = await box(page, "u");
  assert.equal(Math.round(sw.x), 0);
  assert.equal(Math.round(sw.y), 779);
  for (const spoken of ["Back", "Forward", "Undo", "History", "Backspace", "Switch keyboard"]) {
    assert.equal(await page.getByRole("button", { name: spoken, exact: true }).count(), 1, spoken);
  }
  assert.ok(await page.getByText("Settings").isVisible());
  await screenshot(page, "main-portrait");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("turning the phone rebuilds the keypad sideways", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  await page.setViewportSize(phoneLandscape);
  await page.waitForFunction(() => {
    const key = document.querySelector('button[data-name="u"]');
    return key && Math.round(key.getBoundingClientRect().y) === 338;
  });
  assert.equal(await visibleKeys(page), 40);
  assert.equal(await page.locator('button[data-name="u"]').count(), 1, "the old keypad is gone");
  const backspace = await box(page, "9");
  assert.equal(Math.round(backspace.y), 176);
  assert.equal(Math.round(backspace.x + backspace.width), phoneLandscape.width);
  await screenshot(page, "main-landscape");
  await page.setViewportSize(phonePortrait);
  await page.waitForFunction(() => {
    const key = document.querySelector('button[data-name="u"]');
    return key && Math.round(key.getBoundingClientRect().y) === 779;
  });
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
