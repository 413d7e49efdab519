// The keypad on phones and tablets, upright and sideways: 40 keys with the
// labels of the length keyboard, inside the viewport and not overlapping;
// taps reach the calculator; a rotation rebuilds the keypad and keeps the
// entry. Screenshots of both phone layouts go to build/screenshots/.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  entryText,
  keyLocator,
  keypad,
  openApp,
  phoneLandscape,
  phonePortrait,
  reload,
  screenshot,
  startApp,
  tabletPortrait,
  tapKey,
  tapKeys,
} from "./browser.mjs";

// The length keyboard (the default), row by row, with the foot and inch keys
// showing ′ and ″, and "`" for backspace. Its keyboard-switch key is named "u".
const lengthKeyboard = {
  portrait: [
    ["C", "fur", "(", ")", "`"],
    ["lnk", "rd", "ch", "ftm", "NM"],
    ["mm", "cm", "dm", "m", "km"],
    ["mi", "mil", "pt", "P", "÷"],
    ["yd", "7", "8", "9", "×"],
    ["′", "4", "5", "6", "-"],
    ["″", "1", "2", "3", "+"],
    ["u", "0|0", "0", ".", "="],
  ],
  landscape: [
    ["C", "7", "8", "9", "÷", "mi", "km", "P", "fur", "`"],
    ["(", "4", "5", "6", "×", "yd", "m", "pt", "ch", "NM"],
    [")", "1", "2", "3", "-", "′", "cm", "mil", "rd", "ftm"],
    ["u", "0|0", "0", ".", "+", "″", "mm", "dm", "lnk", "="],
  ],
};

const areaKeyboardPortrait = [
  ["C", "square", "(", ")", "`"],
  ["sq.lnk", "sq.rd", "sq.ch", "a", "ha"],
  ["mm²", "cm²", "dm²", "m²", "km²"],
  ["sq.mi", "sq.mil", "ac", "township", "÷"],
  ["sq.yd", "7", "8", "9", "×"],
  ["sq.ft", "4", "5", "6", "-"],
  ["sq.in", "1", "2", "3", "+"],
  ["u", "0|0", "0", ".", "="],
];

const tabletLandscape = { width: tabletPortrait.height, height: tabletPortrait.width };

let app;
before(async () => {
  app = await startApp();
});
after(() => app?.close());

// Waits for the rebuilt keypad: cell 1 is "fur" upright and "7" sideways.
function untilKeyShows(page, name, label) {
  return page.waitForFunction(
    ([name, label]) => document.querySelector(`button.key[data-name="${name}"]`)?.dataset.label === label,
    [name, label]);
}

function overlap(a, b) {
  const w = Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x);
  const h = Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y);
  return w > 0.5 && h > 0.5;
}

function assertKeypad(keys, viewport, rows) {
  const columns = rows[0].length;
  assert.equal(keys.length, 40, "40 keys");
  for (const [row, labels] of rows.entries()) {
    for (const [column, label] of labels.entries()) {
      const cell = row * columns + column;
      const name = label === "u" ? "u" : String(cell);
      const key = keys.find((k) => k.name === name);
      assert.ok(key, `key of cell ${cell}`);
      if (label !== "u") assert.equal(key.label, label, `label of cell ${cell}`);
    }
  }
  for (const key of keys) {
    assert.ok(key.width > 20 && key.height > 20, `key ${key.name} is ${key.width} × ${key.height}`);
    assert.ok(key.x >= 0 && key.y >= 0, `key ${key.name} starts inside`);
    assert.ok(key.x + key.width <= viewport.width + 0.5, `key ${key.name} ends at the right edge or before`);
    assert.ok(key.y + key.height <= viewport.height + 0.5, `key ${key.name} ends at the bottom or before`);
  }
  for (const [i, a] of keys.entries()) {
    for (const b of keys.slice(i + 1)) assert.ok(!overlap(a, b), `keys ${a.name} and ${b.name} overlap`);
  }
  assert.equal(new Set(keys.map((k) => Math.round(k.x))).size, columns, "columns");
  assert.equal(new Set(keys.map((k) => Math.round(k.y))).size, rows.length, "rows");
}

test("the keypad fits phones and tablets in both orientations", async (t) => {
  const cases = [
    ["phone portrait", phonePortrait, lengthKeyboard.portrait, "phone-portrait"],
    ["phone landscape", phoneLandscape, lengthKeyboard.landscape, "phone-landscape"],
    ["small phone portrait", { width: 320, height: 568 }, lengthKeyboard.portrait],
    ["tablet portrait", tabletPortrait, lengthKeyboard.portrait],
    ["tablet landscape", tabletLandscape, lengthKeyboard.landscape],
  ];
  for (const [name, viewport, rows, shot] of cases) {
    await t.test(name, async () => {
      const page = await openApp(app, { viewport });
      assertKeypad(await keypad(page), viewport, rows);
      assert.equal(await entryText(page), "0");
      if (shot) await screenshot(page, shot);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});

test("a rotation rebuilds the keypad in the landscape layout and keeps the entry", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  await page.setViewportSize(phoneLandscape);
  await untilKeyShows(page, "1", "7");
  assertKeypad(await keypad(page), phoneLandscape, lengthKeyboard.landscape);
  await page.setViewportSize(phonePortrait);
  await untilKeyShows(page, "1", "fur");
  assertKeypad(await keypad(page), phonePortrait, lengthKeyboard.portrait);
  assert.equal(await entryText(page), "0");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("taps on keys reach the calculator, also across a rotation", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  await tapKeys(page, ["1", "2", "+", "7"]);
  assert.equal(await entryText(page), "12 + 7");
  await page.setViewportSize(phoneLandscape);
  await untilKeyShows(page, "1", "7");
  assert.equal(await entryText(page), "12 + 7");
  await tapKey(page, "Backspace");
  assert.equal(await entryText(page), "12 +");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a key that cannot be pressed shows its disabled colour, and its own again once it can", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  const colourOf = (label) =>
    keyLocator(page, label).evaluate((key) => ({ disabled: key.disabled, colour: getComputedStyle(key).color }));
  await tapKey(page, "1");
  const pressable = await colourOf("+");
  assert.equal(pressable.disabled, false);
  // After an operator a second operator cannot follow.
  await tapKey(page, "+");
  const inert = await colourOf("+");
  assert.equal(inert.disabled, true);
  assert.notEqual(inert.colour, pressable.colour);
  await tapKey(page, "2");
  assert.deepEqual(await colourOf("+"), pressable);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a physical keyboard types into the entry, also from inside the entry display", async () => {
  const page = await openApp(app, { viewport: phoneLandscape, hasTouch: false });
  await page.keyboard.type("12*3");
  assert.equal(await entryText(page), "12 × 3");
  await page.keyboard.press("Backspace");
  assert.equal(await entryText(page), "12 ×");
  // A click in the entry display moves the focus into its frame; the keys
  // still reach the calculator.
  await page.locator('iframe[data-name="m_text_webview"]').click();
  await page.keyboard.type("5");
  assert.equal(await entryText(page), "12 × 5");
  await page.keyboard.press("Escape");
  assert.equal(await entryText(page), "0");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a phone turned while the page was in the background comes back in the landscape layout", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  const visibility = (state) =>
    page.evaluate((state) => {
      Object.defineProperty(document, "visibilityState", { value: state, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, state);
  await visibility("hidden");
  await page.setViewportSize(phoneLandscape);
  await visibility("visible");
  await untilKeyShows(page, "1", "7");
  assertKeypad(await keypad(page), phoneLandscape, lengthKeyboard.landscape);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("the keyboard-switch key brings the area keyboard, which the next visit keeps", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  await tapKey(page, "Switch keyboard");
  assertKeypad(await keypad(page), phonePortrait, areaKeyboardPortrait);
  await reload(page);
  assertKeypad(await keypad(page), phonePortrait, areaKeyboardPortrait);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a touch whose end was lost does not block the next tap", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  // A finger goes down on "7" and its end never arrives (the window lost it).
  await keyLocator(page, "7").dispatchEvent("pointerdown", {
    pointerId: 41,
    pointerType: "touch",
    isPrimary: true,
    bubbles: true,
  });
  await tapKey(page, "8");
  assert.equal(await entryText(page), "8");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("turning the phone again and again leaves no elements behind", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  const count = () => page.evaluate(() => document.querySelectorAll("#screen *").length);
  const upright = await count();
  for (let turn = 0; turn < 6; ++turn) {
    await page.setViewportSize(phoneLandscape);
    await untilKeyShows(page, "1", "7");
    await page.setViewportSize(phonePortrait);
    await untilKeyShows(page, "1", "fur");
  }
  assert.equal(await count(), upright);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
