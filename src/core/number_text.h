// Number texts shared by every place that turns values into text or text
// into values. number_text is JavaScript's Number-to-String conversion.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/text.h"

namespace korvane {

// Shortest decimal text that reads back as the same real; plain notation
// from 1e-6 to below 1e21, exponent notation (signed exponent) outside.
text number_text(double x);
// number_text(x) written at the end of `out`, with no text of its own.
void append_number_text(text& out, double x);
// The length of number_text(x) for a real that is not whole, from 1e-6 to
// below 1e15 in magnitude, when its text has at most fifteen significant
// digits and fifteen places; else 0, and then the text has at least
// seventeen characters.
// A few multiplications, and no search for the shortest digits.
size_t short_number_text_length(double x);

// Exponent notation with 14 digits after the point (toExponential(14)).
text exponent_text(double x);
// A decimal numeral (white space around it ignored, empty gives 0) or NaN.
double text_number(text_view t);
// A whole number of one to fifteen digits, without a leading zero but for
// "0" itself: true with its value (what text_number reads), else false.
bool read_whole_number(text_view t, double& value);
// text_number truncated toward zero and wrapped to 32 bits; NaN and
// infinities give 0.
int32_t text_int(text_view t);
// A real stored into a 32-bit integer: truncated toward zero, wrapped
// modulo 2^32, NaN and infinities 0.
int32_t to_int32(double x);
// Position of the exponent mark of a numeral in exponent notation: the
// first "e" (or, when there is none, the first "E"), provided it stands
// after the first character; npos for plain notation.
size_t exponent_mark(text_view t);
// Whether a text holds the number text of a real that is no finite number
// ("NaN", "Infinity"), which no result may show.
bool holds_non_number(text_view t);
// Nearest integer, halves toward positive infinity (2.5 → 3, −2.5 → −2).
double round_half_up(double x);

}  // namespace korvane
