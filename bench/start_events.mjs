// The page's side of the start, by named trace events: fresh visits of the
// app (and of BASE_DIR=, the base of a change, in turns), each traced from
// the navigation until the page has been quiet a while, on a first visit
// and on a visit served by its service worker; per event the medians of its
// count, its main-thread CPU time and its wall time (a call that waits on
// another process, such as a font look-up in the browser, shows as wall
// time), and after "@" when its first instance began, in ms after the
// navigation's start: the order the start's steps come in, and what each
// waited for. Events nest: each figure is the event's whole time. A second
// table names the main thread's tasks by what they ran and sums each
// kind's CPU time: what the named events leave out (the navigation's IPC,
// the responses' data, the frames).
//   [APP_DIR=...] [BASE_DIR=...] [VISITS=8] [LOCALE=ru] node bench/start_events.mjs
import { fileURLToPath } from "node:url";
import { launchBrowser, phonePortrait, serviceWorkerInControl } from "../tests/e2e/browser.mjs";
import { serve } from "../tools/serve.mjs";

const VISITS = Number(process.env.VISITS ?? 8);
// Long enough for the start, the first frame and the icon after it.
const QUIET_MS = 700;
const CATEGORIES = [
  "devtools.timeline",
  "disabled-by-default-devtools.timeline",
  "v8.execute",
  "v8.wasm",
  "blink",
  "fonts",
  "loading",
  "navigation",
  "disabled-by-default-v8.compile",
  // navigationStart, which the "@" times count from
  "blink.user_timing",
];
// [what the table calls it, the trace event's name, which of its instances count]
const EVENTS = [
  ["navigation committed", "RenderFrameImpl::CommitNavigation", () => true],
  ["HTML parse", "ParseHTML", () => true],
  ["  an iframe made", "HTMLFrameOwnerElement::LoadOrRedirectSubframe", () => true],
  ["page scripts run", "EvaluateScript", (e) => /\/page\.[0-9a-f]+\.js$/.test(e.args?.data?.url ?? "")],
  ["glue run", "EvaluateScript", (e) => /\/korvane\.[0-9a-f]+\.js$/.test(e.args?.data?.url ?? "")],
  ["wasm bytes taken by the compile", "v8.wasm.compileConsume", () => true],
  ["wasm instantiated", "wasm.SyncInstantiate", () => true],
  ["JS compiled on the main thread", "V8.CompileCode", () => true],
  ["JS functions parsed", "V8.ParseFunction", () => true],
  ["wasm lazy compile", "wasm.CompileLazy", () => true],
  ["style", "UpdateLayoutTree", () => true],
  ["layout", "Layout", () => true],
  ["  font look-ups", "FontCache::GetFontPlatformData", () => true],
  ["  font render styles asked of the browser", "WebSandboxSupportLinux::GetWebFontRenderStyleForStrike", () => true],
  ["SVG image decoded", "SVGImage::DataChanged", () => true],
];

// A main-thread task is named by what it ran: the first event inside it,
// along its largest child, that is not one of these, which every task of
// its kind runs through.
const WRAPPERS = new Set([
  "RunTask",
  "ThreadControllerImpl::RunTask",
  "Receive mojo message",
  "SimpleWatcher::OnHandleReady",
  "BlinkScheduler_OnTaskCompleted",
  "BlinkScheduler_PerformMicrotaskCheckpoint",
]);
const TASKS_SHOWN = 14;
function taskKinds(events) {
  const kinds = new Map(); // name -> { count, cpu }
  const sorted = [...events].sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const open = [];
  for (const e of sorted) {
    while (open.length && open[open.length - 1].ts + open[open.length - 1].dur <= e.ts) open.pop();
    e.children = [];
    if (open.length) open[open.length - 1].children.push(e);
    else if (e.name !== "RunTask") continue;
    open.push(e);
  }
  for (const task of sorted.filter((e) => e.name === "RunTask" && e.children)) {
    let at = task;
    while (WRAPPERS.has(at.name) && at.children.length) at = at.children.reduce((a, b) => (b.dur > a.dur ? b : a));
    const name = WRAPPERS.has(at.name) ? "(no event inside)" : at.name;
    const kind = kinds.get(name) ?? { count: 0, cpu: 0 };
    kind.count += 1;
    kind.cpu += (task.tdur ?? task.dur) / 1000;
    kinds.set(name, kind);
  }
  return kinds;
}

async function tracedVisit(browser, page, url) {
  await browser.startTracing(page, { categories: CATEGORIES });
  await page.goto(url, { waitUntil: "commit" });
  await page.waitForTimeout(QUIET_MS);
  const { traceEvents } = JSON.parse((await browser.stopTracing()).toString());
  // The page's renderer: the one that ran a script of the page's origin.
  const mains = new Set();
  let pid;
  for (const e of traceEvents) {
    if (e.ph === "M" && e.name === "thread_name" && e.args?.name === "CrRendererMain") mains.add(`${e.pid}:${e.tid}`);
    if (e.name === "EvaluateScript" && String(e.args?.data?.url ?? "").startsWith(url)) pid = e.pid;
  }
  const events = traceEvents.filter((e) => e.ph === "X" && e.pid === pid && mains.has(`${e.pid}:${e.tid}`));
  const navigation = traceEvents.find((e) => e.name === "navigationStart" && e.pid === pid)?.ts;
  const figures = EVENTS.map(([, name, counts]) => {
    const mine = events.filter((e) => e.name === name && counts(e));
    return {
      count: mine.length,
      at: mine.length && navigation !== undefined ? (Math.min(...mine.map((e) => e.ts)) - navigation) / 1000 : NaN,
      cpu: mine.reduce((sum, e) => sum + (e.tdur ?? e.dur) / 1000, 0),
      wall: mine.reduce((sum, e) => sum + e.dur / 1000, 0),
    };
  });
  return { figures, tasks: taskKinds(events) };
}

const dirs = [process.env.APP_DIR ?? fileURLToPath(new URL("../build/dist/", import.meta.url))];
if (process.env.BASE_DIR) dirs.push(process.env.BASE_DIR);
const names = ["app", "base"];
const servers = await Promise.all(dirs.map((dir) => serve(dir, 0)));
const urls = servers.map((server) => `http://127.0.0.1:${server.address().port}/`);
const browser = await launchBrowser();
// seen[visit kind][build][event] = the visits' figures; tasks[visit kind][build] = each visit's task kinds
const seen = { "first visit": urls.map(() => EVENTS.map(() => [])), "from the service worker": urls.map(() => EVENTS.map(() => [])) };
const tasks = { "first visit": urls.map(() => []), "from the service worker": urls.map(() => []) };
const record = (kind, i, { figures, tasks: kinds }) => {
  figures.forEach((f, n) => seen[kind][i][n].push(f));
  tasks[kind][i].push(kinds);
};
try {
  for (let visit = 0; visit < VISITS; ++visit) {
    for (const [i, url] of urls.entries()) {
      const context = await browser.newContext({ viewport: phonePortrait, hasTouch: true, locale: process.env.LOCALE });
      const first = await context.newPage();
      record("first visit", i, await tracedVisit(browser, first, url));
      await serviceWorkerInControl(first);
      await first.close();
      const again = await context.newPage();
      record("from the service worker", i, await tracedVisit(browser, again, url));
      await context.close();
    }
  }
} finally {
  await browser.close();
  for (const server of servers) server.close();
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`the start's trace events, ${VISITS} visits each in turns, medians: count, main-thread CPU ms, wall ms @ first begun, ms`);
for (const [kind, builds] of Object.entries(seen)) {
  console.log(`  ${kind}${urls.length > 1 ? " (app | base)" : ""}`);
  EVENTS.forEach(([label], n) => {
    const cells = builds.map((figures, i) => {
      const f = figures[n];
      const at = f.map((x) => x.at).filter((x) => !Number.isNaN(x));
      return (
        `${names[i]} ${median(f.map((x) => x.count))} × ${median(f.map((x) => x.cpu)).toFixed(1)} / ` +
        `${median(f.map((x) => x.wall)).toFixed(1)}${at.length ? ` @${median(at).toFixed(0)}` : ""}`
      );
    });
    console.log(`    ${label.padEnd(42)} ${cells.join("  |  ")}`);
  });
}

// The main thread's tasks by what each ran (the whole task's CPU time), the
// kinds that took most in the app: the share of the start no named event
// above holds (the navigation's IPC, the responses' data, frames, timers).
console.log(`\nthe main thread's tasks by what they ran, medians: count × CPU ms (the ${TASKS_SHOWN} kinds that took most in the app)`);
for (const [kind, builds] of Object.entries(tasks)) {
  console.log(`  ${kind}${urls.length > 1 ? " (app | base)" : ""}`);
  const of = (visits, name, field) => median(visits.map((kinds) => kinds.get(name)?.[field] ?? 0));
  const total = (visits) => median(visits.map((kinds) => [...kinds.values()].reduce((sum, k) => sum + k.cpu, 0)));
  const seenKinds = new Set(builds[0].flatMap((kinds) => [...kinds.keys()]));
  const top = [...seenKinds].sort((a, b) => of(builds[0], b, "cpu") - of(builds[0], a, "cpu")).slice(0, TASKS_SHOWN);
  for (const name of ["(all tasks)", ...top]) {
    const cells = builds.map((visits, i) =>
      name === "(all tasks)"
        ? `${names[i]} ${total(visits).toFixed(1)}`
        : `${names[i]} ${of(visits, name, "count")} × ${of(visits, name, "cpu").toFixed(1)}`);
    console.log(`    ${name.slice(0, 52).padEnd(52)} ${cells.join("  |  ")}`);
  }
}
