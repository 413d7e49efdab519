// Telling keys apart by the label the key handler is given.
#pragma once

#include <initializer_list>

#include "core/text.h"

namespace korvane {

inline bool is_digit_label(const text& label) {
  return label.size() == 1 && label[0] >= u'0' && label[0] <= u'9';
}

inline bool is_one_of(const text& label, std::initializer_list<text_view> labels) {
  for (text_view l : labels) {
    if (label == l) return true;
  }
  return false;
}

}  // namespace korvane
