// A snapshot of the input state: a calculation in the history, and the
// one-step undo record of "C". A record with an empty text means "nothing".
#pragma once

#include "core/text.h"

namespace korvane {

struct history {
  text mg_text;  // the expression, without " = "
  bool mg_radians = false;
  int mg_LastKey = -1;
  bool mg_period = false;
  bool mg_slash = false;
  bool mg_underline = false;
  bool mg_division = false;
  bool mg_power = false;
  bool mg_equal = false;
  int mg_left = 0;
};

}  // namespace korvane
