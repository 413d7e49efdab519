// Rounded decimals: of a quotient and of a function value to eight places
// (nine when eight give zero), to the user's decimal places, and a fraction
// to the user's fraction step. Decimals are rounded once, on the exact
// value, halves away from zero (core/decimal_rounding.h).
#include <cmath>

#include "core/decimal_rounding.h"
#include "core/document_class.h"
#include "core/number_text.h"

namespace korvane {

double document_class::ml_round_check(double a, double b) {
  if (b == 0 || a == 0) return 0;
  double v = rounded_quotient(a, b, places_of_scale(mg_round * 10.0));
  if (v == 0) v = rounded_quotient(a, b, places_of_scale(mg_max_round));
  return v == 0 ? a / b : v;
}

double document_class::m_round_check(double x) {
  if (x == 0) return 0;
  const double eight = mg_round * 10.0;
  double v = round_half_up(x * eight) / eight;
  if (v == 0) v = round_half_up(x * mg_max_round) / mg_max_round;
  return v;
}

double document_class::m_DP_round(double x) {
  if (x == 0) return 0;
  return rounded_real(x, places_of_scale(mg_DP_round));
}

fraction document_class::m_RF_round_check(const fraction& f) {
  if (f.denominator == mg_RF_round) return f;
  return {rounded_whole_quotient(f.numerator * mg_RF_round, f.denominator), static_cast<double>(mg_RF_round)};
}

}  // namespace korvane
