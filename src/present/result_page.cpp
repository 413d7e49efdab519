// The result page: the detailed result, the history log or an error text,
// dark on white, in the view that covers the keypad while it is hidden.
#include "core/document_class.h"
#include "present/far_part.h"
#include "present/page_text.h"

namespace korvane {

void document_class::show_results(const text& t, int mode) {
  if (t.empty()) return;
  // Bringing the page into view means hiding the keypad, which only the
  // built main screen has, while it is the scene shown.
  if (mode >= 1 && mg_done && m_scene == 0) button_hide();
  // A long result's lines would cost the frame that shows the page
  // milliseconds of style and layout for the parts far past its right edge:
  // each line's far part is held apart, to be laid out once scrolled near.
  // The page's text is 24 px in every orientation (update_header_font); its
  // words are those of its text. The history page stays whole: held apart
  // the same way, some of its lines were drawn a fraction of a pixel
  // otherwise once scrolled to (the cause is not known yet).
  text page = m_header + m_header1;
  if (mg_ishistory) {
    page += trim_page_lines(t);
  } else {
    append_lines_with_far_parts_apart(page, trim_page_lines(t), near_line_chars(mg_screen_width, 24.0));
  }
  page += m_footter1;
  load_page(result_webview_view, page);
  const text words = words_of(t);
  describe_page(result_webview_view, u"Result", words, true);  // the history scrolls
  // An error shows only here, so it is said here.
  if (mode >= 1 && contains(t, u"ERROR: ")) announce(words);
}

}  // namespace korvane
