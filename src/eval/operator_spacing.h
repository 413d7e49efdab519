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

// In one pass, with the effect of these four rules applied in order:
//   1. a space on both sides of every "+", "-", "×", "÷", "^";
//   2. exponent notation made whole again: "e", spaces, "-", spaces,
//      digits becomes "e-" and the digits; with "+" the sign is dropped
//      ("1e21"); "E" is joined the same way;
//   3. every run of white space becomes one space;
//   4. "^", spaces, "-", spaces becomes "^ -" written against what follows
//      ("2 ^ - 3" becomes "2 ^ -3").
text space_operators_of(text_view t);
// The same after all white space of `t` is removed: the operator passes
// re-space their whole text so after every step.
text respace_operators(text_view t);
// respace_operators of `spaced` with [from, to) replaced by `replacement`,
// where `spaced` is already its own respace_operators. Only the text
// between the nearest characters that no spacing rule looks at on either
// side of the change is worked again, so a step of an operator pass costs
// the length of the change rather than of the whole text.
// `kept` receives the length of the start of the text that stayed as it was.
text respace_splice(text_view spaced, size_t from, size_t to, text_view replacement, size_t& kept);

}  // namespace korvane
