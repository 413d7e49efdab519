#include "core/decimal_rounding.h"

#include <cmath>
#include <string>

#include "core/number_text.h"

namespace korvane {

namespace {

using wide = unsigned __int128;

// Whole reals below 2^96 in magnitude: their numerator times 10^9 and
// twice their denominator still fit 128 bits.
bool is_wide_whole(double x) { return std::isfinite(x) && std::fabs(x) < 0x1p96 && x == std::trunc(x); }

double real_of(const std::string& numeral) { return text_number(text(numeral.begin(), numeral.end())); }

// The real nearest to q × 10^-places, for a whole q.
double scaled_real(wide q, int places) {
  if (q < (static_cast<wide>(1) << 53)) {
    // Both operands are exact, so the one division rounds correctly.
    return static_cast<double>(static_cast<uint64_t>(q)) / std::pow(10.0, places);
  }
  std::string digits;
  for (; q != 0; q /= 10) digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(q % 10)));
  return real_of(digits + "e-" + std::to_string(places));
}

}  // namespace

int places_of_scale(double scale) {
  int places = 0;
  for (double s = scale; s >= 10 && places < 22; s /= 10) ++places;
  return places;
}

double rounded_real(double x, int places) {
  if (x == 0 || !std::isfinite(x)) return x;
  const text shortest = number_text(std::fabs(x));
  std::string s(shortest.begin(), shortest.end());
  int exponent = 0;
  const size_t mark = s.find('e');
  if (mark != std::string::npos) {
    exponent = text_int(text_view(shortest).substr(mark + 1));
    s.erase(mark);
  }
  const size_t point = s.find('.');
  // The digits of the value, and how many of them stand before its point.
  std::string digits = s;
  int before_point = static_cast<int>(s.size());
  if (point != std::string::npos) {
    digits.erase(point, 1);
    before_point = static_cast<int>(point);
  }
  before_point += exponent;
  const int keep = before_point + places;
  if (keep >= static_cast<int>(digits.size())) return x;
  const double sign = x < 0 ? -1 : 1;
  if (keep < 0) return 0;
  std::string kept = digits.substr(0, static_cast<size_t>(keep));
  if (digits[static_cast<size_t>(keep)] >= '5') {
    // One up in the last kept place, carrying leftwards.
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++kept[static_cast<size_t>(i)];
    } else {
      kept.insert(kept.begin(), '1');
    }
  } else if (kept.find_first_not_of('0') == std::string::npos) {
    return 0;
  }
  return sign * real_of(kept + "e" + std::to_string(-places));
}

double rounded_quotient(double a, double b, int places) {
  if (is_wide_whole(a) && is_wide_whole(b) && b != 0 && places >= 0 && places <= 9) {
    wide n = static_cast<wide>(std::fabs(a));
    const wide d = static_cast<wide>(std::fabs(b));
    for (int k = 0; k < places; ++k) n *= 10;
    wide q = n / d;
    if (2 * (n % d) >= d) ++q;  // halves away from zero
    const double magnitude = scaled_real(q, places);
    return (a < 0) != (b < 0) ? -magnitude : magnitude;
  }
  return rounded_real(a / b, places);
}

double rounded_whole_quotient(double a, double b) {
  if (is_wide_whole(a) && is_wide_whole(b) && b != 0) {
    // floor(a / b + 1/2) = floor((2a + b) / 2b), with b made positive.
    const bool negative = (a < 0) != (b < 0);
    const wide n = static_cast<wide>(std::fabs(a));
    const wide d = static_cast<wide>(std::fabs(b));
    const wide q = n / d;
    const wide r = n % d;
    // Magnitude q + r/d: up at a half for positive values, down for negative.
    const bool up = negative ? 2 * r > d : 2 * r >= d;
    const wide m = q + (up ? 1 : 0);
    const double magnitude = m < (static_cast<wide>(1) << 64) ? static_cast<double>(static_cast<uint64_t>(m))
                                                              : static_cast<double>(m);
    return negative ? -magnitude : magnitude;
  }
  return round_half_up(a / b);
}

}  // namespace korvane
