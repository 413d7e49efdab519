// The static file server of `make run` and the browser tests: it serves the
// folder `make dist` writes with the headers the deploy notes in README.md
// ask of any host (types, caching, security policy) and a precompressed
// copy when the browser accepts it.
// Usage: node tools/serve.mjs DIR [PORT] [HOST]
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { networkInterfaces } from "node:os";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { hashedName } from "./dist.mjs";

export const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".woff2": "font/woff2",
  ".txt": "text/plain; charset=utf-8",
};

export const securityHeaders = {
  "Content-Security-Policy": "script-src 'self' 'wasm-unsafe-eval'; object-src 'none'; base-uri 'none'; frame-ancestors 'none'",
  "X-Content-Type-Options": "nosniff",
  "Referrer-Policy": "no-referrer",
};

// Files named after their content never change; everything else is
// revalidated on every use.
export function cacheControl(path) {
  return hashedName.test(path) ? "public, max-age=31536000, immutable" : "no-cache";
}

const encodings = [
  ["br", ".br"],
  ["gzip", ".gz"],
];

// A compressed copy counts only while it is not older than its file, so a
// file edited on the host by hand is served as edited.
async function freshCopy(file, copy) {
  try {
    return (await stat(copy)).mtimeMs >= (await stat(file)).mtimeMs;
  } catch {
    return false;
  }
}

// `headers` are added to every answer (the tests use it to try other
// policies); `offered` names the precompressed copies served (a benchmark
// plays a host without brotli).
export function serve(dir, port, host = "127.0.0.1", { headers = securityHeaders, offered = ["br", "gzip"] } = {}) {
  const root = resolve(dir);
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
      let file = normalize(join(root, path));
      // Never serve anything outside the app's folder.
      if (file !== root && !file.startsWith(root + sep)) throw new Error("outside");
      if ((await stat(file)).isDirectory()) file = join(file, "index.html");
      const accepted = String(req.headers["accept-encoding"] ?? "");
      let sent = file;
      let encoding = null;
      for (const [name, suffix] of encodings) {
        if (offered.includes(name) && new RegExp(`\\b${name}\\b`).test(accepted) && (await freshCopy(file, file + suffix))) {
          [sent, encoding] = [file + suffix, name];
          break;
        }
      }
      const body = await readFile(sent);
      const etag = `"${createHash("sha1").update(body).digest("base64url")}"`;
      const answer = {
        ...headers,
        "Content-Type": types[extname(file)] ?? "application/octet-stream",
        "Cache-Control": cacheControl(file),
        ETag: etag,
        Vary: "Accept-Encoding",
        ...(encoding ? { "Content-Encoding": encoding } : {}),
      };
      if (req.headers["if-none-match"] === etag) {
        res.writeHead(304, answer);
        res.end();
        return;
      }
      res.writeHead(200, { ...answer, "Content-Length": body.length });
      res.end(req.method === "HEAD" ? undefined : body);
    } catch {
      res.writeHead(404, { ...headers, "Content-Type": "text/plain; charset=utf-8" });
      res.end("not found");
    }
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => ok(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const dir = process.argv[2] ?? "build/dist";
  const port = Number(process.argv[3] ?? process.env.PORT ?? 8080);
  const host = process.argv[4] || process.env.HOST || "127.0.0.1";
  try {
    await serve(dir, port, host);
  } catch (error) {
    const why = error.code === "EADDRINUSE" ? `port ${port} is already in use (choose another with PORT=)` : error.message;
    console.error(`Korvane cannot be served on ${host}:${port}: ${why}`);
    process.exit(1);
  }
  const everywhere = host === "0.0.0.0" || host === "::";
  console.log(`Korvane is served on http://${everywhere ? "127.0.0.1" : host}:${port}/ from ${dir}`);
  if (everywhere) {
    const addresses = Object.values(networkInterfaces())
      .flat()
      .filter((a) => a.family === "IPv4" && !a.internal)
      .map((a) => `http://${a.address}:${port}/`);
    console.log(
      `HOST=${host}: any device on this machine's networks can open it${addresses.length ? ` (${addresses.join(", ")})` : ""}; ` +
        "plain HTTP, so a phone runs it but installs it and keeps it offline only over HTTPS");
  }
}
