// A person's session on the real page: feet and inches added up to yards,
// the result shown in metres, carried into a product, the history stepped
// through, the phone turned, the page reloaded with the history still there.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  entryText,
  keyLocator,
  openApp,
  phoneLandscape,
  phonePortrait,
  reload,
  screenshot,
  startApp,
  tapKey,
  tapKeys,
  viewText,
} from "./browser.mjs";

let app;
before(async () => {
  app = await startApp();
});
after(() => app?.close());

// The eye reads "2 yd 2′ 1″" where the markup puts no spaces between a
// number and its unit: compare without white space.
const squash = (text) => text.replace(/\s+/g, "");

test("a person adds feet and inches, converts, continues, looks back, turns the phone and reloads", async () => {
  const page = await openApp(app, { viewport: phonePortrait, locale: "en-US" });
  await tapKeys(page, ["5", "′", "3", "″", "+", "2", "′", "1", "0", "″"]);
  assert.equal(await entryText(page), "5′3″ + 2′10″");
  await tapKey(page, "=");
  assert.equal(squash(await entryText(page)), "5′3″+2′10″=2yd2′1″");
  await screenshot(page, "session-result");

  await tapKey(page, "m");
  assert.equal(squash(await entryText(page)), "5′3″+2′10″=2.46m");
  await tapKey(page, "×");
  assert.equal(squash(await entryText(page)), "2.46m×");
  await tapKeys(page, ["2", "="]);
  assert.equal(squash(await entryText(page)), "2.46m×2=4m92cm");

  await tapKey(page, "Back");
  assert.equal(squash(await entryText(page)), "2.46m×2");
  await tapKey(page, "Back");
  assert.equal(squash(await entryText(page)), "5′3″+2′10″");
  await tapKey(page, "Forward");
  assert.equal(squash(await entryText(page)), "2.46m×2");

  await page.setViewportSize(phoneLandscape);
  await page.waitForFunction(() => document.querySelector('button.key[data-name="1"]')?.dataset.label === "7");
  assert.equal(squash(await entryText(page)), "2.46m×2");

  await reload(page);
  assert.equal(await entryText(page), "0");
  await tapKey(page, "History");
  const log = squash(await viewText(page, "result_webview"));
  assert.ok(log.indexOf("2.46m×2=4m92cm") >= 0, log);
  assert.ok(log.indexOf("5′3″+2′10″=2yd2′1″") > log.indexOf("2.46m×2=4m92cm"), "newest first");
  await screenshot(page, "session-history");
  // The keypad comes back and the history still steps back from the newest.
  await tapKey(page, "Show keypad");
  await tapKey(page, "Back");
  assert.equal(squash(await entryText(page)), "2.46m×2");
  assert.ok(await keyLocator(page, "=").isEnabled());
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("the e-mail key hands the result to the mail client; a tap on the entry brings the keypad back", async () => {
  const recordOpens = () => {
    window.__opened = [];
    window.open = (...args) => {
      window.__opened.push(args);
      return null;
    };
  };
  const page = await openApp(app, { viewport: phonePortrait, locale: "en-US", init: recordOpens });
  await tapKeys(page, ["1", "2", "′", "+", "6", "″", "=", "History"]);
  await tapKey(page, "E-mail");
  const opened = await page.evaluate(() => window.__opened);
  assert.equal(opened.length, 1);
  const [url, target, features] = opened[0];
  assert.match(url, /^mailto:\?subject=Korvane&body=/);
  assert.match(decodeURIComponent(url), /12′ \+ 6″ = /);
  assert.deepEqual([target, features], ["_blank", "noopener"]);
  // A tap on the entry display brings the keypad back.
  assert.equal(await keyLocator(page, "7").count(), 0);
  await page.locator('iframe[data-name="m_text_webview"]').tap();
  assert.ok(await keyLocator(page, "7").isVisible());
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
