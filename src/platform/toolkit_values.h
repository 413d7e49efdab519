// The values that pass through the screen door: element handles, places,
// text styles, pictograms, list items and taps. The controller's header
// needs only these; the toolkit's operations are in platform/toolkit.h.
#pragma once

#include <functional>

#include "core/text.h"

namespace korvane {

// Screen elements are named by handles the toolkit hands out; 0 is none.
using element_id = int;

struct rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Colours are texts "0x" + six hexadecimal digits, as the themes write them.
struct text_style {
  text font = u"Helvetica";
  int size = 16;
  text color = u"0x000000";
  text disabled_color = u"0x000000";  // label colour while disabled
  text align = u"center";             // "left", "center", "right"
  bool bold = false;
};

inline bool operator==(const text_style& a, const text_style& b) {
  return a.font == b.font && a.size == b.size && a.color == b.color && a.disabled_color == b.disabled_color &&
         a.align == b.align && a.bold == b.bold;
}

// Pictograms the app draws itself; a button with one shows it instead of its
// label, but still reports its label to the tap handler.
enum class pictogram {
  none,
  backspace,
  keyboard_switch,
  back,
  forward,
  undo,
  history,
  email,
  show,  // the keypad is hidden: show it
  hide,  // the keypad is shown: hide it
  clear_history,
  us_metric,
  convert_circle,
};

struct list_item {
  text label;  // what the list shows
  text data;   // what the app reads back
};

struct tap_event {
  element_id id = 0;
  text name;
  text label;
};

using tap_handler = std::function<void(const tap_event&)>;

}  // namespace korvane
