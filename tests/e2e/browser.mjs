// Shared by the browser tests and the latency benchmark: the built web app
// served on a free loopback port, and Debian's Chromium driven by
// playwright-core (never a downloaded browser).
import { existsSync, mkdirSync } from "node:fs";
import { delimiter, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../../tools/serve.mjs";

// The browser tests run the deployable folder around the test module.
export const appDir = fileURLToPath(new URL("../../build/web/test-app/", import.meta.url));
export const screenshotDir = fileURLToPath(new URL("../../build/screenshots/", import.meta.url));

export const storedFileName = "korvane_dat.txt";

export const phonePortrait = { width: 390, height: 844 };
export const phoneLandscape = { width: 844, height: 390 };
export const tabletPortrait = { width: 820, height: 1180 };

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(delimiter)) {
    const candidate = join(dir, "chromium");
    if (dir && existsSync(candidate)) return candidate;
  }
  throw new Error("No chromium on PATH: install Debian's chromium or set CHROMIUM=");
}

export function launchBrowser({ lang, jsFlags } = {}) {
  const args = [
    "--disable-gpu",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
  ];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  // Headless Chromium takes navigator.language from the accepted languages.
  if (lang) args.push(`--lang=${lang}`, `--accept-lang=${lang}`);
  if (jsFlags) args.push(`--js-flags=${jsFlags}`);
  return chromium.launch({ executablePath: chromiumPath(), args });
}

// Serves the built app (or the build in `dir`) and starts a browser.
// `close()` ends both.
export async function startApp({ dir = appDir, ...options } = {}) {
  if (!existsSync(join(dir, "index.html"))) throw new Error(`No web build in ${dir}: run make web`);
  const server = await serve(dir, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchBrowser(options);
  return {
    url,
    server,
    browser,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// A page of the app in a fresh browser context, loaded and started; `stored`
// is the settings file the browser holds before the first visit; `init` runs
// in every page before the page's own scripts. Console errors and uncaught
// exceptions are collected in `page.errors`.
export async function openApp(app, { viewport = phonePortrait, locale, hasTouch = true, stored, init, context } = {}) {
  const storageState =
    stored === undefined
      ? undefined
      : { cookies: [], origins: [{ origin: app.url.slice(0, -1), localStorage: [{ name: storedFileName, value: stored }] }] };
  const ctx = context ?? (await app.browser.newContext({ viewport, locale, hasTouch, storageState }));
  if (init) await ctx.addInitScript(init);
  const page = await ctx.newPage();
  page.errors = [];
  page.on("console", (message) => {
    if (message.type() === "error") page.errors.push(message.text());
  });
  page.on("pageerror", (error) => page.errors.push(String(error)));
  await page.goto(app.url);
  await waitUntilStarted(page);
  return page;
}

export async function waitUntilStarted(page) {
  await page.waitForFunction(() => document.documentElement.dataset.state, null, { timeout: 20000 });
  const state = await page.evaluate(() => document.documentElement.dataset.state);
  if (state !== "ready") throw new Error(`the app did not start: ${state}`);
}

export async function reload(page) {
  await page.reload();
  await waitUntilStarted(page);
}

// Waits until the page's service worker controls it: a first visit's worker
// takes over once it has installed.
export async function serviceWorkerInControl(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener("controllerchange", done));
    }
  });
}

export async function screenshot(page, name) {
  mkdirSync(screenshotDir, { recursive: true });
  const path = join(screenshotDir, `${name}.png`);
  await page.screenshot({ path });
  return path;
}

// The settings file as the browser holds it, or null.
export function storedFile(page) {
  return page.evaluate((name) => localStorage.getItem(name), storedFileName);
}

// The calculator's own state, through the page's test hook.
export function appState(page) {
  return page.evaluate(() => window.korvane.test_state());
}

// The visible keys of the keypad: the buttons named by their cell number,
// and the keyboard-switch key "u", with their labels and places.
export function keypad(page) {
  return page.$$eval("button.key", (keys) =>
    keys
      .filter((key) => /^(\d+|u)$/.test(key.dataset.name) && key.checkVisibility())
      .map((key) => {
        const r = key.getBoundingClientRect();
        return { name: key.dataset.name, label: key.dataset.label, x: r.x, y: r.y, width: r.width, height: r.height };
      }));
}

// What an HTML view shows, as a person reads it: the entry display
// ("m_text_webview") or the result page ("result_webview").
export function viewText(page, name) {
  return page.evaluate((name) => {
    const view = document.querySelector(`iframe[data-name="${name}"]`);
    const body = view?.contentDocument?.body;
    if (!body) return "";
    // Without the words the view holds for screen readers.
    const words = body.querySelector("#korvane-words");
    words?.remove();
    const shown = body.innerText.trim();
    if (words) body.appendChild(words);
    return shown;
  }, name);
}

export function entryText(page) {
  return viewText(page, "m_text_webview");
}

// The visible key that shows `label` as its text, or a pictogram key whose
// spoken name is `label` ("Back", "Backspace"): keys as a person finds them.
export function keyLocator(page, label) {
  return page
    .locator(`button.key[data-label="${label}"]:not([data-icon]):visible, button.key[data-icon][aria-label="${label}"]:visible`)
    .first();
}

export async function tapKey(page, label) {
  await keyLocator(page, label).tap();
}

// Taps keys one after another, as a person keys an expression.
export async function tapKeys(page, labels) {
  for (const label of labels) await tapKey(page, label);
}

// The word the Settings key shows: it follows the language.
export async function settingsWord(page) {
  return (await page.locator('button.key[data-name="btn_info"]').innerText()).trim();
}

// WCAG's contrast ratio of two CSS colours "rgb(r, g, b)" or "#rrggbb".
export function contrast(a, b) {
  const channels = (c) => (c.startsWith("#") ? c.slice(1).match(/../g).map((h) => parseInt(h, 16)) : c.match(/\d+/g).slice(0, 3).map(Number));
  const luminance = (c) =>
    channels(c)
      .map((v) => v / 255)
      .map((v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
      .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}
