// The bridges between decimal texts and exact fractions: a decimal numeral
// (plain or in exponent notation) read as a fraction with a power-of-ten
// denominator, and a fraction written as a decimal text.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/document_class.h"
#include "core/number_text.h"
#include "core/text_scan.h"

namespace korvane {

namespace {

// Past this many places a shift changes nothing that is read from the text:
// a non-zero whole part with more digits is an infinite real, and a
// denominator of 10 to a higher power is one as well.
constexpr long kMaxShift = 400;

// Moves the decimal point of an unsigned mantissa one place to the right.
void shift_right(text& m) {
  const size_t p = m.find(u'.');
  if (p == text::npos) {
    m.push_back(u'0');
    return;
  }
  const size_t after = m.size() - p - 1;
  if (after >= 2) {
    const char16_t first = m[p + 1];
    const text rest = m.substr(p + 2);
    text whole = m.substr(0, p);
    if (whole == u"0") whole.clear();  // a lone leading zero goes
    m = whole + first + u'.' + rest;
  } else if (after == 1) {
    m.erase(p, 1);
  } else {
    m.erase(p, 1);  // "5." is 5: the next place is a zero
    m.push_back(u'0');
  }
}

// Moves the decimal point of an unsigned mantissa one place to the left.
void shift_left(text& m) {
  const size_t p = m.find(u'.');
  if (p == 1) {
    m = text(u"0.") + m[0] + m.substr(2);
  } else if (p == 0) {
    m = u"0.0" + m.substr(1);  // ".5" is 0.5; one place left is 0.05
  } else if (p != text::npos) {
    m.erase(p, 1);
    m.insert(p - 1, u".");
  } else if (m.size() > 1) {
    m.insert(m.size() - 1, u".");
  } else {
    m.insert(0, u"0.");
  }
}

// The mantissa with its point moved `places` places (right when positive).
// Once the edit only adds zeros its result no longer depends on how many,
// beyond kMaxShift, so an absurd exponent costs no more than a large one.
text shifted(text m, long places) {
  if (places > 0) {
    long left = places;
    while (left > 0 && m.find(u'.') != text::npos) shift_right(m), --left;
    m.append(static_cast<size_t>(std::min(left, kMaxShift)), u'0');
  } else {
    long left = -places;
    while (left > 0 && !(m.size() > 1 && m[0] == u'0' && m[1] == u'.')) shift_left(m), --left;
    // Left over only when the mantissa now starts "0.": each place is a zero after the point.
    if (left > 0) m.insert(2, static_cast<size_t>(std::min(left, kMaxShift)), u'0');
  }
  return m;
}

bool is_sign(const text& t) { return t == u"-" || t == u"+"; }

// Writes r (0 < r < 1) from its point on: ".5", ".0000001" for 1e-7.
text fraction_digits(double r) {
  const text s = number_text(r);
  const size_t mark = exponent_mark(s);
  if (mark == text::npos) return s.substr(1);  // without the leading "0"
  text digits;
  for (size_t i = 0; i < mark; ++i) {
    if (s[i] != u'.') digits.push_back(s[i]);
  }
  const int exponent = text_int(s.substr(mark + 1));  // below -6 here
  return text(u".") + text(static_cast<size_t>(-exponent - 1), u'0') + digits;
}

// Digits with at most one point between them, fifteen digits in all, as
// the general steps below read them: the whole part W and the k places F
// are whole numbers below 10^15, so every sum and product those steps make
// is exact and none of them flags a value inexact. They leave W / 1 when F
// is 0, F / 10^k when W is 0, else (W × 10^k + F) / 10^k, which the caller
// reduces. False for any other text. The coefficients a reduction reads
// are mostly such numerals ("1.5", "2.54", "12").
bool read_plain_decimal(text_view t, fraction& value) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (t.size() < 3 || t.size() > 16) return false;
  uint64_t whole = 0;
  uint64_t places = 0;
  size_t point = text_view::npos;
  for (size_t i = 0; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (c == u'.' && point == text_view::npos) {
      point = i;
    } else if (is_digit(c)) {
      uint64_t& part = point == text_view::npos ? whole : places;
      part = part * 10 + static_cast<uint64_t>(c - u'0');
    } else {
      return false;
    }
  }
  if (point == text_view::npos || point == 0 || point + 1 == t.size()) return false;
  const double w = static_cast<double>(whole);
  const double f = static_cast<double>(places);
  const double power = kPowers[t.size() - point - 1];
  if (f == 0) {
    value = w == 0 ? fraction{0, power} : fraction{w, 1};
  } else {
    value = fraction{w * power + f, power};
  }
  return true;
}

}  // namespace

fraction document_class::convert_decimal(text_view t) {
  // A whole number of up to fifteen digits, without a leading zero, is its
  // own value as the steps below read it, and the coefficients read in a
  // reduction are mostly such numbers.
  if (double whole; read_whole_number(t, whole)) return fraction{whole, 1};
  if (fraction plain; read_plain_decimal(t, plain)) {
    reduce(plain);
    if (is_below_a_millionth(plain)) m_show_fraction = false;
    return plain;
  }
  text s(t);
  const bool negative = text_number(t) < 0;
  const size_t mark = exponent_mark(t);
  if (mark != text::npos) {
    const long exponent = text_int(t.substr(mark + 1));
    text mantissa(t.substr(0, mark));
    const size_t minus = mantissa.find(u'-');
    if (minus != text::npos) mantissa.erase(minus, 1);
    // Shifts would only push points past each other (a million times for
    // an exponent of a million); such a text is malformed either way.
    if (std::count(mantissa.begin(), mantissa.end(), u'.') > 1) return {0, 0};
    s = shifted(mantissa, exponent);
    if (negative && text_number(s) > 0) s.insert(0, u"-");
  }

  const size_t point = s.find(u'.');
  if (point != text::npos && s.find(u'.', point + 1) != text::npos) return {0, 0};

  fraction whole;
  fraction part;
  if (point != text::npos) {
    const text before = s.substr(0, point);
    // A bare sign before the point is a zero whole part ("-.5").
    whole.numerator = is_sign(before) ? (before == u"-" ? -0.0 : 0.0) : text_number(before);
    const text digits = s.substr(point + 1);
    part.numerator = text_number(digits);
    part.denominator = std::pow(10.0, static_cast<double>(digits.size()));
  } else {
    whole.numerator = text_number(s);
  }
  fraction result =
      (whole.numerator >= 0 && !negative) ? summa(whole, part, false) : subtraction(whole, part, false);
  reduce(result);
  // A number below 1e-6 is offered as a decimal only.
  if (is_below_a_millionth(result)) m_show_fraction = false;
  return result;
}

text document_class::convert_fraction(const fraction& f) {
  const double n = f.numerator;
  const double d = f.denominator;
  if (n == 0) return u"0";
  if (d == 1) return number_text(n);
  const double magnitude = std::fabs(n);
  if (magnitude == d) return n < 0 ? u"-1" : u"1";
  if (magnitude > d) {
    const double w = std::floor(magnitude / d);
    const double r = magnitude - w * d;
    if (r > 0) {
      const double rest = r / d;
      // Past 2^53 the remainder of a rounded quotient can round to 1, and a
      // whole part from 1e21 on is written in exponent notation, after which
      // no digits can follow; the quotient is then the best text there is.
      if (rest >= 1 || w >= 1e21) return number_text(n / d);
      return (n < 0 ? text(u"-") : text()) + number_text(w) + fraction_digits(rest);
    }
    return number_text(round_half_up(n / d));
  }
  return number_text(n / d);
}

}  // namespace korvane
