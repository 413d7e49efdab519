// HTML views: sandboxed iframes without scripts. The first page is written
// into the view's document whole (open, write, close); a srcdoc reload would
// often miss the next frame. A later page with the same head (its style
// sheet and the body's opening tag) keeps the document and replaces only the
// body's content, so a tap costs no new style sheet and no style recalculation
// of the whole page. Either way the markup is parsed in the sandboxed
// document, where no script or inline handler ever runs. The iframe never
// leaves the DOM, because a re-inserted iframe loses its document; detaching
// only hides it.
//
// An iframe costs several milliseconds to insert, so a view's iframe goes
// into the page only when the view is first given a page or attached: the
// result page's view, built at start-up, is not on the path to the first
// frame.
#include "platform/web/dom.h"
#include "platform/web/web_toolkit.h"

using emscripten::val;

namespace korvane {

namespace {

// Where a page's body content begins: just after the `>` of its body's
// opening tag (quoted attribute values may hold a `>`), or npos when the
// page has no body tag.
size_t body_content_start(const std::string& page) {
  for (size_t at = page.find("<body"); at != std::string::npos; at = page.find("<body", at + 5)) {
    const char next = at + 5 < page.size() ? page[at + 5] : '\0';
    if (next != '>' && next != ' ' && next != '\t' && next != '\n' && next != '\r') continue;
    char quote = 0;
    for (size_t i = at + 5; i < page.size(); ++i) {
      const char c = page[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        return i + 1;
      }
    }
    return std::string::npos;
  }
  return std::string::npos;
}

// The body's content without the closing tags that may end the page.
std::string body_content(const std::string& page, size_t start) {
  size_t end = page.size();
  for (const char* tail : {"</html>", "</body>"}) {
    const size_t length = std::char_traits<char>::length(tail);
    if (end >= start + length && page.compare(end - length, length, tail) == 0) end -= length;
  }
  return page.substr(start, end - start);
}

}  // namespace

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
  const std::string markup = to_utf8(page);
  const size_t start = body_content_start(markup);
  val body = document["body"];
  if (start != std::string::npos && !body.isNull() && markup.compare(0, start, e->page_head) == 0) {
    std::string content = body_content(markup, start);
    if (content != e->page_body) {
      // The document keeps its language and title; the words of the old
      // page went with its body, and the new page's come with describe_view.
      // The same page again (a tap that changes nothing on it) keeps its
      // body and its words.
      e->view_words.clear();
      body.set("innerHTML", content);
      e->page_body = std::move(content);
      e->words_in_body = false;
    }
    // As a new document would, the page begins at its top; scrolling to
    // (0, 0) needs no layout.
    document["defaultView"].call<void>("scrollTo", 0, 0);
    return;
  }
  e->view_words.clear();
  document.call<void>("open");
  document.call<void>("write", markup);
  document.call<void>("close");
  listen_to_view(document);
  e->page_head = start == std::string::npos ? std::string() : markup.substr(0, start);
  e->page_body = start == std::string::npos ? std::string() : body_content(markup, start);
  // A new tree: nothing of what speak_view wrote is in it.
  e->spoken_language.clear();
  e->spoken_title.clear();
  e->words_node = val::undefined();
  e->words_in_body = false;
  // The new page's words come with describe_view; until then its markup reads.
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
