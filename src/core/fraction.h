// An exact value as two 64-bit reals. The sign lives in the numerator; the
// arithmetic on fractions is done by document_class (it may clear the
// calculator's m_show_fraction flag when values outgrow exactness).
#pragma once

namespace korvane {

struct fraction {
  double numerator = 0;
  double denominator = 1;

  void eq(const fraction& source) {
    numerator = source.numerator;
    denominator = source.denominator;
  }
};

// A value other than 0 below 1e-6 in magnitude, whose number text is in
// exponent notation: such values are offered as decimals only.
inline bool is_below_a_millionth(const fraction& f) {
  const double v = f.numerator / f.denominator;
  return f.numerator != 0 && v < 1e-6 && v > -1e-6;
}

}  // namespace korvane
