// What the toolkit adds for assistive technology and the keyboard: the
// polite live region that speaks results, the language of the page and of
// its views, the words a screen reader reads for a view in place of its
// markup, moving the focus, and copy and paste.
#include <emscripten.h>

#include "platform/web/css.h"
#include "platform/web/dom.h"
#include "platform/web/web_toolkit.h"

using emscripten::val;

namespace korvane {

namespace {

// Out of sight but read: the usual visually hidden box.
constexpr const char* kVisuallyHidden =
    "position:absolute;width:1px;height:1px;margin:-1px;padding:0;border:0;overflow:hidden;"
    "clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap;";

// The same box in the app's own font at its regular weight, its heading too:
// never seen, the words of a view and of the live region would otherwise be
// drawn in their document's default font, which the browser looks up among
// the system's fonts (a font file mapped and a round trip to the browser
// process for each face and size) at the first idle moment after the start,
// where the page's own regular face is loaded in every document by then.
const std::string& hidden_words_css() {
  static const std::string css =
      std::string(kVisuallyHidden) + "font:400 1em " + css_font_family(u"Helvetica") + ";";
  return css;
}

constexpr const char* kViewWordsId = "korvane-words";

// clang-format off
// The polite live region at the end of the page's body, as a value handle,
// in one call, out of sight (`hidden_css`). Its words are English whatever
// the language.
EM_JS(emscripten::EM_VAL, korvane_make_live_region, (const char* hidden_css), {
  const region = document.createElement("div");
  region.id = "korvane-live";
  region.setAttribute("role", "status");
  region.setAttribute("aria-live", "polite");
  region.setAttribute("aria-atomic", "true");
  region.setAttribute("lang", "en");
  region.style.cssText = UTF8ToString(hidden_css);
  document.body.appendChild(region);
  return Emval.toHandle(region);
});

// Writes into a view's document what speak_view found changed, in one
// call: its language and title (null: unchanged); the words for a screen
// reader, which stand for the page's markup, brought into the body (`place`
// 1: the markup is hidden from readers, and a document's first words make
// the words node, kept on the document) or taken out of it (-1); the
// heading and the text of the words (null: unchanged). A text is written as
// the data of its one text node when it has just that (no node is
// replaced). Returns 0 when the frame has no document and nothing was
// written, 1 when the document has no body and only its language and title
// were, 2 when all was.
EM_JS(int, korvane_speak_view, (emscripten::EM_VAL frame_handle, const char* language, const char* title, int place,
                                const char* heading, const char* words, const char* hidden_css,
                                const char* words_id), {
  const doc = Emval.toValue(frame_handle).contentDocument;
  if (!doc) return 0;
  if (language) doc.documentElement.lang = UTF8ToString(language);
  if (title) doc.title = UTF8ToString(title);
  const body = doc.body;
  if (!body) return 1;
  let node = doc.korvaneWords;
  if (place < 0 && node) node.remove();
  if (place > 0) {
    // The stacked fractions and unit marks of the page read badly ("3 1 2").
    // The words are not in the body, so every child is the page's markup.
    for (const child of body.children) child.setAttribute("aria-hidden", "true");
    if (!node) {
      // The document's main content for a reader: its name as the heading,
      // then its words.
      node = doc.korvaneWords = doc.createElement("main");
      node.id = UTF8ToString(words_id);
      node.style.cssText = UTF8ToString(hidden_css);
      const heading = doc.createElement("h1");
      heading.style.font = "inherit";
      node.appendChild(heading);
      node.appendChild(doc.createElement("p"));
    }
    body.appendChild(node);
  }
  const setText = (target, text) => {
    const only = target.firstChild;
    if (only && only.nodeType === 3 && !only.nextSibling) only.data = text; else target.textContent = text;
  };
  if (heading) setText(node.firstChild, UTF8ToString(heading));
  if (words) setText(node.lastChild, UTF8ToString(words));
  return 2;
});
// clang-format on

}  // namespace

void web_toolkit::add_live_region() {
  // Made once and kept: a live region must exist before the change it is to
  // announce. The first frame does not need it, and nothing can have been
  // keyed to announce by the page's first idle moment.
  if (live_region_.isUndefined())
    live_region_ = val::take_ownership(korvane_make_live_region(hidden_words_css().c_str()));
}

void web_toolkit::announce(const text& words) {
  if (words.empty()) return;
  add_live_region();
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
  // write would mark the document for a new style calculation. What is
  // written goes in one call.
  std::string language = to_utf8(language_);
  std::string title = e.accessible_name.empty() ? e.spoken_title : to_utf8(e.accessible_name);
  const bool new_language = language != e.spoken_language;
  const bool new_title = title != e.spoken_title;
  const bool words_move = e.view_words.empty() ? e.words_in_body : !e.words_in_body;
  const int place = !words_move ? 0 : e.view_words.empty() ? -1 : 1;
  // A document's words node is made when its words first come in.
  if (place > 0 && !e.words_made) {
    e.words_heading.clear();
    e.words_text.clear();
  }
  std::string heading;
  std::string words;
  if (!e.view_words.empty()) {
    heading = to_utf8(e.accessible_name);
    words = to_utf8(e.view_words);
  }
  const bool new_heading = !e.view_words.empty() && heading != e.words_heading;
  const bool new_words = !e.view_words.empty() && words != e.words_text;
  if (!new_language && !new_title && place == 0 && !new_heading && !new_words) return;
  const int written =
      korvane_speak_view(e.node.as_handle(), new_language ? language.c_str() : nullptr,
                         new_title ? title.c_str() : nullptr, place, new_heading ? heading.c_str() : nullptr,
                         new_words ? words.c_str() : nullptr, hidden_words_css().c_str(), kViewWordsId);
  if (written == 0) return;
  if (new_language) e.spoken_language = std::move(language);
  if (new_title) e.spoken_title = std::move(title);
  if (written == 1) return;
  if (place != 0) e.words_in_body = place > 0;
  if (place > 0) e.words_made = true;
  if (new_heading) e.words_heading = std::move(heading);
  if (new_words) e.words_text = std::move(words);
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
