// Where the module's part of a tap goes, in headless Chromium, over the
// session of tap_work.mjs: the calls between the page and the module per
// tap (each imported and exported function counted), and a sampled CPU
// profile of the taps (the DevTools protocol's Profiler domain): each
// function's own time and its time with what it called, per tap. The wasm
// functions carry their names with a --profiling-funcs build (see
// start_profile.mjs for the commands) given as APP_DIR=.
//   [APP_DIR=...] [TAPS=210] [TOP=40] [PARTS=calls,profile] node bench/tap_profile.mjs
import { fileURLToPath } from "node:url";
import { keyLocator, launchBrowser, phonePortrait } from "../tests/e2e/browser.mjs";
import { serve } from "../tools/serve.mjs";
import { openAppOrPage } from "./open_page.mjs";
import { countModuleCalls, printModuleCalls } from "./module_calls.mjs";

const SESSION = ["5", "′", "3", "″", "+", "2", "′", "1", "0", "″", "=", "m", "C", "1", "2", ".", "5", "×", "3", "=", "C"];
const TAPS = Number(process.env.TAPS ?? 10 * SESSION.length);
const TOP = Number(process.env.TOP ?? 40);
const SAMPLING_US = 25;

async function open(browser, url, init) {
  const context = await browser.newContext({ viewport: phonePortrait, hasTouch: true });
  if (init) await context.addInitScript(init);
  const page = await openAppOrPage(context, url, "app");
  page.keys = new Map();
  return { context, page };
}

async function tap(page, i) {
  const label = SESSION[i % SESSION.length];
  if (!page.keys.has(label)) {
    const box = await keyLocator(page, label).boundingBox();
    page.keys.set(label, { x: box.x + box.width / 2, y: box.y + box.height / 2 });
  }
  const { x, y } = page.keys.get(label);
  await page.touchscreen.tap(x, y);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0))));
}

async function callsPerTap(browser, url) {
  const { context, page } = await open(browser, url, countModuleCalls);
  for (let i = 0; i < SESSION.length; ++i) await tap(page, i);  // warm up
  await page.evaluate(() => {
    for (const side of Object.values(window.__moduleCalls)) for (const k of Object.keys(side)) delete side[k];
  });
  for (let i = 0; i < TAPS; ++i) await tap(page, i);
  const calls = await page.evaluate(() => window.__moduleCalls);
  await context.close();
  printModuleCalls(calls, { each: TAPS, unit: "tap", top: TOP, digits: 1 });
}

async function profile(browser, url) {
  const { context, page } = await open(browser, url);
  for (let i = 0; i < SESSION.length; ++i) await tap(page, i);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.setSamplingInterval", { interval: SAMPLING_US });
  await cdp.send("Profiler.start");
  for (let i = 0; i < TAPS; ++i) await tap(page, i);
  const { profile } = await cdp.send("Profiler.stop");
  await context.close();
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const parent = new Map();
  for (const node of profile.nodes) for (const child of node.children ?? []) parent.set(child, node.id);
  const name = (node) => node.callFrame.functionName || `(anonymous ${node.callFrame.url.split("/").pop()})`;
  const selfTime = new Map();
  const totalTime = new Map();
  let sampled = 0;
  profile.samples.forEach((id, i) => {
    const ms = (profile.timeDeltas[i + 1] ?? 0) / 1000;
    const node = byId.get(id);
    if (["(idle)", "(program)", "(garbage collector)", "(root)"].includes(node.callFrame.functionName)) return;
    const stack = [];
    for (let at = id; at !== undefined; at = parent.get(at)) stack.push(name(byId.get(at)));
    // Only the page's listeners and the module: the harness's own
    // evaluations (the waits for a frame) are not the app's.
    if (!stack.some((n) => /^(tapDown|tapUp|touchDone|pressedLook)$|korvane/.test(n))) return;
    sampled += ms;
    selfTime.set(name(node), (selfTime.get(name(node)) ?? 0) + ms);
    for (const n of new Set(stack)) totalTime.set(n, (totalTime.get(n) ?? 0) + ms);
  });
  const perTap = (ms) => ((1000 * ms) / TAPS).toFixed(1).padStart(8);
  const shortName = (fn) => fn.replace(/std::__2::basic_string<char16_t, [^>]*>, [^>]*> >/g, "text").replace(/std::__2::/g, "");
  const table = (title, times) => {
    console.log(`\n${title} (us per tap, ${TAPS} taps)`);
    for (const [fn, ms] of [...times].sort((a, b) => b[1] - a[1]).slice(0, TOP)) console.log(`${perTap(ms)}  ${shortName(fn)}`);
  };
  console.log(`\nSampled script time of the app's handlers: ${perTap(sampled)} us per tap`);
  table("Own time", selfTime);
  table("With what it called", totalTime);
}

const server = await serve(process.env.APP_DIR ?? fileURLToPath(new URL("../build/dist/", import.meta.url)), 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser();
const parts = (process.env.PARTS ?? "calls,profile").split(",");
try {
  if (parts.includes("calls")) await callsPerTap(browser, url);
  if (parts.includes("profile")) await profile(browser, url);
} finally {
  await browser.close();
  await new Promise((done) => server.close(done));
}
