// Results with units in Chromium: a sum of feet and inches is shown as yards,
// feet and inches; the convert key steps through shorter forms; the
// US/Metric key switches systems; a unit key converts to that unit.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { entryText, openApp, phonePortrait, screenshot, startApp, tapKey, tapKeys } from "./browser.mjs";

let app;
before(async () => {
  app = await startApp();
});
after(() => app?.close());

// The result line of the entry display, blanks folded.
async function resultLine(page) {
  const lines = (await entryText(page)).split("\n").map((l) => l.replace(/\s+/g, " ").trim());
  return lines.filter((l) => l !== "").at(-1);
}

async function untilResult(page, expected) {
  await page.waitForFunction(
    (expected) => {
      const view = document.querySelector('iframe[data-name="m_text_webview"]');
      const text = view?.contentDocument?.body?.innerText ?? "";
      const lines = text.split("\n").map((l) => l.replace(/\s+/g, " ").trim()).filter((l) => l !== "");
      return lines.at(-1) === expected;
    },
    expected,
    { timeout: 5000 },
  ).catch(() => {});
  assert.equal(await resultLine(page), expected);
}

test("feet and inches add up to yards, feet and inches, and the convert key shortens the form", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  await tapKeys(page, ["5", "′", "3", "″", "+", "2", "′", "1", "0", "″", "="]);
  await untilResult(page, "2yd 2′ 1″");
  const convert = page.getByRole("button", { name: "Convert", exact: true });
  const usMetric = page.getByRole("button", { name: "US/Metric", exact: true });
  assert.ok(await convert.isVisible());
  assert.ok(await usMetric.isVisible());
  await screenshot(page, "units-feet-and-inches");
  for (const expected of ["8′ 1″", "97″", "2yd 2′ 1″"]) {
    await convert.tap();
    await untilResult(page, expected);
  }
  await usMetric.tap();
  await untilResult(page, "2m 46cm 3.8mm");
  await tapKey(page, "mm");
  await untilResult(page, "2463.8mm");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a single length is shown in the other system first", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  await tapKeys(page, ["5", "mi", "="]);
  await untilResult(page, "8046m 72cm");
  await page.getByRole("button", { name: "US/Metric", exact: true }).tap();
  await untilResult(page, "5mi");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
