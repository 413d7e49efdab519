// Every text of a start, shown or only read (the views' words for a screen
// reader, the live region), is drawn in the page's own font, in English and
// in the languages of the font's other scripts, in the page and in its
// views' documents: a text in a document's default font, or a font list
// without the family of its script, would be drawn by a font of the
// system, which the browser looks up in its own process while the page
// waits. Chinese, Japanese and Korean are the system's on purpose.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openApp, startApp, tapKeys } from "./browser.mjs";

let app;
before(async () => {
  app = await startApp();
});
after(() => app?.close());

// "text: family" for each text the browser draws with a font that is not
// one of the page's own faces, in every document of the page.
async function drawnBySystemFonts(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("DOM.enable");
  await cdp.send("CSS.enable");
  const { nodes } = await cdp.send("DOM.getFlattenedDocument", { depth: -1, pierce: true });
  const texts = new Map();
  for (const node of nodes) {
    if (node.nodeType === 3 && node.nodeValue.trim()) texts.set(node.parentId, [...(texts.get(node.parentId) ?? []), node.nodeValue.trim()]);
  }
  const found = [];
  for (const [parent, text] of texts) {
    const { fonts } = await cdp.send("CSS.getPlatformFontsForNode", { nodeId: parent });
    for (const font of fonts) if (!font.isCustomFont) found.push(`${text.join(" ")}: ${font.familyName}`);
  }
  await cdp.detach();
  return found;
}

for (const locale of ["en", "ru", "el"]) {
  test(`a start in ${locale} draws every text, seen or read, in the page's own font`, async () => {
    const page = await openApp(app, { locale });
    await tapKeys(page, ["7", "="]);
    // The live region has spoken, and the views' words have come.
    await page.waitForFunction(() => document.getElementById("korvane-live")?.textContent.trim());
    await page.waitForFunction(() =>
      [...document.querySelectorAll("iframe")].some((frame) => frame.contentDocument?.getElementById("korvane-words")));
    await page.evaluate(() =>
      Promise.all([document, ...[...document.querySelectorAll("iframe")].map((frame) => frame.contentDocument)].map((doc) => doc.fonts.ready)));
    assert.deepEqual(await drawnBySystemFonts(page), []);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}
