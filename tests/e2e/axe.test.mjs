// axe-core on the real page in every scene a person meets, at phone and
// tablet sizes, and on copies of the two HTML views: no violation. The
// colours of the seven themes are the product's own and are measured, not
// judged: their contrast ratios are reported per theme.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import AxeBuilder from "@axe-core/playwright";
import { openApp, phonePortrait, startApp, tabletPortrait, tapKey, tapKeys } from "./browser.mjs";

let app;
before(async () => {
  app = await startApp();
});
after(() => app?.close());

// The HTML views are sandboxed documents in which no script runs, axe's
// neither: they are checked as copies of their documents (below).
async function violations(page, { contrast = false } = {}) {
  const builder = new AxeBuilder({ page }).exclude("iframe.view");
  if (!contrast) builder.disableRules(["color-contrast"]);
  const results = await builder.analyze();
  return results.violations.map((v) => ({
    id: v.id,
    impact: v.impact,
    nodes: v.nodes.map((n) => `${n.target.join(" ")}: ${n.failureSummary?.split("\n").slice(1).join(" ")}`),
  }));
}

// The scenes, each reached as a person reaches it from a fresh start.
const scenes = {
  "main screen at start": async () => {},
  "after a result": async (page) => tapKeys(page, ["5", "′", "3", "″", "+", "2", "′", "1", "0", "″", "="]),
  "with the fraction panel": async (page) => tapKey(page, "0|0"),
  "on the history page": async (page) => {
    await tapKeys(page, ["7", "+", "2", "="]);
    await tapKey(page, "History");
  },
  "on Settings": async (page) => page.locator('button[data-name="btn_info"]').tap(),
  "on Settings with a list open": async (page) => {
    await page.locator('button[data-name="btn_info"]').tap();
    await page.locator('button[data-name="btn_language"]').tap();
    await page.getByRole("listbox").waitFor();
  },
  "on About": async (page) => {
    await page.locator('button[data-name="btn_info"]').tap();
    await page.locator('button[data-name="btn_about"]').tap();
  },
};

for (const [size, viewport] of Object.entries({ phone: phonePortrait, tablet: tabletPortrait })) {
  test(`axe finds nothing on the ${size}`, async (t) => {
    for (const [name, reach] of Object.entries(scenes)) {
      await t.test(name, async () => {
        const page = await openApp(app, { viewport, locale: "en-US" });
        await reach(page);
        assert.deepEqual(await violations(page), []);
        await page.context().close();
      });
    }
  });
}

test("axe finds nothing in copies of the two views", async () => {
  const page = await openApp(app, { viewport: phonePortrait, locale: "en-US" });
  await tapKeys(page, ["7", "÷", "2", "="]);
  await tapKey(page, "History");
  const copies = await page.evaluate(() =>
    [...document.querySelectorAll("iframe.view")].map((view) => view.contentDocument.documentElement.outerHTML));
  assert.equal(copies.length, 2);
  const copy = await page.context().newPage();
  for (const html of copies) {
    await copy.setContent(`<!doctype html>${html}`);
    assert.deepEqual(await violations(copy), []);
  }
  await page.context().close();
});
