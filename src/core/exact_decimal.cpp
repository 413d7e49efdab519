#include "core/exact_decimal.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace korvane {

namespace {

// A whole number of up to 4,096 bits, in 32-bit words from the lowest. The
// largest this file makes is about 2,650 bits: 5^1105 times a 55-bit
// significand, or a 781-digit numeral shifted to the size of that.
class whole {
 public:
  explicit whole(uint64_t n = 0) {
    words_[0] = static_cast<uint32_t>(n);
    words_[1] = static_cast<uint32_t>(n >> 32);
    size_ = (n >> 32) != 0 ? 2 : n != 0 ? 1 : 0;
  }
  whole(const whole& other) : size_(other.size_) {
    std::memcpy(words_, other.words_, sizeof(uint32_t) * static_cast<size_t>(size_));
  }
  whole& operator=(const whole&) = delete;

  bool is_zero() const { return size_ == 0; }

  // this × m + add
  void multiply_add(uint32_t m, uint32_t add = 0) {
    uint64_t carry = add;
    for (int i = 0; i < size_; ++i) {
      carry += static_cast<uint64_t>(words_[i]) * m;
      words_[i] = static_cast<uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) words_[size_++] = static_cast<uint32_t>(carry);
  }

  void multiply_by_power_of_5(long long n) {
    static const uint32_t kPowers[] = {1,     5,      25,      125,     625,      3125,      15625,
                                       78125, 390625, 1953125, 9765625, 48828125, 244140625, 1220703125};
    for (; n >= 13; n -= 13) multiply_add(kPowers[13]);
    if (n > 0) multiply_add(kPowers[n]);
  }

  // this × m, for m below 2^64.
  void multiply_wide(uint64_t m) {
    const auto high = static_cast<uint32_t>(m >> 32);
    if (high == 0) {
      multiply_add(static_cast<uint32_t>(m));
      return;
    }
    whole upper(*this);
    upper.multiply_add(high);
    upper.shift_left(32);
    multiply_add(static_cast<uint32_t>(m));
    add(upper);
  }

  void add(const whole& other) {
    uint64_t carry = 0;
    int i = 0;
    for (; i < other.size_; ++i) {
      carry += static_cast<uint64_t>(i < size_ ? words_[i] : 0) + other.words_[i];
      words_[i] = static_cast<uint32_t>(carry);
      carry >>= 32;
    }
    for (; carry != 0 && i < size_; ++i) {
      carry += words_[i];
      words_[i] = static_cast<uint32_t>(carry);
      carry >>= 32;
    }
    if (i > size_) size_ = i;
    if (carry != 0) words_[size_++] = static_cast<uint32_t>(carry);
  }

  void shift_left(long long bits) {
    if (size_ == 0) return;
    const int rest = static_cast<int>(bits % 32);
    if (rest != 0) {
      uint32_t carry = 0;
      for (int i = 0; i < size_; ++i) {
        const uint32_t w = words_[i];
        words_[i] = (w << rest) | carry;
        carry = w >> (32 - rest);
      }
      if (carry != 0) words_[size_++] = carry;
    }
    const int words = static_cast<int>(bits / 32);
    if (words != 0) {
      std::memmove(words_ + words, words_, sizeof(uint32_t) * static_cast<size_t>(size_));
      std::memset(words_, 0, sizeof(uint32_t) * static_cast<size_t>(words));
      size_ += words;
    }
  }

  // Divides by d and gives the remainder.
  uint32_t divide(uint32_t d) {
    uint64_t remainder = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      remainder = (remainder << 32) | words_[i];
      words_[i] = static_cast<uint32_t>(remainder / d);
      remainder %= d;
    }
    while (size_ > 0 && words_[size_ - 1] == 0) --size_;
    return static_cast<uint32_t>(remainder);
  }

  friend int compare(const whole& a, const whole& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_ - 1; i >= 0; --i) {
      if (a.words_[i] != b.words_[i]) return a.words_[i] < b.words_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  uint32_t words_[128];
  int size_;
};

constexpr uint64_t kHidden = uint64_t{1} << 52;  // the significand's implicit bit
constexpr int kLeastExponent = -1074;            // of the subnormals' last bit
constexpr int kGreatestExponent = 971;           // DBL_MAX = (2^53 - 1) × 2^971

uint64_t bits_of(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// x = m × 2^e, m below 2^53; subnormals have e = -1074 and m below 2^52.
void split(double x, uint64_t& m, int& e) {
  const uint64_t bits = bits_of(x) & ~(uint64_t{1} << 63);
  const int biased = static_cast<int>(bits >> 52);
  m = bits & (kHidden - 1);
  if (biased == 0) {
    e = kLeastExponent;
  } else {
    m |= kHidden;
    e = biased - 1075;
  }
}

double joined(uint64_t m, int e) {
  const uint64_t bits = m < kHidden ? m : (static_cast<uint64_t>(e + 1075) << 52) | (m - kHidden);
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// A decimal numeral D × 10^E, ready to be compared with M × 2^F: both are
// multiplied by 5^-E when E is negative, so that each side is a whole number
// times a power of two.
class scaled_numeral {
 public:
  scaled_numeral(const char* digits, size_t count, long long exponent) : exponent_(exponent), five_(1) {
    size_t i = 0;
    for (; i + 9 <= count; i += 9) numeral_.multiply_add(1000000000, chunk(digits + i, 9));
    if (i < count) {
      uint32_t scale = 1;
      for (size_t k = i; k < count; ++k) scale *= 10;
      numeral_.multiply_add(scale, chunk(digits + i, static_cast<int>(count - i)));
    }
    if (exponent >= 0) {
      numeral_.multiply_by_power_of_5(exponent);
    } else {
      five_.multiply_by_power_of_5(-exponent);
    }
  }

  // The sign of D × 10^E − M × 2^F.
  int compare_with(uint64_t m, long long f) const {
    whole left(numeral_);
    whole right(five_);
    right.multiply_wide(m);
    const long long shift = exponent_ - f;
    if (shift > 0) {
      left.shift_left(shift);
    } else {
      right.shift_left(-shift);
    }
    return compare(left, right);
  }

 private:
  static uint32_t chunk(const char* digits, int count) {
    uint32_t n = 0;
    for (int k = 0; k < count; ++k) n = n * 10 + static_cast<uint32_t>(digits[k] - '0');
    return n;
  }

  long long exponent_;
  whole numeral_;
  whole five_;
};

const double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A real within a few units in the last place of D × 10^E (infinity or 0
// where the true one is near the ends of the range), from D's first 19
// digits: the starting point of the exact search.
double approximate(const char* digits, size_t count, long long exponent) {
  const size_t leading = count < 19 ? count : 19;
  uint64_t n = 0;
  for (size_t i = 0; i < leading; ++i) n = n * 10 + static_cast<uint64_t>(digits[i] - '0');
  long long scale = exponent + static_cast<long long>(count - leading);
  double x = static_cast<double>(n);
  if (scale < -300) {
    x /= 1e300;
    scale += 300;
  }
  const auto power = [](long long k) {
    return k <= 22 ? kExactPowers[k] : std::pow(10.0, static_cast<double>(k));
  };
  return scale >= 0 ? x * power(scale) : x / power(-scale);
}

}  // namespace

decimal_expansion exact_decimal(double x) {
  uint64_t m;
  int e;
  split(x, m, e);
  // Trailing zero bits only add factors of 5 to work through.
  while ((m & 1) == 0 && e < 0) {
    m >>= 1;
    ++e;
  }
  // x = m × 2^e; for negative e, x = m × 5^-e / 10^-e.
  whole n(m);
  if (e >= 0) {
    n.shift_left(e);
  } else {
    n.multiply_by_power_of_5(-e);
  }
  // Nine digits at a time, from the lowest.
  uint32_t chunks[90];
  int chunk_count = 0;
  while (!n.is_zero()) chunks[chunk_count++] = n.divide(1000000000);
  decimal_expansion out;
  char* at = out.digits;
  char top[10];
  int top_length = 0;
  for (uint32_t c = chunks[chunk_count - 1]; c != 0; c /= 10)
    top[top_length++] = static_cast<char>('0' + c % 10);
  while (top_length > 0) *at++ = top[--top_length];
  for (int i = chunk_count - 2; i >= 0; --i) {
    uint32_t c = chunks[i];
    for (int k = 8; k >= 0; --k) {
      at[k] = static_cast<char>('0' + c % 10);
      c /= 10;
    }
    at += 9;
  }
  const int length = static_cast<int>(at - out.digits);
  out.point = length + (e < 0 ? e : 0);
  out.count = length;
  while (out.digits[out.count - 1] == '0') --out.count;
  return out;
}

int round_decimal(const decimal_expansion& e, int precision, bool halves_up, char* out) {
  int point = e.point;
  if (e.count <= precision) {
    std::memcpy(out, e.digits, static_cast<size_t>(e.count));
    std::memset(out + e.count, '0', static_cast<size_t>(precision - e.count));
    return point;
  }
  std::memcpy(out, e.digits, static_cast<size_t>(precision));
  // The expansion has no trailing zero: a 5 with digits after it is more
  // than half.
  const char next = e.digits[precision];
  const bool exact_half = next == '5' && e.count == precision + 1;
  const bool up = exact_half ? halves_up || (out[precision - 1] - '0') % 2 == 1 : next >= '5';
  if (up) {
    int i = precision - 1;
    while (i >= 0 && out[i] == '9') out[i--] = '0';
    if (i < 0) {
      out[0] = '1';
      ++point;
    } else {
      ++out[i];
    }
  }
  return point;
}

double nearest_real(const char* digits, size_t count, long long exponent) {
  while (count > 0 && *digits == '0') {
    ++digits;
    --count;
  }
  while (count > 0 && digits[count - 1] == '0') {
    --count;
    ++exponent;
  }
  if (count == 0) return 0;
  // The value lies below 10^top and at or above 10^(top - 1).
  const long long top = static_cast<long long>(count) + exponent;
  if (top > 310) return std::numeric_limits<double>::infinity();
  if (top <= -324) return 0;  // below 10^-324, less than half the least subnormal
  // Up to fifteen digits and 10^22 both sides are exact reals, and one
  // product or quotient rounds correctly.
  if (count <= 15 && exponent >= -22 && exponent <= 22) {
    uint64_t n = 0;
    for (size_t i = 0; i < count; ++i) n = n * 10 + static_cast<uint64_t>(digits[i] - '0');
    const double d = static_cast<double>(n);
    return exponent < 0 ? d / kExactPowers[-exponent] : d * kExactPowers[exponent];
  }
  // No midpoint between two reals has more than 767 significant digits, so
  // past 780 digits only whether one of them is not 0 can count: they stand
  // as one digit 1 (the last digit is not 0).
  char kept[781];
  if (count > 781) {
    std::memcpy(kept, digits, 780);
    kept[780] = '1';
    exponent += static_cast<long long>(count) - 781;
    count = 781;
    digits = kept;
  }
  const double guess = approximate(digits, count, exponent);
  uint64_t m;
  int e;
  if (guess == 0) {
    m = 0;
    e = kLeastExponent;
  } else if (guess > std::numeric_limits<double>::max()) {
    m = 2 * kHidden - 1;
    e = kGreatestExponent;
  } else {
    split(guess, m, e);
  }
  // Steps of one unit in the last place toward the numeral, until it lies
  // between the midpoints to both neighbours; on a midpoint the even
  // significand is taken.
  const scaled_numeral numeral(digits, count, exponent);
  for (;;) {
    const int above = numeral.compare_with(2 * m + 1, e - 1);
    if (above > 0 || (above == 0 && (m & 1) != 0)) {
      if (++m == 2 * kHidden) {
        m = kHidden;
        if (++e > kGreatestExponent) return std::numeric_limits<double>::infinity();
      }
      continue;
    }
    if (m == 0) break;
    // Above a power of two the neighbour below is half as far.
    const bool closer_below = m == kHidden && e > kLeastExponent;
    const int below =
        closer_below ? numeral.compare_with(4 * m - 1, e - 2) : numeral.compare_with(2 * m - 1, e - 1);
    if (below < 0 || (below == 0 && (m & 1) != 0)) {
      if (--m < kHidden && e > kLeastExponent) {
        m = 2 * kHidden - 1;
        --e;
      }
      continue;
    }
    break;
  }
  return joined(m, e);
}

}  // namespace korvane
