// Rounded decimals: of a quotient and of a function value to eight places
// (nine when eight give zero), to the user's decimal places, and a fraction
// to the user's fraction step.
#include <cmath>

#include "core/document_class.h"
#include "core/number_text.h"

namespace korvane {

namespace {

// Rounds at the next place first and then at this one, so that a decimal
// half stored a little below its true value (1.005 is 1.00499…) still
// rounds up.
double round_twice(double scaled) { return round_half_up(round_half_up(scaled * 10) / 10); }

}  // namespace

double document_class::ml_round_check(double a, double b) {
  if (b == 0 || a == 0) return 0;
  const double q = a / b;
  double scale = mg_round * 10.0;
  double v = round_twice(q * scale);
  if (v == 0) {
    scale = mg_max_round;
    v = round_twice(q * scale);
  }
  const double result = v / scale;
  return result == 0 ? q : result;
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
  const double v = round_twice(std::fabs(x * mg_DP_round)) / mg_DP_round;
  return x < 0 ? -v : v;
}

fraction document_class::m_RF_round_check(const fraction& f) {
  if (f.denominator == mg_RF_round) return f;
  return {round_half_up(f.numerator * mg_RF_round / f.denominator), static_cast<double>(mg_RF_round)};
}

}  // namespace korvane
