// The far parts of long result lines on the entry display and the result
// page.
#pragma once

#include "core/text.h"

namespace korvane {

// The opening tag of each element that holds a line's far part. Its style
// lets the browser skip laying it out and painting it while it lies well
// outside the view (content-visibility: auto); while skipped it is an empty
// box at the top of the line, which neither widens nor heightens it. The web
// view takes the style off once the part comes near, so it is drawn as the
// same markup without it.
inline constexpr const char16_t* kFarPartOpen =
    u"<span style=\"display:inline-block;vertical-align:top;content-visibility:auto\">";

// Appends a result line's markup to `out`, with the part after its first
// `near_chars` characters (an entity counts as the characters it is written
// with; a result holds few) put in such spans, or the markup unchanged when
// that would not draw the same. A span begins with an element outside every
// other: a text cut in two would place what follows it a fraction of a pixel
// apart. It ends before the first element of a shape (its tags without their
// text) that nothing laid out before it has, as a skipped part adds nothing
// to the line's height and must not hold its tallest element: that element is
// laid out as usual, and the next span may begin after it. A span shorter
// than the near part is not made. The line stays whole when it breaks (a
// "<br>") or its markup does not close.
void append_with_far_parts_apart(text& out, const text& line, size_t near_chars);

// Appends a page of such lines, each ended by a "<br>" but the last, with
// each line's far part held apart the same way.
void append_lines_with_far_parts_apart(text& out, const text& page, size_t near_chars);

// The characters of a line that surely reach past the right edge of a view
// `view_width` pixels wide and 1.5 view widths further, the margin within
// which the browser lays out a part it may skip: three view widths over 0.35
// of the line's font size, as a run of a result's characters is on average
// never narrower than that (a stacked fraction's two lines and hidden "/"
// come nearest). No view yet: no line is cut.
size_t near_line_chars(int view_width, double font_px);

}  // namespace korvane
