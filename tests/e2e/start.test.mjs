// Every way the start can fail ends in a line of text, never a black
// screen: the browser lacks WebAssembly, the module cannot be fetched or
// compiled (a policy without 'wasm-unsafe-eval' included), or main throws;
// a slow first load says that it is loading.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { appDir, launchBrowser } from "./browser.mjs";
import { securityHeaders, serve } from "../../tools/serve.mjs";

const messages = {
  unsupported: "Korvane could not start in this browser.",
  unreachable: "Korvane could not be loaded. Check the connection and reload the page.",
  crashed: "Korvane stopped while starting. Reload the page to try again.",
  loading: "Loading Korvane…",
};

let browser;
const servers = [];
async function served(headers) {
  const server = await serve(appDir, 0, "127.0.0.1", { headers });
  servers.push(server);
  return `http://127.0.0.1:${server.address().port}/`;
}
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await Promise.all(servers.map((server) => new Promise((done) => server.close(done))));
});

async function statusLine(page) {
  const status = page.locator("#status");
  return (await status.isVisible()) ? (await status.innerText()).trim() : null;
}

test("a start that fails says why", async (t) => {
  const url = await served();
  const noWasmCompile = await served({
    ...securityHeaders,
    "Content-Security-Policy": securityHeaders["Content-Security-Policy"].replace(" 'wasm-unsafe-eval'", ""),
  });
  const cases = [
    ["without WebAssembly", "unsupported", { init: () => delete window.WebAssembly }],
    ["the module's fetch fails", "unreachable", { route: ["**/korvane.*.wasm", (route) => route.abort()] }],
    ["the module is not found", "unreachable", { route: ["**/korvane.*.wasm", (route) => route.fulfill({ status: 404 })] }],
    ["the module's script is not found", "unreachable", { route: ["**/korvane.*.js", (route) => route.fulfill({ status: 404 })] }],
    [
      "the module is damaged",
      "unsupported",
      { route: ["**/korvane.*.wasm", (route) => route.fulfill({ contentType: "application/wasm", body: "\0asm garbage" })] },
    ],
    ["a policy forbids compiling it", "unsupported", { url: noWasmCompile }],
    [
      "main throws",
      "crashed",
      { init: () => Object.defineProperty(Navigator.prototype, "language", { get: () => { throw new Error("no language"); } }) },
    ],
  ];
  for (const [name, reason, { init, route, url: where = url }] of cases) {
    await t.test(name, async () => {
      const context = await browser.newContext({ serviceWorkers: "block" });
      if (init) await context.addInitScript(init);
      if (route) await context.route(...route);
      const page = await context.newPage();
      await page.goto(where);
      await page.waitForFunction(() => document.documentElement.dataset.state, null, { timeout: 15000 });
      assert.equal(await page.evaluate(() => document.documentElement.dataset.state), "failed");
      assert.equal(await statusLine(page), messages[reason]);
      await context.close();
    });
  }
});

test("a slow first load shows that it is loading, then the keypad", async () => {
  const context = await browser.newContext({ serviceWorkers: "block" });
  await context.route("**/korvane.*.wasm", async (route) => {
    await new Promise((done) => setTimeout(done, 2000));
    await route.continue();
  });
  const page = await context.newPage();
  await page.goto(await served());
  await page.locator("#status").waitFor({ state: "visible" });
  assert.equal(await statusLine(page), messages.loading);
  assert.equal(await page.evaluate(() => document.documentElement.dataset.state), undefined);
  await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
  assert.equal(await statusLine(page), null);
  assert.ok(await page.locator('button.key[data-label="="]').isVisible());
  await context.close();
});
