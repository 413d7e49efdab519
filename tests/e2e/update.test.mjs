// New releases reach a returning visitor: release A is deployed and
// visited, release B deployed, and the next launch runs B with the history
// kept; a release that arrives while something is keyed waits (the page and
// its entry stay) and takes over when the page is hidden, so the next
// launch runs it; and a page edited on the host without a new release
// reaches the launch after next.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { test } from "node:test";
import { appState, entryText, launchBrowser, serviceWorkerInControl, tapKeys, waitUntilStarted } from "./browser.mjs";
import { makeDist } from "../../tools/dist.mjs";
import { serve } from "../../tools/serve.mjs";

const testModule = fileURLToPath(new URL("../../build/web/bin/korvane_test", import.meta.url));

const release = (page) => page.evaluate(() => document.querySelector('meta[name="korvane-release"]').content);

// The release a page runs once it has settled; a page that reloads itself
// to take an update is followed through the reload.
async function settledRelease(page, expected) {
  const until = Date.now() + 20000;
  let seen;
  while (Date.now() < until) {
    try {
      await waitUntilStarted(page);
      seen = await release(page);
      if (seen === expected) return seen;
    } catch {
      // The page is navigating.
    }
    await new Promise((done) => setTimeout(done, 200));
  }
  return seen;
}

async function visit(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await waitUntilStarted(page);
  return page;
}

test("each later visit runs the release deployed before it", async () => {
  const host = mkdtempSync(join(tmpdir(), "korvane-host-"));
  const deploy = (name) => makeDist(testModule, host, name);
  deploy("release-A");
  const server = await serve(host, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true });

    const first = await visit(context, url);
    assert.equal(await release(first), "release-A");
    await serviceWorkerInControl(first);
    await tapKeys(first, ["7", "÷", "2", "="]);
    await first.close({ runBeforeUnload: true });

    // Nothing keyed: the first launch after the deploy runs B.
    deploy("release-B");
    const second = await visit(context, url);
    assert.equal(await settledRelease(second, "release-B"), "release-B");
    assert.equal((await appState(second)).history_count, 1, "the history survives the update");

    // Something keyed: C installs, but the page and its entry stay until
    // the page is hidden; the next launch runs C.
    deploy("release-C");
    await tapKeys(second, ["5"]);
    await second.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      while (!registration.waiting) await new Promise((done) => setTimeout(done, 50));
    });
    await new Promise((done) => setTimeout(done, 500));
    assert.equal(await release(second), "release-B");
    assert.equal(await entryText(second), "5");
    await second.evaluate(async () => {
      const taken = new Promise((done) => navigator.serviceWorker.addEventListener("controllerchange", done));
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
      await taken;
    });
    assert.equal(await release(second), "release-B", "a page with an entry is not reloaded under its user");
    const third = await visit(context, url);
    assert.equal(await settledRelease(third, "release-C"), "release-C");
    await third.close();

    // The page edited on the host, no new release: the service worker
    // answers with its copy and fetches the edit for the next launch.
    const page = join(host, "index.html");
    writeFileSync(page, readFileSync(page, "utf8").replace("release-C", "release-C-edited"));
    const seen = [];
    for (let launch = 0; launch < 2; launch++) {
      const next = await visit(context, url);
      seen.push(await release(next));
      await next.close();
    }
    assert.equal(seen.at(-1), "release-C-edited", `launches saw ${seen}`);
    await context.close();
  } finally {
    await browser.close();
    await new Promise((done) => server.close(done));
    rmSync(host, { recursive: true, force: true });
  }
});
