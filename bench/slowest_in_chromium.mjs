// The slowest entries a person can key (bench/slowest_entries.txt), each
// keyed into the app in headless Chromium tap by tap and its "=" tapped:
// the time from that tap's pointerup to the painted frame that shows the
// result (or the "ERROR: " text), the page's pointerup handling within it,
// and the same with the CPU slowed 6× (a modest phone). Beside each, the
// "=" of "1 + 1" measured the same way, taking turns, in a second page of
// the same browser context (the history steps back only over results, so
// one page cannot hold both entries ready): the entry's own cost is the
// difference. Any entry must give its result or its "ERROR: " text within
// 20 ms in the page.
// The page is the browser-test build (the shipped module plus its test
// hooks): its state hook tells whether the keying made the entry exactly;
// APP_DIR= measures another such build, BASE_DIR= adds a second one (the
// base of a change), its entry page taking turns with the other two and
// measured against the same anchor. PAGE=result measures the "=" that shows
// the result page in the keypad's place (a second "=" on a result), each
// repeat bringing the keypad back first. ONLY=4,10 measures only those lines
// of the entry file (counted from 1, blank lines not counted). TRACE=1 adds
// a traced round: the main thread's CPU time (thread time, so a busy machine
// inflates it less than the wall clock) from the "=" tap's pointerup until
// the views have settled, entry and anchor, and its split by phase: the
// pointerup's handling, style, layout, pre-paint, paint, layerize, commit.
// A repeat takes the "=" off with Backspace (after bringing the keypad back
// if the result page took its place) and taps "=" again. Run by
// `make bench` after the web build; prints its figures.
import { readFileSync } from "node:fs";
import { keyLocator, openApp, phonePortrait, startApp, tapKey } from "../tests/e2e/browser.mjs";
import { serve } from "../tools/serve.mjs";
import { RENDER_PHASES, TRACE_CATEGORIES } from "./trace_phases.mjs";

const ENTRIES = new URL("slowest_entries.txt", import.meta.url);
const ANCHOR = "1 + 1";
const RUNS = 7;
const SLOW_CPU = 6;
const BOUND_MS = 20;

// Installed before the page's scripts. The capture listener on the window
// sees each pointerup first, a listener added behind every other one sees it
// last: between the two the page's handling. A message posted from a
// requestAnimationFrame arrives once that frame has been painted; from the
// tap on, each painted frame in which what the two views show changed is
// noted, until they have stayed the same for SETTLED_MS: the harness hears
// of them through a binding. (The result page may take the keypad's place a
// few frames after the tap, once the screen has been laid out for it.)
function recordTaps() {
  const SETTLED_MS = 250;
  const viewTexts = () => {
    const texts = {};
    for (const name of ["m_text_webview", "result_webview"]) {
      const body = document.querySelector(`iframe[data-name="${name}"]`)?.contentDocument?.body;
      texts[name] = body?.checkVisibility() ? body.textContent : "";
    }
    return texts;
  };
  let handled = 0;
  const last = () => (handled = performance.now());
  addEventListener(
    "pointerup",
    (event) => {
      const start = event.timeStamp;
      const label = event.target.closest?.("button")?.dataset.label;
      const began = performance.now();
      handled = began;
      removeEventListener("pointerup", last);
      addEventListener("pointerup", last);
      const frames = [];
      let shown = JSON.stringify(viewTexts());
      let changed = began;
      const painted = () => {
        const now = performance.now();
        const texts = viewTexts();
        if (JSON.stringify(texts) !== shown) {
          shown = JSON.stringify(texts);
          changed = now;
          frames.push({ latency: now - start, texts });
        }
        if (now - changed > SETTLED_MS) {
          window.__slowestPainted?.(JSON.stringify({ label, handler: handled - began, frames }));
        } else {
          requestAnimationFrame(() => {
            const channel = new MessageChannel();
            channel.port1.onmessage = painted;
            channel.port2.postMessage(0);
          });
        }
      };
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = painted;
        channel.port2.postMessage(0);
      });
    },
    true);
}

// The keys of an entry as the entry file writes it: "!unit!" is a unit key,
// "w_n/d" a mixed number through the fraction panel, blanks are no keys.
function keysOf(entry) {
  const keys = [];
  for (let i = 0; i < entry.length; ) {
    const c = entry[i];
    if (c === " ") {
      ++i;
    } else if (c === "!") {
      const close = entry.indexOf("!", i + 1);
      keys.push(entry.slice(i + 1, close));
      i = close + 1;
    } else {
      const mixed = /^(\d+)_(\d+)\/(\d+)/.exec(entry.slice(i));
      if (mixed) {
        const [all, whole, numerator, denominator] = mixed;
        keys.push(...whole, "0|0", ...numerator, { field: "fraction_0_2" }, ...denominator, "OK");
        i += all.length;
      } else {
        keys.push(c);
        ++i;
      }
    }
  }
  return keys;
}

// Taps a key; a key not on the keyboard shown is looked for on the others.
const KEYBOARDS = 3;
async function press(page, key) {
  if (key.field) return page.locator(`[data-name="${key.field}"]`).tap();
  for (let switches = 0; switches < KEYBOARDS; ++switches) {
    if (await keyLocator(page, key).count()) return tapKey(page, key);
    await tapKey(page, "Switch keyboard");
  }
  throw new Error(`no key "${key}" on any keyboard`);
}

const squash = (text) => text.replace(/\s+/g, "");
const entryNow = async (page) => squash((await page.evaluate(() => window.korvane.test_state())).entry);

// Keys an entry; the entry the page then holds. The keys make the entry
// written, but for what the page writes itself: the groups it puts round a
// power it raises to a power ("(x^2)^2" for "x^2^2"), and blanks.
async function keyEntry(page, entry) {
  await tapKey(page, "C");
  for (const key of keysOf(entry)) await press(page, key);
  const keyed = await entryNow(page);
  if (keyed.replace(/[()]/g, "") !== squash(entry).replace(/[()]/g, "")) throw new Error(`keyed "${keyed}", meant "${entry}"`);
  return keyed;
}

// The report of the next tap on the key labelled `label`, once the page's
// views have settled after it.
const settled = (page, label) => new Promise((done) => (page.waiting = { label, done }));

// Taps "=" with the CPU slowed `slow` times; its figures, once painted.
async function tapEquals(page, slow) {
  const box = await keyLocator(page, "=").boundingBox();
  const painted = settled(page, "=");
  await page.cdp.send("Emulation.setCPUThrottlingRate", { rate: slow });
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  const { handler, frames } = await painted;
  await page.cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  // The result is painted in the first frame whose result page shows what it
  // finally shows and, unless the result page holds the result, whose entry
  // display does too (with a result page the entry display is laid out again
  // for its new size a little later).
  const final = frames.at(-1)?.texts;
  if (!final) throw new Error(`"=" changed nothing on the page`);
  const same = (texts, name) => squash(texts[name]) === squash(final[name]);
  const shown = frames.find((f) => same(f.texts, "result_webview") && (final.result_webview !== "" || same(f.texts, "m_text_webview")));
  const figures = { latency: shown.latency, handler };
  figures.outcome = `${final.m_text_webview} ${final.result_webview}`.includes("ERROR: ") ? "ERROR" : "value";
  return figures;
}

// Brings the entry back for another "=": the keypad back if the result page
// took its place (an error, a long result), then Backspace, which takes the
// "=" off.
// With PAGE=result only the keypad comes back: the next "=" shows the same
// result's page again.
async function again(page) {
  const show = keyLocator(page, "Show keypad");
  if (resultPage) {
    const keypad = settled(page, (await show.getAttribute("data-label")) ?? undefined);
    await show.tap();
    await keypad;
    return;
  }
  if (await show.count()) await show.tap();
  // The Backspace's frames have settled before "=" is tapped.
  const backspace = settled(page, "`");
  await tapKey(page, "Backspace");
  await backspace;
  const now = await entryNow(page);
  if (now !== page.entry) throw new Error(`Backspace after "=" left "${now}", not "${page.entry}"`);
}

async function openEntryPage(app, context, entry) {
  const page = await openApp(app, { context });
  page.cdp = await context.newCDPSession(page);
  await page.cdp.send("Runtime.enable");
  await page.cdp.send("Runtime.addBinding", { name: "__slowestPainted" });
  page.cdp.on("Runtime.bindingCalled", ({ name, payload }) => {
    const report = JSON.parse(payload);
    if (name === "__slowestPainted" && report.label === page.waiting?.label) page.waiting.done(report);
  });
  page.entry = await keyEntry(page, entry);
  await tapEquals(page, 1);
  if (resultPage && !(await keyLocator(page, "Show keypad").count())) await tapEquals(page, 1);
  return page;
}

// The CPU time of the renderer's main thread (the one that dispatched the
// pointerup) in its tasks from that pointerup on, and where it went: the
// pointerup's handling (the app's script and the markup it writes), then the
// lifecycle's phases of the frames after it. The phases nest (a style or
// layout the script forces runs inside the handling), so they do not add up
// to the task time; each is the sum of its own outermost events.
const PHASES = [["EventDispatch", "handling"], ...RENDER_PHASES];
function tapCpu(traceEvents) {
  const up = traceEvents.find((e) => e.name === "EventDispatch" && e.args?.data?.type === "pointerup");
  const figures = { cpu: NaN, phases: Object.fromEntries(PHASES.map(([, name]) => [name, 0])) };
  if (!up) return figures;
  figures.cpu = 0;
  const thread = traceEvents.filter((e) => e.ph === "X" && e.pid === up.pid && e.tid === up.tid && e.ts + e.dur >= up.ts);
  for (const e of thread) {
    if (e.name === "RunTask") figures.cpu += (e.tdur ?? e.dur) / 1000;
    const phase = PHASES.find(([event]) => event === e.name);
    if (!phase || (e.name === "EventDispatch" && e !== up)) continue;
    // Outermost only: a phase inside another event of the same phase (a
    // view's paint inside its page's) is counted with it.
    const inside = thread.some((o) => o.name === e.name && o !== e && o.ts <= e.ts && o.ts + o.dur >= e.ts + e.dur);
    if (!inside) figures.phases[phase[1]] += (e.tdur ?? e.dur) / 1000;
  }
  return figures;
}


// RUNS taps of "=" on each page, taking turns, with the CPU slowed `slow`
// times; traced, each tap's figures hold its main-thread CPU time too.
async function measure(pages, slow, traced = false) {
  const runs = pages.map(() => []);
  for (let run = 0; run < RUNS; ++run) {
    for (const [i, page] of pages.entries()) {
      // A page behind another one gets its frames late or not at all.
      await page.bringToFront();
      await again(page);
      if (traced) await app.browser.startTracing(page, { categories: TRACE_CATEGORIES });
      const figures = await tapEquals(page, slow);
      if (traced) Object.assign(figures, tapCpu(JSON.parse((await app.browser.stopTracing()).toString()).traceEvents));
      runs[i].push(figures);
    }
  }
  return runs;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const col = (x) => x.toFixed(1).padStart(6);

const traced = process.env.TRACE === "1";
const resultPage = process.env.PAGE === "result";
const only = process.env.ONLY ? new Set(process.env.ONLY.split(",").map(Number)) : null;
const entries = readFileSync(ENTRIES, "utf8")
  .split("\n")
  .filter((line) => line.trim() !== "")
  .filter((line, i) => !only || only.has(i + 1));
const app = await startApp(process.env.APP_DIR ? { dir: process.env.APP_DIR } : {});
const baseServer = process.env.BASE_DIR ? await serve(process.env.BASE_DIR, 0) : null;
// The builds whose entry pages are measured, the app's first.
const builds = [{ name: "", app }];
if (baseServer) builds.push({ name: "base: ", app: { url: `http://127.0.0.1:${baseServer.address().port}/` } });
try {
  console.log(
    `slowest keyable entries in headless Chromium, "=" tapped${resultPage ? " to show the result page" : ""}: ` +
      `pointerup to the result painted, median of ${RUNS}, beside "${ANCHOR} =" tapped the same way in a page ` +
      `of the same browser context, taking turns${baseServer ? " with the base build's page" : ""} (bound ${BOUND_MS} ms)`);
  const head = (title) => `${title}: entry, anchor, own, handler (ms)`.padEnd(27);
  const traceHead = traced ? `${"traced main-thread CPU: entry, anchor (ms)".padEnd(25)}  | ` : "";
  console.log(`  ${head("CPU 1×")}  | ${head(`CPU ${SLOW_CPU}×`)}  | ${traceHead}outcome, entry`);
  let worst = { own: 0 };
  let worstSlow = { own: 0 };
  for (const entry of entries) {
    const context = await app.browser.newContext({ viewport: phonePortrait, hasTouch: true });
    await context.addInitScript(recordTaps);
    // The entry's page of each build, then the anchor's (of the app).
    const pages = [];
    for (const build of builds) pages.push(await openEntryPage(build.app, context, entry));
    pages.push(await openEntryPage(app, context, ANCHOR));
    const cells = builds.map(() => []);
    const outcomes = [];
    for (const slow of [1, SLOW_CPU]) {
      const runs = await measure(pages, slow);
      const latency = runs.map((r) => median(r.map((f) => f.latency)));
      const anchor = latency.at(-1);
      for (const [i] of builds.entries()) {
        const own = latency[i];
        const handler = median(runs[i].map((f) => f.handler));
        outcomes[i] = runs[i].at(-1).outcome;
        cells[i].push(`${col(own)} ${col(anchor)} ${col(own - anchor)} ${col(handler)}`);
      }
      if (slow === 1 && latency[0] > worst.own) worst = { own: latency[0], anchor, entry };
      if (slow === SLOW_CPU && latency[0] > worstSlow.own) worstSlow = { own: latency[0], anchor, entry };
    }
    const phaseLines = [];
    if (traced) {
      const runs = await measure(pages, 1, true);
      const cpu = runs.map((r) => median(r.map((f) => f.cpu)));
      const phase = (i, name) =>
        `${name} ${[i, runs.length - 1].map((k) => median(runs[k].map((f) => f.phases[name])).toFixed(1)).join(" / ")}`;
      for (const [i, build] of builds.entries()) {
        cells[i].push(`${col(cpu[i])} ${col(cpu.at(-1))}`.padEnd(41));
        phaseLines.push(
          `    ${build.name}traced phases, median ms, entry / anchor: ${PHASES.map(([, name]) => phase(i, name)).join(", ")}`);
      }
    }
    for (const page of pages) {
      if (page.errors.length) console.error(`  (the page reported errors: ${[...new Set(page.errors)].join("; ")})`);
    }
    const keyed = squash(entry) === pages[0].entry ? "" : ` (keyed: ${pages[0].entry})`;
    const shown = `${entry.length > 60 ? `${entry.slice(0, 57)}...` : entry}${keyed}`;
    for (const [i, build] of builds.entries()) {
      console.log(`  ${cells[i].join("  | ")}  | ${outcomes[i].padEnd(5)} ${build.name}${shown}`);
      if (phaseLines[i]) console.log(phaseLines[i]);
    }
    await context.close();
  }
  const line = (title, w) =>
    `  ${title}: ${w.own.toFixed(1)} ms from pointerup to painted, anchor ${w.anchor.toFixed(1)} ms, ` +
    `own ${(w.own - w.anchor).toFixed(1)} ms (bound ${BOUND_MS} ms): ${w.entry}`;
  console.log("slowest entry in the page");
  console.log(line("CPU 1×", worst));
  console.log(line(`CPU ${SLOW_CPU}×`, worstSlow));
} finally {
  await app.close();
  if (baseServer) await new Promise((done) => baseServer.close(done));
}
