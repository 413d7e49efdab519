// The width of an entry text on the entry display, and its shortening to
// the width the display holds.
#pragma once

#include "core/text.h"

namespace korvane {

// Estimated width in character cells: a stacked fraction is as wide as its
// longer part, "_", "!" and inner "^" take no room, and blanks,
// parentheses, points and the foot and inch marks count half.
int entry_width(const text& t);

// The entry cut from the left until its width is at most `limit`: first
// group by group (up to each operator, parenthesis, π or "_"), then to its
// last `limit` characters. A plain fraction is never cut. A cut entry
// starts with "..".
text shortened_entry(const text& t, int limit);

}  // namespace korvane
