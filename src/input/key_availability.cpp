// Which keypad keys can be pressed: after every key, each key of the shown
// keyboard is enabled or disabled from what the entry ends in, the flags of
// the number being keyed, the open parentheses, the fraction panel and,
// while a result is shown, the unit kind of the result. So the keypad can
// only key entry texts the evaluator reads.
#include "core/document_class.h"
#include "input/last_key.h"

namespace korvane {

namespace {

// Key groups of the availability table.
enum key_group {
  digits,
  minus,
  operators,
  units,
  point,
  open,
  close,
  root,
  functions,
  fraction_key,
  pi,
  none
};

key_group group_of(const key_record& key) {
  switch (key.type) {
    case key_type::digit:
      return digits;
    case key_type::op:
      return key.action == key_action::minus ? minus : operators;
    case key_type::unit:
      return units;
    case key_type::point:
      return point;
    case key_type::open_paren:
      return open;
    case key_type::close_paren:
      return close;
    case key_type::root:
      return root;
    case key_type::trig:
      return functions;
    case key_type::fraction:
      return fraction_key;
    case key_type::pi:
      return pi;
    default:
      return none;  // backspace, "=", "C", the angle key, the keyboard switch
  }
}

// The table by mg_LastKey, one row per key group, columns in the order
// of kCodes ('y' enabled).
constexpr int kCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 17, 39};
constexpr const char* kTable[] = {
    //           0 1 2 3 4 5 6 7 8 9 10 13 14 15 17 39
    /* digits */ "yyyyyyyyyyyyyyny",
    /* "-"    */ "yynyynnyyyyyynyn",
    /* + × ÷ ^*/ "nynyynnnynynnnyn",
    /* units  */ "nynnnnnnnnynnnnn",
    /* "."    */ "yyynynnynynyynny",
    /* "("    */ "yyyynnnyynyyynyn",
    /* ")"    */ "yynynnnnynynnnyn",
    /* "√"    */ "yyyynnnyynyyynyn",
    /* trig   */ "yyynnnnyynyyynyn",
    /* 0|0    */ "yyyyyyyyyyyyyyny",
    /* "π"    */ "yyynnnnynnyyynnn",
};

bool table_allows(key_group group, int last_key) {
  for (size_t column = 0; column < std::size(kCodes); ++column) {
    if (kCodes[column] == last_key) return kTable[group][column] == 'y';
  }
  return true;  // a code the table does not know restricts nothing
}

}  // namespace

void document_class::update_buttons_view() {
  update_key_availability();
  show_key_availability();
}

void document_class::update_key_availability() {
  auto& keys = mg_buttons_data[mg_current_keyboard][mg_orientation];
  const bool number_marked = mg_period || mg_slash || mg_underline || mg_power;
  const bool result = mg_LastKey == last_key::result;
  for (key_record& key : keys) {
    const key_group group = group_of(key);
    bool enabled = true;
    if (key.width <= 0) {
      enabled = false;
    } else if (m_isfraction) {
      enabled = key.type == key_type::digit || key.type == key_type::equals || key.type == key_type::fraction;
    } else if (group != none) {
      switch (group) {
        case units:
          enabled = !(mg_power && !result);
          break;
        case point:
          enabled = !number_marked;
          break;
        case close:
          enabled = mg_left > 0;
          break;
        case root:
        case functions:
        case pi:
          enabled = !mg_power;
          break;
        case fraction_key:
          enabled = result || !number_marked;
          break;
        default:
          break;
      }
      enabled = enabled && table_allows(group, mg_LastKey);
      // A unit key converts a result only when there is a value with a
      // unit: a failed evaluation leaves none, and converting it would
      // show a value where the error was.
      if (group == units && result && (mg_avg_unit < 0 || mg_text_webview.empty())) enabled = false;
    }
    key.enable = enabled ? 1 : 0;
  }
  if (mg_is_solved) disable_units(mg_result_type);
}

void document_class::disable_units(int kind) {
  if (kind < 0 || kind == mg_current_type) return;
  for (key_record& key : mg_buttons_data[mg_current_keyboard][mg_orientation]) {
    if (key.type == key_type::unit) key.enable = 0;
  }
}

}  // namespace korvane
