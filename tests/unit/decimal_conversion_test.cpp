#include <cmath>
#include <cstring>
#include <random>

#include "app_fixture.h"

namespace korvane {
namespace {

class decimal_test : public testing::app_test {
 protected:
  void SetUp() override { start(); }
};

struct decimal_case {
  const char16_t* input;
  double numerator;
  double denominator;
  bool keeps_fraction;
};

TEST_F(decimal_test, convert_decimal_reads_exact_fractions) {
  const decimal_case cases[] = {
      {u"2.54", 127, 50, true},
      {u"-0.5", -1, 2, true},
      {u".5", 1, 2, true},
      {u"-.5", -1, 2, true},
      {u"5.", 5, 1, true},
      {u"", 0, 1, true},
      {u"-3", -3, 1, true},
      {u"-1.25", -5, 4, true},
      {u"1.5e-7", 3, 20000000, false},
      {u"-1.5e-7", -3, 20000000, false},
      // Past 2^53 a real may no longer be the whole number it stands for.
      {u"1e+21", 1e21, 1, false},
      {u"12.5e+3", 12500, 1, true},
      {u"1.2345e+2", 2469, 20, true},
      {u"0.25e+1", 5, 2, true},
      {u"125e-2", 5, 4, true},
      {u"5e-1", 1, 2, true},
      {u".5e-1", 1, 20, true},
      {u"1.2.3", 0, 0, true},
      {u"1.2.3e+9999999", 0, 0, true},
      {u"5e0", 5, 1, true},
      {u"2.5E-1", 1, 4, true},
      {u"-e-2", 0, 1, true},
      {u"35277.778", 17638889, 500, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.input));
    app->m_show_fraction = true;
    const fraction f = app->convert_decimal(c.input);
    EXPECT_EQ(f.numerator, c.numerator);
    EXPECT_EQ(f.denominator, c.denominator);
    EXPECT_EQ(app->m_show_fraction, c.keeps_fraction);
  }
}

TEST_F(decimal_test, convert_decimal_keeps_long_digit_runs_close) {
  // More digits than a real holds: the fraction is as close as reals allow.
  const fraction pi = app->convert_decimal(u"3.14159265358979323846");
  EXPECT_DOUBLE_EQ(pi.numerator / pi.denominator, 3.141592653589793);
  EXPECT_FALSE(app->m_show_fraction);
}

// Whole numbers of up to fifteen digits take a short way; a ".0" after the
// digits sends the same value through the general steps.
TEST_F(decimal_test, convert_decimal_reads_whole_numbers_as_with_a_point) {
  std::mt19937_64 random(15);
  for (int i = 0; i < 20000; ++i) {
    text digits;
    const int count = 1 + static_cast<int>(random() % 17);
    for (int k = 0; k < count; ++k) digits.push_back(static_cast<char16_t>(u'0' + random() % 10));
    app->m_show_fraction = true;
    const fraction quick = app->convert_decimal(digits);
    const bool quick_exact = app->m_show_fraction;
    app->m_show_fraction = true;
    const fraction general = app->convert_decimal(digits + u".0");
    ASSERT_EQ(std::memcmp(&quick, &general, sizeof quick), 0) << to_utf8(digits);
    ASSERT_EQ(quick_exact, app->m_show_fraction) << to_utf8(digits);
  }
}

// Decimals of up to fifteen digits take a short way too; an exponent of 0
// after the digits sends the same numeral through the general steps.
TEST_F(decimal_test, convert_decimal_reads_short_decimals_as_with_an_exponent) {
  std::mt19937_64 random(16);
  for (int i = 0; i < 20000; ++i) {
    text numeral;
    const int count = 2 + static_cast<int>(random() % 16);
    const int point = 1 + static_cast<int>(random() % (count - 1));
    for (int k = 0; k < count; ++k) {
      if (k == point) numeral.push_back(u'.');
      // Zeros often, so that whole parts and places of 0 come up.
      numeral.push_back(random() % 3 == 0 ? u'0' : static_cast<char16_t>(u'0' + random() % 10));
    }
    app->m_show_fraction = true;
    const fraction quick = app->convert_decimal(numeral);
    const bool quick_exact = app->m_show_fraction;
    app->m_show_fraction = true;
    const fraction general = app->convert_decimal(numeral + u"e0");
    ASSERT_EQ(std::memcmp(&quick, &general, sizeof quick), 0) << to_utf8(numeral);
    ASSERT_EQ(quick_exact, app->m_show_fraction) << to_utf8(numeral);
  }
}

TEST_F(decimal_test, convert_decimal_of_no_numeral_is_nan) {
  const fraction f = app->convert_decimal(u"abc");
  EXPECT_TRUE(std::isnan(f.numerator));
  EXPECT_EQ(f.denominator, 1);
  // Junk around an exponent mark, with or without a shift of the point.
  for (const char16_t* t : {u"=e%7", u"xe-3", u"x.ye+2"}) {
    EXPECT_TRUE(std::isnan(app->convert_decimal(t).numerator)) << to_utf8(t);
  }
}

TEST_F(decimal_test, convert_decimal_survives_absurd_exponents) {
  // Each place of the exponent is one edit of the text; an exponent in the
  // billions must neither hang nor fill the memory.
  const fraction big = app->convert_decimal(u"1e+2000000000");
  EXPECT_TRUE(std::isinf(big.numerator));
  const fraction small = app->convert_decimal(u"1e-2000000000");
  EXPECT_EQ(small.numerator / small.denominator, 0);  // 1 over an infinite power of ten
  const fraction zero = app->convert_decimal(u"0e+2000000000");
  EXPECT_EQ(zero.numerator, 0);
  const fraction tiny = app->convert_decimal(u"2.5e-300");
  EXPECT_EQ(tiny.numerator, 1);
  EXPECT_EQ(tiny.denominator, 4e299);
}

TEST_F(decimal_test, convert_fraction_writes_decimals) {
  struct {
    fraction f;
    const char16_t* written;
  } const cases[] = {
      {{0, 5}, u"0"},
      {{7, 1}, u"7"},
      {{-4, 4}, u"-1"},
      {{4, 4}, u"1"},
      {{7, 2}, u"3.5"},
      {{-7, 2}, u"-3.5"},
      {{1, 3}, u"0.3333333333333333"},
      {{22, 7}, u"3.14285714285714285"},
      {{900000001, 10000000}, u"90.0000001"},
      {{-3000000000000003, 1000000000000000}, u"-3.000000000000003"},
      {{12, 4}, u"3"},
      {{1, 20000000}, u"5e-8"},
      {{1e21, 3}, u"333333333333333300000"},
      {{1e22 + 2097152, 3}, u"3.333333333333334e+21"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.written));
    EXPECT_EQ(app->convert_fraction(c.f), text(c.written));
  }
}

TEST_F(decimal_test, quotient_rounds_to_eight_places_or_nine) {
  const std::tuple<double, double, double> cases[] = {
      {1, 3, 0.33333333},
      {2, 3, 0.66666667},
      {1, 1000000000, 0.000000001},
      {1, 3000000000, 1.0 / 3000000000},
      {0, 5, 0},
      {5, 0, 0},
      {-2, 3, -0.66666667},
      {1, 8, 0.125},
      // Rounded once: dropped digits in [0.45, 0.5) of the last place go down.
      {8676447837, 1753312, 4948.60460488},
      {-8676447837, 1753312, -4948.60460488},
      {1234567845, 10000000000, 0.12345678},
      {1234567845, 1e16, 0.00000012},
      {1, 200000000, 0.00000001},  // a half goes up
      // Numerators past 2^64 still round on the exact quotient.
      {1.2345678901234568e20, 7, 1.7636684144620812e19},
      {0.5, 3, 0.16666667},
  };
  for (auto [a, b, rounded] : cases) {
    EXPECT_EQ(app->ml_round_check(a, b), rounded) << a << " / " << b;
  }
}

TEST_F(decimal_test, function_value_rounds_to_eight_places_or_nine) {
  const std::pair<double, double> cases[] = {
      {1.2246467991473532e-16, 0},
      {0.123456785, 0.12345679},
      {0.0000000004, 0},
      {0.000000004, 0.000000004},
      {0, 0},
      {-0.5, -0.5},
  };
  for (auto [x, rounded] : cases) {
    EXPECT_EQ(app->m_round_check(x), rounded) << x;
  }
}

TEST_F(decimal_test, decimal_places_round_halves_away_from_zero) {
  app->mg_DP_round = 100;
  const std::pair<double, double> cases[] = {
      {0.125, 0.13},
      {-0.125, -0.13},
      {1.005, 1.01},
      {2.675, 2.68},
      {0, 0},
      {3.14159, 3.14},
      // Once, as the shortest text reads: 9.42477796 is 9.42, not 9.43.
      {9.42477796, 9.42},
      {-9.42477796, -9.42},
      {0.1249, 0.12},
      {1.2345, 1.23},
      {4.2449, 4.24},
      {0.995, 1},
      {-0.995, -1},
      {1.5e-7, 0},
      {123456789.125, 123456789.13},
      {1e21, 1e21},
  };
  for (auto [x, rounded] : cases) {
    EXPECT_EQ(app->m_DP_round(x), rounded) << x;
  }
  app->mg_DP_round = 1;
  EXPECT_EQ(app->m_DP_round(2.5), 3);
  EXPECT_EQ(app->m_DP_round(-2.5), -3);
  EXPECT_EQ(app->m_DP_round(1.45), 1);
  EXPECT_EQ(app->m_DP_round(0.45), 0);
  app->mg_DP_round = 100000000;
  EXPECT_EQ(app->m_DP_round(0.1234567845), 0.12345678);
}

TEST_F(decimal_test, fraction_step_rounds_to_the_nearest_multiple) {
  app->mg_RF_round = 8;
  const std::pair<fraction, fraction> cases[] = {
      {{5, 3}, {13, 8}}, {{-5, 3}, {-13, 8}}, {{-13, 16}, {-6, 8}},
      {{3, 8}, {3, 8}},  {{1, 2}, {4, 8}},    {{13, 16}, {7, 8}},
  };
  for (auto [in, out] : cases) {
    const fraction r = app->m_RF_round_check(in);
    EXPECT_EQ(r.numerator, out.numerator) << in.numerator << "/" << in.denominator;
    EXPECT_EQ(r.denominator, out.denominator);
  }
}

TEST_F(decimal_test, square_roots) {
  struct {
    fraction in;
    fraction root;
    bool keeps_fraction;
  } const cases[] = {
      {{9, 4}, {3, 2}, true},
      {{-9, 4}, {3, 2}, true},
      {{2, 1}, {1767766952966369, 1250000000000000}, false},
      // The decimal of a root that is not exact is no fraction of it.
      {{5, 1}, {223606797749979, 100000000000000}, false},
      {{1, 4}, {1, 2}, true},
      {{0, 1}, {0, 1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in.numerator);
    app->m_show_fraction = true;
    const fraction r = app->square_root(c.in);
    EXPECT_EQ(r.numerator, c.root.numerator);
    EXPECT_EQ(r.denominator, c.root.denominator);
    EXPECT_EQ(app->m_show_fraction, c.keeps_fraction);
  }
}

}  // namespace
}  // namespace korvane
