// Label styles of the screens' keys, fields and lists.
#pragma once

#include "platform/toolkit.h"

namespace korvane {

inline text_style label_style(const text& font, int size, const text& color, const text& disabled_color) {
  text_style style;
  style.font = font;
  style.size = size;
  style.color = color;
  style.disabled_color = disabled_color;
  return style;
}

// Helvetica in one colour, whether enabled or not.
inline text_style plain_style(const text& color, int size) {
  return label_style(u"Helvetica", size, color, color);
}

}  // namespace korvane
