#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "app_fixture.h"
#include "core/number_text.h"

namespace korvane {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

class fraction_test : public testing::app_test {
 protected:
  void SetUp() override { start(); }
};

TEST_F(fraction_test, greatest_common_divisor) {
  struct {
    double a, b, g;
  } const cases[] = {
      {12, 18, 6}, {0, 5, 5},         {-4, 6, 2},   {5, 0, 5},    {0, -3, 3},   {1, 9, 1},       {9, 1, 1},
      {-1, 4, 1},  {0.5, 0.25, 0.25}, {1e21, 7, 1}, {kNaN, 4, 0}, {4, kNaN, 0}, {0, kInf, kInf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << ", " << c.b);
    EXPECT_EQ(app->NOD(c.a, c.b), c.g);
  }
}

// Whole numbers below 2^63 take an integer loop, other reals the divisor of
// their odd parts; both must agree with Euclid's loop on exact remainders
// everywhere: past 2^53 (where reals are sparse), at 2^63, on close values
// with many places, on values of far unlike size and on subnormals.
TEST_F(fraction_test, greatest_common_divisor_matches_the_real_loop) {
  const auto real_loop = [](double x, double y) {
    for (double r = std::fmod(x, y); r != 0; r = std::fmod(x, y)) {
      x = y;
      y = r;
    }
    return std::fabs(y);
  };
  const double values[] = {6,
                           -9,
                           1024,
                           36028797018963968.0,
                           9007199254740993.0 * 2,
                           -1e18,
                           3e18,
                           0x1p62,
                           9223372036854774784.0,
                           -9223372036854774784.0,
                           0x1p63,
                           -0x1p63,
                           3 * 0x1p62,
                           1e19,
                           123456789012345678.0,
                           0.1,
                           -2.5,
                           1.0 / 3,
                           2.1435888100000016,
                           1234.5678e9,
                           7.0 / 1024,
                           1e-300,
                           -3e300,
                           4.9e-324,
                           1.7976931348623157e308};
  for (double a : values) {
    for (double b : values) {
      SCOPED_TRACE(::testing::Message() << a << ", " << b);
      EXPECT_EQ(app->NOD(a, b), real_loop(a, b));
    }
  }
}

TEST_F(fraction_test, greatest_common_divisor_of_an_overflow_ends_in_nan) {
  // Euclid's loop on an infinity would never end; NaN carries the overflow on.
  for (auto [a, b] : {std::pair{kInf, 3.0}, {3.0, kInf}, {-kInf, 6.0}, {kInf, kInf}, {1e308, kInf}}) {
    EXPECT_TRUE(std::isnan(app->NOD(a, b))) << a << ", " << b;
  }
  EXPECT_TRUE(std::isnan(app->NOK(kInf, 4)));
  // A finite but extreme pair ends too.
  EXPECT_GT(app->NOD(1.7976931348623157e308, 4.9e-324), 0);
}

TEST_F(fraction_test, least_common_multiple) {
  EXPECT_EQ(app->NOK(4, 6), 12);
  EXPECT_EQ(app->NOK(-4, 6), 0);
  EXPECT_EQ(app->NOK(0, 5), 0);
  EXPECT_EQ(app->NOK(kNaN, 5), 0);
  EXPECT_EQ(app->NOK(7, 1), 7);
}

struct reduce_case {
  const char* name;
  fraction in;
  fraction out;
  bool keeps_fraction;  // m_show_fraction after it
};

TEST_F(fraction_test, reduce_gives_lowest_terms_or_a_close_real) {
  const reduce_case cases[] = {
      {"six_eighths", {6, 8}, {3, 4}, true},
      {"whole_untouched", {5, 1}, {5, 1}, true},
      {"negative", {-5, 10}, {-1, 2}, true},
      {"negative_denominator_stays", {5, -10}, {1, -2}, true},
      {"tiny_becomes_one_over", {7, 1e21}, {1, 142857142857142860000.0}, false},
      {"tiny_negative", {-7, 1e21}, {-1, 142857142857142860000.0}, false},
      {"tiny_negative_denominator_stays", {7, -1e21}, {1, -142857142857142860000.0}, false},
      {"tiny_both_negative", {-7, -1e21}, {-1, -142857142857142860000.0}, false},
      {"huge_becomes_whole", {3e21, 7}, {428571428571428550000.0, 1}, false},
      {"seventeen_digits", {12345678901234567.0, 3}, {4115226300411523.0, 1}, false},
      {"fifteen_digits_stay", {123456789012345.0, 7}, {123456789012345.0, 7}, true},
      // Left as it is, a small quotient stays exact.
      {"small_quotient_in_exponent_notation", {3, 20000000}, {3, 20000000}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app->m_show_fraction = true;
    fraction f = c.in;
    fraction& same = app->reduce(f);
    EXPECT_EQ(&same, &f);
    EXPECT_EQ(f.numerator, c.out.numerator);
    EXPECT_EQ(f.denominator, c.out.denominator);
    EXPECT_EQ(app->m_show_fraction, c.keeps_fraction);
  }
}

// reduce as first written, over the number texts of its parts and of the
// quotient: the definition that reduce, which reads the same facts from the
// values' sizes, must match bit for bit.
fraction& reduce_by_texts(document_class& d, fraction& f) {
  const auto passes = [](double x) { return std::fabs(x) > 0x1p53; };
  if (f.denominator == 1) {
    if (passes(f.numerator)) d.m_show_fraction = false;
    return f;
  }
  for (double part : {f.numerator, f.denominator}) {
    bool too_long = false;
    if (std::fabs(part) < 1e15 && part == std::floor(part)) {
      too_long = false;
    } else if (passes(part) || (std::fabs(part) < 1e-6 && part != 0)) {
      too_long = true;
    } else {
      const text s = number_text(part);
      too_long = exponent_mark(s) != text::npos || s.size() > 16;
    }
    if (too_long) d.m_show_fraction = false;
  }
  const double g = d.NOD(std::fabs(f.numerator), std::fabs(f.denominator));
  if (g != 0 && g != 1) {
    f.numerator /= g;
    f.denominator /= g;
  }
  const double v = f.numerator / f.denominator;
  const bool plainly_short = std::fabs(v) >= 1e-6 && std::fabs(v) < 1e13;
  if (f.numerator != 1 && f.denominator != 1 && !plainly_short) {
    const text s = number_text(v);
    const size_t mark = exponent_mark(s);
    if (mark != text::npos) {
      const int exponent = text_int(s.substr(mark + 1));
      if (exponent > 14) {
        f.numerator = v;
        f.denominator = 1;
        d.m_show_fraction = false;
      } else if (exponent < -14) {
        const double sign = f.numerator < 0 ? -1 : 1;
        f.denominator = std::copysign(f.denominator / f.numerator, f.denominator);
        f.numerator = sign;
        d.m_show_fraction = false;
      }
    } else {
      const size_t point = s.find(u'.');
      const long p = point == text::npos ? -1 : static_cast<long>(point);
      if (s.size() > 16 && p > 14) {
        if (p > 15) {
          f.numerator = round_half_up(v);
          f.denominator = 1;
        }
        d.m_show_fraction = false;
      } else if (s.size() > 15 && p == -1) {
        f.numerator = round_half_up(v);
        f.denominator = 1;
        d.m_show_fraction = false;
      }
    }
  }
  return f;
}

TEST_F(fraction_test, reduce_matches_its_definition_over_number_texts) {
  std::mt19937_64 random(20261223);
  // Parts of every kind: whole numbers of any size, short decimals, close
  // values with sixteen or seventeen digits, reals next to the powers of
  // ten where the texts change shape, and their negatives.
  std::vector<double> parts = {1,    2,      3,    7,    10,   12,  0.3048, 2.54,
                               1e15, 0x1p53, 1e21, kNaN, kInf, 0.1, 1.0 / 3};
  for (int k = -24; k <= 24; ++k) {
    const double power = std::pow(10.0, k);
    parts.insert(parts.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300)});
  }
  std::uniform_real_distribution<double> exponent(-24, 24);
  for (int i = 0; i < 400; ++i) {
    parts.push_back(std::pow(10.0, exponent(random)));
    parts.push_back(std::round(std::pow(10.0, exponent(random) + 10)));
    parts.push_back(std::round(std::pow(10.0, exponent(random) / 2 + 6)) / 1000);
  }
  const size_t count = parts.size();
  for (size_t i = 0; i < count; ++i) parts.push_back(-parts[i]);
  std::uniform_int_distribution<size_t> pick(0, parts.size() - 1);
  for (int i = 0; i < 200000; ++i) {
    fraction f{parts[pick(random)], parts[pick(random)]};
    fraction expected = f;
    app->m_show_fraction = true;
    reduce_by_texts(*app, expected);
    const bool expected_exact = app->m_show_fraction;
    app->m_show_fraction = true;
    app->reduce(f);
    SCOPED_TRACE(::testing::Message()
                 << std::setprecision(17) << expected.numerator << " / " << expected.denominator);
    ASSERT_EQ(app->m_show_fraction, expected_exact);
    ASSERT_TRUE(f.numerator == expected.numerator ||
                (std::isnan(f.numerator) && std::isnan(expected.numerator)));
    ASSERT_TRUE(f.denominator == expected.denominator ||
                (std::isnan(f.denominator) && std::isnan(expected.denominator)));
    ASSERT_EQ(std::signbit(f.denominator), std::signbit(expected.denominator));
  }
}

TEST_F(fraction_test, reduce_of_an_overflow_is_nan_and_ends) {
  fraction f{kInf, 3};
  app->reduce(f);
  EXPECT_TRUE(std::isnan(f.numerator));
  fraction g{kNaN, 3};
  app->reduce(g);
  EXPECT_TRUE(std::isnan(g.numerator));
}

enum class op { sum, difference, product, quotient };

struct operation_case {
  const char* name;
  op what;
  fraction a, b;
  bool flag;
  fraction result;
};

class fraction_operation_test : public testing::app_test,
                                public ::testing::WithParamInterface<operation_case> {};

TEST_P(fraction_operation_test, computes) {
  const auto& c = GetParam();
  auto& calc = start();
  fraction r;
  switch (c.what) {
    case op::sum:
      r = calc.summa(c.a, c.b, c.flag);
      break;
    case op::difference:
      r = calc.subtraction(c.a, c.b, c.flag);
      break;
    case op::product:
      r = calc.multiplication(c.a, c.b, c.flag);
      break;
    case op::quotient:
      r = calc.division(c.a, c.b, c.flag);
      break;
  }
  EXPECT_EQ(r.numerator, c.result.numerator);
  EXPECT_EQ(r.denominator, c.result.denominator);
}

INSTANTIATE_TEST_SUITE_P(
    examples, fraction_operation_test,
    ::testing::Values(operation_case{"half_plus_third", op::sum, {1, 2}, {1, 3}, true, {5, 6}},
                      operation_case{"sixth_plus_quarter", op::sum, {1, 6}, {1, 4}, true, {5, 12}},
                      operation_case{"halves_unreduced", op::sum, {1, 2}, {1, 2}, false, {4, 4}},
                      operation_case{"halves_reduced", op::sum, {1, 2}, {1, 2}, true, {1, 1}},
                      operation_case{"zero_plus", op::sum, {0, 1}, {3, 4}, true, {3, 4}},
                      operation_case{"plus_zero", op::sum, {3, 4}, {0, 1}, false, {3, 4}},
                      operation_case{"to_zero", op::sum, {1, 2}, {-1, 2}, true, {0, 1}},
                      operation_case{"zero_minus", op::difference, {0, 1}, {3, 4}, true, {-3, 4}},
                      operation_case{"half_minus_third", op::difference, {1, 2}, {1, 3}, false, {1, 6}},
                      operation_case{"minus_zero", op::difference, {2, 3}, {0, 1}, true, {2, 3}},
                      operation_case{"negative_result", op::difference, {1, 4}, {3, 4}, true, {-1, 2}},
                      operation_case{"product", op::product, {2, 3}, {3, 4}, true, {1, 2}},
                      operation_case{"product_unreduced", op::product, {2, 3}, {3, 4}, false, {6, 12}},
                      operation_case{"product_with_negative", op::product, {-2, 3}, {3, 4}, true, {-1, 2}},
                      operation_case{"quotient", op::quotient, {2, 3}, {4, 9}, true, {3, 2}},
                      operation_case{"negative_divisor", op::quotient, {1, 2}, {-3, 4}, true, {-2, 3}},
                      operation_case{"tiny_quotient_by_negative_divisor",
                                     op::quotient,
                                     {7, 1},
                                     {-1e21, 1},
                                     true,
                                     {-1, 142857142857142860000.0}},
                      operation_case{"quotient_unreduced", op::quotient, {1, 2}, {3, 4}, false, {4, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sums, differences, products and quotients of fractions of whole numbers
// below 2^16 (the terms of most entries) are their exact values in lowest
// terms, the sign in the numerator, and they keep the fraction forms exact.
TEST_F(fraction_test, small_fractions_give_their_exact_lowest_terms) {
  std::mt19937_64 random(16);
  const auto part = [&](bool may_be_zero) {
    const int64_t bound = random() % 4 == 0 ? 65536 : 40;
    const int64_t lowest = may_be_zero ? 0 : 1;
    return lowest + static_cast<int64_t>(random() % static_cast<uint64_t>(bound - lowest));
  };
  const auto lowest_terms = [](int64_t n, int64_t d) {
    const int64_t g = std::gcd(n < 0 ? -n : n, d);
    return fraction{static_cast<double>(n / g), static_cast<double>(d / g)};
  };
  const auto same = [](const fraction& x, const fraction& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  for (int i = 0; i < 200000; ++i) {
    const int64_t an = (random() % 2 ? -1 : 1) * part(i % 50 == 0);
    const int64_t ad = part(false);
    const int64_t bn = (random() % 2 ? -1 : 1) * part(i % 70 == 0);
    const int64_t bd = part(false);
    const fraction a{static_cast<double>(an), static_cast<double>(ad)};
    const fraction b{static_cast<double>(bn), static_cast<double>(bd)};
    SCOPED_TRACE(::testing::Message() << an << "/" << ad << ", " << bn << "/" << bd);
    app->m_show_fraction = true;
    const fraction sum = app->summa(a, b, true);
    const fraction difference = app->subtraction(a, b, true);
    const fraction product = app->multiplication(a, b, true);
    const fraction quotient = bn != 0 ? app->division(a, b, true) : fraction{};
    ASSERT_TRUE(app->m_show_fraction);
    if (an != 0 || bn != 0) {
      ASSERT_TRUE(same(sum, lowest_terms(an * bd + bn * ad, ad * bd)));
      ASSERT_TRUE(same(difference, lowest_terms(an * bd - bn * ad, ad * bd)));
    }
    if (an != 0 && bn != 0) {
      ASSERT_TRUE(same(product, lowest_terms(an * bn, ad * bd)));
      ASSERT_TRUE(same(quotient, bn < 0 ? lowest_terms(-an * bd, -bn * ad) : lowest_terms(an * bd, bn * ad)));
    }
  }
}

TEST_F(fraction_test, nan_operand_reaches_the_numerator) {
  const fraction bad{kNaN, 1};
  const fraction half{1, 2};
  EXPECT_TRUE(std::isnan(app->summa(bad, half, true).numerator));
  EXPECT_TRUE(std::isnan(app->subtraction(half, bad, true).numerator));
  EXPECT_TRUE(std::isnan(app->multiplication(bad, half, true).numerator));
  EXPECT_TRUE(std::isnan(app->division(half, bad, true).numerator));
  EXPECT_TRUE(std::isnan(app->multiplication(half, {1, kNaN}, false).numerator));
}

TEST_F(fraction_test, overflowing_products_end_as_nan) {
  // A fraction raised to a large power: the chain of products overflows and
  // every operation still returns, with the overflow visible as NaN.
  fraction power{3, 7};
  const fraction base{3, 7};
  for (int i = 0; i < 2000; ++i) power = app->multiplication(power, base, true);
  EXPECT_FALSE(app->m_show_fraction);
  const fraction sum = app->summa(power, base, true);
  EXPECT_TRUE(std::isnan(sum.numerator) || std::isfinite(sum.numerator));
  const fraction huge = app->multiplication({1e300, 1}, {1e300, 1}, true);
  EXPECT_TRUE(std::isinf(huge.numerator));
  EXPECT_TRUE(std::isnan(app->summa(huge, base, true).numerator));
}

TEST_F(fraction_test, zero_denominator_of_a_result_becomes_one) {
  const fraction r = app->multiplication({3, 0}, {2, 0}, false);
  EXPECT_EQ(r.denominator, 1);
  const fraction q = app->division({3, 0}, {2, 5}, false);
  EXPECT_EQ(q.denominator, 1);
}

}  // namespace
}  // namespace korvane
