// The entry display: the expression being keyed, right-aligned on one line
// and shortened from the left, or the evaluated expression with its result.
#include "core/document_class.h"
#include "core/fragment_rows.h"
#include "present/entry_width.h"
#include "present/far_part.h"
#include "present/page_text.h"

namespace korvane {

namespace {

const text kEmptyEntryShown = u"0";

// Characters the entry display holds in one line.
int entry_width_limit(int device, int orientation) {
  const bool tablet = device == 2;
  if (orientation == 0) return tablet ? 30 : 21;
  return tablet ? 42 : 35;
}

// The font of the display's result line: 24 px in portrait and 0.7 of that
// in landscape (update_header_font).
double result_line_font_px(int orientation) { return orientation == 0 ? 24.0 : 24.0 * 0.7; }

// The body of the evaluated expression with its result. Kept out of line:
// the browser compiles a function whole at its first call, and the start
// shows an entry, not a result.
// A result of dozens of terms would cost the frame that shows it
// milliseconds of layout for the terms nobody sees before scrolling
// sideways. The far part's own tags are no words.
[[gnu::noinline]] text result_body(const document_class& d) {
  text body = d.fragment(fragment_row::original_open) + d.mg_text2 +
              d.fragment(fragment_row::original_close) + d.fragment(fragment_row::result_open);
  append_with_far_parts_apart(body, d.mg_text_webview,
                              near_line_chars(d.mg_screen_width, result_line_font_px(d.mg_orientation)));
  body += d.fragment(fragment_row::result_close);
  return body;
}

}  // namespace

void document_class::show_text() {
  text page;
  text body;
  if (mg_text2.empty()) {
    // An empty entry (the fraction panel opened on the placeholder) shows
    // the placeholder: the display is never blank.
    const text& entry = mg_text.empty() ? kEmptyEntryShown : mg_text;
    const text shown = shortened_entry(entry, entry_width_limit(mg_device, mg_orientation));
    body = trim_page_lines(update_string_format(without_markup(shown)));
    page = m_entry_head + replace_all(body, u"<br>", u"") + m_entry_foot;
  } else {
    body = result_body(*this);
    page = m_header + m_header0 + body;
  }
  load_page(m_text_webview_view, page);
  // The words of a long result take longer to work out than its page to
  // write: a redraw of the same body or result takes the words worked out
  // for it before.
  // The display does nothing a key does not: it is no Tab stop.
  if (!m_display_words_wait)
    describe_page(m_text_webview_view, u"Entry", words_kept(m_display_words, body), false);

  // A result newly shown (after "=", a conversion, a step through the
  // history) is announced once; a rebuild that shows it again is not.
  if (mg_text2.empty()) {
    m_spoken_result.clear();
    m_result_words = {};
  } else if (const text& result = words_kept(m_result_words, mg_text_webview); result != m_spoken_result) {
    m_spoken_result = result;
    announce(u"equals " + m_spoken_result);
  }
}

void document_class::describe_display() {
  m_display_words_wait = false;
  // The same page again, now with its words.
  if (m_scene == 0 && main_screen_built()) show_text();
}

}  // namespace korvane
