// The app's own icons for the pictogram keys, as inline SVG markup drawn in
// the key's label colour (currentColor).
#pragma once

#include "platform/toolkit.h"

namespace korvane {

// The SVG element of a pictogram; empty for pictogram::none.
const char* pictogram_svg(pictogram icon);

}  // namespace korvane
