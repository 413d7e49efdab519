// The shipped folder, served with the headers the deploy notes ask for,
// runs under its strict content security policy without a single
// violation, through a calculation, the result page and the settings scene;
// and the shipped module carries no test hooks.
import assert from "node:assert/strict";
import { test } from "node:test";
import { fileURLToPath } from "node:url";
import { entryText, launchBrowser, phonePortrait, tapKey, viewText } from "./browser.mjs";
import { serve } from "../../tools/serve.mjs";

const distDir = fileURLToPath(new URL("../../build/dist/", import.meta.url));

test("the shipped app runs under the strict policy with no violation", async () => {
  const server = await serve(distDir, 0);
  const browser = await launchBrowser();
  try {
    const url = `http://127.0.0.1:${server.address().port}/`;
    const response = await fetch(url);
    assert.equal(
      response.headers.get("content-security-policy"),
      "script-src 'self' 'wasm-unsafe-eval'; object-src 'none'; base-uri 'none'; frame-ancestors 'none'");
    assert.equal(response.headers.get("x-content-type-options"), "nosniff");
    assert.equal(response.headers.get("referrer-policy"), "no-referrer");

    const context = await browser.newContext({ viewport: phonePortrait, hasTouch: true });
    // Every frame reports its violations, the HTML views' documents included.
    await context.addInitScript(() => {
      window.violations = [];
      document.addEventListener("securitypolicyviolation", (e) => top.violations?.push(`${e.violatedDirective} ${e.blockedURI}`));
    });
    const page = await context.newPage();
    const complaints = [];
    page.on("console", (message) => message.type() === "error" && complaints.push(message.text()));
    page.on("pageerror", (error) => complaints.push(String(error)));
    await page.goto(url);
    await page.waitForFunction(() => document.documentElement.dataset.state, null, { timeout: 20000 });
    assert.equal(await page.evaluate(() => document.documentElement.dataset.state), "ready");
    assert.equal(await page.evaluate(() => typeof window.korvane), "undefined");

    for (const key of ["7", "÷", "2", "=", "="]) await tapKey(page, key);
    assert.match(await entryText(page), /^7 ÷ 2 =\s+3\.5$/);
    assert.match(await viewText(page, "result_webview"), /3/);
    await page.locator('button.key[data-name="btn_info"]').tap();
    await page.locator('button.key[data-name="btn_ok"]').tap();
    await page.evaluate(() => navigator.serviceWorker.ready);

    assert.deepEqual(await page.evaluate(() => window.violations), []);
    assert.deepEqual(complaints, []);
    await context.close();
  } finally {
    await browser.close();
    await new Promise((done) => server.close(done));
  }
});
