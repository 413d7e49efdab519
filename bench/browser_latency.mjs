// Browser latency of the web app in headless Chromium, each figure beside
// the same figure of a blank page (bench/blank.html: one key that shows its
// taps) measured by the same code, the two pages taking turns:
//  - a key tap: the time from the pointer lifting to the next painted frame
//    (median, 95th percentile, and the frame that makes; the share of the
//    taps painted in each frame, steadier than the median's frame), the
//    page's own pointerup handling (median) and the main thread's time in tasks per tap
//    (the renderer's own count, TaskDuration of the Performance domain, which
//    includes the harness's small share: the blank page shows it); then the
//    tap again with the CPU slowed 6×, as on a modest phone;
//  - the main thread's CPU time per tap from a trace of the page's renderer
//    over the taps: the app's figure less the blank page's is the work the
//    app's taps cause (hit tests, handlers, style, layout and paint of what
//    they change), the harness's share and the browser's own handling of a
//    tap being in both;
//  - navigation to the first accepted tap painted, by the page's own clock
//    (performance.now() counts from the navigation's start): the key is
//    tapped from navigation on, each tap sent as soon as the page has
//    handled the last, until one is taken; on a first visit and on a visit
//    served by the service worker (the blank page has none: its second
//    visit comes from the HTTP cache), and on a launch whose service worker
//    had stopped, as a phone stops it between launches (the blank page: a
//    third visit from the HTTP cache); whether a first visit of the app
//    downloaded a file twice, and the main thread's CPU time up to that
//    first taken tap (from a trace: on a shared machine the wall clock also
//    holds other processes' time);
//  - the first tap of a page tapped as a person would, a while after it has
//    started: its time to the painted frame and its pointerup handling.
// Run by `make bench` after the web build; prints its figures. APP_DIR=
// measures another build of the app; BASE_DIR= adds a second build (the
// base of a change) to the tap and first-start figures, measured in turns
// with the other two; PARTS=start measures only the first start, PARTS=taps only the
// taps.
import { fileURLToPath } from "node:url";
import { keyLocator, phonePortrait, serviceWorkerInControl, startApp } from "../tests/e2e/browser.mjs";
import { serve } from "../tools/serve.mjs";
import { openAppOrPage } from "./open_page.mjs";
import { TRACE_CATEGORIES } from "./trace_phases.mjs";

const TAPS = 200;
const VISITS = 10;
const SLOW_CPU = 6;
const FRAME = 1000 / 60;
// 5 ft 3 in + 2 ft 10 in =, shown in metres, cleared; then a plain product.
const SESSION = ["5", "′", "3", "″", "+", "2", "′", "1", "0", "″", "=", "m", "C", "1", "2", ".", "5", "×", "3", "=", "C"];

// Installed before each page's scripts. The capture listener on the window
// sees each pointerup first and a listener added behind every other one sees
// it last: between the two runs the page's handling. The frame after that
// is the first requestAnimationFrame, and a message posted from there
// arrives once that frame has been painted. A tap is taken when the page
// shows a "5" afterwards (the app's entry display, the blank page's text).
// While a start is measured, the page tells the harness through a binding
// (__startReport) of each pointerup it has handled, whether it took it, and
// when the first taken tap was painted.
function recordTaps() {
  const report = (what) => window.__startReport?.(JSON.stringify({ url: location.href, ...what }));
  const shows5 = () => {
    const view = document.querySelector('iframe[data-name="m_text_webview"]');
    const shown = view ? view.contentDocument?.body?.textContent : document.getElementById("shown")?.textContent;
    return (shown ?? "").includes("5");
  };
  window.__taps = [];
  let handled = 0;
  const last = () => {
    handled = performance.now();
    // After the page's own handlers: whether this tap was taken is known.
    if (window.__startReport) report({ taken: window.__accepted === undefined && shows5() });
  };
  addEventListener(
    "pointerup",
    (event) => {
      const start = event.timeStamp;
      const began = performance.now();
      handled = began;
      removeEventListener("pointerup", last);
      addEventListener("pointerup", last);
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
          const painted = performance.now();
          window.__taps.push({ latency: painted - start, handler: handled - began });
          if (window.__accepted === undefined && shows5()) {
            window.__accepted = painted;
            report({ accepted: painted });
          }
          window.__tapPainted?.("");
        };
        channel.port2.postMessage(0);
      });
    },
    true);
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}
const median = (values) => percentile(values, 50);
// The page's clock counts in steps of 0.1 ms (the browser coarsens it, each
// step's edge placed at random): the median of a short time is one of those
// steps, the mean of many is finer.
const mean = (values) => values.reduce((sum, x) => sum + x, 0) / values.length;
const ms = (x) => `${x.toFixed(1)} ms`;
// The frame a delay ends in, counting the one the tap came in as frame 1.
const frames = (x) => Math.max(1, Math.ceil(x / FRAME));
// The share of the taps painted in each frame (1 to 4, later). A median
// near a frame's edge lands in one frame or the next from run to run; the
// shares move only as much as the taps do.
function frameShares(latencies) {
  const counts = [0, 0, 0, 0, 0];
  for (const x of latencies) ++counts[Math.min(frames(x), counts.length) - 1];
  const pct = counts.map((n) => `${Math.round((100 * n) / latencies.length)} %`);
  return `taps painted in frame 1 / 2 / 3 / 4 / later: ${pct.join(" / ")}`;
}

// --- Taps ---------------------------------------------------------------------

async function openTapPage(url, what) {
  const context = await app.browser.newContext({ viewport: phonePortrait, hasTouch: true });
  await context.addInitScript(recordTaps);
  const page = await openAppOrPage(context, url, what);
  page.cdp = await context.newCDPSession(page);
  // The page tells of each painted tap through a binding: no script of the
  // harness runs in the page between taps.
  await page.cdp.send("Runtime.enable");
  await page.cdp.send("Runtime.addBinding", { name: "__tapPainted" });
  page.cdp.on("Runtime.bindingCalled", ({ name }) => name === "__tapPainted" && page.painted?.());
  page.label = (i) => (what === "app" ? SESSION[i % SESSION.length] : "5");
  return { context, page };
}

// Keys stay where they are: each is looked up once, so that the page does
// as little as possible for the harness between taps.
async function tap(page, i) {
  const label = page.label(i);
  page.keys ??= new Map();
  if (!page.keys.has(label)) {
    const box = await keyLocator(page, label).boundingBox();
    if (!box) throw new Error(`no key "${label}" on the page`);
    page.keys.set(label, { x: box.x + box.width / 2, y: box.y + box.height / 2 });
  }
  const { x, y } = page.keys.get(label);
  const painted = new Promise((done) => (page.painted = done));
  await page.touchscreen.tap(x, y);
  await painted;
}

// The main thread's time in tasks so far, in ms, as the renderer counts it.
async function taskTime(page) {
  const { metrics } = await page.cdp.send("Performance.getMetrics");
  return metrics.find((m) => m.name === "TaskDuration").value * 1000;
}

// TAPS taps on each page, in turns, with the CPU slowed `slow` times.
async function tapRun(pages, slow = 1) {
  const busy = [];
  for (const { page } of pages) {
    await page.cdp.send("Performance.enable");
    await page.cdp.send("Emulation.setCPUThrottlingRate", { rate: slow });
    await page.evaluate(() => (window.__taps = []));
    busy.push(await taskTime(page));
  }
  for (let i = 0; i < TAPS; ++i) {
    for (const { page } of pages) await tap(page, i);
  }
  const results = [];
  for (const [n, { page }] of pages.entries()) {
    const work = (await taskTime(page)) - busy[n];
    const taps = await page.evaluate(() => window.__taps);
    if (page.errors.length) console.error(`  (the page reported errors: ${[...new Set(page.errors)].join("; ")})`);
    await page.cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    results.push({
      latency: taps.map((t) => t.latency),
      handler: taps.map((t) => t.handler),
      work: work / taps.length,
    });
  }
  return results;
}

// The CPU time of the main-thread tasks of a traced page's renderer: the
// renderer whose main thread dispatched the most pointerup events.
function mainThreadTime(traceEvents) {
  const ups = new Map();
  for (const e of traceEvents) {
    if (e.name === "EventDispatch" && e.args?.data?.type === "pointerup") {
      const thread = `${e.pid}:${e.tid}`;
      ups.set(thread, (ups.get(thread) ?? 0) + 1);
    }
  }
  const [main] = [...ups.entries()].sort((a, b) => b[1] - a[1])[0] ?? [];
  let busy = 0;
  for (const e of traceEvents) {
    if (e.ph === "X" && e.name === "RunTask" && `${e.pid}:${e.tid}` === main) busy += (e.tdur ?? e.dur) / 1000;
  }
  return busy;
}

// TRACED_TAPS taps on each page, traced in rounds that take turns: the
// main thread's CPU time per tap.
const TRACED_TAPS = 50;
const TRACE_ROUNDS = 4;
async function tracedTaps(pages) {
  const busy = pages.map(() => 0);
  for (let round = 0; round < TRACE_ROUNDS; ++round) {
    for (const [n, { page }] of pages.entries()) {
      await app.browser.startTracing(page, { categories: TRACE_CATEGORIES });
      for (let i = 0; i < TRACED_TAPS; ++i) await tap(page, round * TRACED_TAPS + i);
      busy[n] += mainThreadTime(JSON.parse((await app.browser.stopTracing()).toString()).traceEvents);
    }
  }
  return busy.map((b) => b / (TRACE_ROUNDS * TRACED_TAPS));
}

function printTaps(title, names, results) {
  console.log(`  ${title}`);
  results.forEach((r, i) => {
    const m = median(r.latency);
    console.log(
      `    ${names[i].padEnd(6)} next painted frame: median ${ms(m)} (frame ${frames(m)}), ` +
        `95th percentile ${ms(percentile(r.latency, 95))}; pointerup handling median ${ms(median(r.handler))} ` +
        `(mean ${mean(r.handler).toFixed(2)} ms); ` +
        `main-thread task time per tap ${ms(r.work)}`);
    console.log(`    ${"".padEnd(6)} ${frameShares(r.latency)}`);
  });
}

// --- First start --------------------------------------------------------------

// Navigates and taps at `point` from the start of the navigation until a
// tap is taken; the moment after navigation start at which that tap was
// painted, by the page's clock. The harness's share is kept small and the
// same for every page: the taps go straight to the DevTools protocol, and
// the page reports through a binding, so no script of the harness runs in
// the page (Playwright's evaluate first compiles a helper script there, 10 to
// 30 ms of the main thread); one tap is out at a time, the next sent as soon
// as the page has handled the last, so that no taps pile up behind a busy
// main thread. Until the new document has handled a first tap a tap goes
// every few ms.
const EARLY_TAP_MS = 4;
async function firstTakenTap(page, url, point) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Runtime.enable");
  await cdp.send("Runtime.addBinding", { name: "__startReport" });
  const origin = new URL(url).origin;
  let taken = false;
  let handledAny = false;
  let heard = () => {};
  let painted;
  const accepted = new Promise((resolve) => (painted = resolve));
  cdp.on("Runtime.bindingCalled", ({ name, payload }) => {
    if (name !== "__startReport") return;
    const report = JSON.parse(payload);
    if (!report.url.startsWith(origin)) return;
    if (report.accepted !== undefined) painted(report.accepted);
    taken ||= report.taken === true;
    handledAny = true;
    heard();
  });
  // A touch the browser has not acknowledged within a while is given up on
  // (one sent as a document goes may never be): the next tap goes anyway.
  const touch = (type, touchPoints) =>
    Promise.race([
      cdp.send("Input.dispatchTouchEvent", { type, touchPoints }).catch(() => {}),
      new Promise((resolve) => setTimeout(resolve, 100)),
    ]);
  // Taps go from the moment the new document is there: the browser holds
  // them back until its first paint.
  await page.goto(url, { waitUntil: "commit" });
  try {
    for (const end = Date.now() + 20000; !taken; ) {
      if (Date.now() > end) throw new Error(`${url}: no tap was taken within 20 s`);
      const handled = new Promise((resolve) => {
        heard = resolve;
        setTimeout(resolve, handledAny ? 1000 : EARLY_TAP_MS);
      });
      await touch("touchStart", [point]);
      await touch("touchEnd", []);
      await handled;
    }
    return await accepted;
  } finally {
    await cdp.detach();
  }
}

// Stops the browser's service workers, as the browser does with an idle one.
async function stopServiceWorkers(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("ServiceWorker.enable");
  await cdp.send("ServiceWorker.stopAllWorkers");
  await cdp.detach();
}

// VISITS times, a fresh browser profile visits each page three times, the
// third time with its service worker stopped; the first visit of a page
// with a service worker (the app's, the base's; not the blank page's, the
// second in `urls`) ends once the worker has taken over.
async function firstStarts(urls, point) {
  const times = urls.map(() => ({ first: [], again: [], stopped: [] }));
  const twice = new Set();
  for (let visit = 0; visit < VISITS; ++visit) {
    const contexts = [];
    for (const [i, url] of urls.entries()) {
      const context = await app.browser.newContext({ viewport: phonePortrait, hasTouch: true });
      await context.addInitScript(recordTaps);
      contexts.push(context);
      const page = await context.newPage();
      if (i === 0) served.clear();
      times[i].first.push(await firstTakenTap(page, url, point));
      if (i !== 1) await serviceWorkerInControl(page);
      if (i === 0) for (const [file, n] of served) if (n > 1) twice.add(file);
      await page.close();
    }
    for (const [i, url] of urls.entries()) {
      const page = await contexts[i].newPage();
      times[i].again.push(await firstTakenTap(page, url, point));
      await page.close();
    }
    for (const [i, url] of urls.entries()) {
      const page = await contexts[i].newPage();
      await stopServiceWorkers(page);
      times[i].stopped.push(await firstTakenTap(page, url, point));
      await page.close();
    }
    for (const context of contexts) await context.close();
  }
  return { times, twice };
}

// The start's trace also has V8's own entries (v8.execute): the promise
// callbacks that run main, among them, are script, not the task's own time.
const START_CATEGORIES = [...TRACE_CATEGORIES, "v8.execute"];

// Where a start's main-thread CPU time goes: each traced event's own time
// (its CPU time less that of the events inside it) counts for the kind its
// name says, and a task's time outside every event inside it for "other".
// "script" holds the page's scripts and the module's calls, the lazy
// compiling of the module's functions at their first call among them.
const START_KINDS = [
  ["script", /^(EvaluateScript|FunctionCall|RunMicrotasks|FireIdleCallback|FireAnimationFrame|TimerFire|EventDispatch|v8\.(?!wasm))/],
  ["HTML parse", /^ParseHTML$/],
  ["style", /^UpdateLayoutTree$/],
  ["layout", /^Layout$/],
  ["paint", /^(PrePaint|Paint|Layerize|UpdateLayer|Commit|PaintImage|RasterTask)$/],
  ["wasm compile", /^v8\.wasm\./],
  ["GC", /^(MajorGC|MinorGC|V8\.GC)/],
];
function startSplit(events) {
  const split = Object.fromEntries([...START_KINDS.map(([kind]) => [kind, 0]), ["other", 0]]);
  const cpu = (e) => (e.tdur ?? e.dur) / 1000;
  // Events nest: each one's own time is its time less its direct children's,
  // and an event of no kind above counts for the kind of the one it is in.
  const open = [];
  const close = () => {
    const { own, kind } = open.pop();
    split[kind] += Math.max(0, own);
  };
  for (const e of events) {
    while (open.length && open[open.length - 1].event.ts + open[open.length - 1].event.dur <= e.ts) close();
    // Only what runs in the main thread's tasks counts.
    if (!open.length && e.name !== "RunTask") continue;
    const parent = open[open.length - 1];
    if (parent) parent.own -= cpu(e);
    const kind = parent ? (START_KINDS.find(([, pattern]) => pattern.test(e.name))?.[0] ?? parent.kind) : "other";
    open.push({ event: e, own: cpu(e), kind });
  }
  while (open.length) close();
  return split;
}

// On a shared machine the wall clock of a start-up holds the time other
// processes took; the main thread's own CPU time (from a trace) does not.
// A fresh profile visits each page once, traced, tapping until a tap is
// taken; the CPU time of the page's main-thread tasks up to then, and how
// it splits (startSplit).
async function startCpu(urls, point) {
  const cpu = urls.map(() => []);
  const splits = urls.map(() => []);
  for (let visit = 0; visit < VISITS; ++visit) {
    for (const [i, url] of urls.entries()) {
      const context = await app.browser.newContext({ viewport: phonePortrait, hasTouch: true });
      await context.addInitScript(recordTaps);
      const page = await context.newPage();
      await app.browser.startTracing(page, { categories: START_CATEGORIES });
      await firstTakenTap(page, url, point);
      const { traceEvents } = JSON.parse((await app.browser.stopTracing()).toString());
      const origin = new URL(url).origin;
      const mains = new Set();
      let pid;
      for (const e of traceEvents) {
        if (e.ph === "M" && e.name === "thread_name" && e.args?.name === "CrRendererMain") mains.add(`${e.pid}:${e.tid}`);
        if (String(e.args?.data?.url ?? "").startsWith(origin) && e.name === "EvaluateScript") pid = e.pid;
      }
      const events = traceEvents
        .filter((e) => e.ph === "X" && e.pid === pid && mains.has(`${e.pid}:${e.tid}`))
        .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
      cpu[i].push(events.reduce((sum, e) => sum + (e.name === "RunTask" ? (e.tdur ?? e.dur) / 1000 : 0), 0));
      splits[i].push(startSplit(events));
      await context.close();
    }
  }
  return { cpu, splits };
}

// The first tap as a person makes it, some time after the keypad has come:
// VISITS times, a fresh browser profile opens each page, waits REACTION_MS
// and taps the key once; that tap's time to its painted frame and the
// page's own pointerup handling. A page's first tap runs code for the first
// time, which the browser compiles then unless the page has done so while
// it waited.
const REACTION_MS = 300;
async function firstTapLater(urls, names) {
  const taps = urls.map(() => ({ latency: [], handler: [] }));
  for (let visit = 0; visit < VISITS; ++visit) {
    for (const [i, url] of urls.entries()) {
      const { context, page } = await openTapPage(url, names[i] === "blank" ? "blank" : "app");
      await page.waitForTimeout(REACTION_MS);
      await tap(page, 0);
      const [first] = await page.evaluate(() => window.__taps);
      taps[i].latency.push(first.latency);
      taps[i].handler.push(first.handler);
      await context.close();
    }
  }
  return taps;
}

// --- The run ------------------------------------------------------------------

// The deployable folder, as `make web` leaves it; APP_DIR= measures another.
const app = await startApp({ dir: process.env.APP_DIR ?? fileURLToPath(new URL("../build/dist/", import.meta.url)) });
const blankServer = await serve(fileURLToPath(new URL(".", import.meta.url)), 0);
const blankUrl = `http://127.0.0.1:${blankServer.address().port}/blank.html`;
const baseServer = process.env.BASE_DIR ? await serve(process.env.BASE_DIR, 0) : null;
const baseUrl = baseServer && `http://127.0.0.1:${baseServer.address().port}/`;
const parts = new Set((process.env.PARTS ?? "taps,start").split(","));
// How often each file of the app was downloaded (a revalidation answered
// "not modified" is no download).
const served = new Map();
app.server.on("request", (request, response) =>
  response.on("finish", () => {
    if (response.statusCode === 200) served.set(request.url, (served.get(request.url) ?? 0) + 1);
  }));
try {
  console.log(`browser latency, headless Chromium, ${phonePortrait.width} × ${phonePortrait.height}, app beside a blank page`);
  const pages = [await openTapPage(app.url, "app"), await openTapPage(blankUrl, "blank")];
  const names = ["app", "blank"];
  if (baseServer) {
    pages.push(await openTapPage(baseUrl, "app"));
    names.push("base");
  }
  const five = await keyLocator(pages[0].page, "5").boundingBox();
  const point = { x: five.x + five.width / 2, y: five.y + five.height / 2 };
  if (parts.has("taps")) {
    printTaps(`key tap (${TAPS} taps each, taking turns):`, names, await tapRun(pages));
    printTaps(`key tap, CPU slowed ${SLOW_CPU}× (${TAPS} taps each):`, names, await tapRun(pages, SLOW_CPU));
    const busy = await tracedTaps(pages);
    const own = (i) => `the ${names[i]}'s taps' own ${ms(busy[i] - busy[1])}`;
    console.log(
      `  main-thread CPU time per tap, traced (${TRACE_ROUNDS * TRACED_TAPS} taps each, taking turns): ` +
        `${names.map((name, i) => `${name} ${ms(busy[i])}`).join(", ")}; ` +
        `${names.flatMap((name, i) => (name === "blank" ? [] : [own(i)])).join(", ")}`);
  }
  for (const { context } of pages) await context.close();

  if (parts.has("start")) {
    const urls = [app.url, blankUrl];
    if (baseServer) urls.push(baseUrl);
    const { times, twice } = await firstStarts(urls, point);
    console.log(`  navigation to the first taken tap painted (${VISITS} visits each, medians):`);
    times.forEach((t, i) =>
      console.log(
        `    ${names[i].padEnd(6)} first visit ${ms(median(t.first))}, ` +
          `${names[i] === "blank" ? "from the HTTP cache" : "from the service worker"} ${ms(median(t.again))}, ` +
          `${names[i] === "blank" ? "again" : "with the worker stopped"} ${ms(median(t.stopped))}`));
    console.log(
      `  files the app's first visit and its service worker's install downloaded twice: ${[...twice].join(" ") || "none"}`);
    const { cpu, splits } = await startCpu(urls, point);
    console.log(
      `  main-thread CPU time from navigation to the first taken tap, first visit (${VISITS} traced visits each, medians): ` +
        names.map((name, i) => `${name} ${ms(median(cpu[i]))}`).join(", "));
    console.log("    of which (medians of each kind's own time):");
    names.forEach((name, i) =>
      console.log(
        `      ${name.padEnd(6)} ` +
          Object.keys(splits[i][0])
            .map((kind) => `${kind} ${median(splits[i].map((split) => split[kind])).toFixed(1)}`)
            .join(", ")));
    const later = await firstTapLater(urls, names);
    console.log(`  the first tap, ${REACTION_MS} ms after the page has started (${VISITS} visits each, medians):`);
    later.forEach((t, i) =>
      console.log(
        `    ${names[i].padEnd(6)} next painted frame ${ms(median(t.latency))}, pointerup handling ${ms(median(t.handler))}`));
  }
} finally {
  await app.close();
  await new Promise((done) => blankServer.close(done));
  if (baseServer) await new Promise((done) => baseServer.close(done));
}
