// HTML views: sandboxed iframes without scripts. A page is written into the
// view's document whole (open, write, close): no script or inline handler in
// it ever runs, and a rewrite costs about a millisecond where a srcdoc reload
// often misses the next frame. The iframe never leaves the DOM, because a
// re-inserted iframe loses its document; detaching only hides it.
//
// An iframe costs several milliseconds to insert, so a view's iframe goes
// into the page only when the view is first given a page or attached: the
// result page's view, built at start-up, is not on the path to the first
// frame.
#include "platform/web/dom.h"
#include "platform/web/web_toolkit.h"

using emscripten::val;

namespace korvane {

element_id web_toolkit::add_html_view(const text& name) {
  element e;
  e.what = element::kind::html_view;
  e.node = make_node("iframe", "view");
  e.node.call<void>("setAttribute", std::string("sandbox"), std::string("allow-same-origin"));
  e.node.call<void>("setAttribute", std::string("title"), to_utf8(name));
  show_node(e.node, false);
  e.name = name;
  e.visible = false;
  return add(std::move(e));
}

void web_toolkit::place_frame(element& e) {
  if (e.framed) return;
  e.framed = true;
  views_.call<void>("appendChild", e.node);
}

void web_toolkit::load_html(element_id view, const text& page) {
  element* e = live(view);
  if (!e || e->what != element::kind::html_view) return;
  place_frame(*e);
  val document = e->node["contentDocument"];
  if (document.isNull() || document.isUndefined()) return;
  document.call<void>("open");
  document.call<void>("write", to_utf8(page));
  document.call<void>("close");
  listen_to_view(document);
  // The new page's words come with describe_view; until then its markup reads.
  e->view_words.clear();
  speak_view(*e);
}

void web_toolkit::listen_to_view(val document) {
  // Listeners of this page run in a view even though its own scripts never
  // do. Adding the same listener again is a no-op, so every load may add it.
  document.call<void>("addEventListener", std::string("click"), val::module_property("korvane_view_click"));
  document.call<void>("addEventListener", std::string("keydown"), val::module_property("korvane_keydown"));
  document.call<void>("addEventListener", std::string("copy"), val::module_property("korvane_copy"));
  document.call<void>("addEventListener", std::string("paste"), val::module_property("korvane_paste"));
}

void web_toolkit::attach_view(element_id view, const rect& viewport) {
  element* e = live(view);
  if (!e || e->what != element::kind::html_view) return;
  place_frame(*e);
  place_node(e->node, viewport);
  show_node(e->node, true);
  e->attached = true;
  e->visible = true;
}

void web_toolkit::detach_view(element_id view) {
  element* e = live(view);
  if (!e || e->what != element::kind::html_view) return;
  show_node(e->node, false);
  e->attached = false;
  e->visible = false;
}

bool web_toolkit::view_attached(element_id view) const {
  const element* e = live(view);
  return e && e->attached;
}

}  // namespace korvane
