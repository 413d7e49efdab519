#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

namespace korvane {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct written_case {
  double value;
  const char16_t* shortest;  // number_text, as JavaScript's String(x)
  const char16_t* exponent;  // exponent_text, as x.toExponential(14)
};

TEST(number_text, writes_reals_as_javascript_does) {
  const written_case cases[] = {
      {1e-7, u"1e-7", u"1.00000000000000e-7"},
      {1.5e21, u"1.5e+21", u"1.50000000000000e+21"},
      {1e21, u"1e+21", u"1.00000000000000e+21"},
      {0.1 + 0.2, u"0.30000000000000004", u"3.00000000000000e-1"},
      {1e20, u"100000000000000000000", u"1.00000000000000e+20"},
      {123456789012345680000.0, u"123456789012345680000", u"1.23456789012346e+20"},
      {-0.0, u"0", u"0.00000000000000e+0"},
      {9007199254740994.0, u"9007199254740994", u"9.00719925474099e+15"},
      {9007199254740991.0, u"9007199254740991", u"9.00719925474099e+15"},
      {-1000000, u"-1000000", u"-1.00000000000000e+6"},
      {10, u"10", u"1.00000000000000e+1"},
      {123.456, u"123.456", u"1.23456000000000e+2"},
      {-2.5, u"-2.5", u"-2.50000000000000e+0"},
      {5e-324, u"5e-324", u"4.94065645841247e-324"},
      // Below a power of two the nearest 16-digit text may miss while the
      // one above it reads back.
      {0x1p-1017, u"7.120236347223045e-307", u"7.12023634722304e-307"},
      {0x1p-1066, u"1.265e-321", u"1.26480805335359e-321"},
      {0.000001, u"0.000001", u"1.00000000000000e-6"},
      {1.7976931348623157e308, u"1.7976931348623157e+308", u"1.79769313486232e+308"},
      {std::nan(""), u"NaN", u"NaN"},
      {kInf, u"Infinity", u"Infinity"},
      {-kInf, u"-Infinity", u"-Infinity"},
      // Exact ties at the sixteenth digit go to the larger neighbour.
      {1000000000000005.0, u"1000000000000005", u"1.00000000000001e+15"},
      {-1000000000000005.0, u"-1000000000000005", u"-1.00000000000001e+15"},
      {999999999999999.5, u"999999999999999.5", u"1.00000000000000e+15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shortest);
    EXPECT_EQ(number_text(c.value), text(c.shortest));
    EXPECT_EQ(exponent_text(c.value), text(c.exponent));
  }
}

TEST(number_text, reads_back_every_text_it_writes) {
  // A sweep over magnitudes and digit counts: the shortest text must read
  // back as the same real.
  double x = 1.0 / 3.0;
  for (int i = 0; i < 2000; ++i) {
    x = x * 1.37 + 1e-9;
    const double values[] = {x, -x, 1 / x, std::ldexp(x, -1000), std::ldexp(1.0, i % 300 - 150)};
    for (double v : values) {
      ASSERT_EQ(text_number(number_text(v)), v) << to_utf8(number_text(v));
    }
  }
}

// The length without the text: exact for short decimals (of every number of
// places, whole digits and sign), and 0 only where the text is 17 long or more.
TEST(number_text, short_length_is_the_length_of_the_text) {
  std::mt19937_64 random(1223);
  std::uniform_real_distribution<double> exponent(-6, 15);
  std::uniform_int_distribution<int> places(1, 17);
  size_t short_ones = 0;
  for (int i = 0; i < 100000; ++i) {
    double x = std::pow(10.0, exponent(random));
    if (i % 2 == 0) {
      // A decimal of a few places, as keyed or as a unit's size.
      const double scale = std::pow(10.0, places(random));
      x = std::round(x * scale) / scale;
    }
    if (i % 3 == 0) x = -x;
    if (x == std::floor(x) || std::fabs(x) < 1e-6 || std::fabs(x) >= 1e15) continue;
    const size_t length = short_number_text_length(x);
    const size_t written = number_text(x).size();
    if (length > 0) {
      ++short_ones;
      ASSERT_EQ(length, written) << to_utf8(number_text(x));
    } else {
      ASSERT_GE(written, 17u) << to_utf8(number_text(x));
    }
  }
  EXPECT_GT(short_ones, 10000u);
}

TEST(number_text, appends_after_what_a_text_holds) {
  const double nan = std::nan("");
  for (double x : {0.0, -0.0, 7.0, -2.5, 1e21, 1.5e-7, kInf, -kInf, nan}) {
    text out = u"3 + ";
    append_number_text(out, x);
    EXPECT_EQ(out, u"3 + " + number_text(x)) << x;
  }
}

struct read_case {
  const char16_t* input;
  double number;  // NaN: not a numeral
  int32_t integer;
};

TEST(text_number, reads_decimal_numerals_and_nothing_else) {
  const double nan = std::nan("");
  const read_case cases[] = {
      {u"", 0, 0},
      {u"  \t", 0, 0},
      {u" 42 ", 42, 42},
      {u"-7.9", -7.9, -7},
      {u"+3", 3, 3},
      {u".5", 0.5, 0},
      {u"5.", 5, 5},
      {u"1.5e-7", 1.5e-7, 0},
      {u"1E+21", 1e21, -559939584},  // wrapped to 32 bits
      {u"4294967297", 4294967297.0, 1},
      {u"-2147483649", -2147483649.0, 2147483647},
      {u"1e400", kInf, 0},
      {u"x", nan, 0},
      {u".", nan, 0},
      {u"-", nan, 0},
      {u"1e", nan, 0},
      {u"0x10", nan, 0},
      {u"1 2", nan, 0},
      {u"Infinity", nan, 0},
      {u"2_1/2", nan, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.input));
    const double n = text_number(c.input);
    if (std::isnan(c.number)) {
      EXPECT_TRUE(std::isnan(n)) << n;
    } else {
      EXPECT_EQ(n, c.number);
    }
    EXPECT_EQ(text_int(c.input), c.integer);
  }
}

// Short numerals are read by a division instead of strtod; at and past the
// bounds of that path (2^53, nineteen digits, twenty-two places) and for
// the signed zero the reals must be strtod's, bit for bit.
TEST(text_number, reads_short_numerals_as_strtod_does) {
  const char* const numerals[] = {
      "0",
      "-0",
      "-0.000",
      "+0.5",
      "0.1",
      "0.3",
      "2.675",
      "123456.789",
      "9007199254740992",
      "9007199254740993",
      "9007199254740992.5",
      "900719925474099.3",
      "0.9007199254740993",
      "1234567890123456789",
      "12345678901234567890",
      "0000000000000000000001",
      "0.0000000000000000000001",
      "0.00000000000000000000001",
      "4.35",
      "-1.0000000000000002",
      "8.589973e9",
      "1.7976931348623157",
      "5e-324",
  };
  for (const char* numeral : numerals) {
    SCOPED_TRACE(numeral);
    const double expected = std::strtod(numeral, nullptr);
    const double read = text_number(ascii(numeral));
    EXPECT_EQ(read, expected);
    EXPECT_EQ(std::signbit(read), std::signbit(expected));
  }
}

TEST(round_half_up, takes_halves_toward_positive_infinity) {
  const std::pair<double, double> cases[] = {
      {2.5, 3},       {-2.5, -2}, {-6.5, -6}, {0.49999999999999994, 0},
      {-0.5, -0.0},   {1.4, 1},   {-1.6, -2}, {4503599627370497.0, 4503599627370497.0},
      {1e300, 1e300},
  };
  for (auto [x, rounded] : cases) {
    EXPECT_EQ(round_half_up(x), rounded) << x;
  }
  EXPECT_TRUE(std::isnan(round_half_up(std::nan(""))));
}

TEST(to_int32, truncates_and_wraps) {
  EXPECT_EQ(to_int32(-3.9), -3);
  EXPECT_EQ(to_int32(2147483648.0), -2147483648);
  EXPECT_EQ(to_int32(4294967296.0 * 3 + 5), 5);
  EXPECT_EQ(to_int32(std::nan("")), 0);
  EXPECT_EQ(to_int32(-kInf), 0);
}

}  // namespace
}  // namespace korvane
