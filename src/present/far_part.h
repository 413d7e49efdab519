// The far part of a long result line on the entry display.
#pragma once

#include "core/text.h"

namespace korvane {

// The opening tag of the element that holds a line's far part. Its style
// lets the browser skip laying it out and painting it while it lies well
// outside the view (content-visibility: auto); while skipped it is an empty
// box at the top of the line, which neither widens nor heightens it. The web
// view takes the style off once the part comes near, so it is drawn as the
// same markup without it.
inline constexpr const char16_t* kFarPartOpen =
    u"<span style=\"display:inline-block;vertical-align:top;content-visibility:auto\">";

// Appends a result line's markup to `out`, with the part after its first
// `near_chars` characters (an entity counts as the characters it is written
// with; a result holds few) put in that span, or the markup unchanged when
// that would not draw the same. The part begins with an element outside every
// other: a text cut in two would place what follows it a fraction of a pixel
// apart. It ends before the first element of a shape (its tags without their
// text) that none of the near part has, as the skipped part adds nothing to
// the line's height and must not hold its tallest element; what follows is
// laid out as usual. The line stays whole when the far part would be shorter
// than the near one, or when the line breaks (a "<br>") before it ends.
void append_with_far_part_apart(text& out, const text& line, size_t near_chars);

}  // namespace korvane
