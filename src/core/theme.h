// One colour theme: nine named colours, each a text "0x" + six hexadecimal
// digits (red, green, blue).
#pragma once

#include "core/text.h"

namespace korvane {

struct color_theme {
  text screencolor;        // display area, toolbar key faces, entry page background
  text bgcolor;            // the theme's main colour
  text textcolor;          // entry and result text, toolbar glyphs
  text textcolor1;         // unit symbols in the HTML views
  text textcolor2;         // fraction panel keys; settings labels
  text textcolor3;         // text in the fraction entry fields
  text disabledtextcolor;  // disabled toolbar glyphs, fraction panel key borders
  text btncolor;           // fraction fields; settings drop-downs and buttons
  text btnovercolor;       // fraction field borders; pressed settings buttons
};

// The English name of a theme by its main colour ("Orange"), which names
// its swatch for screen readers; empty for an index outside the table.
text theme_name(int index);

}  // namespace korvane
