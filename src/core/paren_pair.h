// Positions of a matching "(" and ")" in an entry text.
#pragma once

namespace korvane {

struct paren_pair {
  int left = 0;
  int right = 0;
};

}  // namespace korvane
