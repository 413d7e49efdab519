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
// frame. The first view of all takes the spare iframe of the page's shell
// (see index.html): the browser made it while the module was still loading.
#include <emscripten.h>

#include "platform/web/dom.h"
#include "platform/web/view_patch.h"
#include "platform/web/web_toolkit.h"

using emscripten::val;

namespace korvane {

namespace {

// Where a page's body content begins: just after the `>` of its body's
// opening tag (quoted attribute values may hold a `>`), or npos when the
// page has no body tag. Read on the page as the app gave it, so that the
// head of a page that keeps it need not be converted to be compared.
size_t body_content_start(const text& page) {
  for (size_t at = page.find(u"<body"); at != text::npos; at = page.find(u"<body", at + 5)) {
    const char16_t next = at + 5 < page.size() ? page[at + 5] : u'\0';
    if (next != '>' && next != ' ' && next != '\t' && next != '\n' && next != '\r') continue;
    char16_t quote = 0;
    for (size_t i = at + 5; i < page.size(); ++i) {
      const char16_t c = page[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        return i + 1;
      }
    }
    return text::npos;
  }
  return text::npos;
}

// The body's content without the closing tags that may end the page.
std::string body_content(const text& page, size_t start) {
  size_t end = page.size();
  for (const char16_t* tail : {u"</html>", u"</body>"}) {
    const size_t length = std::char_traits<char16_t>::length(tail);
    if (end >= start + length && page.compare(end - length, length, tail) == 0) end -= length;
  }
  return to_utf8(std::u16string_view(page).substr(start, end - start));
}

// Writes a patch into a view's body in one call: finds the node by its
// path (`depth` child indices at `path`, numbers in the module's memory, not
// a text to split), checks that it is the node the markup describes (else
// returns 0 and writes nothing), writes, and brings the page to its top if it was
// scrolled, as a new document would be (scrolling to (0, 0) needs no layout). Returns 0 also
// when the view has no body. Kinds as view_patch::kind counts them: 0
// nothing, 1 a text, 2 children, 3 the body's content.
// clang-format off
EM_JS(int, korvane_write_view, (emscripten::EM_VAL frame_handle, int kind, const int* path, int depth,
                                const char* names, const char* was, const char* content, int count, int first,
                                int kept), {
  const doc = Emval.toValue(frame_handle).contentDocument;
  const body = doc ? doc.body : null;
  if (!body) return 0;
  let node = body;
  if (kind === 1 || kind === 2) {
    const expected = UTF8ToString(names).split(",");
    for (let i = 0; i < depth; ++i) {
      node = node.childNodes[HEAP32[(path >> 2) + i]];
      if (!node || node.nodeName.toLowerCase() !== expected[i]) return 0;
    }
  }
  if (kind === 1) {
    if (node.data !== UTF8ToString(was)) return 0;
    node.data = UTF8ToString(content);
  } else if (kind === 2) {
    const children = node.childNodes;
    if (children.length !== count) return 0;
    for (let i = count - kept - 1; i >= first; --i) children[i].remove();
    const markup = UTF8ToString(content);
    const next = children[first];
    if (markup && !next) {
      node.insertAdjacentHTML("beforeend", markup);
    } else if (markup && next.nodeType === 1) {
      next.insertAdjacentHTML("beforebegin", markup);
    } else if (markup) {
      const range = doc.createRange();
      range.setStart(node, first);
      range.insertNode(range.createContextualFragment(markup));
    }
  } else if (kind === 3) {
    body.innerHTML = UTF8ToString(content);
  }
  if (doc.korvaneScrolled !== false) {
    doc.defaultView.scrollTo(0, 0);
    doc.korvaneScrolled = false;
  }
  return 1;
});

// Writes a whole page into a view's document (open, write, close) and
// listens to the new document, in one call; 0 when the frame has no
// document, and nothing was written. The page is decoded by the browser in
// one piece, NUL characters too. Listeners of this page run in a view even
// though its own scripts never do; adding the same listener again is a
// no-op. A document just written is at its top, and is marked once it has
// been scrolled (korvane_write_view then brings it back to its top). A part
// of a page that the browser lays out only near the visible part
// (content-visibility: auto in its style attribute) loses its style once it
// comes near: its paint containment would draw it a fraction of a pixel
// apart from the same markup without it.
EM_JS(int, korvane_write_document, (emscripten::EM_VAL frame_handle, const char* page, int length), {
  const doc = Emval.toValue(frame_handle).contentDocument;
  if (!doc) return 0;
  doc.open();
  doc.write(new TextDecoder().decode(HEAPU8.subarray(page, page + length)));
  doc.close();
  doc.addEventListener("click", Module["korvane_view_click"]);
  doc.addEventListener("keydown", Module["korvane_keydown"]);
  doc.addEventListener("copy", Module["korvane_copy"]);
  doc.addEventListener("paste", Module["korvane_paste"]);
  if (!Module.korvaneScrolled) {
    Module.korvaneScrolled = (event) => { event.currentTarget.korvaneScrolled = true; };
    Module.korvaneNear = (event) => event.skipped || event.target.removeAttribute("style");
  }
  doc.addEventListener("scroll", Module.korvaneScrolled, { passive: true });
  doc.addEventListener("contentvisibilityautostatechange", Module.korvaneNear, true);
  doc.korvaneScrolled = false;
  return 1;
});
// clang-format on

// clang-format off
// A new HTML view's iframe with its attributes, hidden, as a value handle, in
// one call: the shell's spare iframe when it still has one (`framed` is then
// 1: that frame is in the page already), else a new one, not yet in the page.
EM_JS(emscripten::EM_VAL, korvane_make_view, (emscripten::EM_VAL views_handle, int id, const char* name, int* framed), {
  const spare = Emval.toValue(views_handle).querySelector(":scope > iframe.view:not([data-id])");
  HEAP32[framed >> 2] = spare ? 1 : 0;
  let frame = spare;
  if (!frame) {
    frame = document.createElement("iframe");
    frame.className = "view";
  }
  const title = UTF8ToString(name);
  frame.setAttribute("sandbox", "allow-same-origin");
  frame.setAttribute("title", title);
  frame.style.display = "none";
  frame.setAttribute("data-id", String(id));
  if (title) frame.setAttribute("data-name", title);
  return Emval.toHandle(frame);
});
// clang-format on

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ",") + n;
  return out;
}

}  // namespace

bool web_toolkit::write_view(const val& frame, const view_patch& patch) {
  return korvane_write_view(frame.as_handle(), static_cast<int>(patch.what), patch.path.data(),
                            static_cast<int>(patch.path.size()), joined(patch.names).c_str(),
                            patch.was.c_str(), patch.content.c_str(), patch.count, patch.first,
                            patch.kept) != 0;
}

element_id web_toolkit::add_html_view(const text& name) {
  const element_id id = next_id_++;
  element& e = elements_[id];
  e.what = element::kind::html_view;
  int framed = 0;
  e.node = val::take_ownership(korvane_make_view(views_.as_handle(), id, to_utf8(name).c_str(), &framed));
  e.framed = framed != 0;
  e.name = name;
  e.visible = false;
  return id;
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
  const size_t start = body_content_start(page);
  if (start != text::npos && page.compare(0, start, e->page_head) == 0) {
    std::string content = body_content(page, start);
    // The same page again (a tap that changes nothing on it) keeps its body
    // and its words; a change of a text or of one element's content keeps
    // the rest of the body, the words too, until describe_view gives the
    // new page's.
    view_patch patch = patch_between(e->page_body, content);
    bool written = patch.what != view_patch::kind::whole && write_view(e->node, patch);
    if (!written) {
      // The document keeps its language and title; the words of the old
      // page go with its body, and the new page's come with describe_view.
      patch.what = view_patch::kind::whole;
      patch.content = content;
      written = write_view(e->node, patch);
      if (written) {
        e->view_words.clear();
        e->words_in_body = false;
      }
    }
    if (written) {
      e->page_body = std::move(content);
      return;
    }
  }
  // A whole page: one call, where open, write, close and the listeners of
  // the new document were nine, and embind read the page byte by byte.
  const std::string markup = to_utf8(page);
  if (!korvane_write_document(e->node.as_handle(), markup.data(), static_cast<int>(markup.size()))) return;
  e->view_words.clear();
  e->page_head = start == text::npos ? text() : page.substr(0, start);
  e->page_body = start == text::npos ? std::string() : body_content(page, start);
  // A new tree: nothing of what speak_view wrote is in it.
  e->spoken_language.clear();
  e->spoken_title.clear();
  e->words_made = false;
  e->words_in_body = false;
  // The new page's words come with describe_view; until then its markup reads.
  speak_view(*e);
}

void web_toolkit::attach_view(element_id view, const rect& viewport) {
  element* e = live(view);
  if (!e || e->what != element::kind::html_view) return;
  place_frame(*e);
  e->place = viewport;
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

std::string web_toolkit::view_body(const text& name) const {
  for (const auto& [id, e] : elements_) {
    if (e.what == element::kind::html_view && e.name == name) return e.page_body;
  }
  return {};
}

bool web_toolkit::view_attached(element_id view) const {
  const element* e = live(view);
  return e && e->attached;
}

}  // namespace korvane
