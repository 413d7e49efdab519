// Opens the app, or a plain page such as the blank anchor, in a context of
// the benchmark's own, so both are measured by the same code.
import { openApp } from "../tests/e2e/browser.mjs";

export async function openAppOrPage(context, url, what) {
  if (what === "app") return openApp({ url }, { context });
  const page = await context.newPage();
  page.errors = [];
  await page.goto(url);
  return page;
}
