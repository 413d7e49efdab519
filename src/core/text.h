// Text is UTF-16: positions and lengths count 16-bit code units, and every
// mark the calculator uses (π × ÷ √ ′ ″ ² ³ ≈) is a single unit.
#pragma once

#include <string>
#include <string_view>

namespace korvane {

using text = std::u16string;
using text_view = std::u16string_view;

// Conversions at the edges (DOM, files, the command line). Invalid UTF-8
// sequences become U+FFFD, so any byte string gives a defined text.
text from_utf8(std::string_view bytes);
std::string to_utf8(text_view t);
// to_utf8 of `t` appended to `out`.
void append_utf8(std::string& out, text_view t);

// True when every byte sequence of `bytes` is well-formed UTF-8.
bool is_valid_utf8(std::string_view bytes);

// ASCII literal to text, for constants and tests: u"..." is usually better.
text ascii(std::string_view s);

}  // namespace korvane
