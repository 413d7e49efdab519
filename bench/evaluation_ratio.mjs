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
