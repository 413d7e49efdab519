// Bytes a first visit transfers before the keypad is usable: the shipped
// folder (build/dist) served by `make run`'s server, a fresh browser
// profile, every response counted with its headers as the network saw it,
// until the "=" key stands on a painted frame. Printed beside the budget
// and beside the same files' uncompressed size, from a host that serves the
// brotli copies and from one that has only the gzip copies.
import { fileURLToPath } from "node:url";
import { launchBrowser, phonePortrait } from "../tests/e2e/browser.mjs";
import { serve } from "../tools/serve.mjs";

const BUDGET_KB = 150;
const distDir = fileURLToPath(new URL("../build/dist/", import.meta.url));

async function firstVisit(browser, url) {
  const context = await browser.newContext({ viewport: phonePortrait });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  const requests = new Map();
  const entry = (id) => requests.get(id) ?? requests.set(id, { bytes: 0, done: false }).get(id);
  cdp.on("Network.responseReceived", ({ requestId, response }) => {
    Object.assign(entry(requestId), {
      url: response.url,
      encoding: response.headers["Content-Encoding"] ?? response.headers["content-encoding"] ?? "none",
    });
  });
  cdp.on("Network.dataReceived", ({ requestId, encodedDataLength }) => {
    if (!entry(requestId).done) entry(requestId).bytes += encodedDataLength;
  });
  cdp.on("Network.loadingFinished", ({ requestId, encodedDataLength }) => {
    Object.assign(entry(requestId), { bytes: encodedDataLength, done: true });
  });
  await page.goto(url, { waitUntil: "commit" });
  await page.waitForFunction(
    () =>
      document.documentElement.dataset.state === "ready" &&
      document.querySelector('button.key[data-label="="]')?.checkVisibility() &&
      new Promise((painted) => requestAnimationFrame(() => setTimeout(() => painted(true)))),
    null,
    { timeout: 30000 });
  const counted = [...requests.values()].filter((r) => r.url);
  const decoded = await page.evaluate(() =>
    Object.fromEntries(performance.getEntriesByType("resource").map((r) => [r.name, r.decodedBodySize])));
  const pageSize = await page.evaluate(() => performance.getEntriesByType("navigation")[0].decodedBodySize);
  await context.close();
  return counted.map((r) => ({ ...r, decoded: decoded[r.url] ?? (r.url === url ? pageSize : 0) }));
}

const kb = (n) => (n / 1000).toFixed(1);
const browser = await launchBrowser();
try {
  for (const [name, offered] of [
    ["brotli", ["br", "gzip"]],
    ["gzip only", ["gzip"]],
  ]) {
    const server = await serve(distDir, 0, "127.0.0.1", { offered });
    const files = await firstVisit(browser, `http://127.0.0.1:${server.address().port}/`);
    server.close();
    const sent = files.reduce((sum, f) => sum + f.bytes, 0);
    const plain = files.reduce((sum, f) => sum + f.decoded, 0);
    console.log(
      `first visit (${name}): ${kb(sent)} KB transferred before the keypad is usable | budget ${BUDGET_KB} KB | ` +
        `the same ${files.length} files uncompressed: ${kb(plain)} KB`);
    for (const f of files.sort((a, b) => b.bytes - a.bytes)) {
      console.log(`  ${kb(f.bytes).padStart(7)} KB  ${f.encoding.padEnd(5)} ${kb(f.decoded).padStart(7)} KB  ${new URL(f.url).pathname}`);
    }
  }
} finally {
  await browser.close();
}
