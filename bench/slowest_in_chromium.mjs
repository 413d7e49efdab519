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
// APP_DIR= measures another such build. ONLY=4,10 measures only those lines
// of the entry file (counted from 1, blank lines not counted). TRACE=1 adds
// a traced round: the main thread's CPU time (thread time, so a busy machine
// inflates it less than the wall clock) from the "=" tap's pointerup until
// the views have settled, entry and anchor.
// A repeat takes the "=" off with Backspace (after bringing the keypad back
// if the result page took its place) and taps "=" again. Run by
// `make bench` after the web build; prints its figures.
import { readFileSync } from "node:fs";
import { keyLocator, openApp, phonePortrait, startApp, tapKey } from "../tests/e2e/browser.mjs";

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
async function again(page) {
  const show = keyLocator(page, "Show keypad");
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
  return page;
}

// The CPU time of the renderer's main thread (the one that dispatched the
// pointerup) in its tasks from that pointerup on.
function tapCpu(traceEvents) {
  const up = traceEvents.find((e) => e.name === "EventDispatch" && e.args?.data?.type === "pointerup");
  if (!up) return NaN;
  let busy = 0;
  for (const e of traceEvents) {
    if (e.ph === "X" && e.name === "RunTask" && e.pid === up.pid && e.tid === up.tid && e.ts + e.dur >= up.ts) {
      busy += (e.tdur ?? e.dur) / 1000;
    }
  }
  return busy;
}

const TRACE_CATEGORIES = ["devtools.timeline", "disabled-by-default-devtools.timeline"];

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
      if (traced) figures.cpu = tapCpu(JSON.parse((await app.browser.stopTracing()).toString()).traceEvents);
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
const only = process.env.ONLY ? new Set(process.env.ONLY.split(",").map(Number)) : null;
const entries = readFileSync(ENTRIES, "utf8")
  .split("\n")
  .filter((line) => line.trim() !== "")
  .filter((line, i) => !only || only.has(i + 1));
const app = await startApp(process.env.APP_DIR ? { dir: process.env.APP_DIR } : {});
try {
  console.log(
    `slowest keyable entries in headless Chromium, "=" tapped: pointerup to the result painted, ` +
      `median of ${RUNS}, beside "${ANCHOR} =" tapped the same way in a page of the same browser context, ` +
      `taking turns (bound ${BOUND_MS} ms)`);
  const head = (title) => `${title}: entry, anchor, own, handler (ms)`.padEnd(27);
  const traceHead = traced ? `${"traced main-thread CPU: entry, anchor (ms)".padEnd(25)}  | ` : "";
  console.log(`  ${head("CPU 1×")}  | ${head(`CPU ${SLOW_CPU}×`)}  | ${traceHead}outcome, entry`);
  let worst = { own: 0 };
  let worstSlow = { own: 0 };
  for (const entry of entries) {
    const context = await app.browser.newContext({ viewport: phonePortrait, hasTouch: true });
    await context.addInitScript(recordTaps);
    const pages = [await openEntryPage(app, context, entry), await openEntryPage(app, context, ANCHOR)];
    const cells = [];
    let outcome;
    for (const slow of [1, SLOW_CPU]) {
      const runs = await measure(pages, slow);
      const [own, anchor] = runs.map((r) => median(r.map((f) => f.latency)));
      const handler = median(runs[0].map((f) => f.handler));
      outcome = runs[0].at(-1).outcome;
      cells.push(`${col(own)} ${col(anchor)} ${col(own - anchor)} ${col(handler)}`);
      if (slow === 1 && own > worst.own) worst = { own, anchor, entry };
      if (slow === SLOW_CPU && own > worstSlow.own) worstSlow = { own, anchor, entry };
    }
    if (traced) {
      const cpu = (await measure(pages, 1, true)).map((r) => median(r.map((f) => f.cpu)));
      cells.push(`${col(cpu[0])} ${col(cpu[1])}`.padEnd(41));
    }
    for (const page of pages) {
      if (page.errors.length) console.error(`  (the page reported errors: ${[...new Set(page.errors)].join("; ")})`);
    }
    const keyed = squash(entry) === pages[0].entry ? "" : ` (keyed: ${pages[0].entry})`;
    const shown = `${entry.length > 60 ? `${entry.slice(0, 57)}...` : entry}${keyed}`;
    console.log(`  ${cells.join("  | ")}  | ${outcome.padEnd(5)} ${shown}`);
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
}
