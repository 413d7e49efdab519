// What a screen reader says for the entry display and the result page: the
// page's text in English words, so that 3½ is "3 and 1/2" rather than the
// "3 1 2" of its stacked markup, and unit symbols are unit names.
#pragma once

#include <vector>

#include "core/text.h"
#include "core/unit_name.h"

namespace korvane {

// The words of a page or of a display form (HTML from the fragment table):
// numbers as they are written, a whole part and its fraction joined by
// "and", each unit symbol after a number as its name in the singular after
// 1 or a proper fraction and in the plural otherwise ("1 inch", "1/2 inch",
// "3 and 1/2 inches", "square feet"), superscripts as powers, signs as
// words ("plus", "minus", "times", "divided by", "equals"), error texts in
// lower case; a line break ends a sentence.
text spoken_words(const text& html, const std::vector<unit_name>& units);

// A unit's name for speaking after a number: lower case, and in the plural
// unless `singular` ("Foot" → "feet", "Inch" → "inches", "Acre" → "acres").
text spoken_unit(const text& label, bool singular);

}  // namespace korvane
