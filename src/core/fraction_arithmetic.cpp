// Exact arithmetic on fractions held as two reals: greatest common divisor,
// least common multiple, reduction, and the four operations. A value that
// grows past what a real holds exactly is replaced by a close one, and
// m_show_fraction records that its fraction forms are no longer exact.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <utility>

#include "core/document_class.h"
#include "core/number_text.h"
#include "core/whole_number.h"

namespace korvane {

namespace {

// Results are judged by their numerator alone, so a NaN that ended up in
// the denominator (a NaN divisor, say) is carried up into the numerator.
void carry_nan_up(fraction& f) {
  if (std::isnan(f.denominator)) f.numerator = f.denominator;
}

// Past 2^53 not every whole number is a real, so a sum or product there
// may already have been rounded.
bool passes_exact_integers(double x) { return std::fabs(x) > 0x1p53; }

bool passes_exact_integers(const fraction& f) {
  return passes_exact_integers(f.numerator) || passes_exact_integers(f.denominator);
}

// True when the number text of x is in exponent notation or longer than 16
// characters, or x is beyond the whole numbers a real holds exactly. The
// text is not written: whole numbers below 10^15 have at most 16 characters
// with their sign, and up to 2^53 sixteen digits; a text of a value that is
// not whole has its point, and past 10^15, or with sixteen significant
// digits, more than 16 characters.
bool is_too_long_for_exactness(double x) {
  if (std::isnan(x) || is_whole_below(x, 1e15)) return false;  // "NaN" is short
  const double magnitude = std::fabs(x);
  if (passes_exact_integers(x)) return true;
  // Number texts use exponent notation below 10^-6.
  if (magnitude < 1e-6 && x != 0) return true;
  if (x == std::floor(x)) return x < 0;
  if (magnitude >= 1e15) return true;
  const size_t length = short_number_text_length(x);
  return length == 0 || length > 16;
}

// The digits before the point of the number text of a real from 10^13 to
// below 10^21 in magnitude: each power of ten is a real, and texts are in
// the order of the values they read as.
int whole_digits(double magnitude) {
  int digits = 14;
  for (double power = 1e14; digits < 21 && magnitude >= power; power *= 10) ++digits;
  return digits;
}

// True when the number text of a quotient needs no look: from 1e-6 to below
// 10^13 it is plain, has at most 14 characters before its point (sign
// included), and at most 14 characters in all when it is whole.
bool is_plainly_short(double v) {
  const double magnitude = std::fabs(v);
  return magnitude >= 1e-6 && magnitude < 1e13;
}

// x (finite, not 0) as odd × 2^twos, the odd part a whole number below 2^53:
// the bits of the real, its significand shifted past its trailing zeros.
uint64_t odd_part(double x, int& twos) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  uint64_t significand = bits & ((uint64_t{1} << 52) - 1);
  if (biased != 0) significand |= uint64_t{1} << 52;  // subnormals have no leading 1
  const int zeros = __builtin_ctzll(significand);
  twos = (biased != 0 ? biased : 1) - 1075 + zeros;
  return significand >> zeros;
}

// The greatest common divisor of two odd whole numbers. One division brings
// the larger below the smaller when it is far larger (a close value and a
// small denominator, the usual pair); then halved differences, in a loop
// without branches to mispredict, some 75 steps for two 53-bit numbers.
uint64_t odd_common_divisor(uint64_t x, uint64_t y) {
  if (x < y) std::swap(x, y);
  if (x >> 8 > y) {
    x %= y;
    if (x == 0) return y;
    x >>= __builtin_ctzll(x);
  }
  while (x != y) {
    const uint64_t smaller = x < y ? x : y;
    const uint64_t difference = x < y ? y - x : x - y;
    x = smaller;
    y = difference >> __builtin_ctzll(difference);
  }
  return x;
}

// The greatest common divisor of two finite reals other than 0, as Euclid's
// loop on their exact remainders finds it, without the loop. Both are whole
// multiples of 2^e, e the smaller of their powers of two, and the loop is
// Euclid's on those multiples: its result is their divisor times 2^e, and
// the odd parts share no factor 2. On close values of unlike size the loop
// took hundreds of remainders, each a long division of reals; on whole
// numbers some forty divisions.
double real_common_divisor(double a, double b) {
  int twos_a;
  int twos_b;
  const uint64_t odd = odd_common_divisor(odd_part(a, twos_a), odd_part(b, twos_b));
  const int twos = twos_a < twos_b ? twos_a : twos_b;
  if (twos < -1022) return std::ldexp(static_cast<double>(odd), twos);
  // 2^twos is a normal real, and odd × 2^twos an exact product.
  const uint64_t bits = static_cast<uint64_t>(twos + 1023) << 52;
  double power;
  std::memcpy(&power, &bits, sizeof power);
  return static_cast<double>(odd) * power;
}

}  // namespace

double document_class::NOD(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return 0;
  if (a == 0 || b == 0) return std::fabs(a + b);
  if (a == 1 || b == 1) return 1;
  // An infinite argument comes from a product that overflowed. The remainder
  // of an infinity is NaN, so Euclid's loop would never end; the divisor is
  // NaN instead, which every caller carries into the numerator, where the
  // evaluator reports the value as out of range.
  if (std::isinf(a) || std::isinf(b)) return std::nan("");
  return real_common_divisor(a, b);
}

namespace {

// The least common multiple of a and b from their greatest common divisor g.
// Divided first: g divides a, so a ÷ g is exact, and the multiple is exact
// whenever it fits; a × b may pass 2^53 and be rounded although the
// multiple does not.
double common_multiple(double a, double b, double g) {
  if (std::isnan(a) || std::isnan(b) || g == 0 || a <= 0 || b <= 0) return 0;
  return (a / g) * b;
}

}  // namespace

double document_class::NOK(double a, double b) { return common_multiple(a, b, NOD(a, b)); }

fraction& document_class::reduce(fraction& f) {
  if (f.denominator == 1) {
    if (passes_exact_integers(f.numerator)) m_show_fraction = false;
    return f;
  }

  for (double part : {f.numerator, f.denominator}) {
    if (is_too_long_for_exactness(part)) m_show_fraction = false;
  }

  const double g = NOD(std::fabs(f.numerator), std::fabs(f.denominator));
  if (g != 0 && g != 1) {
    f.numerator /= g;
    f.denominator /= g;
  }

  // The quotient's number text decides what follows: its exponent in
  // exponent notation (from 10^21, and below 10^-6), else its length and the
  // place of its point. Both follow from the value's size and sign, so the
  // text is not written (texts are in the order of their values, and the
  // powers of ten at the bounds are reals).
  const double v = f.numerator / f.denominator;
  const double magnitude = std::fabs(v);
  if (f.numerator != 1 && f.denominator != 1 && !is_plainly_short(v) && std::isfinite(v) && v != 0) {
    if (magnitude >= 1e21 || magnitude < 1e-6) {
      // Too large or too small to keep as a fraction of exact integers: the
      // value becomes a close real and is no longer exact. Between those
      // bounds the fraction stays as it is, and stays exact: the small
      // values met inside a conversion (an inch over a pica's mantissa is
      // about 3e-7) do not make a result inexact.
      if (magnitude >= 1e21) {  // an exponent of 21 or more
        f.numerator = v;
        f.denominator = 1;
        m_show_fraction = false;
      } else if (magnitude < 1e-14) {  // an exponent of -15 or less
        // Each sign stays where it was: a negative divisor leaves its sign
        // in the denominator, and the value keeps it.
        const double sign = f.numerator < 0 ? -1 : 1;
        f.denominator = std::copysign(f.denominator / f.numerator, f.denominator);
        f.numerator = sign;
        m_show_fraction = false;
      }
    } else {
      // From 10^13 to below 10^21: plain notation, with a point when the
      // value is not whole.
      const int sign = v < 0 ? 1 : 0;
      const int before_point = sign + whole_digits(magnitude);
      if (v != std::floor(v)) {
        // At least one place after the point: more than 16 characters once
        // the point stands after the 15th.
        if (before_point > 14) {
          // More whole digits than a real keeps exactly.
          if (before_point > 15) {
            f.numerator = round_half_up(v);
            f.denominator = 1;
          }
          m_show_fraction = false;
        }
      } else if (before_point > 15) {
        f.numerator = round_half_up(v);
        f.denominator = 1;
        m_show_fraction = false;
      }
    }
  }
  return f;
}

namespace {

// A fraction of whole numbers below 2^16 with a positive denominator: on
// two of them every step below is exact and keeps every bound (sums below
// 2^34, quotients from 2^-32 to 2^34), so a reduced sum, difference or
// product is the exact value in lowest terms, its sign in the numerator,
// and exactness is kept. That is worked out in integers at once.
bool is_small(const fraction& f) {
  return f.numerator != 0 && f.denominator >= 1 && is_whole_below(f.numerator, 0x1p16) &&
         is_whole_below(f.denominator, 0x1p16);
}

// n ÷ d (d not 0) in lowest terms, its sign in the numerator. A whole
// number needs no divisor (the binary divisor of n and 1 takes a step per
// bit of n).
fraction lowest_terms(int64_t n, int64_t d) {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  if (d == 1) return fraction{static_cast<double>(n), 1};
  const int64_t g = std::gcd(n, d);
  return fraction{static_cast<double>(n / g), static_cast<double>(d / g)};
}

// The sum (sign 1), difference (-1), product (0) or quotient (2) of two
// small fractions, in `result`; false, and nothing done, for any other
// operands. A small divisor is not 0, and the quotient's parts stay below
// 2^32 as a product's do.
bool small_result(const fraction& a, const fraction& b, int64_t sign, fraction& result) {
  // A sum or difference with 0 (the usual first step of a sum) is the other
  // operand, or its negative, in lowest terms: the operand reduced, as the
  // operations below reduce it.
  if (sign == 1 || sign == -1) {
    if (a.numerator == 0 && is_small(b)) {
      result = lowest_terms(sign * static_cast<int64_t>(b.numerator), static_cast<int64_t>(b.denominator));
      return true;
    }
    if (b.numerator == 0 && is_small(a)) {
      result = lowest_terms(static_cast<int64_t>(a.numerator), static_cast<int64_t>(a.denominator));
      return true;
    }
  }
  if (!is_small(a) || !is_small(b)) return false;
  const auto an = static_cast<int64_t>(a.numerator);
  const auto ad = static_cast<int64_t>(a.denominator);
  const auto bn = static_cast<int64_t>(b.numerator);
  const auto bd = static_cast<int64_t>(b.denominator);
  if (sign == 2) {
    result = lowest_terms(an * bd, ad * bn);
  } else {
    result = lowest_terms(sign == 0 ? an * bn : an * bd + sign * bn * ad, ad * bd);
  }
  return true;
}

}  // namespace

fraction document_class::multiplication(const fraction& a, const fraction& b, bool flag) {
  if (fraction small; flag && small_result(a, b, 0, small)) return small;
  // Cross-cancel first so the products stay small.
  fraction p{a.numerator, b.denominator};
  if (flag && b.denominator != 1) reduce(p);
  fraction q{b.numerator, a.denominator};
  if (flag && a.denominator != 1) reduce(q);
  fraction result{p.numerator * q.numerator, std::fabs(p.denominator * q.denominator)};
  if (flag && result.denominator != 1) reduce(result);
  if (result.denominator == 0) result.denominator = 1;
  carry_nan_up(result);
  if (passes_exact_integers(result)) m_show_fraction = false;
  return result;
}

fraction document_class::division(const fraction& a, const fraction& b, bool flag) {
  if (fraction small; flag && small_result(a, b, 2, small)) return small;
  fraction p{a.numerator, b.numerator};
  if (flag) reduce(p);
  fraction q{b.denominator, a.denominator};
  if (flag) reduce(q);
  const double bottom = p.denominator * q.denominator;
  // The sign of a negative divisor moves to the numerator.
  fraction result{bottom < 0 ? -(p.numerator * q.numerator) : p.numerator * q.numerator, std::fabs(bottom)};
  if (flag) reduce(result);
  if (result.denominator == 0) result.denominator = 1;
  carry_nan_up(result);
  if (passes_exact_integers(result)) m_show_fraction = false;
  return result;
}

namespace {

// The sum (sign +1) or difference (sign -1) of two fractions with non-zero
// numerators, over the least common multiple of the denominators. The common
// divisor g is multiplied back in at the end so that the result is
// g × S / (a.denominator × b.denominator), reduced only when asked.
fraction combine(document_class& calc, const fraction& a, const fraction& b, double sign, bool flag) {
  const double g = calc.NOD(a.denominator, b.denominator);
  const double l = common_multiple(a.denominator, b.denominator, g);  // NOK, its divisor found once
  const double ka = l / a.denominator;
  const double kb = l / b.denominator;
  const double left = a.numerator * ka;
  const double right = b.numerator * kb;
  fraction t1{left + sign * right, a.denominator};
  // The numerators over the common multiple: past 2^53 they, or their sum,
  // may have been rounded.
  for (double x : {l, left, right, t1.numerator}) {
    if (passes_exact_integers(x)) calc.m_show_fraction = false;
  }
  if (flag) calc.reduce(t1);
  fraction t2;
  t2.numerator = t1.numerator;
  t1.numerator = g;
  if (flag) calc.reduce(t1);
  t2.denominator = b.denominator;
  if (flag) calc.reduce(t2);
  return calc.multiplication(t1, t2, false);
}

}  // namespace

fraction document_class::summa(const fraction& a, const fraction& b, bool flag) {
  if (fraction small; flag && small_result(a, b, 1, small)) return small;
  fraction result;
  if (a.numerator != 0 && b.numerator != 0) {
    result = combine(*this, a, b, 1, flag);
  } else if (a.numerator == 0) {
    result = b;
  } else {
    result = a;
  }
  if (flag) reduce(result);
  if (passes_exact_integers(result)) m_show_fraction = false;
  return result;
}

fraction document_class::subtraction(const fraction& a, const fraction& b, bool flag) {
  if (fraction small; flag && small_result(a, b, -1, small)) return small;
  fraction result;
  if (a.numerator != 0 && b.numerator != 0) {
    result = combine(*this, a, b, -1, flag);
  } else if (a.numerator == 0) {
    result = {-b.numerator, b.denominator};
  } else {
    result = a;
  }
  if (flag) reduce(result);
  if (passes_exact_integers(result)) m_show_fraction = false;
  return result;
}

}  // namespace korvane
