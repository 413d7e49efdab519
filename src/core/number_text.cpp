// Number texts as JavaScript writes and reads them. The shortest-digit
// search needs correctly rounded digits of a real and reals of digits, which
// core/exact_decimal gives (floating-point to_chars is not available in
// every toolchain this code is built with).
#include "core/number_text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/exact_decimal.h"
#include "core/text_scan.h"
#include "core/whole_number.h"

namespace korvane {

namespace {

// Decimal digits of a finite, positive real and the place of its point:
// the value is 0.d1d2...dk × 10^point.
struct decimal_digits {
  char digits[20];
  int count = 0;
  int point = 0;
};

// Writes the decimal digits of n to `out` (room for 20) and gives their
// count: what printf's "%llu" writes, without its format parsing, which
// dominated the whole-number texts of long evaluations.
int write_whole(uint64_t n, char* out) {
  char reversed[20];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  for (int i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
  return count;
}

// ASCII digits appended as code units, twenty at a time (a number's
// digits are one such run). (A text's append of a range of chars builds a
// temporary text of them first, allocated past seven; a resize first
// fills what the digits then overwrite.)
void append_ascii(text& out, const char* from, const char* to) {
  char16_t units[20];
  while (from < to) {
    const size_t count = std::min(static_cast<size_t>(to - from), sizeof units / sizeof units[0]);
    std::copy(from, from + count, units);
    out.append(units, count);
    from += count;
  }
}

void strip_trailing_zeros(decimal_digits& d) {
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
}

// The real's digits correctly rounded to `precision` significant digits, an
// exact half to the even digit, all of them.
decimal_digits rounded_digits(const decimal_expansion& exact, int precision) {
  decimal_digits d;
  d.count = precision;
  d.point = round_decimal(exact, precision, false, d.digits);
  return d;
}

// Adds one in the last place of the digits, carrying into a new leading 1.
void increment(decimal_digits& d) {
  int i = d.count - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i < 0) {
    d.digits[0] = '1';
    ++d.point;
  } else {
    ++d.digits[i];
  }
}

// True when the digits, read as a decimal "0.<digits>e<point>", give `x`.
bool reads_back(const decimal_digits& d, double x) {
  return nearest_real(d.digits, static_cast<size_t>(d.count), d.point - d.count) == x;
}

// The sixteen-digit decimal just above `d` (sixteen digits, trailing zeros
// stripped), if it reads back as `x`.
bool upper_neighbour_round_trips(double x, decimal_digits& d) {
  decimal_digits up = d;
  while (up.count < 16) up.digits[up.count++] = '0';
  increment(up);
  if (!reads_back(up, x)) return false;
  strip_trailing_zeros(up);
  d = up;
  return true;
}

// The fewest significant digits that read back as `x` (positive, finite);
// among texts of that length the closest to x.
decimal_digits shortest_digits(double x) {
  const decimal_expansion exact = exact_decimal(x);
  if (x < DBL_MIN) {
    // Subnormals have few significant bits, so short texts are common; the
    // spacing is uniform, so "reads back" is monotonic in the precision and
    // a binary search finds the shortest.
    int low = 1;
    int high = 17;
    while (low < high) {
      const int mid = (low + high) / 2;
      if (reads_back(rounded_digits(exact, mid), x)) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    decimal_digits d = rounded_digits(exact, low);
    strip_trailing_zeros(d);
    return d;
  }
  // Up to fifteen digits the decimal grid is far coarser than the interval
  // of reals that read back as x, so at most one grid point lies in it, and
  // the fifteen-digit rounding is the shortest text padded with zeros.
  // Seventeen digits always read back.
  for (int precision : {15, 16}) {
    decimal_digits d = rounded_digits(exact, precision);
    if (reads_back(d, x)) {
      strip_trailing_zeros(d);
      return d;
    }
    // Below a power of two the gap to the next real is half the gap above,
    // so the nearest sixteen-digit text can miss while the one above it
    // reads back.
    int exponent2;
    if (precision == 16 && std::frexp(x, &exponent2) == 0.5) {
      strip_trailing_zeros(d);
      if (upper_neighbour_round_trips(x, d)) return d;
    }
  }
  decimal_digits d = rounded_digits(exact, 17);
  strip_trailing_zeros(d);
  return d;
}

// Most values the calculator writes are short decimals (2.54, 0.3048). For
// them a few multiplications find the digits: when n / 10^k reads back as x
// for an integer n below 10^15, the fewest places k give the shortest text
// (one decimal of at most fifteen digits lies among the reals that read
// back as x, and a division of exact reals rounds correctly, as strtod).
bool short_decimal(double x, decimal_digits& d) {
  static const double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  for (int k = 1; k < 16; ++k) {
    const double scaled = x * kPowers[k];
    if (scaled >= 1e15) return false;
    const double n = std::floor(scaled + 0.5);
    if (n != 0 && n / kPowers[k] == x) {
      d.count = write_whole(static_cast<uint64_t>(n), d.digits);
      d.point = d.count - k;
      return true;
    }
  }
  return false;
}

void append_exponent(text& out, int exponent) {
  out.push_back(exponent < 0 ? u'-' : u'+');
  char digits[20];
  const int count = write_whole(static_cast<uint64_t>(exponent < 0 ? -exponent : exponent), digits);
  append_ascii(out, digits, digits + count);
}

// True when t is: optional sign, digits with an optional point (at least
// one digit in all), optional exponent "e"/"E", optional sign, digits.
bool is_decimal_numeral(text_view t) {
  const auto skip_sign = [&t](size_t i) {
    return i < t.size() && (t[i] == u'+' || t[i] == u'-') ? i + 1 : i;
  };
  size_t i = skip_sign(0);
  const size_t whole_end = skip_digits(t, i);
  size_t digits = whole_end - i;
  i = whole_end;
  if (i < t.size() && t[i] == u'.') {
    const size_t fraction_end = skip_digits(t, i + 1);
    digits += fraction_end - i - 1;
    i = fraction_end;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
    const size_t exponent_start = skip_sign(i + 1);
    i = skip_digits(t, exponent_start);
    if (i == exponent_start) return false;
  }
  return i == t.size();
}

// The value of a numeral without exponent whose digits, read as a whole
// number n, stay within 2^53, and that has at most 22 places: n and 10^places
// are exact reals and one division rounds correctly, so this is the real
// strtod reads. False for any other numeral.
bool read_short_numeral(text_view t, double& value) {
  static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  size_t i = 0;
  const bool negative = t[0] == u'-';
  if (t[0] == u'-' || t[0] == u'+') ++i;
  uint64_t n = 0;
  int digits = 0;
  int places = -1;
  for (; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (c == u'.') {
      places = 0;
      continue;
    }
    if (!is_digit(c) || ++digits > 19) return false;
    n = n * 10 + static_cast<uint64_t>(c - u'0');
    if (places >= 0) ++places;
  }
  if (n > (uint64_t{1} << 53) || places > 22) return false;
  const double magnitude = places > 0 ? static_cast<double>(n) / kPowers[places] : static_cast<double>(n);
  value = negative ? -magnitude : magnitude;
  return true;
}

// Writes "NaN", or the sign and then "Infinity"; true when that is the
// whole text. Otherwise x is left as its magnitude for the digits to follow.
bool write_sign_or_special(double& x, text& out) {
  if (std::isnan(x)) {
    out += u"NaN";
    return true;
  }
  if (x < 0) {
    out.push_back(u'-');
    x = -x;
  }
  if (std::isinf(x)) out += u"Infinity";
  return std::isinf(x);
}

}  // namespace

size_t short_number_text_length(double x) {
  const bool negative = x < 0;
  decimal_digits d;
  if (!short_decimal(std::fabs(x), d)) return 0;
  const size_t sign = negative ? 1 : 0;
  // "ddd.ddd" with the point after d.point digits, or "0.000ddd".
  if (d.point > 0) return sign + static_cast<size_t>(d.count) + 1;
  return sign + 2 + static_cast<size_t>(-d.point) + static_cast<size_t>(d.count);
}

text number_text(double x) {
  text out;
  append_number_text(out, x);
  return out;
}

void append_number_text(text& out, double x) {
  if (x == 0) {
    out.push_back(u'0');  // -0 too
    return;
  }
  if (write_sign_or_special(x, out)) return;
  // Whole numbers below 2^53: every digit is needed and printing is exact.
  if (is_whole_below(x, 9007199254740992.0)) {
    char digits[20];
    const int count = write_whole(static_cast<uint64_t>(x), digits);
    append_ascii(out, digits, digits + count);
    return;
  }
  decimal_digits d;
  if (!short_decimal(x, d)) d = shortest_digits(x);
  const int k = d.count;
  const int n = d.point;
  if (k <= n && n <= 21) {
    append_ascii(out, d.digits, d.digits + k);
    out.append(static_cast<size_t>(n - k), u'0');
  } else if (0 < n && n <= 21) {
    append_ascii(out, d.digits, d.digits + n);
    out.push_back(u'.');
    append_ascii(out, d.digits + n, d.digits + k);
  } else if (-6 < n && n <= 0) {
    out += u"0.";
    out.append(static_cast<size_t>(-n), u'0');
    append_ascii(out, d.digits, d.digits + k);
  } else {
    out.push_back(static_cast<char16_t>(d.digits[0]));
    if (k > 1) {
      out.push_back(u'.');
      append_ascii(out, d.digits + 1, d.digits + k);
    }
    out.push_back(u'e');
    append_exponent(out, n - 1);
  }
}

text exponent_text(double x) {
  text out;
  if (write_sign_or_special(x, out)) return out;
  // Fifteen significant digits, the nearest to the exact value; of two as
  // near, JavaScript takes the larger (printf would take the even one).
  char digits[15];
  int exponent = 0;
  if (x == 0) {
    std::fill(digits, digits + 15, '0');  // -0 writes as 0
  } else {
    exponent = round_decimal(exact_decimal(x), 15, true, digits) - 1;
  }
  out.push_back(static_cast<char16_t>(digits[0]));
  out.push_back(u'.');
  append_ascii(out, digits + 1, digits + 15);
  out.push_back(u'e');
  append_exponent(out, exponent);
  return out;
}

double text_number(text_view t) {
  // Most numerals read are a few digits, nothing else: such a one is its
  // own value, as the general reading below finds.
  if (double whole; read_whole_number(t, whole)) return whole;
  size_t begin = 0;
  size_t end = t.size();
  while (begin < end && is_white_space(t[begin])) ++begin;
  while (end > begin && is_white_space(t[end - 1])) --end;
  const text_view numeral(t.data() + begin, end - begin);
  if (numeral.empty()) return 0;
  if (!is_decimal_numeral(numeral)) return std::nan("");
  double value;
  if (read_short_numeral(numeral, value)) return value;
  // The digits without the point, and the power of ten they are times.
  const bool negative = numeral[0] == u'-';
  size_t i = (numeral[0] == u'-' || numeral[0] == u'+') ? 1 : 0;
  std::string digits;
  long long exponent = 0;
  bool after_point = false;
  for (; i < numeral.size() && numeral[i] != u'e' && numeral[i] != u'E'; ++i) {
    if (numeral[i] == u'.') {
      after_point = true;
      continue;
    }
    digits.push_back(static_cast<char>(numeral[i]));
    if (after_point) --exponent;
  }
  if (i < numeral.size()) {
    ++i;
    const bool negative_power = numeral[i] == u'-';
    if (numeral[i] == u'-' || numeral[i] == u'+') ++i;
    // Past 10^9 every numeral of a sane length is 0 or infinite.
    long long power = 0;
    for (; i < numeral.size(); ++i) power = std::min(power * 10 + (numeral[i] - u'0'), 1000000000LL);
    exponent += negative_power ? -power : power;
  }
  const double magnitude = nearest_real(digits.data(), digits.size(), exponent);
  return negative ? -magnitude : magnitude;
}

bool read_whole_number(text_view t, double& value) {
  if (t.empty() || t.size() > 15 || (t[0] == u'0' && t.size() > 1)) return false;
  uint64_t n = 0;
  for (char16_t c : t) {
    if (!is_digit(c)) return false;
    n = n * 10 + static_cast<uint64_t>(c - u'0');
  }
  value = static_cast<double>(n);
  return true;
}

int32_t to_int32(double x) {
  // Within 32 bits the wrap below leaves the whole part as it is.
  if (x > -2147483648.0 && x < 2147483648.0) return static_cast<int32_t>(x);
  if (!std::isfinite(x)) return 0;
  double wrapped = std::fmod(std::trunc(x), 4294967296.0);
  if (wrapped < 0) wrapped += 4294967296.0;
  return static_cast<int32_t>(static_cast<uint32_t>(wrapped));
}

int32_t text_int(text_view t) { return to_int32(text_number(t)); }

size_t exponent_mark(text_view t) {
  size_t at = t.find(u'e');
  if (at == text_view::npos) at = t.find(u'E');
  return (at != text_view::npos && at > 0) ? at : text_view::npos;
}

bool holds_non_number(text_view t) { return contains(t, u"NaN") || contains(t, u"Infinity"); }

double round_half_up(double x) {
  // A whole number (the usual argument) is its own nearest, -0 included.
  if (is_whole_below(x, 0x1p53) || !std::isfinite(x)) return x;
  // x - floor(x) is exact for every double, so the half is judged on the
  // value itself and not on x + 0.5, which can round up by itself.
  double r = std::floor(x);
  if (x - r >= 0.5) r += 1;
  return (r == 0 && std::signbit(x)) ? -0.0 : r;
}

}  // namespace korvane
