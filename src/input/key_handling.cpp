// process_button: the input state machine. Every key but the mode keys
// passes these steps in this order; the key's own action is in entry_keys,
// history_keys and result_keys.
#include "core/document_class.h"
#include "core/function_names.h"
#include "core/text_scan.h"
#include "input/key_labels.h"
#include "input/last_key.h"
#include "input/result_entry_text.h"

namespace korvane {

namespace {

// The keypad record of a pressed cell, or null for a key that is not a
// keypad cell ("btn_back", "m_fr_ok", the keyboard switch "u").
const key_record* pressed_record(const document_class& d, const text& name, int orientation) {
  if (name.empty() || name.size() > 2) return nullptr;
  for (char16_t c : name) {
    if (!is_digit(c)) return nullptr;
  }
  const size_t cell = name.size() == 1 ? name[0] - u'0' : (name[0] - u'0') * 10 + (name[1] - u'0');
  if (d.mg_current_keyboard < 0 || d.mg_current_keyboard >= static_cast<int>(d.mg_buttons_data.size())) {
    return nullptr;
  }
  const auto& layouts = d.mg_buttons_data[d.mg_current_keyboard];
  if (orientation < 0 || orientation >= static_cast<int>(layouts.size())) return nullptr;
  if (cell >= layouts[orientation].size()) return nullptr;
  return &layouts[orientation][cell];
}

// The keys that carry a shown result on into a new expression.
bool is_continuation_label(const text& label) {
  return is_one_of(label, {u"+", u"-", u"×", u"÷", u"^", u"√"}) || is_function_name(label);
}

}  // namespace

void document_class::hide_conversion_keys() {
  mg_us_m = false;
  update_conversion_keys();
}

void document_class::process_button(const text& name, const text& given_label, int orientation) {
  // 1. Toolbar keys act by name; the panel's clear keys by their role.
  const bool by_name =
      is_one_of(name, {u"btn_back", u"btn_forward", u"btn_undo", u"btn_clearhistory", u"btn_info"});
  const text label = by_name              ? name
                     : name == u"m_fr_c"  ? text(u"C")
                     : name == u"m_fr_ce" ? text(u"CE")
                                          : given_label;
  const key_record* record = pressed_record(*this, name, orientation);
  const bool unit_key = record != nullptr && record->type == key_type::unit;
  const bool result_shown = mg_LastKey == last_key::result;

  // 2. The undo snapshot lives from a "C" to the next key that changes the
  // entry: looking at the history changes nothing, so "C", the history
  // page, undo brings the entry back.
  if (!is_one_of(label, {u"btn_undo", u"C", u":"})) mg_undo = history{};

  // 3. Only "=", the history key and a conversion keep the result solved.
  if (!(label == u"=" || label == u":" || (unit_key && result_shown))) mg_is_solved = false;

  // 4. What backspace works on.
  const text noted = mg_text;

  // 5. An entry over the length limit takes only the keys that shorten it,
  // leave it, evaluate it or show the history. The limit is on keying: a
  // shown result is left through keys that add nothing to its long text,
  // but a key that would carry it on into an entry over the limit is
  // refused, and the result stays.
  const bool shortens = is_one_of(label, {kBackspaceLabel, u"C", u"CE", u"btn_info", u":", u"="});
  const bool carries_on = result_shown && is_continuation_label(label);
  const size_t length_after = carries_on ? entry_from_result_value(mg_text_webview).size() : mg_text.size();
  if (!shortens && (!result_shown || carries_on) && length_after > static_cast<size_t>(mg_maxChars)) {
    ++m_refused_keys;
    return;
  }

  // 6. The placeholder "0" of an empty entry gives way to the key.
  if (mg_LastKey == last_key::empty &&
      !is_one_of(label, {u"=", u"btn_info", u":", u".", u"+", u"×", u"^", u"÷"})) {
    mg_text.clear();
  }

  // 7. A unit key converts a shown result.
  if (unit_key && result_shown) {
    convert_result_to_unit(label);
    return;
  }

  // 8. A number key after a result starts afresh.
  if (mg_LastKey == last_key::result && (is_digit_label(label) || is_one_of(label, {u".", u"0|0", u"π"}))) {
    start_new_entry();
  }

  // 9. The blank after an operator, or the keys of the result state.
  if (mg_LastKey == last_key::op && !mg_power) {
    // Once: the fraction key, opened and closed, has written it already.
    if (mg_text.empty() || mg_text.back() != u' ') mg_text.push_back(u' ');
  } else if (mg_LastKey == last_key::result) {
    if (label == u"=") {
      show_results(mg_result, 1);
      return;
    }
    if (is_continuation_label(label)) {
      if (continue_from_result(label)) return;
    } else if (!is_one_of(label, {u"btn_info", u":", kBackspaceLabel, u"C", u"CE"})) {
      clear_result_entry();
    }
  }

  // 10. The conversion keys belong to the result just shown.
  if (label != u":") hide_conversion_keys();

  // 11.–12. The key's own action, then the refresh.
  press_entry_key(label, unit_key, noted);
}

}  // namespace korvane
