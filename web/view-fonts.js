// The HTML views' documents draw with the page's own font too. A document
// sees only its own @font-face rules and the views' pages ask for
// Helvetica like the rest of the screen, so each view's document is given
// the page's faces once, when its frame goes into the page (the shell's own
// frame at once); the faces stay through every rewrite of the document.
//
// A face loads only once some text asks for it, and the first frame of the
// keypad would then draw with a fallback font and draw again, laid out anew,
// when the face had come, tens of milliseconds later. The face every screen
// draws with (the regular Latin one: digits, units, signs) starts loading
// here instead, in the page and in each view's document, while the module
// is still on its way; the others load when a text needs them.
//
// A start in Greek or Russian draws its first frame in that script too: the
// regular faces of both scripts start loading here as well, for the
// device's language (the app's language on a first visit, and mostly after
// it), where the first layout would ask for its script's face only, and lay
// out and draw the screen with a stand-in from the system, and again once
// the face came. Both, as they are one family: a face of it not loaded yet
// costs a stand-in from the system at each size the family is drawn in.
"use strict";
(() => {
  const otherScripts = ["el", "ru"].includes(navigator.language.slice(0, 2));
  const loadFirstFace = (fonts) =>
    Promise.all([
      fonts.load("1em Helvetica").catch(() => {}),
      otherScripts && fonts.load('1em "Korvane Greek Cyrillic"', "λд").catch(() => {}),
    ]);
  // A view's document fetches a face for itself (a preload serves only the
  // page that made it) and finds it in the browser's cache once the page's
  // own load has finished; asked while that load is still on its way, it
  // downloads the face a second time. So the views start theirs after it.
  const pageFaces = loadFirstFace(document.fonts);
  const rules = [...document.getElementById("fonts").sheet.cssRules].filter((rule) => rule instanceof CSSFontFaceRule);
  const given = new WeakSet();
  const giveFaces = (frame) => {
    const view = frame.contentWindow;
    const document = frame.contentDocument;
    if (!view || !document || given.has(document)) return;
    given.add(document);
    for (const { style } of rules) {
      const face = new view.FontFace(style.getPropertyValue("font-family").replace(/"/g, ""), style.getPropertyValue("src"), {
        weight: style.getPropertyValue("font-weight"),
        display: style.getPropertyValue("font-display"),
        unicodeRange: style.getPropertyValue("unicode-range"),
      });
      document.fonts.add(face);
    }
    pageFaces.then(() => loadFirstFace(document.fonts));
  };
  const screen = document.getElementById("screen");
  // The shell's spare frame is given them now, before the module has come.
  for (const frame of screen.querySelectorAll("iframe")) giveFaces(frame);
  new MutationObserver((changes) => {
    for (const change of changes) for (const node of change.addedNodes) if (node instanceof HTMLIFrameElement) giveFaces(node);
  }).observe(screen, { childList: true, subtree: true });
})();
