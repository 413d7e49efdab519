// The app without sight and without touch: what a screen reader hears, the
// keyboard's way through every scene, the focus ring on every key face in
// every theme, copy and paste, zoom and the page's language.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { contrast, entryText, openApp, phoneLandscape, phonePortrait, startApp, tapKeys } from "./browser.mjs";

let app;
before(async () => {
  app = await startApp();
});
after(() => app?.close());

// A phone with a keyboard: touch for setting a scene up, keys for the test.
const keyboardUser = (viewport = phonePortrait) => openApp(app, { viewport, locale: "en-US" });

// A control found as a screen reader user finds it, by its role and name,
// and pressed from the keyboard.
async function press(page, name) {
  const control = page.getByRole("button", { name, exact: typeof name === "string" }).first();
  await control.focus();
  await page.keyboard.press("Enter");
}

function spoken(page) {
  return page.locator("#korvane-live").evaluate((region) => region.textContent.replace(/\u00a0/g, "").trim());
}

// The start leaves the display's words for the first idle moment after the
// first frame; they come without a tap.
test("the entry display is read as its words from the start", async () => {
  const page = await keyboardUser();
  const entry = page.frameLocator('iframe[title="Entry"]');
  assert.equal(await entry.locator("#korvane-words p").textContent(), "0");
  assert.equal(await entry.locator("body > div").first().getAttribute("aria-hidden"), "true");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a screen reader user keys 5 ft 3 1/2 in + 2 ft 10 in = and hears the result in words", async () => {
  const page = await keyboardUser();
  for (const name of ["5", "Foot", "3", "Fraction", "1", /^Denominator/, "2", "OK", "Inch", "Plus", "2", "Foot"]) {
    await press(page, name);
  }
  for (const name of ["1", "0", "Inch"]) await press(page, name);
  const entry = page.frameLocator('iframe[title="Entry"]');
  assert.equal(await entry.locator("#korvane-words p").textContent(), "5 feet 3 and 1/2 inches plus 2 feet 10 inches");
  assert.equal(await spoken(page), "", "nothing is announced while keying");
  await press(page, "Equals");
  assert.equal(await spoken(page), "equals 2 yards 2 feet 1 and 4/8 inches");
  assert.equal(
    await entry.locator("#korvane-words p").textContent(),
    "5 feet 3 and 1/2 inches plus 2 feet 10 inches equals 2 yards 2 feet 1 and 4/8 inches",
  );
  // A conversion is announced too, and the live region is polite.
  await press(page, "Inch");
  assert.equal(await spoken(page), "equals 97 and 4/8 inches");
  assert.equal(await page.locator("#korvane-live").getAttribute("aria-live"), "polite");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// The Tab stops of the scene shown, in order, once round.
async function tabStops(page) {
  // Tab from the very start of the page.
  await page.evaluate(() => {
    const start = document.createElement("div");
    start.tabIndex = -1;
    document.body.prepend(start);
    start.focus();
    start.remove();
  });
  const stops = [];
  for (let i = 0; i < 80; i++) {
    await page.keyboard.press("Tab");
    const stop = await page.evaluate(() => {
      const a = document.activeElement;
      if (!a || a === document.body) return null;
      const r = a.getBoundingClientRect();
      return { key: a.dataset.id ?? a.tagName, name: a.dataset.name ?? a.title, x: r.x, y: r.y, height: r.height };
    });
    if (!stop) continue;
    // Round once: past the last stop Tab leaves the page (to the browser).
    if (stops.some((s) => s.key === stop.key)) break;
    stops.push(stop);
  }
  return stops;
}

// Every control a person could press now: visible, enabled buttons and
// lists that nothing covers at their middle.
function controls(page) {
  return page.$$eval("#screen button:not([disabled]), #screen iframe:not([tabindex='-1'])", (nodes) =>
    nodes
      .filter((n) => {
        const r = n.getBoundingClientRect();
        return n.checkVisibility() && n.contains(document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2));
      })
      .map((n) => n.dataset.id)
      .sort());
}

// Reading order: rows top to bottom (a row is keys whose middles lie within
// half a key of each other), left to right within a row.
function assertReadingOrder(stops, scene) {
  for (let i = 1; i < stops.length; i++) {
    const [a, b] = [stops[i - 1], stops[i]];
    const sameRow = Math.abs(a.y + a.height / 2 - (b.y + b.height / 2)) < Math.min(a.height, b.height) / 2;
    assert.ok(sameRow ? b.x > a.x : b.y > a.y, `${scene}: ${a.name} then ${b.name}`);
  }
}

test("Tab reaches every control of every scene in reading order", async (t) => {
  const scenes = [
    ["main screen", phonePortrait, async () => {}],
    ["main screen with a result", phonePortrait, async (page) => tapKeys(page, ["5", "′", "+", "7", "″", "="])],
    ["main screen sideways", phoneLandscape, async () => {}],
    ["the result page", phonePortrait, async (page) => {
      await tapKeys(page, ["7", "+", "2", "="]);
      await page.locator('button[aria-label="History"]').tap();
    }],
    ["the fraction panel", phonePortrait, async (page) => tapKeys(page, ["5", "+", "0|0"])],
    ["the fraction panel sideways", phoneLandscape, async (page) => tapKeys(page, ["5", "+", "0|0"])],
    ["Settings", phonePortrait, async (page) => page.locator('button[data-name="btn_info"]').tap()],
    ["Settings sideways", phoneLandscape, async (page) => page.locator('button[data-name="btn_info"]').tap()],
    ["About", phonePortrait, async (page) => {
      await page.locator('button[data-name="btn_info"]').tap();
      await page.locator('button[data-name="btn_about"]').tap();
    }],
  ];
  for (const [scene, viewport, reach] of scenes) {
    await t.test(scene, async () => {
      const page = await keyboardUser(viewport);
      await reach(page);
      const stops = await tabStops(page);
      assert.deepEqual(stops.map((s) => s.key).sort(), await controls(page), "every control is a Tab stop");
      assert.ok(!stops.some((s) => s.name === "m_text_webview"), "the entry display is no Tab stop");
      assertReadingOrder(stops, scene);
      // Shift+Tab walks the same stops backwards.
      await page.locator(`[data-id="${stops.at(-1).key}"]`).focus();
      const back = [stops.at(-1).key];
      for (let i = 1; i < stops.length; i++) {
        await page.keyboard.press("Shift+Tab");
        back.push(await page.evaluate(() => document.activeElement?.dataset.id));
      }
      assert.deepEqual(back.reverse(), stops.map((s) => s.key), "backwards");
      await page.context().close();
    });
  }
});

const focusedName = (page) => page.evaluate(() => document.activeElement?.dataset.name);

test("the keyboard operates the keys, the settings and the fraction panel", async () => {
  const page = await keyboardUser();
  await press(page, "7");
  await page.keyboard.press("Space");
  assert.equal(await entryText(page), "77", "Enter and Space press the focused key");

  // Settings: the focus comes in, a list works by arrows, Escape leaves
  // without the change and the focus returns to the Settings key.
  await press(page, "Settings");
  assert.equal(await focusedName(page), "btn_settings");
  await page.locator('button[data-name="btn_language"]').focus();
  await page.keyboard.press("Enter");
  const list = page.getByRole("listbox", { name: "Language" });
  await list.waitFor();
  assert.ok(await list.evaluate((l) => l === document.activeElement), "the open list has the focus");
  await page.keyboard.press("ArrowUp");
  assert.equal(await list.evaluate((l) => document.getElementById(l.getAttribute("aria-activedescendant")).textContent), "Čeština");
  await page.keyboard.press("Enter");
  assert.equal(await focusedName(page), "btn_language", "the focus is back on the list's box");
  assert.equal(await page.getByRole("button", { name: /^Language/ }).textContent(), "Čeština");
  await page.keyboard.press("Enter");
  await list.waitFor();
  await page.keyboard.press("Escape");
  await list.waitFor({ state: "hidden" });
  assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
  await page.keyboard.press("Escape");
  await page.locator('button[data-name="btn_info"]').waitFor();
  assert.equal(await focusedName(page), "btn_info");
  assert.equal(await page.locator('button[data-name="btn_info"]').textContent(), "Settings ", "English, unchanged");
  assert.equal(await entryText(page), "77");

  // A swatch, the About tab and OK, from the keyboard: the focus stays on
  // what rebuilt the scene.
  await press(page, "Settings");
  await page.getByRole("button", { name: "Purple theme" }).focus();
  await page.keyboard.press("Enter");
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")), "Purple theme, selected");
  await press(page, "About ");
  assert.equal(await focusedName(page), "btn_about");
  await press(page, "OK");
  assert.equal(await focusedName(page), "btn_info");
  assert.equal(
    await page.evaluate(() => getComputedStyle(document.querySelector('button[data-name="39"]')).backgroundColor),
    "rgb(135, 25, 99)",
    "the purple theme was applied",
  );

  // The fraction panel: in with the fraction key, out with Escape.
  await press(page, "Fraction");
  assert.match(await page.evaluate(() => document.activeElement.getAttribute("aria-label")), /^Numerator/);
  await page.keyboard.press("Escape");
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")), "Fraction");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("the focus ring stands out from every key face and what surrounds it, in every theme", async (t) => {
  for (let theme = 0; theme < 7; theme++) {
    await t.test(`theme ${theme}`, async () => {
      const page = await keyboardUser();
      await page.locator('button[data-name="btn_info"]').tap();
      await page.locator(`button[data-name="btncolor_${theme}_0"]`).tap();
      await page.locator('button[data-name="btn_ok"]').tap();
      await tapKeys(page, ["5", "′", "="]);  // the conversion keys show too
      await page.keyboard.press("Tab");  // keyboard use: the ring shows on focus
      const rings = await page.$$eval("#screen button:not([disabled])", (keys) =>
        keys
          .filter((k) => k.checkVisibility())
          .map((k) => {
            k.focus();
            const style = getComputedStyle(k);
            const r = k.getBoundingClientRect();
            // What lies around the key: the topmost other element at a point just outside it.
            const around = document
              .elementsFromPoint(Math.max(0, r.left - 1), r.top + r.height / 2)
              .find((e) => e !== k && !k.contains(e) && getComputedStyle(e).backgroundColor !== "rgba(0, 0, 0, 0)");
            return {
              key: k.dataset.name,
              face: style.backgroundColor,
              ring: style.outlineColor,
              width: style.outlineWidth,
              halo: style.boxShadow.match(/rgb\([^)]*\)(?=[^,]*$)/)?.[0],
              around: around ? getComputedStyle(around).backgroundColor : "rgb(0, 0, 0)",
            };
          }));
      assert.ok(rings.length > 20);
      for (const ring of rings) {
        assert.equal(ring.width, "3px", ring.key);
        assert.ok(contrast(ring.ring, ring.face) >= 3, `${ring.key}: ring ${ring.ring} on face ${ring.face}`);
        assert.ok(
          Math.max(contrast(ring.ring, ring.around), contrast(ring.halo, ring.around)) >= 3,
          `${ring.key}: ring ${ring.ring} and halo ${ring.halo} around ${ring.around}`,
        );
      }
      await page.context().close();
    });
  }
});

test("Ctrl+C copies the shown result and Ctrl+V types the clipboard key by key", async () => {
  const page = await keyboardUser();
  await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
  await page.evaluate(() => navigator.clipboard.writeText("5' 3\" + 2' 10 apples\""));
  await page.locator("#screen").focus().catch(() => {});
  await page.keyboard.press("Control+V");
  assert.equal(await entryText(page), "5′3″ + 2′10″", "the unknown word is skipped");
  await page.keyboard.press("Enter");
  await page.keyboard.press("Control+C");
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), "2yd 2′ 1″");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("pinch zoom is allowed and a view too small for the layout says so", async () => {
  const page = await openApp(app, { viewport: { width: 100, height: 160 }, locale: "en-US" });
  assert.doesNotMatch(await page.getAttribute('meta[name="viewport"]', "content"), /user-scalable/);
  assert.equal(await page.locator("#too-small").isVisible(), true);
  assert.equal(await page.locator("#screen").isVisible(), false);
  await page.setViewportSize(phonePortrait);
  assert.equal(await page.locator("#too-small").isVisible(), false);
  assert.equal(await page.locator("#screen").isVisible(), true);
  assert.equal(
    await page.evaluate(() => getComputedStyle(document.getElementById("screen")).touchAction),
    "manipulation",
  );
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("the page and its views speak the chosen language", async () => {
  const page = await keyboardUser();
  assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
  await tapKeys(page, ["7", "+", "2", "="]);
  await page.locator('button[data-name="btn_info"]').tap();
  await page.locator('button[data-name="btn_language"]').tap();
  await page.getByRole("option", { name: "Norsk (bokmål)" }).tap();
  await page.locator('button[data-name="btn_ok"]').tap();
  await page.locator('button[aria-label="History"]').tap();
  const langs = await page.evaluate(() => [
    document.documentElement.lang,
    ...[...document.querySelectorAll("iframe.view")].map((v) => `${v.title}:${v.contentDocument.documentElement.lang}`),
  ]);
  assert.deepEqual(langs, ["nb", "Entry:nb", "Result:nb"]);
  await page.context().close();
});
