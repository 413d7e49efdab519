// Evaluation in WebAssembly against native, side by side in one run: the
// same timing program over the committed golden entries, built natively
// (the bench tree) and as WebAssembly compiled like the shipped module (the
// web tree, run by node). Run by `make bench`.
//   node bench/evaluation_ratio.mjs NATIVE_PROGRAM WASM_PROGRAM
import { execFileSync } from "node:child_process";

const BUDGET = 2;
const entries = ["tests/golden/chosen_entries.txt", "tests/golden/random_entries.txt"];
const [nativeProgram, wasmProgram] = process.argv.slice(2);

const microseconds = (command, args) => {
  const out = execFileSync(command, [...args, ...entries], { encoding: "utf8" });
  const match = out.match(/([\d.]+) microseconds per evaluation \((\d+) evaluations of (\d+) entries\)/);
  if (!match) throw new Error(`unexpected output of ${command}: ${out}`);
  return { us: Number(match[1]), entries: Number(match[3]) };
};

// Alternated twice, the better of each kept: the machine is shared.
const runs = [];
for (let round = 0; round < 2; round++) {
  runs.push({ native: microseconds(nativeProgram, []), wasm: microseconds("node", [wasmProgram]) });
}
const native = Math.min(...runs.map((r) => r.native.us));
const wasm = Math.min(...runs.map((r) => r.wasm.us));
console.log(
  `evaluation of ${runs[0].native.entries} golden entries: WebAssembly ${wasm.toFixed(1)} µs | native ${native.toFixed(1)} µs ` +
    `per evaluation: ${(wasm / native).toFixed(2)}× (budget ${BUDGET}×)`);

// The slowest entries a person can key (bench/slowest_entries.txt, the worst
// of each family bench/slowest_search.mjs tries), each timed on its own in
// both builds: any entry must give its result or its "ERROR: " text within
// 5 ms natively and 20 ms as WebAssembly (see src/eval/limits.h).
const SLOWEST = "bench/slowest_entries.txt";
const BOUND_NATIVE_MS = 5;
const BOUND_WASM_MS = 20;
const eachEntry = (command, args) =>
  execFileSync(command, [...args, "--each", SLOWEST], { encoding: "utf8" })
    .trim()
    .split("\n")
    .map((line) => {
      const [first, median, outcome, ...entry] = line.split(" ");
      return { ms: Math.max(Number(first), Number(median)) / 1000, outcome, entry: entry.join(" ") };
    });
// The better of two alternated runs of each build, entry by entry.
const each = { native: [], wasm: [] };
for (let round = 0; round < 2; round++) {
  each.native.push(eachEntry(nativeProgram, []));
  each.wasm.push(eachEntry("node", [wasmProgram]));
}
const best = (runs, i) => Math.min(...runs.map((r) => r[i].ms));
console.log("slowest keyable entries, each on its own (first evaluation or median, the slower): WebAssembly | native");
let worstNative = 0;
let worstWasm = 0;
each.native[0].forEach((row, i) => {
  const native = best(each.native, i);
  const wasm = best(each.wasm, i);
  worstNative = Math.max(worstNative, native);
  worstWasm = Math.max(worstWasm, wasm);
  const entry = row.entry.length > 60 ? `${row.entry.slice(0, 57)}...` : row.entry;
  console.log(`  ${wasm.toFixed(2).padStart(6)} ms | ${native.toFixed(2).padStart(6)} ms  ${row.outcome.padEnd(5)} ${entry}`);
});
console.log(
  `slowest entry: WebAssembly ${worstWasm.toFixed(2)} ms (bound ${BOUND_WASM_MS} ms) | ` +
    `native ${worstNative.toFixed(2)} ms (bound ${BOUND_NATIVE_MS} ms)`);
