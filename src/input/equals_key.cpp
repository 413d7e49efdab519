// The "=" key while an expression is being keyed.
#include "core/document_class.h"
#include "core/text_scan.h"
#include "eval/error_texts.h"
#include "input/last_key.h"

namespace korvane {

namespace {

// One trailing operator or point goes, with the blanks around it: "5 +"
// evaluates 5, "2^-" evaluates 2^. The blank before the operator goes too:
// the expression is kept in the history and brought back for editing, and
// a blank left at its end would join the next digits into a mixed number
// ("5 3" reads as 5_3).
text without_trailing_operator(const text& entry) {
  size_t end = entry.size();
  while (end > 0 && is_white_space(entry[end - 1])) --end;
  if (end == 0) return entry;
  const char16_t last = entry[end - 1];
  if (!is_operator_sign(last) && last != u'.') return entry;
  --end;
  while (end > 0 && is_white_space(entry[end - 1])) --end;
  return entry.substr(0, end);
}

}  // namespace

void document_class::press_equals() {
  // An open fraction panel is confirmed first: its value enters the entry.
  if (m_isfraction) insert_fraction_value();

  if (mg_left > 0) {
    // Nothing else changes: the entry stays open for its ")".
    mg_result = text(error_text::kMissingRight);
    show_results(mg_result, 1);
    return;
  }

  keep_entry_at_equals();

  mg_LastKey = last_key::result;
  mg_equal = true;
  const text keyed = mg_text;
  mg_text = without_trailing_operator(mg_text);
  if (mg_text != keyed) {
    // The flags described the dropped key; the angle and Settings keys
    // bring this text back for editing, so they describe the text again.
    mg_division = mg_power = false;
    derive_entry_flags();
  }

  // An evaluation that stops before it writes a value (an empty entry, no
  // data) must not leave the previous result's value behind, to be carried
  // on by an operator or converted by a unit key.
  mg_text_webview.clear();
  calculate();
  mg_is_solved = true;
  // An entry of only an operator ("-") evaluates to nothing; the display
  // shows the placeholder of an empty entry rather than nothing at all.
  if (mg_text.empty()) mg_text = kEmptyEntry;
}

}  // namespace korvane
