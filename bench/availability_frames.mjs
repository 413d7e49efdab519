// What a change of key availability costs the renderer, apart from the tap
// that makes it: the keys that a digit↔unit tap enables or disables (found
// by tapping "5" and "′" and comparing) have their `disabled` flipped once a
// frame, and the renderer's main thread is traced. Pages taking turns:
//  - app, all keys: the app's page, every key that such a tap changes;
//  - app, one key: the same page, the first of them only (what the change
//    costs whatever the number of keys);
//  - blank, one key: the blank page's key (bench/blank.html), given a label
//    and a look when disabled, flipped the same way;
//  - with CSS=<rules>: the app's page with those rules added, all keys, to
//    try a style rule without a rebuild.
// Figures are per frame, in ms, summed by phase (style with the elements it
// restyled, layout, pre-paint, paint, layerize, commit).
// Run by hand after the web build: `node bench/availability_frames.mjs`
// (APP_DIR= for another build of the app).
import { fileURLToPath } from "node:url";
import { keyLocator, openApp, phonePortrait, startApp } from "../tests/e2e/browser.mjs";
import { serve } from "../tools/serve.mjs";
import { RENDER_PHASES, TRACE_CATEGORIES } from "./trace_phases.mjs";

const FRAMES = 60;
const ROUNDS = 4;
const PHASES = RENDER_PHASES;

// The data-id of every key whose availability differs after "5" and after "′".
async function keysAUnitChanges(page) {
  const availability = () =>
    page.evaluate(() => Object.fromEntries([...document.querySelectorAll(".key")].map((k) => [k.dataset.id, k.disabled])));
  await keyLocator(page, "5").tap();
  const afterDigit = await availability();
  await keyLocator(page, "′").tap();
  const afterUnit = await availability();
  return Object.keys(afterDigit).filter((id) => afterDigit[id] !== afterUnit[id]);
}

// Flips `disabled` of the elements matching `selector`, once a frame.
function flipEveryFrame([selector, frames]) {
  const keys = [...document.querySelectorAll(selector)];
  return new Promise((done) => {
    let frame = 0;
    const flip = () => {
      for (const key of keys) key.disabled = !key.disabled;
      if (++frame < frames) requestAnimationFrame(flip);
      else requestAnimationFrame(() => setTimeout(done, 0));
    };
    requestAnimationFrame(flip);
  });
}

// The thread that painted most: the page's renderer main thread.
function mainThread(events) {
  const paints = new Map();
  for (const e of events) {
    if (e.name === "Paint") paints.set(`${e.pid}:${e.tid}`, (paints.get(`${e.pid}:${e.tid}`) ?? 0) + 1);
  }
  return [...paints.entries()].sort((a, b) => b[1] - a[1])[0]?.[0];
}

async function traceFlips(browser, { page, selector, sums }) {
  await browser.startTracing(page, { categories: TRACE_CATEGORIES });
  await page.evaluate(flipEveryFrame, [selector, FRAMES]);
  const events = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
  const main = mainThread(events);
  for (const e of events) {
    if (e.ph !== "X" || `${e.pid}:${e.tid}` !== main) continue;
    const phase = PHASES.find(([event]) => event === e.name);
    // Paint events nest (a view's paint inside its page's): the outermost count.
    if (phase && !(e.name === "Paint" && e.args?.data?.nodeName !== "#document")) sums[phase[1]] += e.dur / 1000;
    if (e.name === "UpdateLayoutTree") sums.elements += e.args?.elementCount ?? 0;
  }
}

const app = await startApp({ dir: process.env.APP_DIR ?? fileURLToPath(new URL("../build/dist/", import.meta.url)) });
const blankServer = await serve(fileURLToPath(new URL(".", import.meta.url)), 0);
try {
  const appPage = async (css) => {
    const page = await openApp(app, { viewport: phonePortrait });
    if (css) await page.addStyleTag({ content: css });
    return page;
  };
  const first = await appPage();
  const ids = await keysAUnitChanges(first);
  if (ids.length === 0) throw new Error('no key changes availability between "5" and "′"');
  const all = ids.map((id) => `.key[data-id="${id}"]`).join(",");
  const blank = await (await app.browser.newContext({ viewport: phonePortrait, hasTouch: true })).newPage();
  await blank.goto(`http://127.0.0.1:${blankServer.address().port}/blank.html`);
  await blank.evaluate(() => {
    document.getElementById("key").textContent = "m";
    document.head.insertAdjacentHTML("beforeend", "<style>#key { color: #fff; } #key:disabled { color: #888; }</style>");
  });
  const pages = [
    { name: `app, all ${ids.length} keys`, page: first, selector: all },
    { name: "app, one key", page: await appPage(), selector: `.key[data-id="${ids[0]}"]` },
    { name: "blank, one key", page: blank, selector: "#key" },
  ];
  if (process.env.CSS) pages.push({ name: "app + CSS, all keys", page: await appPage(process.env.CSS), selector: all });
  for (const p of pages) p.sums = { elements: 0, ...Object.fromEntries(PHASES.map(([, name]) => [name, 0])) };
  for (let round = 0; round < ROUNDS; ++round) for (const p of pages) await traceFlips(app.browser, p);
  const frames = ROUNDS * FRAMES;
  console.log(`main-thread time per frame of flipped availability, traced (${frames} frames each, taking turns), ms:`);
  console.log(`  ${"".padEnd(20)}${PHASES.map(([, name]) => name.padStart(10)).join("")}  restyled`);
  for (const { name, sums } of pages) {
    const cells = PHASES.map(([, phase]) => (sums[phase] / frames).toFixed(3).padStart(10)).join("");
    console.log(`  ${name.padEnd(20)}${cells}  ${(sums.elements / frames).toFixed(1)} elements`);
  }
} finally {
  await app.close();
  await new Promise((done) => blankServer.close(done));
}
