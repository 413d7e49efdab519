// The exact conversions against the C library's printf and strtod, which
// round correctly on the native build: every digit and every real must be
// theirs, bit for bit, on random reals of every magnitude, on the exact
// midpoints between neighbouring reals and at the ends of the range.
#include "core/exact_decimal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "core/number_text.h"

namespace korvane {
namespace {

// A positive finite real from random bits: every exponent equally likely.
double random_real(std::mt19937_64& random) {
  for (;;) {
    const uint64_t bits = random() & ~(uint64_t{1} << 63);
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x) && x != 0) return x;
  }
}

// printf's "%.*e" digits without the point, and its exponent.
std::string printed_digits(double x, int precision, int& exponent) {
  char buffer[900];
  std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, x);
  std::string digits;
  const char* s = buffer;
  for (; *s != 'e'; ++s) {
    if (*s != '.') digits.push_back(*s);
  }
  exponent = std::atoi(s + 1);
  return digits;
}

double nearest_of(const std::string& digits, long long exponent) {
  return nearest_real(digits.data(), digits.size(), exponent);
}

double strtod_of(const std::string& digits, long long exponent) {
  return std::strtod((digits + "e" + std::to_string(exponent)).c_str(), nullptr);
}

TEST(exact_decimal, gives_every_digit_of_the_real) {
  std::mt19937_64 random(7);
  const double ends[] = {DBL_MIN, DBL_MAX, 5e-324, 0x1p-1074 * 0xFFFFFFFFFFFFF};
  for (int i = 0; i < 3000; ++i) {
    const double x = i < 4 ? ends[i] : random_real(random);
    int exponent;
    std::string expected = printed_digits(x, 780, exponent);
    expected.erase(expected.find_last_not_of('0') + 1);
    const decimal_expansion e = exact_decimal(x);
    ASSERT_EQ(std::string(e.digits, static_cast<size_t>(e.count)), expected) << x;
    ASSERT_EQ(e.point, exponent + 1) << x;
  }
}

TEST(exact_decimal, rounds_as_printf_does) {
  std::mt19937_64 random(11);
  std::uniform_int_distribution<int> precision(1, 20);
  for (int i = 0; i < 20000; ++i) {
    // Half the reals are short decimals, whose expansions end in exact halves.
    double x = random_real(random);
    if (i % 2 == 0) x = static_cast<double>(random() % 100000) / 64 + 0.5;
    const int p = precision(random);
    int exponent;
    const std::string expected = printed_digits(x, p, exponent);
    char digits[20];
    const int point = round_decimal(exact_decimal(x), p, false, digits);
    ASSERT_EQ(std::string(digits, static_cast<size_t>(p)), expected) << x << " to " << p;
    ASSERT_EQ(point, exponent + 1) << x << " to " << p;
  }
  // Halves up: 0.125 → 0.13 where printf gives 0.12.
  char digits[2];
  EXPECT_EQ(round_decimal(exact_decimal(0.125), 2, true, digits), 0);
  EXPECT_EQ(std::string(digits, 2), "13");
  EXPECT_EQ(round_decimal(exact_decimal(9.5), 1, true, digits), 2);
  EXPECT_EQ(digits[0], '1');
}

TEST(nearest_real, reads_as_strtod_does) {
  std::mt19937_64 random(13);
  std::uniform_int_distribution<int> precision(1, 19);
  for (int i = 0; i < 20000; ++i) {
    const double x = random_real(random);
    int exponent;
    const std::string digits = printed_digits(x, precision(random), exponent);
    const long long scale = exponent - static_cast<long long>(digits.size()) + 1;
    ASSERT_EQ(nearest_of(digits, scale), strtod_of(digits, scale)) << digits << "e" << scale;
  }
}

// The exact midpoint between a real and the next one, and the decimals just
// below and above it: the hardest numerals to round. The midpoints are
// exact in the native long double.
TEST(nearest_real, rounds_midpoints_to_the_even_real) {
  std::mt19937_64 random(17);
  for (int i = 0; i < 3000; ++i) {
    double x = random_real(random);
    if (i % 3 == 0) x = std::ldexp(1.0, static_cast<int>(random() % 2000) - 1000);  // wider gap above
    const double next = std::nextafter(x, DBL_MAX);
    if (!std::isfinite(next)) continue;
    const long double mid = (static_cast<long double>(x) + next) / 2;
    char buffer[900];
    std::snprintf(buffer, sizeof buffer, "%.800Le", mid);
    std::string digits;
    const char* s = buffer;
    for (; *s != 'e'; ++s) {
      if (*s != '.') digits.push_back(*s);
    }
    const long long scale = std::atoll(s + 1) - 800;
    std::string below = digits;
    const size_t last = below.find_last_not_of('0');
    --below[last];
    below.append(40, '9');
    const std::string above = digits + std::string(40, '0') + "1";
    for (const auto& [numeral, power] :
         {std::pair{digits, scale}, std::pair{below, scale - 40}, std::pair{above, scale - 41}}) {
      ASSERT_EQ(nearest_of(numeral, power), strtod_of(numeral, power)) << numeral << "e" << power;
    }
  }
}

TEST(nearest_real, holds_at_the_ends_of_the_range) {
  const char* const numerals[] = {
      "0",
      "0e999999",
      "1e-400",
      "2.4703282292062327e-324",  // just below half the least subnormal
      "2.4703282292062328e-324",  // just above
      "4.9406564584124654e-324",
      "2.2250738585072011e-308",  // the largest subnormal's neighbourhood
      "2.2250738585072014e-308",
      "1.7976931348623157e308",
      "1.7976931348623158e308",
      "1.797693134862315807e308",  // just below the midpoint to 2^1024
      "1.797693134862315808e308",  // just above: infinity
      "1e309",
      "1e999999999",
      "123456789012345678901234567890e-40",
      "0.000000000000000000000000000000000000000001e40",
      "9007199254740993",
      "9007199254740993.0000000000000000000000001",
      "1.00000000000000011102230246251565404236316680908203125",  // 1 + half an ulp
      "1.00000000000000011102230246251565404236316680908203124",
      "1.00000000000000011102230246251565404236316680908203126",
  };
  for (const char* numeral : numerals) {
    SCOPED_TRACE(numeral);
    EXPECT_EQ(text_number(ascii(numeral)), std::strtod(numeral, nullptr));
  }
  // Digits past the 780th count only as "not all 0".
  const std::string half = "100000000000000011102230246251565404236316680908203125";
  for (const std::string& tail : {std::string(900, '0'), std::string(900, '0') + "1"}) {
    const std::string numeral = "0." + half + tail;
    EXPECT_EQ(text_number(ascii(numeral)), std::strtod(numeral.c_str(), nullptr)) << tail.size();
  }
}

}  // namespace
}  // namespace korvane
