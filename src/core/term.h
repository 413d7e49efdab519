// One coefficient of a polynomial in the unit variable "x". A polynomial is
// a list of terms indexed by power, so `power` equals the term's position.
#pragma once

#include <vector>

#include "core/text.h"

namespace korvane {

struct term {
  double numerator = 0;
  double denominator = 1;
  int power = 0;
  text variable = u"x";
  bool init = false;  // the term received a value from the text
};

using polynomial = std::vector<term>;

}  // namespace korvane
