// A unit symbol as it stands after a number ("ft", "′", "sq.ft", "m²") and
// the unit's English name ("Foot", "Square Foot"): what the spoken words of a
// page name units by.
#pragma once

#include "core/text.h"

namespace korvane {

struct unit_name {
  text symbol;
  text label;
};

}  // namespace korvane
