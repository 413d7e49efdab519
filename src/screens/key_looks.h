// The look of a key face by its style name: face colour, label colours and
// font, and the pictogram a key of that style draws in place of its label.
#pragma once

#include "core/text.h"
#include "platform/toolkit.h"

namespace korvane {

struct key_look {
  text face;            // up and disabled; the toolkit shows 95 % of it while pressed
  text label_color;     // label while enabled
  text disabled_color;  // label while disabled
  text font;
  pictogram icon = pictogram::none;
  bool turned = false;  // the label reads turned by 90 degrees
};

// `theme_color` is the current theme's main colour, `disabled_color` the
// app's usual label colour of disabled keys; an unknown style looks like a
// digit key.
key_look key_look_of(const text& style, int orientation, const text& theme_color, const text& disabled_color);

}  // namespace korvane
