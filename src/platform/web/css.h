// The toolkit's values written as CSS: pixels, colours, fonts, alignment.
#pragma once

#include <string>

#include "core/text.h"
#include "platform/toolkit.h"

namespace korvane {

std::string css_px(int pixels);  // "12px"
// A colour text "0xRRGGBB" as "#rrggbb", or as rgba() when `opacity` is below
// 1. Anything else is not a colour of the app and draws as transparent.
std::string css_color(const text& color, double opacity = 1);
// The fonts the app names, with the nearest fonts a browser has; the
// pictogram fonts are drawn as icons, so their labels fall back to sans-serif.
std::string css_font_family(const text& font);
std::string css_justify(const text& align);     // flex alignment of a button's label
std::string css_text_align(const text& align);  // text alignment of a field

// Declarations ("name:value;") for an element's whole inline style, which a
// new element gets in one piece: one call per property would cross from
// WebAssembly to JavaScript a dozen times for every key of a keypad.
std::string css_place(const rect& place);                     // left, top, width, height; negative sizes as 0
std::string css_text(const text_style& style, bool enabled);  // font, weight, colour
// A key's font and weight, and its two label colours as --ink and --ink-off,
// between which the page's style sheet switches when the key is disabled.
std::string css_key_text(const text_style& style);
std::string css_face(const text& color);  // --face, --face-down at 95 % opacity, and the ring's colours
// Whether the focus ring on a face is black (else white): the one of the two
// that contrasts more with it, which is always at least 4.58:1.
bool dark_ring_on(const text& face);
// --ring and --ring-halo: the focus ring's colour on the face, and the other.
std::string css_ring(const text& face);
// --frame and --frame-down: a button's frame inside its box, at rest and
// pressed; nothing without a frame.
std::string css_frame(const button_spec& spec);

}  // namespace korvane
