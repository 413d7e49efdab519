// The entry display and the result page in words: what a screen reader
// reads for each view, and the result announced when one is shown.
#include "core/document_class.h"
#include "present/spoken_text.h"

namespace korvane {

text document_class::words_of(const text& html) {
  // Every unit by its key label and by its symbol; the foot and inch by
  // both of their symbols, whichever setting wrote the page. The table is
  // made once, not on every redraw of the display.
  if (ma_unit_names.empty()) {
    for (const auto& table : mga_units) {
      for (const unit_record& unit : table) {
        ma_unit_names.push_back({unit.short_, unit.label});
        if (unit.short2 != unit.short_) ma_unit_names.push_back({unit.short2, unit.label});
      }
    }
    ma_unit_names.push_back({u"′", u"Foot"});
    ma_unit_names.push_back({u"″", u"Inch"});
    m_display_words = {};
    m_result_words = {};
  }
  return spoken_words(html, ma_unit_names);
}

const text& document_class::words_kept(kept_words& kept, const text& markup) {
  if (ma_unit_names.empty() || kept.markup.empty() || markup != kept.markup) {
    text words = words_of(markup);  // empties `kept` when it builds the names
    kept.markup = markup;
    kept.words = std::move(words);
  }
  return kept.words;
}

}  // namespace korvane
