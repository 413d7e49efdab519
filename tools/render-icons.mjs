// Draws the PNG icons from the SVG icons with Debian's Chromium, for the
// places that want bitmaps (home-screen installs, the iOS touch icon, the
// page's own icon, which the browser decodes in the page as the start
// ends: a small bitmap costs next to nothing there, the SVG a document of
// its own, some milliseconds):
// icon-N.png from icon.svg (rounded, transparent corners, "any") and
// icon-maskable-N.png from icon-maskable.svg (full bleed, the artwork inside
// the safe circle, "maskable"). Run after changing an SVG icon:
//   node tools/render-icons.mjs
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { launchBrowser } from "../tests/e2e/browser.mjs";

const icons = fileURLToPath(new URL("../web/icons/", import.meta.url));
const renders = [
  ["icon.svg", 32, "icon-32.png"],
  ["icon.svg", 192, "icon-192.png"],
  ["icon.svg", 512, "icon-512.png"],
  ["icon-maskable.svg", 192, "icon-maskable-192.png"],
  ["icon-maskable.svg", 512, "icon-maskable-512.png"],
  ["icon-maskable.svg", 180, "icon-180.png"],
];

const browser = await launchBrowser();
try {
  for (const [svg, size, png] of renders) {
    const page = await browser.newPage({ viewport: { width: size, height: size } });
    const data = Buffer.from(readFileSync(icons + svg)).toString("base64");
    await page.setContent(
      `<style>html,body{margin:0;background:transparent}</style><img src="data:image/svg+xml;base64,${data}" width="${size}" height="${size}">`);
    await page.screenshot({ path: icons + png, omitBackground: true });
    await page.close();
  }
} finally {
  await browser.close();
}
