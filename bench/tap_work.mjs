// Where a tap's main-thread work goes, in headless Chromium: the app's taps
// (the session of browser_latency.mjs) beside the blank page's (bench/blank.html)
// and, with BASE_DIR=, a second build's, the pages taking turns.
//  - From a trace of the page's renderer (the categories browser_latency.mjs
//    traces): the main thread's time per tap in the lifecycle's phases
//    (style with the elements it restyled, layout, pre-paint, paint,
//    layerize, commit), in event dispatch and in hit tests. The phases nest
//    (a hit test can run style and layout first), so they do not add up to
//    the task time; each is the sum of its own events.
//  - Without tracing, the page's own writes per tap, counted by a mutation
//    observer on the page and on every view's document: the attributes
//    written, how many of those writes left the value as it was, and how
//    many attributes written in a tap end it as they began it (written to
//    the same value, or changed and changed back: writes that change
//    nothing but can still cost a restyle).
//  - The hit tests of a tap, from a trace of its own with the input events'
//    categories: each by the input it serves (the touch and pointer events
//    of the touch's start, the browser's tap gestures), whether it was a
//    touch-area (list-based) test, and the lifecycle work it ran first. A
//    hit test brings style, layout and pre-paint up to date: one that finds
//    them dirty does the frame's work early (the frame then finds it done),
//    one that finds them clean still checks every document.
//  - From the same trace, the full updates of the page's layers
//    (PaintArtifactCompositor::Update) per tap, with the keys whose taps
//    made them: the browser rebuilds the layers when a repainted paint
//    chunk changes its bounds or the chunks change in number (a positioned
//    element of the entry display that moves, comes or goes), and otherwise
//    updates only the layers repainted.
//  - With SLOW=<rate> (6: a modest phone), the CPU slowed that many times:
//    per tap, the time from its pointerup to the end of the commit of the
//    frame that shows it, the main thread's time in tasks within that span
//    (near the span itself: the frame waits for work, not for its turn),
//    and that time by phase, to tell what keeps a tap from an earlier frame.
//  - With VIEW=1, three more copies of the app's page, each changed once
//    opened, to weigh the entry display and its document of its own:
//    "inpage", the entry view's style sheet and body moved into the main
//    page (a shadow root where the frame was; the toolkit's writes go
//    there, the frame is hidden); "noview", the frame hidden and nothing in
//    its place (what the display costs at all); and "nowords", the view
//    without its words for a screen reader (what keeping them costs).
// Run by hand after the web build: `node bench/tap_work.mjs` (APP_DIR= for
// another build of the app).
import { fileURLToPath } from "node:url";
import { keyLocator, phonePortrait, startApp } from "../tests/e2e/browser.mjs";
import { serve } from "../tools/serve.mjs";
import { openAppOrPage } from "./open_page.mjs";
import { RENDER_PHASES, TRACE_CATEGORIES } from "./trace_phases.mjs";

const SESSION = ["5", "′", "3", "″", "+", "2", "′", "1", "0", "″", "=", "m", "C", "1", "2", ".", "5", "×", "3", "=", "C"];
const TRACED_TAPS = 84;
const TRACE_ROUNDS = 3;
const PHASES = [
  ...RENDER_PHASES,
  ["EventDispatch", "events"],
  ["HitTest", "hit tests"],
];

async function openPage(browser, url, what) {
  const context = await browser.newContext({ viewport: phonePortrait, hasTouch: true });
  const page = await openAppOrPage(context, url, what);
  page.label = (i) => (what === "app" ? SESSION[i % SESSION.length] : "5");
  page.keys = new Map();
  return { context, page };
}

// A tap, and the frame after it painted.
async function tap(page, i) {
  const label = page.label(i);
  if (!page.keys.has(label)) {
    const box = await keyLocator(page, label).boundingBox();
    if (!box) throw new Error(`no key "${label}" on the page`);
    page.keys.set(label, { x: box.x + box.width / 2, y: box.y + box.height / 2 });
  }
  const { x, y } = page.keys.get(label);
  await page.touchscreen.tap(x, y);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0))));
}

// The renderer's main thread: the one that dispatched the most pointerups.
function mainThread(events) {
  const ups = new Map();
  for (const e of events) {
    if (e.name === "EventDispatch" && e.args?.data?.type === "pointerup") {
      const thread = `${e.pid}:${e.tid}`;
      ups.set(thread, (ups.get(thread) ?? 0) + 1);
    }
  }
  return [...ups.entries()].sort((a, b) => b[1] - a[1])[0]?.[0];
}

async function tracedWork(browser, pages) {
  const zero = () => ({ task: 0, elements: 0, ...Object.fromEntries(PHASES.map(([, name]) => [name, 0])) });
  const sums = pages.map(zero);
  // The same per key: each event counted for the tap whose pointerdown came
  // last before it (so a tap's touch-start hit test goes to the tap before).
  const byKey = pages.map(() => new Map());
  let taps = 0;
  for (let round = 0; round < TRACE_ROUNDS; ++round) {
    for (const [n, { page }] of pages.entries()) {
      await browser.startTracing(page, { categories: TRACE_CATEGORIES });
      for (let i = 0; i < TRACED_TAPS; ++i) await tap(page, round * TRACED_TAPS + i);
      const events = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
      const main = mainThread(events);
      const mine = events.filter((e) => e.ph === "X" && `${e.pid}:${e.tid}` === main);
      const downs = mine
        .filter((e) => e.name === "EventDispatch" && e.args?.data?.type === "pointerdown")
        .map((e) => e.ts)
        .sort((a, b) => a - b);
      const keyed = byKey[n];
      downs.forEach((_, i) => {
        const key = page.label(round * TRACED_TAPS + i);
        if (!keyed.has(key)) keyed.set(key, { taps: 0, sums: zero() });
        ++keyed.get(key).taps;
      });
      for (const e of mine) {
        const tapIndex = downs.findLastIndex((ts) => ts <= e.ts);
        const key = tapIndex < 0 ? null : keyed.get(page.label(round * TRACED_TAPS + tapIndex)).sums;
        for (const to of key ? [sums[n], key] : [sums[n]]) {
          if (e.name === "RunTask") to.task += (e.tdur ?? e.dur) / 1000;
          const phase = PHASES.find(([event]) => event === e.name);
          // Paint events nest (a view's paint inside its page's): the outermost count.
          if (phase && !(e.name === "Paint" && e.args?.data?.nodeName !== "#document")) to[phase[1]] += e.dur / 1000;
          if (e.name === "UpdateLayoutTree") to.elements += e.args?.elementCount ?? 0;
        }
      }
    }
    taps += TRACED_TAPS;
  }
  const per = (s, count) => Object.fromEntries(Object.entries(s).map(([k, v]) => [k, v / count]));
  return sums.map((s, n) => ({
    ...per(s, taps),
    byKey: new Map([...byKey[n]].map(([key, k]) => [key, { taps: k.taps, ...per(k.sums, k.taps) }])),
  }));
}

// With the CPU slowed `rate` times (Emulation.setCPUThrottlingRate), for
// TRACED_TAPS taps on each page (the pages in turn): the time from each
// tap's pointerup to the end of the commit of the frame that shows it, the
// main thread's time in tasks within it, and that time by phase.
async function slowedFrames(browser, pages, rate) {
  const results = [];
  for (const { page } of pages) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate });
    await browser.startTracing(page, { categories: TRACE_CATEGORIES });
    for (let i = 0; i < TRACED_TAPS; ++i) await tap(page, i);
    const events = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await cdp.detach();
    const main = mainThread(events);
    const mine = events.filter((e) => e.ph === "X" && `${e.pid}:${e.tid}` === main).sort((a, b) => a.ts - b.ts);
    const frames = [];
    for (const up of mine.filter((e) => e.name === "EventDispatch" && e.args?.data?.type === "pointerup")) {
      const commit = mine.find((e) => e.name === "Commit" && e.ts > up.ts);
      if (!commit) continue;
      const end = commit.ts + commit.dur;
      const within = (e) => Math.max(0, Math.min(e.ts + e.dur, end) - Math.max(e.ts, up.ts)) / 1000;
      const frame = { span: (end - up.ts) / 1000, task: 0, ...Object.fromEntries(PHASES.map(([, name]) => [name, 0])) };
      for (const e of mine) {
        if (e.ts > end || e.ts + e.dur < up.ts) continue;
        if (e.name === "RunTask") frame.task += within(e);
        const phase = PHASES.find(([event]) => event === e.name);
        if (phase && !(e.name === "Paint" && e.args?.data?.nodeName !== "#document")) frame[phase[1]] += within(e);
      }
      frames.push(frame);
    }
    results.push(frames);
  }
  return results;
}

// The hit tests of TRACED_TAPS taps on each page (one traced round each,
// the pages in turn), per tap, grouped by the input each serves and whether it ran
// style and layout first; with the time of each in its lifecycle check
// (style, layout, pre-paint) and in the test itself.
const HIT_TEST_CATEGORIES = [...TRACE_CATEGORIES, "blink", "input"];
async function hitTestsPerTap(browser, pages) {
  const groups = [];
  for (const { page } of pages) {
    await browser.startTracing(page, { categories: HIT_TEST_CATEGORIES });
    for (let i = 0; i < TRACED_TAPS; ++i) await tap(page, i);
    const events = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
    const main = mainThread(events);
    const mine = events.filter((e) => e.ph === "X" && `${e.pid}:${e.tid}` === main).sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    const found = {};
    const stack = [];
    let open = null;
    for (const e of mine) {
      while (stack.length && stack[stack.length - 1].ts + stack[stack.length - 1].dur <= e.ts) stack.pop();
      if (open && !stack.includes(open.event)) open = null;
      if (e.name === "LayoutView::HitTest") {
        const input = stack.some((o) => o.name === "EventHandler::targetGestureEvent")
          ? "tap gesture"
          : stack.some((o) => o.name === "WebFrameWidgetImpl::HandleInputEvent")
            ? "touch start"
            : "other";
        open = { event: e, input, style: 0, layout: 0, prepaint: 0, test: 0, area: false };
        (found[input] ??= []).push(open);
      } else if (open) {
        if (e.name === "UpdateLayoutTree") open.style += e.dur / 1000;
        if (e.name === "Layout") open.layout += e.dur / 1000;
        if (e.name === "PrePaint") open.prepaint += e.dur / 1000;
        if (e.name === "HitTest") {
          open.test += e.dur / 1000;
          open.area ||= Boolean(e.args?.endData?.listBased ?? e.args?.listBased);
        }
      }
      stack.push(e);
    }
    // Full updates of the page's layers (layerization), each counted for
    // the tap whose pointerup came last before it.
    const ups = mine.filter((e) => e.name === "EventDispatch" && e.args?.data?.type === "pointerup");
    const layerizations = { count: 0, ms: 0, byKey: new Map() };
    for (const e of mine) {
      if (e.name !== "PaintArtifactCompositor::Update") continue;
      const tapIndex = ups.findLastIndex((up) => up.ts <= e.ts);
      if (tapIndex < 0) continue;
      ++layerizations.count;
      layerizations.ms += e.dur / 1000;
      const key = page.label(tapIndex);
      layerizations.byKey.set(key, (layerizations.byKey.get(key) ?? 0) + 1);
    }
    const rows = {};
    for (const [input, tests] of Object.entries(found)) {
      for (const t of tests) {
        const kind = `${input}${t.area ? ", touch area" : ""}${t.style + t.layout > 0 ? ", ran style and layout" : ""}`;
        const row = (rows[kind] ??= { count: 0, total: 0, style: 0, layout: 0, prepaint: 0, test: 0 });
        ++row.count;
        row.total += t.event.dur / 1000;
        for (const part of ["style", "layout", "prepaint", "test"]) row[part] += t[part];
      }
    }
    groups.push({ rows, layerizations });
  }
  return groups;
}

// Moves the entry view's style sheet and body into the main page: a shadow
// root in the frame's place takes them, the frame is hidden, and the
// toolkit, which writes into the frame's document, is handed the moved body
// (a stand-in document). For VIEW=1 only: it weighs the view being a
// document of its own.
function entryInPage() {
  const frame = document.querySelector('iframe[data-name="m_text_webview"]');
  const doc = frame.contentDocument;
  const box = document.createElement("div");
  const place = frame.style;
  box.style.cssText =
    `position:absolute;left:${place.left};top:${place.top};width:${place.width};height:${place.height};` +
    `overflow:hidden;contain:strict;font:16px serif;pointer-events:none;z-index:1;` +
    `background:${getComputedStyle(doc.body).backgroundColor}`;
  const shadow = box.attachShadow({ mode: "open" });
  for (const sheet of doc.querySelectorAll("style")) shadow.append(sheet.cloneNode(true));
  const body = document.createElement("div");
  body.style.cssText = `${doc.body.getAttribute("style")};min-height:calc(100% - 20px)`;
  body.append(...doc.body.childNodes);
  shadow.append(body);
  frame.before(box);
  frame.style.display = "none";
  const standIn = {
    body,
    documentElement: {},
    korvaneScrolled: false,
    defaultView: { scrollTo() {} },
    createRange: () => document.createRange(),
    createElement: (name) => document.createElement(name),
    addEventListener() {},
  };
  Object.defineProperty(frame, "contentDocument", { get: () => standIn });
}

function entryHidden() {
  document.querySelector('iframe[data-name="m_text_webview"]').style.display = "none";
}

function wordsHidden() {
  const view = document.querySelector('iframe[data-name="m_text_webview"]').contentDocument;
  view.head.insertAdjacentHTML("beforeend", "<style>#korvane-words { display: none; }</style>");
}

// Installed in a page: counts its attribute writes and those of its views' documents.
function watchWrites() {
  const state = { writes: 0, same: 0, byName: {}, seen: new Map(), documents: new WeakSet() };
  const note = (records) => {
    for (const r of records) {
      if (r.type !== "attributes") continue;
      const now = r.target.getAttribute(r.attributeName);
      ++state.writes;
      state.byName[r.attributeName] = (state.byName[r.attributeName] ?? 0) + 1;
      if (r.oldValue === now) ++state.same;
      const key = r.target;
      const names = state.seen.get(key) ?? new Map();
      if (!names.has(r.attributeName)) names.set(r.attributeName, r.oldValue);
      state.seen.set(key, names);
    }
  };
  const observer = new MutationObserver(note);
  // A view's document, or the body that stands for one (VIEW=1's inpage).
  const watch = (doc) => {
    const node = doc?.nodeType ? doc : doc?.body;
    if (!node?.nodeType || state.documents.has(node)) return;
    state.documents.add(node);
    observer.observe(node, { subtree: true, attributes: true, attributeOldValue: true });
  };
  watch(document);
  window.__writes = () => {
    note(observer.takeRecords());
    for (const frame of document.querySelectorAll("iframe")) watch(frame.contentDocument);
    // Attributes written in the tap that end it as they began it.
    let undone = 0;
    for (const [element, names] of state.seen) {
      for (const [name, first] of names) if (element.getAttribute(name) === first) ++undone;
    }
    const out = { writes: state.writes, same: state.same, undone, byName: state.byName };
    state.writes = state.same = 0;
    state.byName = {};
    state.seen = new Map();
    return out;
  };
}

async function writesPerTap(pages) {
  const totals = pages.map(() => ({ writes: 0, same: 0, undone: 0, byName: {} }));
  for (const { page } of pages) {
    await page.evaluate(watchWrites);
    await page.evaluate(() => window.__writes());
  }
  for (let i = 0; i < SESSION.length; ++i) {
    for (const [n, { page }] of pages.entries()) {
      await tap(page, i);
      const w = await page.evaluate(() => window.__writes());
      totals[n].writes += w.writes;
      totals[n].same += w.same;
      totals[n].undone += w.undone;
      for (const [name, count] of Object.entries(w.byName)) totals[n].byName[name] = (totals[n].byName[name] ?? 0) + count;
    }
  }
  return totals.map((t) => ({ ...t, taps: SESSION.length }));
}

const app = await startApp({ dir: process.env.APP_DIR ?? fileURLToPath(new URL("../build/dist/", import.meta.url)) });
const blankServer = await serve(fileURLToPath(new URL(".", import.meta.url)), 0);
const baseServer = process.env.BASE_DIR ? await serve(process.env.BASE_DIR, 0) : null;
try {
  const names = ["app", "blank"];
  const pages = [
    await openPage(app.browser, app.url, "app"),
    await openPage(app.browser, `http://127.0.0.1:${blankServer.address().port}/blank.html`, "blank"),
  ];
  if (baseServer) {
    pages.push(await openPage(app.browser, `http://127.0.0.1:${baseServer.address().port}/`, "app"));
    names.push("base");
  }
  if (process.env.VIEW) {
    for (const [name, change] of [
      ["inpage", entryInPage],
      ["noview", entryHidden],
      ["nowords", wordsHidden],
    ]) {
      const opened = await openPage(app.browser, app.url, "app");
      await opened.page.evaluate(change);
      pages.push(opened);
      names.push(name);
    }
  }
  // A first session on each page: every key's first look-up and first paint.
  for (let i = 0; i < SESSION.length; ++i) for (const { page } of pages) await tap(page, i);
  const work = await tracedWork(app.browser, pages);
  const ms = (x) => x.toFixed(2);
  console.log(`main-thread time per tap, traced (${TRACE_ROUNDS * TRACED_TAPS} taps each, taking turns), ms:`);
  console.log(`  ${"".padEnd(7)} ${["task", ...PHASES.map(([, name]) => name)].map((h) => h.padStart(10)).join("")}  restyled`);
  work.forEach((w, i) =>
    console.log(
      `  ${names[i].padEnd(7)} ${[w.task, ...PHASES.map(([, name]) => w[name])].map((x) => ms(x).padStart(10)).join("")}` +
        `  ${w.elements.toFixed(1)} elements`));
  console.log(`the same per key, the app's pages (each event counted for the tap whose pointerdown came last before it), ms:`);
  for (const key of new Set(SESSION)) {
    work.forEach((w, i) => {
      const k = w.byKey.get(key);
      if (!k || names[i] === "blank") return;
      console.log(
        `  ${key.padEnd(2)} ${names[i].padEnd(7)}${[k.task, ...PHASES.map(([, name]) => k[name])].map((x) => ms(x).padStart(10)).join("")}` +
          `  ${k.elements.toFixed(1)} elements, ${k.taps} taps`);
    });
  }
  const hitTests = await hitTestsPerTap(app.browser, pages);
  console.log(`hit tests per tap (${TRACED_TAPS} taps each, traced with the input categories), each one's ms:`);
  hitTests.forEach(({ rows }, i) => {
    for (const [kind, r] of Object.entries(rows)) {
      const each = (x) => ms(x / r.count);
      console.log(
        `  ${names[i].padEnd(7)} ${(r.count / TRACED_TAPS).toFixed(1)} × ${kind}: ${each(r.total)} ` +
          `(style ${each(r.style)}, layout ${each(r.layout)}, pre-paint ${each(r.prepaint)}, test ${each(r.test)})`);
    }
  });
  // A change of a paint chunk's bounds (a positioned element that moves) or
  // of their number makes the browser rebuild the page's layers; otherwise
  // it updates only the layers repainted.
  console.log(`full updates of the page's layers after a tap (same trace), per tap:`);
  hitTests.forEach(({ layerizations: l }, i) => {
    const keys = [...l.byKey].map(([key, count]) => `${key} ${count}`).join(", ");
    const each = l.count ? `, ${ms(l.ms / l.count)} ms each; after ${keys}` : "";
    console.log(`  ${names[i].padEnd(7)} ${(l.count / TRACED_TAPS).toFixed(2)}${each}`);
  });
  if (process.env.SLOW) {
    const rate = Number(process.env.SLOW);
    const slowed = await slowedFrames(app.browser, pages, rate);
    const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? 0;
    const mean = (values) => values.reduce((a, b) => a + b, 0) / Math.max(1, values.length);
    console.log(
      `with the CPU slowed ${rate}× (${TRACED_TAPS} taps each, traced): pointerup to the end of its frame's commit ` +
        `(median), the main thread's time in tasks within it (median) and in each phase (mean), ms:`);
    console.log(`  ${"".padEnd(7)} ${["span", "task", ...PHASES.map(([, name]) => name)].map((h) => h.padStart(10)).join("")}`);
    slowed.forEach((frames, i) => {
      const cells = [median(frames.map((f) => f.span)), median(frames.map((f) => f.task))];
      for (const [, name] of PHASES) cells.push(mean(frames.map((f) => f[name])));
      console.log(`  ${names[i].padEnd(7)} ${cells.map((x) => ms(x).padStart(10)).join("")}`);
    });
  }
  const writes = await writesPerTap(pages);
  console.log(`attribute writes per tap (${SESSION.length} taps each, not traced):`);
  writes.forEach((w, i) => {
    const per = (x) => (x / w.taps).toFixed(1);
    const kinds = Object.entries(w.byName)
      .sort((a, b) => b[1] - a[1])
      .map(([name, count]) => `${name} ${per(count)}`)
      .join(", ");
    console.log(
      `  ${names[i].padEnd(7)} ${per(w.writes)} (${kinds || "none"}); to the value it had ${per(w.same)}, ` +
        `back to the first value within the tap ${per(w.undone)}`);
  });
} finally {
  await app.close();
  await new Promise((done) => blankServer.close(done));
  if (baseServer) await new Promise((done) => baseServer.close(done));
}
