// Small DOM helpers shared by the toolkit's element kinds.
#pragma once

#include <emscripten/val.h>

#include "platform/toolkit.h"

namespace korvane {

// Replaces a node's whole inline style (see css_place and its kin).
void set_css(const emscripten::val& node, const std::string& declarations);
// Places an absolutely positioned node; negative sizes are drawn as 0.
void place_node(const emscripten::val& node, const rect& place);
// A text's font, size, weight and colour (the disabled colour when not enabled).
void style_text(const emscripten::val& node, const text_style& style, bool enabled);
// A key's font, size, weight and both label colours (see css_key_text).
void style_key_text(const emscripten::val& node, const text_style& style);
// The toolkit's handle written on a node (its data-id), 0 for none.
element_id node_id(const emscripten::val& node);
// Hides a node, or gives it back the display of its stylesheet.
void show_node(const emscripten::val& node, bool visible);
// A text written into markup as the same text: as element content, and as
// an attribute value in double quotes.
std::string markup_text(const std::string& text);
std::string markup_attribute(const std::string& value);

}  // namespace korvane
