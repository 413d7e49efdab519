// Where the module's part of the start goes, in three parts (PARTS=, all by
// default), each from the navigation until the first screen is painted:
//  - walls: the wall time in the module, without a profiler (medians):
//    before main (static constructors), in main, in the insertion of the
//    screen's elements after it, and later, until 300 ms after the start;
//  - calls: the calls between the page and the module, per imported
//    function (the module calling the page) and per exported one (the page
//    calling the module);
//  - profile: a sampled CPU profile (the DevTools protocol's Profiler
//    domain), VISITS fresh visits summed: each function's own time, its time
//    with what it called, and the call tree under main and the module's
//    other doors. The wasm functions carry their names when the module is
//    linked with --profiling-funcs, which the shipped module is not:
//      emcmake cmake -S . -B build/web-prof -DCMAKE_BUILD_TYPE=Release \
//        -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
//      NODE_PATH=/usr/share/nodejs cmake --build build/web-prof --target korvane
//      node tools/dist.mjs build/web-prof/bin/korvane build/web-prof/dist
//    and APP_DIR=build/web-prof/dist.
// EAGER=1 compiles every function of the module at its instantiation (V8's
// --no-wasm-lazy-compilation), so the walls and the profile show the
// start's own run time without the compiles of its first calls.
// BASE_DIR= adds another build (the base of a change) to the walls and the
// calls, visited in turns with the app.
//   [APP_DIR=...] [BASE_DIR=...] [PARTS=walls,calls,profile] [VISITS=5] [TOP=40] [TREE_MS=0.2] [EAGER=1]
//   node bench/start_profile.mjs
import { fileURLToPath } from "node:url";
import { launchBrowser, phonePortrait, waitUntilStarted } from "../tests/e2e/browser.mjs";
import { serve } from "../tools/serve.mjs";
import { countModuleCalls, printModuleCalls } from "./module_calls.mjs";

const VISITS = Number(process.env.VISITS ?? 5);
const TOP = Number(process.env.TOP ?? 40);
const TREE_MS = Number(process.env.TREE_MS ?? 0.2);
const SAMPLING_US = 50;

// Installed before the page's scripts: the wall time the page spends in the
// module (in its exported functions, with the page's functions they call),
// in window.__moduleTimes by when: before main (the static constructors),
// in main, and after main, in the insertion of the waiting elements (the
// one microtask the module queues) and in anything else up to the moment
// of reading (the work the start leaves for later, the tap's rehearsal).
// The page runs main as a property of the module's object: a setter on
// every object's prototype wraps it as it arrives (and again as the glue
// replaces it).
const TIMED = ["before main", "main", "insertion", "later"];
function timeModuleCalls() {
  // Without a prototype: the setter below is on every other object's.
  const times = (window.__moduleTimes = Object.create(null));
  let phase = "before main";
  let depth = 0;
  const timed = (fn, during) =>
    function (...args) {
      const outer = depth++ === 0;
      const was = phase;
      if (during && outer) phase = during;
      const began = performance.now();
      try {
        return fn.apply(this, args);
      } finally {
        if (outer) times[phase] = (times[phase] ?? 0) + performance.now() - began;
        if (during && outer) phase = was === "before main" ? "later" : was;
        --depth;
      }
    };
  const timedInstance = (instance) => {
    const exports = {};
    for (const [name, member] of Object.entries(instance.exports)) {
      exports[name] = typeof member === "function" ? timed(member) : member;
    }
    return { exports };
  };
  const instantiateStreaming = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = async (source, imports) => {
    const result = await instantiateStreaming(source, imports);
    return { module: result.module, instance: timedInstance(result.instance) };
  };
  // The page's boot compiles the module first and instantiates the
  // compiled module, which gives the instance alone.
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = async (source, imports) => {
    const result = await instantiate(source, imports);
    return result instanceof WebAssembly.Instance
      ? timedInstance(result)
      : { module: result.module, instance: timedInstance(result.instance) };
  };
  Object.defineProperty(Object.prototype, "_main", {
    configurable: true,
    set(fn) {
      let current;
      Object.defineProperty(this, "_main", {
        configurable: true,
        enumerable: true,
        get: () => current,
        set: (next) => (current = timed(next, "main")),
      });
      this._main = fn;
    },
  });
  const queue = window.queueMicrotask;
  window.queueMicrotask = (fn) => queue(timed(fn, "insertion"));
}

// Until the first screen is painted: the page is ready, then one frame.
async function firstScreenPainted(page) {
  await waitUntilStarted(page);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
}

// A fresh browser profile for each visit, until the first screen is
// painted; `init` runs before the page's scripts.
async function visit(url, init, arg) {
  const context = await browser.newContext({ viewport: phonePortrait, hasTouch: true });
  if (init) await context.addInitScript(init, arg);
  const page = await context.newPage();
  return { context, page, cdp: await context.newCDPSession(page) };
}

// The sampled profile: each function's own time, its time with what it
// called, and the call tree under TREE_ROOTS, summed over the visits.
const TREE_ROOTS = new Set(["main", "__wasm_call_ctors", "korvane_idle_start", "korvane::web_toolkit::show_waiting()"]);
async function profilePass(url) {
  const selfTime = new Map();
  const totalTime = new Map();
  const tree = { children: new Map(), ms: 0 };
  let sampled = 0;
  for (let v = 0; v < VISITS; ++v) {
    const { context, page, cdp } = await visit(url);
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.setSamplingInterval", { interval: SAMPLING_US });
    await cdp.send("Profiler.start");
    await page.goto(url);
    await firstScreenPainted(page);
    const { profile } = await cdp.send("Profiler.stop");
    const byId = new Map(profile.nodes.map((node) => [node.id, node]));
    const parent = new Map();
    for (const node of profile.nodes) for (const child of node.children ?? []) parent.set(child, node.id);
    const name = (node) => node.callFrame.functionName || `(anonymous ${node.callFrame.url.split("/").pop()})`;
    profile.samples.forEach((id, i) => {
      const ms = (profile.timeDeltas[i + 1] ?? 0) / 1000;
      const node = byId.get(id);
      if (["(idle)", "(program)", "(garbage collector)"].includes(node.callFrame.functionName)) return;
      sampled += ms;
      selfTime.set(name(node), (selfTime.get(name(node)) ?? 0) + ms);
      const stack = [];
      for (let at = id; at !== undefined; at = parent.get(at)) stack.push(name(byId.get(at)));
      const root = stack.findLastIndex((n) => TREE_ROOTS.has(n));
      if (root >= 0) {
        let at = tree;
        for (let k = root; k >= 0; --k) {
          if (!at.children.has(stack[k])) at.children.set(stack[k], { children: new Map(), ms: 0 });
          at = at.children.get(stack[k]);
          at.ms += ms;
        }
      }
      const seen = new Set();
      for (const n of stack) {
        if (seen.has(n)) continue;
        seen.add(n);
        totalTime.set(n, (totalTime.get(n) ?? 0) + ms);
      }
    });
    await context.close();
  }

  const perVisit = (ms) => (ms / VISITS).toFixed(2).padStart(7);
  const table = (title, times) => {
    console.log(`\n${title} (ms per visit, ${VISITS} visits)`);
    for (const [fn, ms] of [...times].sort((a, b) => b[1] - a[1]).slice(0, TOP)) console.log(`${perVisit(ms)}  ${fn}`);
  };
  console.log(`\nSampled script time to the first painted screen: ${perVisit(sampled)} ms per visit`);
  table("Own time", selfTime);
  table("With what it called", totalTime);
  const shortName = (fn) => fn.replace(/std::__2::basic_string<char16_t, [^>]*>, [^>]*> >/g, "text").replace(/std::__2::/g, "");
  const printTree = (node, depth) => {
    for (const [fn, child] of [...node.children].sort((a, b) => b[1].ms - a[1].ms)) {
      if (child.ms / VISITS < TREE_MS) continue;
      console.log(`${perVisit(child.ms)}  ${"  ".repeat(depth)}${shortName(fn)}`);
      printTree(child, depth + 1);
    }
  };
  console.log(`\nThe call tree (ms per visit; calls of at least ${TREE_MS} ms)`);
  printTree(tree, 0);
}

// The calls between the page and the module, per function, summed.
async function countCalls(url, counts) {
  const { context, page } = await visit(url, countModuleCalls);
  await page.goto(url);
  await firstScreenPainted(page);
  const calls = await page.evaluate(() => window.__moduleCalls);
  for (const side of ["imports", "exports"]) {
    for (const [fn, n] of Object.entries(calls[side])) counts[side][fn] = (counts[side][fn] ?? 0) + n;
  }
  await context.close();
}

function printCalls(counts) {
  printModuleCalls(counts, { each: VISITS, unit: "visit", top: TOP, digits: 0 });
}

// The wall time in the module by TIMED phase, 300 ms after the start.
async function timeCalls(url, walls) {
  const { context, page } = await visit(url, timeModuleCalls);
  await page.goto(url);
  await firstScreenPainted(page);
  await page.waitForTimeout(300);
  const times = await page.evaluate(() => ({ ...window.__moduleTimes }));
  for (const name of TIMED) walls[name].push(times[name] ?? 0);
  await context.close();
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

const dirs = [["app", process.env.APP_DIR ?? fileURLToPath(new URL("../build/dist/", import.meta.url))]];
if (process.env.BASE_DIR) dirs.push(["base", process.env.BASE_DIR]);
const servers = [];
const urls = [];
for (const [, dir] of dirs) {
  const server = await serve(dir, 0);
  servers.push(server);
  urls.push(`http://127.0.0.1:${server.address().port}/`);
}
const browser = await launchBrowser(process.env.EAGER === "1" ? { jsFlags: "--no-wasm-lazy-compilation" } : {});
const parts = (process.env.PARTS ?? "profile,calls,walls").split(",");
try {
  if (parts.includes("walls")) {
    // Pages in turns, visit by visit, each turn in the other order: the
    // page visited second in a turn starts faster.
    const walls = dirs.map(() => Object.fromEntries(TIMED.map((name) => [name, []])));
    for (let v = 0; v < 2 * VISITS; ++v) {
      const order = [...urls.keys()];
      if (v % 2) order.reverse();
      for (const i of order) await timeCalls(urls[i], walls[i]);
    }
    console.log(`Wall time in the module, without a profiler (median of ${2 * VISITS} visits, ms):`);
    console.log(`  ${TIMED.map((name) => name.padStart(22)).join("")}`);
    for (const [i, [what]] of dirs.entries()) {
      console.log(`  ${what.padEnd(5)}${TIMED.map((name) => median(walls[i][name]).toFixed(2).padStart(17)).join("")}`);
    }
  }
  if (parts.includes("calls")) {
    const counts = dirs.map(() => ({ imports: {}, exports: {} }));
    for (let v = 0; v < VISITS; ++v) for (const [i, url] of urls.entries()) await countCalls(url, counts[i]);
    console.log(`\nCalls between the page and the module up to the first painted screen (${VISITS} visits):`);
    for (const [i, [what]] of dirs.entries()) {
      console.log(`${what}:`);
      printCalls(counts[i]);
    }
  }
  if (parts.includes("profile")) await profilePass(urls[0]);
} finally {
  await browser.close();
  for (const server of servers) await new Promise((done) => server.close(done));
}
