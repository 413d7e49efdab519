// The result page: the detailed result, the history log or an error text,
// dark on white, in the view that covers the keypad while it is hidden.
#include "core/document_class.h"
#include "present/page_text.h"

namespace korvane {

void document_class::show_results(const text& t, int mode) {
  if (t.empty()) return;
  // Bringing the page into view means hiding the keypad, which only the
  // built main screen has, while it is the scene shown.
  if (mode >= 1 && mg_done && m_scene == 0) button_hide();
  const text page = m_header + m_header1 + trim_page_lines(t) + m_footter1;
  load_page(result_webview_view, page);
  const text words = words_of(t);
  describe_page(result_webview_view, u"Result", words, true);  // the history scrolls
  // An error shows only here, so it is said here.
  if (mode >= 1 && contains(t, u"ERROR: ")) announce(words);
}

}  // namespace korvane
