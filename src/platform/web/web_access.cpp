// What the toolkit adds for assistive technology and the keyboard: the
// polite live region that speaks results, the language of the page and of
// its views, the words a screen reader reads for a view in place of its
// markup, moving the focus, and copy and paste.
#include <emscripten.h>

#include "platform/web/dom.h"
#include "platform/web/web_toolkit.h"

using emscripten::val;

namespace korvane {

namespace {

// Out of sight but read: the usual visually hidden box.
constexpr const char* kVisuallyHidden =
    "position:absolute;width:1px;height:1px;margin:-1px;padding:0;border:0;overflow:hidden;"
    "clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap;";

constexpr const char* kViewWordsId = "korvane-words";

// clang-format off
// A node's text: the data of its one text node when it has just that (no
// node is replaced), else its whole text content.
EM_JS(void, korvane_set_text, (emscripten::EM_VAL node_handle, const char* words), {
  const node = Emval.toValue(node_handle);
  const text = UTF8ToString(words);
  const only = node.firstChild;
  if (only && only.nodeType === 3 && !only.nextSibling) only.data = text; else node.textContent = text;
});
// clang-format on

}  // namespace

val web_toolkit::make_live_region() {
  // Made once with the page and kept: a live region must exist before the
  // change it is to announce. Its words are English whatever the language.
  val region = document_.call<val>("createElement", std::string("div"));
  region.set("id", std::string("korvane-live"));
  region.call<void>("setAttribute", std::string("role"), std::string("status"));
  region.call<void>("setAttribute", std::string("aria-live"), std::string("polite"));
  region.call<void>("setAttribute", std::string("aria-atomic"), std::string("true"));
  region.call<void>("setAttribute", std::string("lang"), std::string("en"));
  region["style"].set("cssText", std::string(kVisuallyHidden));
  document_["body"].call<void>("appendChild", region);
  return region;
}

void web_toolkit::announce(const text& words) {
  if (words.empty()) return;
  // The same words again (a result converted back, say) must still be a
  // change of the region's text to be spoken.
  announce_toggle_ = !announce_toggle_;
  live_region_.set("textContent", to_utf8(words) + (announce_toggle_ ? "" : "\u00a0"));
}

void web_toolkit::set_language(const text& tag) {
  if (tag.empty()) return;
  language_ = tag;
  document_["documentElement"].set("lang", to_utf8(tag));
  for (auto& [id, e] : elements_) {
    if (e.what == element::kind::html_view && e.framed) speak_view(e);
  }
}

void web_toolkit::describe_view(element_id view, const text& name, const text& words, bool focus_stop) {
  element* e = live(view);
  if (!e || e->what != element::kind::html_view) return;
  if (e->accessible_name != name) {
    e->accessible_name = name;
    e->node.call<void>("setAttribute", std::string("title"), to_utf8(name));
    // Not a focus stop: neither the frame nor its scrolling document is
    // then reached by Tab. A focus stop is the frame's document, once.
    if (focus_stop) {
      e->node.call<void>("removeAttribute", std::string("tabindex"));
    } else {
      e->node.call<void>("setAttribute", std::string("tabindex"), std::string("-1"));
    }
  }
  e->view_words = words;
  speak_view(*e);
}

void web_toolkit::speak_view(element& e) {
  if (!e.framed) return;
  // Each write below is skipped when the document already holds its value:
  // a tap rewrites the words of every view, mostly unchanged, and each
  // write would mark the document for a new style calculation. The
  // document itself is looked up only for a write that needs it.
  std::string language = to_utf8(language_);
  std::string title = e.accessible_name.empty() ? e.spoken_title : to_utf8(e.accessible_name);
  const bool words_move = e.view_words.empty() ? e.words_in_body : !e.words_in_body;
  if (language != e.spoken_language || title != e.spoken_title || words_move) {
    val document = e.node["contentDocument"];
    if (document.isNull() || document.isUndefined()) return;
    if (language != e.spoken_language) {
      document["documentElement"].set("lang", language);
      e.spoken_language = std::move(language);
    }
    if (title != e.spoken_title) {
      document.set("title", title);
      e.spoken_title = std::move(title);
    }
    const val body = document["body"];
    if (body.isNull() || body.isUndefined()) return;
    if (e.view_words.empty()) {
      if (e.words_in_body) e.words_node.call<void>("remove");
      e.words_in_body = false;
      return;
    }
    if (!e.words_in_body) {
      // The stacked fractions and unit marks of the page read badly ("3 1 2"):
      // the markup is hidden from screen readers, the words stand for it.
      // The words are not in the body, so every child is the page's markup.
      const val children = body["children"];
      const int count = children["length"].as<int>();
      for (int i = 0; i < count; ++i) {
        children[i].call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
      }
      if (e.words_node.isUndefined()) {
        // The document's main content for a reader: its name as the heading,
        // then its words.
        e.words_node = document.call<val>("createElement", std::string("main"));
        e.words_node.set("id", std::string(kViewWordsId));
        e.words_node["style"].set("cssText", std::string(kVisuallyHidden));
        e.words_node.call<void>("appendChild", document.call<val>("createElement", std::string("h1")));
        e.words_node.call<void>("appendChild", document.call<val>("createElement", std::string("p")));
        e.words_heading.clear();
        e.words_text.clear();
      }
      body.call<void>("appendChild", e.words_node);
      e.words_in_body = true;
    }
  }
  if (e.view_words.empty()) return;
  std::string heading = to_utf8(e.accessible_name);
  if (heading != e.words_heading) {
    korvane_set_text(e.words_node["firstChild"].as_handle(), heading.c_str());
    e.words_heading = std::move(heading);
  }
  std::string words = to_utf8(e.view_words);
  if (words != e.words_text) {
    korvane_set_text(e.words_node["lastChild"].as_handle(), words.c_str());
    e.words_text = std::move(words);
  }
}

void web_toolkit::focus(element_id id) {
  element* e = live(id);
  if (!e || (e->what != element::kind::button && e->what != element::kind::dropdown)) return;
  flush_states();  // a disabled key takes no focus
  val options = val::object();
  options.set("preventScroll", true);
  dom(*e).call<void>("focus", options);
}

std::string web_toolkit::node_id_of(element_id id) {
  element* e = live(id);
  if (!e) return {};
  const std::string name = "korvane-" + std::to_string(id);
  dom(*e).set("id", name);
  return name;
}

namespace {

// Whether the person has selected text of their own in the event's document
// (the result page, say): the browser then copies that.
bool has_own_selection(val event) {
  val target = event["target"];
  if (target.isNull() || target.isUndefined()) return false;
  val document = target["ownerDocument"];
  if (document.isNull() || document.isUndefined()) document = target;
  if (document["getSelection"].typeOf().as<std::string>() != "function") return false;
  const val selection = document.call<val>("getSelection");
  return !selection.isNull() && !selection["isCollapsed"].as<bool>() &&
         !selection.call<std::string>("toString").empty();
}

}  // namespace

void web_toolkit::copy_event(val event) {
  if (!copy_ || has_own_selection(event)) return;
  const val data = event["clipboardData"];
  if (data.isNull() || data.isUndefined()) return;
  const text copied = copy_();
  if (copied.empty()) return;
  data.call<void>("setData", std::string("text/plain"), to_utf8(copied));
  event.call<void>("preventDefault");
}

void web_toolkit::paste_event(val event) {
  if (!paste_) return;
  const val data = event["clipboardData"];
  if (data.isNull() || data.isUndefined()) return;
  event.call<void>("preventDefault");
  if (const auto fn = paste_) fn(from_utf8(data.call<std::string>("getData", std::string("text/plain"))));
}

}  // namespace korvane
