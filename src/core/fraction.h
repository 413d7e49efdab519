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

}  // namespace korvane
