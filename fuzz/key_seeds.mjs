// Writes seeds for fuzz_key_sequence from the committed key lines of
// tests/golden: each seed is a run of consecutive lines, as one person's
// session, turned into the fuzzer's bytes (a keypad cell of the keyboard
// shown, the keyboard switch where a key lives on another, a toolbar key)
// with a save and restart after some lines. Run:
//   node fuzz/key_seeds.mjs fuzz/corpus/fuzz_key_sequence
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const out = process.argv[2] ?? "fuzz/corpus/fuzz_key_sequence";
// The upright keypads, cell by cell; "`" is backspace, "u" the switch.
const keyboards = [
  "C rad ( ) ` sin cos tan π √ mm cm dm m ^ mi mil pt P ÷ yd 7 8 9 × ft 4 5 6 - in 1 2 3 + u 0|0 0 . =",
  "C fur ( ) ` lnk rd ch ftm NM mm cm dm m km mi mil pt P ÷ yd 7 8 9 × ft 4 5 6 - in 1 2 3 + u 0|0 0 . =",
  "C square ( ) ` sq.lnk sq.rd sq.ch a ha mm² cm² dm² m² km² sq.mi sq.mil ac township ÷ sq.yd 7 8 9 × " +
    "sq.ft 4 5 6 - sq.in 1 2 3 + u 0|0 0 . =",
].map((row) => row.split(" "));
const toolbar = ["back", "forward", "undo", "history", "US/Metric", "show/hide", "circle", "clearhistory"];
const kRestart = 0xfe;

function sessionBytes(lines) {
  const bytes = [];
  let shown = 1;
  lines.forEach((line, n) => {
    for (const word of line.split(/\s+/).filter(Boolean)) {
      const labels = /^\d+$/.test(word) ? [...word] : [word === "bksp" ? "`" : word === "deg" ? "rad" : word];
      for (const label of labels) {
        const tool = toolbar.indexOf(label);
        if (tool >= 0) {
          bytes.push(40 + tool);
          continue;
        }
        for (let turns = 0; turns < 3 && !keyboards[shown].includes(label); ++turns) {
          bytes.push(keyboards[shown].indexOf("u"));
          shown = (shown + 1) % 3;
        }
        const cell = keyboards[shown].indexOf(label);
        if (cell >= 0) bytes.push(cell);
      }
    }
    if (n % 5 === 4) bytes.push(kRestart);
  });
  return Buffer.from(bytes);
}

const lines = ["random_keys.txt", "chosen_keys.txt"].flatMap((name) =>
  readFileSync(new URL(`../tests/golden/${name}`, import.meta.url), "utf8").split("\n").filter(Boolean));
mkdirSync(out, { recursive: true });
const perSeed = 20;
for (let start = 0; start < lines.length; start += perSeed) {
  writeFileSync(join(out, `session-${String(start / perSeed).padStart(2, "0")}`), sessionBytes(lines.slice(start, start + perSeed)));
}
