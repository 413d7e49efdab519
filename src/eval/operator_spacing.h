// The spacing of operators in evaluation texts, shared by the entry
// normalisation and by the operator passes, which re-space their text
// after every step.
#pragma once

#include "core/text.h"

namespace korvane {

// A space on both sides of every "+", "-", "×", "÷", "^".
text space_operators(text_view t);
// Exponent notation made whole again: "e", spaces, "-", spaces, digits
// becomes "e-" and the digits; with "+" the sign is dropped ("1e21").
// "E" is kept as it is and joined the same way.
text join_exponent_signs(text_view t);
// "^", spaces, "-", spaces becomes "^ -" written against what follows:
// "2 ^ - 3" becomes "2 ^ -3".
text join_power_minus(text_view t);
// All four in order: operators spaced, exponent notation joined, white
// space runs folded to one space, and the minus of an exponent attached.
text space_operators_of(text_view t);

}  // namespace korvane
