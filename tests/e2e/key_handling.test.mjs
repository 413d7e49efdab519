// Keying on the real page: an expression with units is evaluated and
// carried on, "C" is undone, the fraction panel opens over the keypad and
// writes its value. Screenshots of the panel go to build/screenshots/.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  entryText,
  keyLocator,
  openApp,
  phoneLandscape,
  phonePortrait,
  screenshot,
  startApp,
  tapKey,
  tapKeys,
} from "./browser.mjs";

let app;
before(async () => {
  app = await startApp();
});
after(() => app?.close());

test("an expression with units is evaluated, carried on and undone", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  await tapKeys(page, ["5", "′", "3", "″", "+", "2", "′", "1", "0", "″", "="]);
  assert.match(await entryText(page), /5′3″ \+ 2′10″ =\s+2\s*yd 2\s*′ 1\s*″/);
  await tapKeys(page, ["+", "1", "″", "="]);
  assert.match(await entryText(page), /^2yd2′1″ \+ 1″ =\s+2yd 2′ 2″$/);
  await tapKey(page, "C");
  assert.equal(await entryText(page), "0");
  await tapKey(page, "Undo");
  assert.equal(await entryText(page), "2yd2′1″ + 1″");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("keying keeps the entry display's document and style sheet and replaces what it shows", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  const sheet = () =>
    page.evaluate(() => {
      const view = document.querySelector('iframe[data-name="m_text_webview"]').contentDocument;
      const style = view.querySelector("head style");
      style.dataset.seen = Number(style.dataset.seen ?? 0) + 1;
      return { sheets: view.querySelectorAll("style").length, seen: Number(style.dataset.seen) };
    });
  assert.deepEqual(await sheet(), { sheets: 1, seen: 1 });
  await tapKeys(page, ["1", "2", "+", "3", "="]);
  assert.match(await entryText(page), /^12 \+ 3 =\s+15$/);
  await tapKeys(page, ["C", "7"]);
  assert.equal(await entryText(page), "7");
  assert.deepEqual(await sheet(), { sheets: 1, seen: 2 });
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// Whether a view's body is the tree its last written markup makes in a new
// document: its own nodes, without the words for a screen reader and their
// aria-hidden marks, node for node, attributes and texts alike.
function viewIsItsMarkup(page, name) {
  return page.evaluate((name) => {
    const body = document.querySelector(`iframe[data-name="${name}"]`)?.contentDocument?.body;
    if (!body) return true;
    const shown = body.cloneNode(true);
    shown.querySelector("#korvane-words")?.remove();
    for (const child of shown.children) child.removeAttribute("aria-hidden");
    const fresh = new DOMParser().parseFromString("<body>" + window.korvane.test_view_body(name), "text/html").body;
    return shown.childNodes.length === fresh.childNodes.length && [...shown.childNodes].every((n, i) => n.isEqualNode(fresh.childNodes[i]));
  }, name);
}

test("after every key each view shows exactly the page it was last given", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  // Digits onto a number, units after it, an operator, Backspace through a
  // unit, a result, its conversion, carrying on from it, and clearing.
  const keys = ["5", "′", "3", "″", "+", "2", "′", "1", "0", "″", "Backspace", "Backspace", "0", "″", "=", "m", "×", "2", "=", "C", "1", "2", ".", "5"];
  for (const [i, key] of keys.entries()) {
    await tapKey(page, key);
    for (const view of ["m_text_webview", "result_webview"]) {
      assert.ok(await viewIsItsMarkup(page, view), `${view} after key ${i + 1} ("${key}")`);
    }
  }
  assert.equal(await entryText(page), "12.5");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a press is a tap only when it lifts over the key it went down on", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  // A mouse: a finger that slides away pans, and the browser cancels its touch.
  const press = async (label, ...moves) => {
    const box = await keyLocator(page, label).boundingBox();
    const at = ([dx, dy]) => [box.x + box.width / 2 + dx * box.width, box.y + box.height / 2 + dy * box.height];
    await page.mouse.move(...at([0, 0]));
    await page.mouse.down();
    for (const move of moves) await page.mouse.move(...at(move));
    await page.mouse.up();
  };
  await press("7", [0.3, 0.3]);
  assert.equal(await entryText(page), "7");
  // Slid off to the right, to the left and upwards: no tap.
  for (const off of [[1.5, 0], [-0.8, 0], [0, -0.8]]) await press("8", off);
  assert.equal(await entryText(page), "7");
  // Off and back again before lifting: a tap.
  await press("8", [1.5, 0], [0.2, 0]);
  assert.equal(await entryText(page), "78");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("the fraction panel covers the upper keypad rows and writes its value", async (t) => {
  for (const [name, viewport] of [
    ["portrait", phonePortrait],
    ["landscape", phoneLandscape],
  ]) {
    await t.test(name, async () => {
      const page = await openApp(app, { viewport });
      await tapKeys(page, ["1", "2", "0|0", "3"]);
      await page.locator('button.key[data-name="fraction_0_2"]').tap();
      await tapKey(page, "4");
      await screenshot(page, `fraction-panel-${name}`);
      const ok = await page.locator('button.key[data-name="m_fr_ok"]').boundingBox();
      assert.ok(ok && ok.x + ok.width <= viewport.width + 0.5, "OK inside the screen");
      await page.locator('button.key[data-name="m_fr_ok"]').tap();
      assert.equal((await entryText(page)).replace(/\s+/g, ""), "1234");
      assert.equal(await page.locator('button.key[data-name="m_fr_ok"]').count(), 0, "the panel closed");
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});
