// axe-core on the real page in every scene a person meets, at phone and
// tablet sizes, and on copies of the two HTML views: no violation. The
// colours of the seven themes are the product's own and are measured, not
// judged: their contrast ratios are reported per theme.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import AxeBuilder from "@axe-core/playwright";
import { contrast, openApp, phonePortrait, startApp, tabletPortrait, tapKey, tapKeys } from "./browser.mjs";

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

// The copies are judged with colour contrast too: the views draw on the
// screen colour and on white, with no layer over them.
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
    assert.deepEqual(await violations(copy, { contrast: true }), []);
  }
  await page.context().close();
});

// The themes' own colours are measured, not judged. axe cannot judge them
// here (the layer of views lies over every key, so it finds no background),
// so each visible text is measured against the face or rectangle beneath it,
// and the pairs below AA (4.5:1, or 3:1 for large text) are reported with
// their ratios per theme (node --test prints them as diagnostics). The
// colours the app adds of its own (focus ring, notice, list highlight) must
// not be among them.
test("contrast of the theme colours, measured per theme", async (t) => {
  for (let theme = 0; theme < 7; theme++) {
    const page = await openApp(app, { viewport: phonePortrait, locale: "en-US" });
    await page.locator('button[data-name="btn_info"]').tap();
    await page.locator(`button[data-name="btncolor_${theme}_0"]`).tap();
    const pairs = new Map();
    const measure = async () => {
      for (const [fg, bg, large] of await textColours(page)) {
        const ratio = contrast(fg, bg);
        if (ratio < (large ? 3 : 4.5)) pairs.set(`${fg} on ${bg}${large ? " (large)" : ""}`, ratio.toFixed(2));
      }
    };
    await measure();  // Settings
    await page.locator('button[data-name="btn_about"]').tap();
    await measure();  // About
    await page.locator('button[data-name="btn_ok"]').tap();
    await tapKeys(page, ["5", "′", "="]);
    await measure();  // the main screen with a result
    const list = [...pairs].map(([pair, ratio]) => `${pair} ${ratio}:1`).sort();
    t.diagnostic(`theme ${theme}: ${list.join("; ") || "every text at AA"}`);
    for (const pair of pairs.keys()) assert.doesNotMatch(pair, /rgb\(221, 221, 221\)|rgb\(77, 144, 254\)/, pair);
    await page.context().close();
  }
});

// [text colour, background colour, large] of every visible text of the
// screen but a disabled key's: a button's label on its face, a field's text on the topmost
// coloured element beneath its middle.
function textColours(page) {
  return page.evaluate(() => {
    const out = [];
    const opaque = (c) => c !== "rgba(0, 0, 0, 0)" && c !== "transparent";
    for (const node of document.querySelectorAll("#screen button, #screen .field")) {
      // Disabled keys are exempt, as the guidelines exempt inactive controls.
      if (!node.checkVisibility() || node.disabled || !node.textContent.trim() || node.querySelector("svg")) continue;
      const style = getComputedStyle(node);
      let bg = style.backgroundColor;
      if (!opaque(bg)) {
        const r = node.getBoundingClientRect();
        const under = document
          .elementsFromPoint(r.left + r.width / 2, r.top + r.height / 2)
          .find((e) => e !== node && !node.contains(e) && opaque(getComputedStyle(e).backgroundColor));
        bg = under ? getComputedStyle(under).backgroundColor : "rgb(0, 0, 0)";
      }
      const size = parseFloat(style.fontSize);
      const large = size >= 24 || (size >= 18.66 && Number(style.fontWeight) >= 700);
      out.push([style.color, bg, large]);
    }
    return out;
  });
}
