// Screenshots of the settled screens of two builds, compared byte for byte,
// with what a screen reader is given on each (the accessibility tree of the
// page and of each HTML view): the main screen upright and sideways, the
// Settings screen and its list of languages, an entry with a fraction, the
// entry display after "=", "m" and "C", in English and in a few
// languages of other scripts. Prints each screen as same or different and
// exits 1 when any differs; the PNGs go to build/screens/{a,b}/.
//   node tools/compare-screens.mjs <dist A> <dist B>
import { mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser, phoneLandscape, phonePortrait, tapKeys } from "../tests/e2e/browser.mjs";
import { serve } from "./serve.mjs";

const outDir = fileURLToPath(new URL("../build/screens/", import.meta.url));
const dirs = process.argv.slice(2, 4);
if (dirs.length !== 2) throw new Error("usage: node tools/compare-screens.mjs <dist A> <dist B>");

// Until every document's fonts have come and two frames have been drawn,
// and the page has been idle a while (the words of the views come then).
async function settle(page) {
  await page.waitForFunction(() => document.documentElement.dataset.state === "ready", null, { timeout: 20000 });
  for (let i = 0; i < 2; ++i) {
    await page.evaluate(() =>
      Promise.all([document, ...[...document.querySelectorAll("iframe")].map((f) => f.contentDocument)].map((d) => d?.fonts.ready)));
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    await page.waitForTimeout(400);
  }
}

async function words(page) {
  const parts = [];
  for (const frame of page.frames()) parts.push(await frame.locator("body").ariaSnapshot().catch((e) => `(${e.message})`));
  return parts.join("\n----\n");
}

const feetAndInches = ["5", "′", "3", "″", "+", "2", "′", "1", "0", "″"];
const cases = [
  ["en-portrait", "en", phonePortrait, async () => {}],
  ["en-landscape", "en", phoneLandscape, async () => {}],
  ["en-fraction", "en", phonePortrait, (page) => tapKeys(page, ["7", "′", "6", "″"])],
  // The entry display turning to a result, converted, and back to an entry.
  ["en-result", "en", phonePortrait, (page) => tapKeys(page, [...feetAndInches, "="])],
  ["en-converted", "en", phonePortrait, (page) => tapKeys(page, [...feetAndInches, "=", "m"])],
  ["en-cleared", "en", phonePortrait, (page) => tapKeys(page, [...feetAndInches, "=", "m", "C"])],
  ["en-settings", "en", phonePortrait, async (page) => {
    await page.locator('[data-name="btn_info"]').tap();
    await page.locator('[data-name="btn_ok"]').waitFor();
  }],
  ["en-languages", "en", phonePortrait, async (page) => {
    await page.locator('[data-name="btn_info"]').tap();
    await page.locator('[data-name="btn_language"]').tap();
    await page.getByRole("listbox").waitFor();
  }],
  ...["ru", "el", "zh"].flatMap((locale) => [
    [`${locale}-portrait`, locale, phonePortrait, async () => {}],
    [`${locale}-settings`, locale, phonePortrait, async (page) => {
      await page.locator('[data-name="btn_info"]').tap();
      await page.locator('[data-name="btn_ok"]').waitFor();
    }],
  ]),
];

const servers = await Promise.all(dirs.map((dir) => serve(dir, 0)));
const browser = await launchBrowser();
let differ = 0;
try {
  for (const [name, locale, viewport, act] of cases) {
    const shots = [];
    const heard = [];
    for (const [i, server] of servers.entries()) {
      const context = await browser.newContext({ viewport, locale, hasTouch: true });
      const page = await context.newPage();
      await page.goto(`http://127.0.0.1:${server.address().port}/`);
      await settle(page);
      await act(page);
      await settle(page);
      const dir = join(outDir, "ab"[i]);
      mkdirSync(dir, { recursive: true });
      const path = join(dir, `${name}.png`);
      await page.screenshot({ path });
      shots.push(readFileSync(path));
      heard.push(await words(page));
      await context.close();
    }
    const same = shots[0].equals(shots[1]);
    const sameWords = heard[0] === heard[1];
    if (!same || !sameWords) ++differ;
    console.log(`${name.padEnd(14)} picture ${same ? "same" : "DIFFERENT"}, words ${sameWords ? "same" : "DIFFERENT"}`);
    if (!sameWords) console.log(`  A:\n${heard[0]}\n  B:\n${heard[1]}`);
  }
} finally {
  await browser.close();
  for (const server of servers) server.close();
}
process.exit(differ ? 1 : 0);
