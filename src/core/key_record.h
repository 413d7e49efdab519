// The records of the keyboard tables: one per key cell of a layout, plus the
// grid size of a layout and the standard cell every key is measured against.
#pragma once

#include "core/text.h"

namespace korvane {

// Key type codes: what the key handler and the availability rules work on.
namespace key_type {
constexpr int digit = 1;
constexpr int op = 2;  // "+", "-", "×", "÷" and "^"
constexpr int unit = 3;
constexpr int point = 4;
constexpr int open_paren = 7;
constexpr int close_paren = 8;
constexpr int equals = 10;
constexpr int backspace = 11;
constexpr int root = 13;
constexpr int trig = 14;
constexpr int fraction = 15;
constexpr int angle = 16;
constexpr int pi = 17;
constexpr int keyboard_switch = 51;
constexpr int clear = 99;
}  // namespace key_type

// What a key does, decided once from its role in the keyboard table (or,
// for the toolbar's and the fraction panel's keys, from their names); the
// label is only what the key shows and, for digits, operators, functions
// and units, the text it writes.
enum class key_action {
  none,
  digit,
  point,
  plus,
  minus,
  times,
  divide,
  power,
  open_paren,
  close_paren,
  root,
  function,  // sin, cos, tan
  pi,
  unit,
  clear,        // "C", also the fraction panel's
  clear_entry,  // the fraction panel's "CE"
  backspace,
  equals,
  fraction,  // opens and closes the fraction panel
  fraction_ok,
  angle,
  keyboard_switch,
  back,
  forward,
  undo,
  history,
  clear_history,
  settings,
  us_metric,
  convert_circle,
};

// The backspace key's label (a grave accent); the pictogram font draws it as
// a backspace arrow.
inline constexpr char16_t kBackspaceLabel[] = u"`";

struct key_record {
  text label;    // what the key shows and hands to the key handler
  text data;     // the cell number as text
  int type = 0;  // key type code
  key_action action = key_action::none;
  int enable = 1;  // rewritten by the availability rules after every key
  int width = 0;   // requested size in design units
  int height = 0;
  text style;    // visual style name ("btn_style1", ...)
  int size = 0;  // label font size in design units
};

// Rows and columns of one layout.
struct keypad_grid {
  int r_n = 0;
  int c_n = 0;
};

// The standard key cell of an orientation, in design units.
struct key_cell {
  int width = 0;
  int height = 0;
};

}  // namespace korvane
