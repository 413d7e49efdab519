// Entry texts made from what a shown result leaves behind: the result's
// HTML read back as entry notation, and the expression before its " = ".
#pragma once

#include "core/text.h"

namespace korvane {

// The shown result value (mg_text_webview) as an entry text: unit blocks
// become unit marks, the whole part of a mixed number gets its "_", an
// exponent its "^"; the side form in parentheses, every other tag, every
// "&nbsp;" and all white space go. "2 3/4 ′" reads back as "2_3/4!′!".
text entry_from_result_value(const text& html);

// White space removed; a number after a unit raised to a power joins it
// with the sign of its term ("1!yd!^3 1.13!″!^3" gives "1!yd!^3+1.13!″!^3").
text without_blanks_between_measures(const text& t);

// Every "<...>" tag removed.
text without_tags(const text& t);

// Where the " = " of an evaluated entry begins (the blank in front of its
// last "="), or npos when the text holds no "=".
size_t result_sign_start(const text& entry);

}  // namespace korvane
