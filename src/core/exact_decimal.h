// Decimal digits of a real and the real of decimal digits, both exact: a
// double is a whole number times a power of two, so its decimal expansion,
// and its comparison with a decimal numeral, are products and shifts of
// whole numbers. This is what a correctly rounding printf and strtod give,
// without their format parsing and the long double arithmetic they work in
// (a software emulation on WebAssembly, and most of their code).
#pragma once

#include <cstddef>

namespace korvane {

// Every significant digit of a positive finite real, without trailing
// zeros: the value is 0.d1d2...dn × 10^point. No double has more than 767.
struct decimal_expansion {
  char digits[770];
  int count = 0;
  int point = 0;
};

decimal_expansion exact_decimal(double x);

// The expansion rounded to `precision` significant digits (up to 20),
// written to `out` with zeros after the expansion's last digit; gives the
// place of the point as in decimal_expansion. An exact half goes to the
// even digit, as printf's "%.*e" does, or, with `halves_up`, to the larger.
int round_decimal(const decimal_expansion& e, int precision, bool halves_up, char* out);

// The real nearest to digits × 10^exponent, an exact half to the even
// significand (strtod's rounding); `digits` holds `count` ASCII digits.
// Beyond the largest real it is infinity.
double nearest_real(const char* digits, size_t count, long long exponent);

}  // namespace korvane
