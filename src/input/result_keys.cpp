// Keys while a result is shown: a number key starts afresh, most other
// keys clear first, an operator or function carries the result on into a
// new expression, and backspace or the angle key bring the expression
// back for editing.
#include <algorithm>

#include "core/document_class.h"
#include "core/function_names.h"
#include "core/text_scan.h"
#include "input/last_key.h"
#include "input/result_entry_text.h"

namespace korvane {

void document_class::start_new_entry() {
  mg_text.clear();
  mg_text2.clear();
  mg_LastKey = last_key::empty;
  mg_slash = mg_underline = mg_division = mg_power = mg_period = mg_equal = false;
  mg_left = 0;
  m_original_txt.clear();
  mg_result.clear();
  update_show_hide_button();
}

void document_class::clear_result_entry() {
  start_new_entry();
  mg_text_webview.clear();
  mg_is_solved = false;
  update_show_hide_button();
}

bool document_class::continue_from_result(key_action action, const text& label) {
  mg_text = entry_from_result_value(mg_text_webview);
  mg_text2.clear();
  mg_slash = mg_underline = mg_division = mg_power = mg_period = mg_equal = false;
  mg_left = 0;
  m_original_txt.clear();
  mg_result.clear();
  const bool empty = mg_text.empty();
  if (empty && action != key_action::minus) mg_LastKey = last_key::empty;

  const bool root = action == key_action::root;
  const bool function = root || action == key_action::function;
  const bool dropped = empty && (action == key_action::plus || action == key_action::times ||
                                 action == key_action::divide || action == key_action::power);
  if (dropped) {
    // Nothing to carry on from (a failed evaluation leaves no value).
    mg_text = kEmptyEntry;
  } else if (action == key_action::power) {
    // A value with a sign, a unit or parts is raised as a whole.
    if (contains_any_of(mg_text, u"′″()+-×÷!") ||
        std::any_of(mg_text.begin(), mg_text.end(), is_ascii_letter)) {
      mg_text = u"(" + mg_text + u")^";
    } else {
      mg_text += u"^";
    }
    mg_LastKey = contains_char(mg_text, u'!') ? last_key::unit_power : last_key::power;
    mg_slash = mg_underline = mg_power = mg_period = true;
  } else if ((action == key_action::times || action == key_action::divide) && !empty) {
    if (contains_any_of(mg_text, u"+-")) mg_text = u"(" + mg_text + u")";
  } else if (function && !empty) {
    mg_text = label + u"(" + mg_text + u")";
    mg_LastKey = last_key::close_paren;
  } else if (function) {
    mg_text = label + u"(";
    mg_LastKey = root ? last_key::root : last_key::function;
    mg_left = 1;
  }

  hide_conversion_keys();
  if (!dropped) update_show_hide_button();
  if (action == key_action::power || function || dropped) return true;
  return false;  // "+", "-", "×", "÷": the operator is appended next
}

void document_class::backspace_after_result() {
  const text entry = without_tags(mg_text);
  const size_t cut = result_sign_start(entry);
  mg_text2.clear();
  mg_equal = false;
  settle_after_deletion(cut == text::npos ? text() : entry.substr(0, cut), false);
}

void document_class::return_to_expression() {
  if (mg_LastKey != last_key::result && !mg_equal) return;
  const size_t cut = result_sign_start(mg_text);
  if (cut != text::npos) mg_text.erase(cut);
  mg_LastKey = update_last_key();
  mg_text2.clear();
  m_original_txt.clear();
  mg_result.clear();
  mg_equal = false;
  // The conversion keys act on a shown result, and none is shown now.
  hide_conversion_keys();
  update_show_hide_button();
}

}  // namespace korvane
