// Writes the deployable folder: the page, the module, the boot script and
// the font under names that carry a hash of their content (so a host may
// cache them for ever), the service worker, the manifest and the icons
// under fixed names (revalidated on every use), and beside each file that
// compresses a .br and a .gz copy for servers that serve precompressed files.
//   node tools/dist.mjs MODULE OUT [RELEASE]
// MODULE is the built module without its extension (build/web/bin/korvane);
// RELEASE names the release in the page (default: a hash of everything).
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { basename, dirname, extname, join, relative } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const webDir = fileURLToPath(new URL("../web/", import.meta.url));

// The page's own scripts, one idea each, shipped as one file (page.js) in
// this order: fewer requests before the keypad shows. The boot comes before
// the view fonts, so that the module's fetch has been asked for when they
// are given to the shell's spare frame.
const pageScripts = ["updates.js", "boot.js", "view-fonts.js"];
const fixedNames = new Set(["index.html", "sw.js", ...pageScripts]);
// Already compressed formats gain nothing from a second compression.
const precompressed = new Set([".png", ".woff2"]);

export const hashLength = 12;
export const hashedName = new RegExp(`\\.[0-9a-f]{${hashLength}}\\.[a-z0-9]+$`);

const digest = (data) => createHash("sha256").update(data).digest("hex");

function withHash(name, data) {
  const ext = extname(name);
  return `${name.slice(0, -ext.length)}.${digest(data).slice(0, hashLength)}${ext}`;
}

function filesUnder(dir) {
  return readdirSync(dir, { recursive: true })
    .map(String)
    .filter((name) => statSync(join(dir, name)).isFile())
    .map((name) => name.split("\\").join("/"))
    .sort();
}

function replaceAllChecked(source, from, to, where) {
  if (!source.includes(from)) throw new Error(`${where} does not mention ${from}`);
  return source.split(from).join(to);
}

export function makeDist(module, out, release) {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  const files = new Map(); // name in the folder -> content
  const renamed = new Map(); // name the page uses -> name in the folder

  const wasm = readFileSync(`${module}.wasm`);
  const wasmName = withHash("korvane.wasm", wasm);
  files.set(wasmName, wasm);
  renamed.set("korvane.wasm", wasmName);
  // Nearly every function of the glue runs while the module starts, so it
  // asks V8, in its first line, to compile all of them at once, on the
  // thread that streams the script in: else each is compiled on the main
  // thread at its first call, some 8 ms of the start in all.
  const glue =
    "//# allFunctionsCalledOnLoad\n" +
    replaceAllChecked(readFileSync(`${module}.js`, "utf8"), `${basename(module)}.wasm`, wasmName, `${module}.js`);
  const glueName = withHash("korvane.js", glue);
  files.set(glueName, Buffer.from(glue));
  renamed.set("korvane.js", glueName);

  // Their whole-line comments stay in the sources: a quarter of the bytes.
  const uncommented = (source) => source.split("\n").filter((line) => !/^\s*\/\//.test(line)).join("\n");
  const scripts = Buffer.from(pageScripts.map((name) => uncommented(readFileSync(join(webDir, name), "utf8"))).join("\n"));
  const scriptsName = withHash("page.js", scripts);
  files.set(scriptsName, scripts);
  renamed.set("page.js", scriptsName);

  const fixed = [];
  for (const name of filesUnder(webDir)) {
    if (fixedNames.has(name)) continue;
    const data = readFileSync(join(webDir, name));
    if (name.endsWith(".woff2")) {
      const target = withHash(name, data);
      files.set(target, data);
      renamed.set(name, target);
    } else {
      files.set(name, data);
      fixed.push(name);
    }
  }

  // The release: a hash of every file the page uses, unless named.
  const releaseId =
    release ?? digest([...files].map(([name, data]) => `${name} ${digest(data)}\n`).join("")).slice(0, 16);
  let page = readFileSync(join(webDir, "index.html"), "utf8");
  page = replaceAllChecked(page, "@RELEASE@", releaseId, "index.html");
  for (const [from, to] of renamed) page = replaceAllChecked(page, `"${from}"`, `"${to}"`, "index.html");
  files.set("index.html", Buffer.from(page));

  const hashed = [...renamed.values()];
  const quoted = (names) => names.map((name) => `  "${name}",\n`).join("");
  let worker = readFileSync(join(webDir, "sw.js"), "utf8");
  worker = replaceAllChecked(worker, "@SHELL_VERSION@", digest(releaseId + page).slice(0, 16), "sw.js");
  worker = replaceAllChecked(worker, "@HASHED_FILES@", quoted(hashed), "sw.js");
  worker = replaceAllChecked(worker, "@FIXED_FILES@", quoted(fixed), "sw.js");
  files.set("sw.js", Buffer.from(worker));

  for (const [name, data] of files) {
    const path = join(out, name);
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(path, data);
    if (precompressed.has(extname(name))) continue;
    writeFileSync(`${path}.br`, brotliCompressSync(data, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: data.length },
    }));
    writeFileSync(`${path}.gz`, gzipSync(data, { level: 9 }));
  }
  return { release: releaseId, files: [...files.keys()].map((name) => relative(out, join(out, name))) };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [module, out, release] = process.argv.slice(2);
  if (!module || !out) {
    console.error("usage: node tools/dist.mjs MODULE OUT [RELEASE]");
    process.exit(2);
  }
  const { release: id, files } = makeDist(module, out, release);
  console.log(`${out}: release ${id}, ${files.length} files`);
}
