// Ctrl/⌘+C: what the app puts on the clipboard.
#include "core/document_class.h"
#include "core/text_scan.h"
#include "present/page_text.h"
#include "present/plain_text.h"

namespace korvane {

text document_class::copied_text() {
  // The shown result in the e-mail's plain form ("2yd 2′ 1″"); with no
  // result, the entry as the display shows it.
  const text html = !mg_text2.empty() ? mg_text_webview : update_string_format(without_markup(mg_text));
  return trim_white_space(fold_white_space(plain_text_of_page(html)));
}

}  // namespace korvane
