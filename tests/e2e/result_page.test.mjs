// The result page and the e-mail key on the real page: "=" on a shown
// result brings the page over the keypad, the e-mail key hands the mail
// client a message that reads as the page does, and a long entry is cut
// from the left on the entry display.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  entryText,
  openApp,
  phoneLandscape,
  phonePortrait,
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

// The mail client is the system's: the page keeps what it would have opened.
const catchOpenedUrls = () => {
  window.openedUrls = [];
  window.open = (url) => {
    window.openedUrls.push(String(url));
    return null;
  };
};

test("the result page shows the working line and the e-mail carries it", async () => {
  const page = await openApp(app, { viewport: phonePortrait, init: catchOpenedUrls });
  await tapKeys(page, ["7", "÷", "2", "="]);
  assert.match(await entryText(page), /^7 ÷ 2 =\s+3\.5$/);
  await tapKey(page, "=");
  // Stacked fractions read as numerator over denominator; the page rounds
  // to eighths as an English device does from the start.
  const shown = (await viewText(page, "result_webview")).replace(/\s+/g, "");
  assert.ok(shown.startsWith("7÷2=72=312=3.5312≈348=312"), shown);
  await screenshot(page, "result-page-portrait");

  await tapKey(page, "E-mail");
  const opened = await page.evaluate(() => window.openedUrls);
  assert.equal(opened.length, 1);
  const url = new URL(opened[0]);
  assert.equal(url.protocol, "mailto:");
  assert.equal(url.pathname, "", "no recipient");
  assert.equal(url.searchParams.get("subject"), "Korvane");
  const body = url.searchParams.get("body");
  assert.ok(body.startsWith("\r\n7 ÷ 2 = 7/2 = 3 1/2 = 3.5\r\n3 1/2 ≈ 3 4/8 = 3 1/2\r\n"), JSON.stringify(body));
  assert.ok(body.includes("\r\n\r\nhttps://korvane.app\r\n"), JSON.stringify(body));
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a long entry is cut from the left to one line", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  const labels = [];
  for (let n = 1; n <= 12; n++) labels.push(...String(n).split(""), "+");
  labels.pop();
  await tapKeys(page, labels);
  assert.equal(await entryText(page), ".. 7 + 8 + 9 + 10 + 11 + 12");
  await screenshot(page, "entry-shortened-portrait");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("sideways, the result page is wider than its view and the expression line is small", async () => {
  const page = await openApp(app, { viewport: phoneLandscape });
  await tapKeys(page, ["1", "2", "3", "4", "5", "6", "7", "×", "8", "9", "=", "="]);
  const widths = await page.evaluate(() => {
    const doc = document.querySelector('iframe[data-name="result_webview"]').contentDocument;
    const wrapper = doc.body.firstElementChild;
    return { wrapper: wrapper.getBoundingClientRect().width, view: doc.documentElement.clientWidth };
  });
  assert.ok(widths.wrapper > widths.view * 1.4, JSON.stringify(widths));
  const sizes = await page.evaluate(() => {
    const doc = document.querySelector('iframe[data-name="m_text_webview"]').contentDocument;
    const size = (selector) => parseFloat(getComputedStyle(doc.querySelector(selector)).fontSize);
    return { original: size("div.original"), result: size("div.result") };
  });
  assert.ok(sizes.original < sizes.result, JSON.stringify(sizes));
  await screenshot(page, "result-page-landscape");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a page shown in a scrolled history begins at its top", async () => {
  const page = await openApp(app, { viewport: phonePortrait });
  for (let i = 0; i < 12; ++i) await tapKeys(page, ["1", "+", String(i % 10), "="]);
  await tapKey(page, "History");
  const scrolled = () =>
    page.evaluate(() => document.querySelector('iframe[data-name="result_webview"]').contentWindow.scrollY);
  await page.evaluate(async () => {
    document.querySelector('iframe[data-name="result_webview"]').contentWindow.scrollTo(0, 100000);
    // The scroll is told in the next frame.
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  });
  assert.ok((await scrolled()) > 0, "the history is longer than its view");
  await tapKey(page, "Back");
  assert.equal(await scrolled(), 0);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
