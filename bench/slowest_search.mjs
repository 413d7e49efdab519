// A search for the slowest entries a person can key: families of worst
// cases within the 255 code units an entry may have (long sums raised to
// powers, powers of powers, products of many sums and units, long mixed
// entries, long numbers), each entry timed on its own by the evaluation
// timing program, the slowest printed. The worst of each family belong in
// bench/slowest_entries.txt, which `make bench` times natively and as
// WebAssembly.
//   node bench/slowest_search.mjs EVALUATION_SPEED_PROGRAM [COUNT]
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const MAX_LENGTH = 255;
const [program, countText] = process.argv.slice(2);
const count = Number(countText ?? 15);

const lengths = ["″", "′", "yd", "mi", "mm", "cm", "m", "km", "pt", "mil", "ftm", "NM", "ch", "fur", "rd", "lnk"];
const areas = ["sq.in", "sq.ft", "sq.yd", "sq.mi", "ac", "township", "ha", "a", "sq.mil", "square", "sq.rd"];
const mark = (unit) => `!${unit}!`;
const numbers = {
  whole: (i) => String((i % 9) + 1),
  decimal: (i) => `${(i % 9) + 1}.${(i * 7) % 9 + 1}`,
  long_decimal: (i) => `${(i % 9) + 1}.${"123456789".slice(0, (i % 6) + 3)}`,
  mixed: (i) => `${(i % 9) + 1}_${(i % 5) + 1}/${(i % 7) + 8}`,
};
const candidates = new Set();
const add = (entry) => {
  if (entry.length <= MAX_LENGTH) candidates.add(entry);
};

// A polynomial of degree d in one unit: c_d x^d + ... + c_1 x + c_0.
const polynomial = (degree, unit, number, offset = 0) => {
  const terms = [];
  for (let p = degree; p >= 0; p--) {
    const c = number(p + offset);
    terms.push(p === 0 ? c : p === 1 ? `${c}${mark(unit)}` : `${c}${mark(unit)}^${p}`);
  }
  return terms.join("+");
};

// Exponents around the bounds: repeated products up to the 8th power,
// squaring above, the highest unit power 64 and just beyond it.
const exponents = [2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 21, 32, 53, 63, 64, 65];
for (const number of Object.values(numbers)) {
  for (const unit of ["″", "yd", "km", "mm", "mi", "sq.yd", "ha"]) {
    for (let degree = 1; degree <= 12; degree++) {
      const base = `(${polynomial(degree, unit, number)})`;
      for (const k of exponents) if (degree * k <= 70) add(`${base}^${k}`);
      for (const tower of ["^2^2", "^2^2^2", "^2^3", "^3^2", "^2^2^2^2", "^4^2", "^2^4"]) add(`${base}${tower}`);
      // The same sum multiplied by itself, written out.
      for (const k of [2, 4, 8]) add(Array(k).fill(base).join("×"));
      add(`${base}^8÷${number(3)}${mark(unit)}^3`);
      add(`8${base}^8-${number(5)}${mark(unit)}^64`);
    }
  }
}
// Powers nested in groups (the text passes alone take them), products of
// sums written side by side, and angle functions' close values in a sum.
for (const number of Object.values(numbers)) {
  for (const unit of ["″", "sq.yd"]) {
    for (const degree of [1, 2, 3, 4, 8]) {
      const base = polynomial(degree, unit, number);
      add(`((${base})^2+${number(1)}${mark(unit)})^2`);
      add(`(((${base})^2+${number(2)})^2+${number(3)})^2`);
      add(`((${base})^4+${number(4)}${mark(unit)})^${Math.max(1, Math.floor(64 / (4 * degree)))}`);
      add(`((${base})^8)^${Math.max(1, Math.floor(8 / degree))}`);
      add(Array(8).fill(`(${base})`).join(""));
      add(`(${base}+sin(31)+cos(29)${mark(unit)})^8`);
      add(`(${base}+√(7)${mark(unit)})^8`);
    }
  }
}
// Products of many unit values of unlike units, and their powers.
for (let k = 2; k <= 64; k++) {
  const factors = [];
  for (let i = 0; i < k; i++) factors.push(`${numbers.decimal(i)}${mark(lengths[i % lengths.length])}`);
  add(factors.join("×"));
  add(`(${factors.slice(0, Math.ceil(k / 2)).join("×")})^2`);
}
for (const unit of [...lengths, ...areas]) {
  for (const k of [8, 21, 32, 64, 65, 99]) {
    add(`${numbers.long_decimal(k)}${mark(unit)}^${k}`);
    add(`(${numbers.mixed(k)}${mark(unit)})^${k}`);
    add(`(${numbers.decimal(k)}${mark(unit)}+${numbers.mixed(k + 1)}${mark(unit)})^${k}`);
  }
}
// Long sums of every unit, with products, to the limit.
for (const number of Object.values(numbers)) {
  const units = [...lengths, ...lengths];
  let sum = "";
  for (let i = 0; i < units.length; i++) {
    const next = `${sum}${i ? (i % 3 ? "+" : "-") : ""}${number(i)}${mark(units[i])}${i % 4 === 3 ? "×2" : ""}`;
    if (next.length > MAX_LENGTH) break;
    sum = next;
    add(sum);
  }
  let areaSum = "";
  for (let i = 0; i < 40; i++) {
    const next = `${areaSum}${i ? "+" : ""}${number(i)}${mark(areas[i % areas.length])}`;
    if (next.length > MAX_LENGTH) break;
    areaSum = next;
  }
  add(areaSum);
  add(`(${areaSum.slice(0, 120).replace(/[+-][^+-]*$/, "")})^8`);
}
// Long numbers: every digit the entry may hold, whole and with places.
add("9".repeat(MAX_LENGTH));
add(`0.${"3".repeat(MAX_LENGTH - 2)}`);
add(`${"7".repeat(120)}!″!×${"3".repeat(120)}!mi!`);
add(`(1.${"1".repeat(40)}!″!+1.${"3".repeat(40)})^8`);
add(`sin(${"9".repeat(200)})^8+cos(1e300)`);
add(`√(${"9".repeat(100)}!sq.mi!)^8`);

const dir = mkdtempSync(join(tmpdir(), "korvane-slowest-"));
try {
  const file = join(dir, "entries.txt");
  writeFileSync(file, [...candidates].join("\n") + "\n");
  const command = program.endsWith(".cjs") ? "node" : program;
  const args = program.endsWith(".cjs") ? [program, "--each", file] : ["--each", file];
  const out = execFileSync(command, args, { encoding: "utf8", maxBuffer: 1 << 28 });
  const rows = out
    .trim()
    .split("\n")
    .map((line) => {
      const [first, median, outcome, ...entry] = line.split(" ");
      return { first: Number(first), median: Number(median), outcome, entry: entry.join(" ") };
    });
  rows.sort((a, b) => Math.max(b.first, b.median) - Math.max(a.first, a.median));
  console.log(`${rows.length} entries of up to ${MAX_LENGTH} code units; the ${count} slowest (first evaluation, then the median):`);
  for (const r of rows.slice(0, count)) {
    console.log(`${(r.first / 1000).toFixed(2).padStart(7)} ms ${(r.median / 1000).toFixed(2).padStart(7)} ms  ${r.outcome.padEnd(5)}  ${r.entry}`);
  }
} finally {
  rmSync(dir, { recursive: true, force: true });
}
