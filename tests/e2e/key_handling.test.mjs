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
