// The keys' own actions while an expression is being keyed: each appends
// its part of the entry text and sets the entry flags that describe the
// number being keyed, so that the availability rules keep the text well
// formed.
#include "core/document_class.h"
#include "core/function_names.h"
#include "core/text_scan.h"
#include "input/last_key.h"

namespace korvane {

void document_class::press_entry_key(key_action action, const text& label, const text& noted) {
  if (action == key_action::none) return;  // rehearse_key_tap's call
  // Keys that leave the entry as it is.
  if (action == key_action::equals) {
    press_equals();
    return;
  }
  if (action == key_action::history) {
    toggle_history_page();
    return;
  }
  if (action == key_action::settings) {
    if (!mg_keyboard) button_show();
    return_to_expression();
    btn_infoClick();
    return;
  }

  const int before = mg_LastKey;
  // Ends the number being keyed: no point, bar, separator or exponent.
  auto end_number = [this] {
    mg_period = false;
    mg_slash = false;
    mg_underline = false;
  };
  auto end_term = [&] {
    end_number();
    mg_division = false;
    mg_power = false;
  };

  // The fraction panel's keys, and the keypad's digits while it is open.
  if (press_fraction_panel_key(action, label)) return;

  if (action == key_action::back) {
    step_history(-1);
  } else if (action == key_action::forward) {
    step_history(+1);
  } else if (action == key_action::undo) {
    press_undo();
  } else if (action == key_action::clear_history) {
    clear_history();
  } else if (action == key_action::backspace) {
    press_backspace(noted);
  } else if (action == key_action::clear) {
    take_undo_snapshot();
    mg_text = kEmptyEntry;
    mg_LastKey = last_key::empty;
    end_term();
    mg_left = 0;
    mg_equal = false;
    mg_text2.clear();
    mg_is_solved = false;
    m_original_txt.clear();
    mg_result.clear();
    update_show_hide_button();
  } else if (action == key_action::digit) {
    if (mg_text == u"0") {
      mg_text = label;
    } else {
      mg_text += label;
    }
    mg_LastKey = mg_text == u"0" ? last_key::empty : last_key::digit;
    // A digit after a unit's "^" is the unit's power, not an exponent: it
    // takes units and operators after it, but, as a whole number, neither a
    // point nor a fraction.
    if (before == last_key::unit_power) {
      end_term();
      mg_period = mg_slash = mg_underline = true;
    }
  } else if (action == key_action::point) {
    mg_text += u".";
    mg_LastKey = last_key::point;
    mg_period = mg_slash = mg_underline = true;
  } else if (action == key_action::plus || action == key_action::times || action == key_action::divide) {
    mg_text += u" " + label;
    mg_LastKey = last_key::op;
    end_term();
    mg_division = action == key_action::divide;
  } else if (action == key_action::minus) {
    // Right after "^" it is the sign of the exponent.
    const bool exponent_sign = before == last_key::power;
    mg_text += exponent_sign ? u"-" : u" -";
    mg_LastKey = last_key::op;
    const bool power = mg_power;
    end_term();
    if (exponent_sign) mg_power = power;
  } else if (action == key_action::power) {
    mg_text = update_power_sign(mg_text + u"^");
    mg_LastKey = before == last_key::unit ? last_key::unit_power : last_key::power;
    mg_period = mg_slash = mg_underline = mg_power = true;
  } else if (action == key_action::open_paren) {
    mg_text += u"(";
    mg_LastKey = last_key::open_paren;
    end_term();
    ++mg_left;
  } else if (action == key_action::close_paren) {
    mg_text += u")";
    mg_LastKey = last_key::close_paren;
    end_number();
    mg_division = false;
    --mg_left;
  } else if (action == key_action::root) {
    mg_text += u"√(";
    mg_LastKey = last_key::root;
    end_number();
    mg_division = false;
    ++mg_left;
  } else if (action == key_action::function) {
    mg_text += label + u"(";
    mg_LastKey = last_key::function;
    end_number();
    mg_division = false;
    ++mg_left;
  } else if (action == key_action::pi) {
    mg_text += u"π";
    mg_LastKey = last_key::pi;
  } else if (action == key_action::unit) {
    // The foot and inch marks follow the symbol setting.
    text symbol = label;
    if (label == u"ft") symbol = mg_prime_symbol == 0 ? u"′" : u"ft";
    if (label == u"in") symbol = mg_prime_symbol == 0 ? u"″" : u"in";
    mg_text += u"!" + symbol + u"!";
    mg_LastKey = last_key::unit;
    end_number();
  } else {
    return;  // not a key of this calculator
  }
}

}  // namespace korvane
