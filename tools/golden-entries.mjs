// Writes the random entries and key lines of tests/golden from a fixed
// seed. They were generated once and are committed; run this only to make
// a new set on purpose:
//   node tools/golden-entries.mjs entries 2500 > tests/golden/random_entries.txt
//   node tools/golden-entries.mjs keys 400 > tests/golden/random_keys.txt
const [, , kind = "entries", countText = "2500", seedText = "20261223"] = process.argv;
const count = Number(countText);

// mulberry32: a small generator whose sequence is the same on every machine.
let state = Number(seedText) >>> 0;
function random() {
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const below = (n) => Math.floor(random() * n);
const pick = (list) => list[below(list.length)];
const chance = (p) => random() < p;

const lengths = ["mil", "pt", "P", "″", "lnk", "′", "yd", "rd", "ch", "fur", "mi", "ftm", "NM",
                 "mm", "cm", "dm", "m", "km", "ft", "in"];
const everydayLengths = ["″", "′", "yd", "mi", "mm", "cm", "m", "km"];
const areas = ["sq.mil", "sq.in", "sq.lnk", "sq.ft", "sq.yd", "square", "sq.rd", "sq.ch", "ac",
               "sq.mi", "township", "mm²", "cm²", "dm²", "m²", "a", "ha", "km²"];
const operators = [" + ", " - ", " × ", " ÷ ", "+", "-", "×", "÷"];

function number() {
  return chance(0.1) ? "π" : figure();
}

// A number as the keypad writes it: whole, decimal, mixed or a fraction.
function figure() {
  switch (below(8)) {
    case 0: return String(below(10));
    case 1: case 2: return String(below(1000));
    case 3: return `${below(100)}.${below(1000)}`;
    case 4: return `0.${String(below(100000)).padStart(1 + below(5), "0")}`;
    case 5: { const d = pick([2, 3, 4, 8, 16, 32, 64, 7, 12]); return `${1 + below(30)}_${1 + below(d - 1)}/${d}`; }
    case 6: { const d = 1 + below(64); return `${below(100)}/${d}`; }
    default: return String(below(100000000));
  }
}

function unitValue() {
  const r = random();
  if (r < 0.55) return `${figure()}!${pick(chance(0.6) ? everydayLengths : lengths)}!`;
  if (r < 0.75) return `${figure()}!${pick(areas)}!`;
  // Side-by-side measures such as 5′3″ or 1 m 23 cm.
  const pair = pick([["′", "″"], ["yd", "′", "″"], ["m", "cm", "mm"], ["ft", "in"], ["mi", "yd"]]);
  let out = "";
  for (const u of pair) if (out === "" || chance(0.8)) out += `${figure()}!${u}!`;
  return out;
}

function operand(depth) {
  const r = random();
  let out;
  if (depth < 2 && r < 0.12) out = `(${expression(depth + 1)})`;
  else if (depth < 2 && r < 0.2) out = `${pick(["sin(", "cos(", "tan("])}${plain(depth + 1)})`;
  else if (depth < 2 && r < 0.26) out = `√(${chance(0.5) ? plain(depth + 1) : expression(depth + 1)})`;
  else if (r < 0.6) out = unitValue();
  else out = number();
  if (chance(0.08)) out += `^${pick(["2", "3", "0.5", "2^2", "(1+1)"])}`;
  if (chance(0.04)) out = "-" + out;
  return out;
}

// An expression without units, as functions take.
function plain(depth) {
  let out = number();
  for (let n = below(3); n > 0; --n) out += pick(operators) + number();
  return out;
}

function expression(depth) {
  let out = operand(depth);
  const n = below(depth === 0 ? 4 : 2);
  for (let i = 0; i < n; ++i) out += pick(operators) + operand(depth);
  return out;
}

// A few entries the keypad would refuse, for the error texts.
function broken() {
  const e = expression(0);
  switch (below(6)) {
    case 0: return e + pick(operators);
    case 1: return "(" + e;
    case 2: return e + ")";
    case 3: return e + " ÷ 0";
    case 4: return e.replace(/!/g, chance(0.5) ? "" : "!!");
    default: return e + " = " + number();
  }
}

// Key lines: what a person taps, with results, conversions and the toolbar.
const digits = () => String(below(chance(0.7) ? 100 : 100000));
const keyUnits = ["ft", "in", "yd", "mi", "mm", "cm", "m", "km", "fur", "ch", "NM", "sq.ft", "ac", "m²", "ha"];
function keyLine() {
  const taps = [];
  const value = () => { taps.push(digits()); if (chance(0.2)) taps.push(".", String(below(100))); if (chance(0.6)) taps.push(pick(keyUnits)); };
  if (chance(0.5)) taps.push("C");
  value();
  for (let n = below(4); n > 0; --n) { taps.push(pick(["+", "-", "×", "÷", "^"])); if (chance(0.1)) taps.push("("); value(); if (chance(0.1)) taps.push(")"); }
  if (chance(0.1)) taps.push(pick(["sin", "cos", "tan", "√"]), digits(), ")");
  if (chance(0.85)) taps.push("=");
  for (let n = below(4); n > 0; --n) {
    taps.push(pick(["US/Metric", "circle", "circle", ...keyUnits.slice(0, 8), "back", "forward", "undo", "C",
                    "bksp", "history", "show/hide", "+", "rad", "u"]));
  }
  return taps.join(" ");
}

const lines = [];
for (let i = 0; i < count; ++i) {
  if (kind === "keys") lines.push(keyLine());
  else lines.push(chance(0.06) ? broken() : expression(0));
}
process.stdout.write(lines.join("\n") + "\n");
