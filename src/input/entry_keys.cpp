// The keys' own actions while an expression is being keyed: each appends
// its part of the entry text and sets the entry flags that describe the
// number being keyed, so that the availability rules keep the text well
// formed.
#include "core/document_class.h"
#include "core/function_names.h"
#include "core/text_scan.h"
#include "input/key_labels.h"
#include "input/last_key.h"

namespace korvane {

void document_class::press_entry_key(const text& label, bool unit_key, const text& noted) {
  // Keys that redraw by themselves or not at all.
  if (label == u"=") {
    press_equals();
    return;
  }
  if (label == u":") {
    toggle_history_page();
    return;
  }
  if (label == u"btn_info") {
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

  // The fraction panel's keys, and the keypad's digits while it is open,
  // redraw what they change themselves.
  if (press_fraction_panel_key(label)) return;

  if (label == u"btn_back") {
    step_history(-1);
  } else if (label == u"btn_forward") {
    step_history(+1);
  } else if (label == u"btn_undo") {
    press_undo();
  } else if (label == u"btn_clearhistory") {
    clear_history();
  } else if (label == kBackspaceLabel) {
    press_backspace(noted);
  } else if (label == u"C") {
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
  } else if (is_digit_label(label)) {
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
  } else if (label == u".") {
    mg_text += u".";
    mg_LastKey = last_key::point;
    mg_period = mg_slash = mg_underline = true;
  } else if (label == u"+" || label == u"×" || label == u"÷") {
    mg_text += u" " + label;
    mg_LastKey = last_key::op;
    end_term();
    mg_division = label == u"÷";
  } else if (label == u"-") {
    // Right after "^" it is the sign of the exponent.
    const bool exponent_sign = before == last_key::power;
    mg_text += exponent_sign ? u"-" : u" -";
    mg_LastKey = last_key::op;
    const bool power = mg_power;
    end_term();
    if (exponent_sign) mg_power = power;
  } else if (label == u"^") {
    mg_text = update_power_sign(mg_text + u"^");
    mg_LastKey = before == last_key::unit ? last_key::unit_power : last_key::power;
    mg_period = mg_slash = mg_underline = mg_power = true;
  } else if (label == u"(") {
    mg_text += u"(";
    mg_LastKey = last_key::open_paren;
    end_term();
    ++mg_left;
  } else if (label == u")") {
    mg_text += u")";
    mg_LastKey = last_key::close_paren;
    end_number();
    mg_division = false;
    --mg_left;
  } else if (label == u"√") {
    mg_text += u"√(";
    mg_LastKey = last_key::root;
    end_number();
    mg_division = false;
    ++mg_left;
  } else if (is_function_name(label)) {
    mg_text += label + u"(";
    mg_LastKey = last_key::function;
    end_number();
    mg_division = false;
    ++mg_left;
  } else if (label == u"π") {
    mg_text += u"π";
    mg_LastKey = last_key::pi;
  } else if (unit_key) {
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
