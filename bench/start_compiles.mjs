// The module's functions the browser compiles during the start: V8 compiles
// each wasm function at its first call, on the main thread, the whole body
// however little of it runs, and keeps none of it for the next launch. So
// the start's compile time goes with how many functions it calls and how
// big each is. Fresh visits of the app (and of BASE_DIR=, in turns), each
// traced from the navigation until the page has been quiet a while, the
// idle work after the first frame included; per build the medians of the
// functions compiled, their body bytes (read from the module) and the
// main-thread CPU time of the compiling, then the app's largest TOP
// functions with their index, body size and median compile time. A module
// linked with --profiling-funcs (see bench/start_profile.mjs) names them.
//   [APP_DIR=...] [BASE_DIR=...] [VISITS=5] [TOP=25] node bench/start_compiles.mjs
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser, phonePortrait } from "../tests/e2e/browser.mjs";
import { serve } from "../tools/serve.mjs";

const VISITS = Number(process.env.VISITS ?? 5);
const TOP = Number(process.env.TOP ?? 25);
const QUIET_MS = 700;

// The body size of each defined function by its index (imported functions
// come first in the index space) and the names of the name section.
function readModule(dir) {
  const bytes = readFileSync(join(dir, readdirSync(dir).find((f) => f.endsWith(".wasm"))));
  let at = 8;
  const u32 = () => {
    let value = 0;
    for (let shift = 0; ; shift += 7) {
      const b = bytes[at++];
      value += (b & 0x7f) * 2 ** shift;
      if (!(b & 0x80)) return value;
    }
  };
  const name = () => {
    const n = u32();
    at += n;
    return bytes.toString("utf8", at - n, at);
  };
  let imported = 0;
  const sizes = [];
  const names = new Map();
  while (at < bytes.length) {
    const id = bytes[at++];
    const end = u32() + at;
    if (id === 2) {
      for (let n = u32(); n > 0; --n) {
        name();
        name();
        const kind = bytes[at++];
        if (kind === 0) {
          u32();
          ++imported;
        } else if (kind === 1) {
          ++at;
          if (bytes[at++] & 1) u32();
          u32();
        } else if (kind === 2) {
          if (bytes[at++] & 1) u32();
          u32();
        } else if (kind === 3) {
          at += 2;
        }
      }
    } else if (id === 10) {
      for (let n = u32(); n > 0; --n) {
        const size = u32();
        sizes.push(size);
        at += size;
      }
    } else if (id === 0 && name() === "name") {
      while (at < end) {
        const sub = bytes[at++];
        const subEnd = u32() + at;
        if (sub === 1) for (let n = u32(); n > 0; --n) names.set(u32(), name());
        at = subEnd;
      }
    }
    at = end;
  }
  return { size: (index) => sizes[index - imported] ?? 0, name: (index) => names.get(index) ?? `#${index}` };
}

async function compiledInVisit(browser, url) {
  const context = await browser.newContext({ viewport: phonePortrait, hasTouch: true });
  const page = await context.newPage();
  await browser.startTracing(page, { categories: ["v8.wasm"] });
  await page.goto(url, { waitUntil: "commit" });
  await page.waitForTimeout(QUIET_MS);
  const { traceEvents } = JSON.parse((await browser.stopTracing()).toString());
  await context.close();
  return traceEvents
    .filter((e) => e.name === "wasm.CompileLazy" && e.ph === "X")
    .map((e) => ({ index: e.args?.func_index, cpu: (e.tdur ?? e.dur) / 1000 }));
}

const dirs = [process.env.APP_DIR ?? fileURLToPath(new URL("../build/dist/", import.meta.url))];
if (process.env.BASE_DIR) dirs.push(process.env.BASE_DIR);
const names = ["app", "base"];
const modules = dirs.map(readModule);
const servers = await Promise.all(dirs.map((dir) => serve(dir, 0)));
const urls = servers.map((server) => `http://127.0.0.1:${server.address().port}/`);
const browser = await launchBrowser();
const visits = urls.map(() => []);
try {
  for (let visit = 0; visit < VISITS; ++visit) {
    for (const [i, url] of urls.entries()) visits[i].push(await compiledInVisit(browser, url));
  }
} finally {
  await browser.close();
  for (const server of servers) server.close();
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? 0;
console.log(`functions compiled during the start, ${VISITS} first visits each in turns, medians`);
for (const [i, seen] of visits.entries()) {
  const count = median(seen.map((v) => v.length));
  const bytes = median(seen.map((v) => v.reduce((sum, c) => sum + modules[i].size(c.index), 0)));
  const cpu = median(seen.map((v) => v.reduce((sum, c) => sum + c.cpu, 0)));
  console.log(`  ${names[i]}: ${count} functions, ${(bytes / 1000).toFixed(1)} KB of bodies, ${cpu.toFixed(1)} ms main-thread CPU`);
}
const times = new Map();
for (const visit of visits[0]) for (const c of visit) times.set(c.index, [...(times.get(c.index) ?? []), c.cpu]);
console.log(`  the app's largest ${TOP}: index, body bytes, compile ms, name`);
const largest = [...times.keys()].sort((a, b) => modules[0].size(b) - modules[0].size(a)).slice(0, TOP);
for (const index of largest) {
  const line = `${String(index).padStart(6)} ${String(modules[0].size(index)).padStart(7)} ${median(times.get(index)).toFixed(3).padStart(7)}`;
  console.log(`  ${line}  ${modules[0].name(index).slice(0, 110)}`);
}
