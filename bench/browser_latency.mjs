// Browser latency of the web app in headless Chromium:
//  - from a key tap (the pointer lifting) to the next painted frame, over 200
//    taps of a typical session (median and 95th percentile);
//  - from navigation to a usable keypad, on a first visit and on a visit
//    served by the service worker.
// Run by `make bench` after the web build; prints its figures.
import { keyLocator, openApp, phonePortrait, startApp } from "../tests/e2e/browser.mjs";

const TAPS = 200;
const VISITS = 10;
// 5 ft 3 in + 2 ft 10 in =, shown in metres, cleared; then a plain product.
const SESSION = ["5", "′", "3", "″", "+", "2", "′", "1", "0", "″", "=", "m", "C", "1", "2", ".", "5", "×", "3", "=", "C"];

// Installed before the page's scripts: the capture listener sees each
// pointerup first; the frame after the app has handled it is the first
// requestAnimationFrame, and a message posted from there arrives once that
// frame has been painted.
function recordTapLatency() {
  window.__taps = [];
  addEventListener(
    "pointerup",
    (event) => {
      const start = event.timeStamp;
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => window.__taps.push(performance.now() - start);
        channel.port2.postMessage(0);
      });
    },
    true);
}

// The moment, after navigation start, at which the "=" key stands on a
// painted frame.
function recordUsableKeypad() {
  const look = () => {
    if (document.querySelector('button.key[data-label="="]')) {
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => (window.__usable = performance.now());
        channel.port2.postMessage(0);
      });
      return true;
    }
    return false;
  };
  new MutationObserver((changes, observer) => look() && observer.disconnect()).observe(document, {
    childList: true,
    subtree: true,
  });
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

const ms = (x) => `${x.toFixed(1)} ms`;

async function usableKeypad(app, context) {
  const page = await context.newPage();
  await page.addInitScript(recordUsableKeypad);
  await page.goto(app.url);
  await page.waitForFunction(() => window.__usable !== undefined, null, { timeout: 20000 });
  const time = await page.evaluate(() => window.__usable);
  await page.close();
  return time;
}

async function navigation(app) {
  const cold = [];
  const warm = [];
  for (let i = 0; i < VISITS; ++i) {
    const context = await app.browser.newContext({ viewport: phonePortrait, hasTouch: true });
    cold.push(await usableKeypad(app, context));
    const page = await context.newPage();
    await page.goto(app.url);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((done) => navigator.serviceWorker.addEventListener("controllerchange", done));
      }
    });
    await page.close();
    warm.push(await usableKeypad(app, context));
    await context.close();
  }
  return { cold, warm };
}

async function taps(app) {
  const context = await app.browser.newContext({ viewport: phonePortrait, hasTouch: true });
  await context.addInitScript(recordTapLatency);
  const page = await openApp(app, { context });
  for (let i = 0; i < TAPS; ++i) {
    const label = SESSION[i % SESSION.length];
    const box = await keyLocator(page, label).boundingBox();
    if (!box) throw new Error(`no key "${label}" on the keypad`);
    const before = await page.evaluate(() => window.__taps.length);
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForFunction((n) => window.__taps.length > n, before);
  }
  const times = await page.evaluate(() => window.__taps);
  if (page.errors.length) throw new Error(`the page reported errors: ${page.errors.join("; ")}`);
  await context.close();
  return times;
}

const app = await startApp();
try {
  const { cold, warm } = await navigation(app);
  const tapTimes = await taps(app);
  console.log(`browser latency, headless Chromium, ${phonePortrait.width} × ${phonePortrait.height}`);
  console.log(
    `  key tap to next painted frame (${tapTimes.length} taps): median ${ms(percentile(tapTimes, 50))}, ` +
      `95th percentile ${ms(percentile(tapTimes, 95))}, worst ${ms(Math.max(...tapTimes))}`);
  console.log(
    `  navigation to usable keypad (${VISITS} visits): first visit median ${ms(percentile(cold, 50))}, ` +
      `from the service worker median ${ms(percentile(warm, 50))}`);
} finally {
  await app.close();
}
