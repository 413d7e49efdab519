// Evaluates an entry with the calculator and with the exact reference and
// says where they disagree: a fraction that claims to be exact and is not,
// a decimal that is not the value rounded once, a composite unit form that
// does not sum to the value within its rounding, an error where there is a
// value (or a value where there must be an error), NaN or Infinity in a
// text.
#pragma once

#include <random>
#include <string>

#include "core/document_class.h"

namespace korvane::reference {

struct comparison_settings {
  int decimal_places = 2;        // 0..8
  int rounding_denominator = 8;  // 0 (off) or the fraction step
  int unit_system = 0;           // 0 Auto, 1 US, 2 Metric
  int output_format = 1;         // 0..3
};

// The calculator evaluates `entry` (UTF-8) with these settings; the answer
// is empty when it agrees with the reference, else what differs.
std::string compare_with_reference(document_class& calculator, const std::string& entry,
                                   const comparison_settings& settings);

// A random entry as the keypad writes it: plain numbers (whole, decimal,
// fractions, mixed numbers) with + − × ÷, whole powers and groups, or sums
// of lengths or areas in any unit, scaled by plain numbers.
std::string random_entry(std::mt19937_64& random);
comparison_settings random_settings(std::mt19937_64& random);

}  // namespace korvane::reference
