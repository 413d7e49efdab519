// One coefficient of a polynomial in the unit variable "x". A polynomial is
// a list of terms indexed by power, so `power` equals the term's position.
// The variable is always "x" and is not stored: a term is a few plain
// values, so lists of terms copy without allocating.
#pragma once

#include <vector>

namespace korvane {

struct term {
  double numerator = 0;
  double denominator = 1;
  int power = 0;
  bool init = false;  // the term received a value from the text
};

using polynomial = std::vector<term>;

}  // namespace korvane
