// process_button: the input state machine. Every key but the mode keys
// passes these steps in this order; the key's own action is in entry_keys,
// history_keys and result_keys.
#include <initializer_list>

#include "core/document_class.h"
#include "core/text_scan.h"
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

// The keys that are no keypad cell, by their names.
struct named_key {
  text_view name;
  key_action action;
};
constexpr named_key kNamedKeys[] = {
    {u"u", key_action::keyboard_switch},
    {u"btn_back", key_action::back},
    {u"btn_forward", key_action::forward},
    {u"btn_undo", key_action::undo},
    {u"btn_history", key_action::history},
    {u"btn_clearhistory", key_action::clear_history},
    {u"btn_info", key_action::settings},
    {u"btn_us_m", key_action::us_metric},
    {u"btn_convert_circle", key_action::convert_circle},
    {u"m_fr_c", key_action::clear},
    {u"m_fr_ce", key_action::clear_entry},
    {u"m_fr_backspace", key_action::backspace},
    {u"m_fr_ok", key_action::fraction_ok},
};

bool is_one_of(key_action action, std::initializer_list<key_action> actions) {
  for (key_action a : actions) {
    if (action == a) return true;
  }
  return false;
}

// The keys that carry a shown result on into a new expression.
bool carries_a_result_on(key_action action) {
  return is_one_of(action, {key_action::plus, key_action::minus, key_action::times, key_action::divide,
                            key_action::power, key_action::root, key_action::function});
}

}  // namespace

key_action document_class::action_of(const text& name, int orientation) const {
  if (const key_record* record = pressed_record(*this, name, orientation)) return record->action;
  for (const named_key& k : kNamedKeys) {
    if (name == k.name) return k.action;
  }
  return key_action::none;
}

void document_class::hide_conversion_keys() {
  mg_us_m = false;
  update_conversion_keys();
}

void document_class::process_button(key_action action, const text& label) {
  const bool unit_key = action == key_action::unit;
  const bool result_shown = mg_LastKey == last_key::result;

  // 2. The undo snapshot lives from a "C" to the next key that changes the
  // entry: looking at the history changes nothing, so "C", the history
  // page, undo brings the entry back.
  if (!is_one_of(action, {key_action::undo, key_action::clear, key_action::history})) mg_undo = history{};

  // 3. Only "=", the history key and a conversion keep the result solved.
  if (!(action == key_action::equals || action == key_action::history || (unit_key && result_shown))) {
    mg_is_solved = false;
  }

  // 4. What backspace works on.
  const text noted = mg_text;

  // 5. An entry over the length limit takes only the keys that shorten it,
  // leave it, evaluate it or show the history. The limit is on keying: a
  // shown result is left through keys that add nothing to its long text,
  // but a key that would carry it on into an entry over the limit is
  // refused, and the result stays.
  const bool shortens = is_one_of(action, {key_action::backspace, key_action::clear, key_action::clear_entry,
                                           key_action::settings, key_action::history, key_action::equals});
  const bool carries_on = result_shown && carries_a_result_on(action);
  const size_t length_after = carries_on ? entry_from_result_value(mg_text_webview).size() : mg_text.size();
  if (!shortens && (!result_shown || carries_on) && length_after > static_cast<size_t>(mg_maxChars)) {
    ++m_refused_keys;
    return;
  }

  // 6. The placeholder "0" of an empty entry gives way to the key.
  if (mg_LastKey == last_key::empty &&
      !is_one_of(action, {key_action::equals, key_action::settings, key_action::history, key_action::point,
                          key_action::plus, key_action::times, key_action::power, key_action::divide})) {
    mg_text.clear();
  }

  // 7. A unit key converts a shown result.
  if (unit_key && result_shown) {
    convert_result_to_unit(label);
    return;
  }

  // 8. A number key after a result starts afresh.
  if (mg_LastKey == last_key::result &&
      is_one_of(action, {key_action::digit, key_action::point, key_action::fraction, key_action::pi})) {
    start_new_entry();
  }

  // 9. The blank after an operator, or the keys of the result state.
  if (mg_LastKey == last_key::op && !mg_power) {
    // Once: the fraction key, opened and closed, has written it already.
    if (mg_text.empty() || mg_text.back() != u' ') mg_text.push_back(u' ');
  } else if (mg_LastKey == last_key::result) {
    if (action == key_action::equals) {
      show_results(mg_result, 1);
      return;
    }
    if (carries_a_result_on(action)) {
      if (continue_from_result(action, label)) return;
    } else if (!is_one_of(action, {key_action::settings, key_action::history, key_action::backspace,
                                   key_action::clear, key_action::clear_entry})) {
      clear_result_entry();
    }
  }

  // 10. The conversion keys belong to the result just shown.
  if (action != key_action::history) hide_conversion_keys();

  // 11. The key's own action; the event's end refreshes the screen.
  press_entry_key(action, label, noted);
}

}  // namespace korvane
