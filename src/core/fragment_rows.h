// The rows of the fragment table (ma_mg_resFormat) by what they hold. The
// display form, the value texts and both pages are built from these rows,
// and result texts are parsed back by their wording, so a row's text is
// fixed (present/fragments.cpp).
#pragma once

namespace korvane::fragment_row {

enum : int {
  fraction_open = 4,     // opens a stacked fraction and its numerator
  numerator_close = 5,   // closes the numerator
  divider = 6,           // the slash, hidden by the style sheet
  denominator_open = 7,  // opens the denominator
  fraction_close = 8,    // closes the denominator and the fraction
  whole_open = 10,       // opens the whole part of a mixed number
  whole_close = 11,      // closes it
  sup_open = 12,         // opens an exponent
  sup_close = 13,        // closes it
  original_open = 16,    // opens the expression line of the entry display
  original_close = 17,   // closes it
  result_open = 18,      // opens the result line
  result_close = 19,     // closes it
  count = 24,            // rows in the table; those not listed are empty
};

}  // namespace korvane::fragment_row
