// Which of a plain number's forms the entry display shows under the
// expression, by the output-format setting.
#pragma once

#include "core/text.h"

namespace korvane {

struct result_format {
  int output_format;  // 0 Fractions + Decimals, 1 Auto, 2 Decimals, 3 Fractions
  int leading_form;   // 0 the fraction leads, 1 the decimal
  bool exact;         // exact fraction forms may be shown
};

// The shown result from the fraction form F and the decimal form D (either
// may be empty). F counts as a fraction when it holds the denominator
// fragment; D has a point when it holds ".". The second form of
// "Fractions + Decimals" stands beside the first in the grey side style.
text shown_result_form(const text& F, const text& D, const result_format& format,
                       const text& denominator_fragment);

// The side form of a second result form: a blank, four no-break spaces and
// the form in parentheses in the grey "result2" style.
text side_form(const text& form);

}  // namespace korvane
