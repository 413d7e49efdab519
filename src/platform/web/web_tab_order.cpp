// Tab and Shift+Tab in reading order. The page holds the elements in
// creation order, which is also what draws over what, and the HTML views in
// a layer of their own above them; so the page's own order is not the order
// in which a person reads the screen: the fraction panel, made last, covers
// keys made before it, and the result page lies between the toolbar and the
// bottom bar. Tab therefore goes through the controls one can see and tap
// (enabled, shown, and on top at their middle: a key under the fraction panel
// is no stop), rows from top to bottom and left to right within a row.
#include <emscripten.h>

#include "platform/web/web_toolkit.h"

using emscripten::val;

namespace korvane {

namespace {

// clang-format off
// Moves the focus to the next (or previous) stop and returns 1; past the
// last (or before the first) stop it returns 0 with the focus on a node at
// the end (or the start) of the page, so that the browser's own Tab leaves
// the page from there.
EM_JS(int, korvane_tab, (int backward), {
  const screen = document.getElementById("screen");
  const stops = [...screen.querySelectorAll("button:not([disabled]), iframe.view:not([tabindex='-1'])")]
    .map((node) => ({ node, box: node.getBoundingClientRect() }))
    .filter(({ node, box }) => {
      if (!node.checkVisibility() || box.width <= 0 || box.height <= 0) return false;
      const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      return hit !== null && (hit === node || node.contains(hit));
    })
    .sort((a, b) => a.box.top + a.box.height / 2 - (b.box.top + b.box.height / 2));
  const rows = [];
  for (const stop of stops) {
    const row = rows[rows.length - 1];
    const middle = (s) => s.box.top + s.box.height / 2;
    if (row && middle(stop) - middle(row[0]) < Math.min(stop.box.height, row[0].box.height) / 2) {
      row.push(stop);
    } else {
      rows.push([stop]);
    }
  }
  const order = rows.flatMap((row) => row.sort((a, b) => a.box.left - b.box.left)).map((s) => s.node);
  const at = order.indexOf(document.activeElement);
  const next = at < 0 ? (backward ? order.length - 1 : 0) : at + (backward ? -1 : 1);
  if (next >= 0 && next < order.length) {
    order[next].focus();
    return 1;
  }
  const edge = document.createElement("div");
  edge.tabIndex = -1;
  if (backward) document.body.prepend(edge); else document.body.append(edge);
  edge.focus();
  edge.addEventListener("blur", () => edge.remove(), { once: true });
  return 0;
});
// clang-format on

}  // namespace

bool web_toolkit::tab_key(val event) {
  if (event["key"].as<std::string>() != "Tab") return false;
  if (event["ctrlKey"].as<bool>() || event["metaKey"].as<bool>() || event["altKey"].as<bool>()) return false;
  flush_states();  // the stops are the enabled keys
  if (korvane_tab(event["shiftKey"].as<bool>() ? 1 : 0)) event.call<void>("preventDefault");
  return true;
}

}  // namespace korvane
