#include <cmath>
#include <random>

#include "core/text.h"
#include "eval/error_texts.h"
#include "eval/term_lists.h"
#include "eval/term_text.h"
#include "shared_calculator.h"

namespace korvane {
namespace {

using reduction = testing::shared_calculator;

struct text_case {
  const char* name;
  const char16_t* input;
  const char16_t* expected;
};

std::string case_name(const ::testing::TestParamInfo<text_case>& info) { return info.param.name; }

// ---------------------------------------------------------------------
// simplify1: like terms collected into the reduction text.
// ---------------------------------------------------------------------
class collect_like_terms : public reduction, public ::testing::WithParamInterface<text_case> {};

TEST_P(collect_like_terms, writes_the_reduction_text) {
  EXPECT_EQ(app().simplify1(GetParam().input), text(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    sums, collect_like_terms,
    ::testing::Values(
        text_case{"whole_numbers", u"3 + 4 - 5", u"2"}, text_case{"fractions", u"1/2 + 1/3", u"5/6"},
        text_case{"like_powers", u"2x + 3 + x", u"3x + 3"}, text_case{"cancelling", u"x - x", u"0"},
        text_case{"already_reduced", u"x|2 + 2x + 1", u"x|2 + 2x + 1"},
        text_case{"exponent_notation", u"1.5e-7 + 2", u"40000003/20000000"},
        text_case{"leading_minus", u" - x + 2", u" - x + 2"}, text_case{"attached_minus", u"-3 + 1", u" - 2"},
        text_case{"negative_first_term", u"1/2 - 3x|2", u" - 3x|2 + 1/2"},
        text_case{"mixed_number", u"3_1/2 + 1", u"9/2"}, text_case{"empty", u"", u"ERROR: 002"},
        text_case{"two_points", u"1.2.3 + 1", u"ERROR: INCORRECT FRACTION"},
        text_case{"bare_joint", u"3_ + 1", u"ERROR: INCORRECT FRACTION"},
        text_case{"zero_denominator", u"1/0", u"ERROR: INCORRECT FRACTION"},
        text_case{"overflowing_number", u"1e999", u"ERROR: VALUE OUT OF RANGE"},
        text_case{"unit_power_beyond_bound", u"x|999999999", u"ERROR: VALUE OUT OF RANGE"},
        text_case{"negative_unit_power", u"x|-2", u"ERROR: NEGATIVE UNIT POWER"}),
    case_name);

// ---------------------------------------------------------------------
// process: the operator passes.
// ---------------------------------------------------------------------
class product_pass : public reduction, public ::testing::WithParamInterface<text_case> {};

TEST_P(product_pass, works_left_to_right) {
  EXPECT_EQ(app().process({u"×", u"÷"}, GetParam().input), text(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    texts, product_pass,
    ::testing::Values(
        text_case{"leading_minus_binds_to_first_factor", u"- 5 × 3 + 2", u" - 15 + 2"},
        text_case{"quotient", u"6 ÷ 4", u"3/2"}, text_case{"units_multiply", u"3x × 2x", u"6x|2"},
        text_case{"left_to_right", u"8 ÷ 4 × 2", u"4"},
        text_case{"products_before_sums", u"2 × 3 - 4 × 5", u"6 - 20"},
        text_case{"group_operand", u"(x + 1) × 2", u"2x + 2"},
        text_case{"group_result_kept_apart", u"3 + (x + 1) × 2", u"3 + (2x + 2)"},
        text_case{"negative_group_factor", u"2 × ( - 1/2)", u" - 1"},
        text_case{"negated_group", u"- (7) × 2", u" - 14"}, text_case{"no_operator", u"3 + 4", u"3 + 4"},
        text_case{"empty", u"", u"ERROR: 001"}, text_case{"empty_operand", u"3 ×", u"ERROR: EMPTY STRING"},
        text_case{"no_left_operand", u"× 3", u"ERROR: EMPTY STRING"},
        text_case{"missing_left_parenthesis", u"2) × 3", u"ERROR: MISSING LEFT PARENTHESIS"},
        text_case{"missing_right_parenthesis", u"3 × (2", u"ERROR: MISSING RIGHT PARENTHESIS"},
        text_case{"division_by_zero", u"5 ÷ 0", u"ERROR: DIVISION BY ZERO"},
        text_case{"division_by_zero_unit", u"5 ÷ 0x", u"ERROR: DIVISION BY ZERO"},
        text_case{"division_by_sum", u"6 ÷ (x + 1)", u"ERROR: DIVISION BY COMPLEX EXPRESSION WITH UNIT"},
        text_case{"negative_unit_power", u"5 ÷ 2x", u"ERROR: NEGATIVE UNIT POWER"},
        text_case{"area_by_length", u"6x|2 ÷ 2x", u"3x"},
        text_case{"overflow", u"1e300 × 1e300", u"ERROR: VALUE OUT OF RANGE"},
        text_case{"bad_fraction", u"1/ × 2", u"ERROR: INCORRECT FRACTION"}),
    case_name);

class power_pass : public reduction, public ::testing::WithParamInterface<text_case> {};

TEST_P(power_pass, raises_to_whole_powers) {
  EXPECT_EQ(app().process({u"^"}, GetParam().input), text(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    texts, power_pass,
    ::testing::Values(text_case{"unit_power", u"5x ^ 2", u"5x|2"},
                      text_case{"power_of_a_group_with_unit", u"(5x) ^ 2", u"25x|2"},
                      text_case{"negative_exponent", u"2 ^ -3", u"1/8"}, text_case{"cube", u"2 ^ 3", u"8"},
                      text_case{"negative_base_reciprocal", u"( - 2) ^ -1", u" - 1/2"},
                      text_case{"minus_not_bound_to_base", u"- 2 ^ 2", u" - 4"},
                      text_case{"zero_power", u"7 ^ 0", u"1"}, text_case{"first_power", u"7/2 ^ 1", u"7/2"},
                      text_case{"negated_group_exponent", u"2 ^ -(2)", u"1/4"},
                      text_case{"binomial_square", u"(x + 1) ^ 2", u"x|2 + 2x + 1"},
                      text_case{"reciprocal_of_a_fraction_power", u"(2/3) ^ -2", u"9/4"},
                      text_case{"zero_base_negative", u"0 ^ -1", u"ERROR: INCORRECT POWER VALUE"},
                      text_case{"zero_base_zero", u"0 ^ 0", u"ERROR: INCORRECT POWER VALUE"},
                      text_case{"zero_group_inverted", u"(0) ^ -1", u"ERROR: DIVISION BY ZERO"},
                      text_case{"fraction_exponent", u"2 ^ 1/2", u"ERROR: INCORRECT POWER VALUE"},
                      text_case{"unit_to_power_zero", u"5x ^ 0", u"ERROR: INCORRECT POWER VALUE"},
                      text_case{"unit_to_negative_power", u"5x ^ -2", u"ERROR: INCORRECT POWER VALUE"},
                      text_case{"unit_to_fractional_power", u"5x ^ 2.5", u"ERROR: INCORRECT POWER VALUE"},
                      text_case{"unit_exponent", u"2 ^ x", u"ERROR: INCORRECT POWER VALUE"},
                      text_case{"unit_group_to_negative_power", u"(x + 1) ^ -1",
                                u"ERROR: INCORRECT POWER VALUE"},
                      text_case{"missing_power", u"2 ^", u"ERROR: MISSING POWER VALUE"},
                      text_case{"missing_right_parenthesis", u"2 ^ (3", u"ERROR: MISSING RIGHT PARENTHESIS"}),
    case_name);

// Exponents up to the largest an entry can hold finish with a value or an
// error; the polynomial bound keeps term lists small.
INSTANTIATE_TEST_SUITE_P(
    large_exponents, power_pass,
    ::testing::Values(text_case{"huge_power_of_two", u"2 ^ 999999999", u"ERROR: VALUE OUT OF RANGE"},
                      text_case{"largest_finite_power_of_two", u"2 ^ 1023", u"8.98846567431158e307"},
                      text_case{"first_overflowing_power_of_two", u"2 ^ 1024", u"ERROR: VALUE OUT OF RANGE"},
                      text_case{"half_to_a_huge_negative_power", u"0.5 ^ -99999",
                                u"ERROR: VALUE OUT OF RANGE"},
                      text_case{"one_to_a_huge_power", u"1 ^ 2147483647", u"1"},
                      text_case{"minus_one_odd", u"( - 1) ^ 999999999", u" - 1"},
                      text_case{"minus_one_even", u"( - 1) ^ 999999998", u"1"},
                      text_case{"zero_to_a_huge_power", u"(0) ^ 999999999", u"0"},
                      text_case{"exponent_wraps_to_32_bits", u"2 ^ 4294967298", u"4"},
                      text_case{"binomial_to_a_huge_power", u"(x + 1) ^ 9999", u"ERROR: VALUE OUT OF RANGE"},
                      text_case{"unit_to_a_huge_power", u"x ^ 999999999", u"ERROR: VALUE OUT OF RANGE"},
                      text_case{"unit_group_to_a_huge_power", u"(2x) ^ 99999", u"ERROR: VALUE OUT OF RANGE"}),
    case_name);

// A sum to a power above 8 is raised by squaring on its term lists. Where
// its coefficients stay exact the result is that of repeated products; the
// power whose coefficients leave exactness is refused: C(53, 26) is below
// 10^15, C(54, 27) is not.
TEST_F(reduction, power_of_a_sum_by_squaring_equals_repeated_products) {
  struct power_case {
    const char16_t* base;
    int exponent;
  };
  for (const power_case& c :
       {power_case{u"x + 1", 9}, power_case{u"1/2x - 1/3", 13}, power_case{u"x|2 - 2x + 3", 10},
        power_case{u"3x - 2", 21}, power_case{u"x + 1", 53}}) {
    const text group = u"(" + text(c.base) + u")";
    text repeated = c.base;
    for (int k = 1; k < c.exponent; ++k) {
      repeated = app().process({u"×"}, u"(" + repeated + u") × " + group);
    }
    EXPECT_EQ(app().process({u"^"}, group + u" ^ " + ascii(std::to_string(c.exponent))), repeated)
        << to_utf8(c.base) << " ^ " << c.exponent;
  }
  EXPECT_EQ(app().process({u"^"}, u"(x + 1) ^ 54"), u"ERROR: VALUE OUT OF RANGE");
  EXPECT_EQ(app().process({u"^"}, u"(7x - 2/7) ^ 60"), u"ERROR: VALUE OUT OF RANGE");
  EXPECT_EQ(app().process({u"^"}, u"(x + 1) ^ 65"), u"ERROR: VALUE OUT OF RANGE");
}

// ---------------------------------------------------------------------
// simplify0: parentheses removed, a minus before them distributed.
// ---------------------------------------------------------------------
class sign_distribution : public reduction, public ::testing::WithParamInterface<text_case> {};

TEST_P(sign_distribution, removes_parentheses) {
  EXPECT_EQ(app().simplify0(GetParam().input), text(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(texts, sign_distribution,
                         ::testing::Values(text_case{"minus_turns_signs", u"5 - (3 - 2)", u"5 - 3 + 2"},
                                           text_case{"single_group", u"(7)", u"7"},
                                           text_case{"plus_drops_parentheses", u"1 + (2x + 2)",
                                                     u"1 + 2x + 2"},
                                           text_case{"minus_before_negative", u"- ( - 2)", u" + 2"},
                                           text_case{"nested", u"5 - (3 - (2 + 1))", u"5 - 3 + 2 + 1"},
                                           text_case{"close_without_open", u"5)", u""},
                                           text_case{"open_at_second_place", u"((7))", u"7"}),
                         case_name);

// ---------------------------------------------------------------------
// Terms: reading coefficients, writing terms.
// ---------------------------------------------------------------------
TEST_F(reduction, prepare3_reads_coefficients_and_marks_bad_ones) {
  const auto is_marker = [](const fraction& f, bool zero_denominator) {
    return std::isnan(f.numerator) && (zero_denominator ? f.denominator == 0 : std::isnan(f.denominator));
  };
  fraction f = app().prepare3(u"3_1/2", false);
  EXPECT_EQ(f.numerator, 7);
  EXPECT_EQ(f.denominator, 2);
  f = app().prepare3(u"", true);
  EXPECT_EQ(f.numerator, 1);
  EXPECT_EQ(f.denominator, 1);
  f = app().prepare3(u"6/4", false);
  EXPECT_EQ(f.numerator, 3);
  EXPECT_EQ(f.denominator, 2);
  EXPECT_TRUE(is_marker(app().prepare3(u"1/0", false), false));
  EXPECT_TRUE(is_marker(app().prepare3(u"/2", false), false));
  EXPECT_TRUE(is_marker(app().prepare3(u"3/", false), false));
  EXPECT_TRUE(is_marker(app().prepare3(u"3_", false), false));
  EXPECT_TRUE(is_marker(app().prepare3(u"a/0", false), true));
}

TEST_F(reduction, max_power_reads_every_bar) {
  EXPECT_EQ(app().max_power(u"3"), 0);
  EXPECT_EQ(app().max_power(u"3x"), 1);
  EXPECT_EQ(app().max_power(u"x|3 + x|12 + 1"), 12);
}

TEST_F(reduction, display_value3_writes_signs_and_powers) {
  EXPECT_EQ(app().display_value3({1, 1}, 0, true), u"1");
  EXPECT_EQ(app().display_value3({1, 1}, 1, true), u"x");
  EXPECT_EQ(app().display_value3({-1, 1}, 2, true), u" - x|2");
  EXPECT_EQ(app().display_value3({7, 2}, 0, false), u" + 7/2");
  EXPECT_EQ(app().display_value3({-3, 1}, 1, false), u" - 3x");
  EXPECT_EQ(app().display_value3({0, 1}, 1, true), u"");
}

TEST_F(reduction, fill_array_marks_terms_set) {
  auto& a = app();
  a.ma_array1.clear();
  ASSERT_EQ(a.fill_array(u"x|2 + 3", 1), u"OK");
  ASSERT_EQ(a.ma_array1.size(), 3u);
  EXPECT_TRUE(a.ma_array1[0].init);
  EXPECT_FALSE(a.ma_array1[1].init);
  EXPECT_TRUE(a.ma_array1[2].init);
  a.ma_array2.clear();
  ASSERT_EQ(a.fill_array(u"2x", 2), u"OK");
  EXPECT_FALSE(a.ma_array2[0].init);
  EXPECT_EQ(a.ma_array2[1].numerator, 2);
  EXPECT_EQ(a.fill_array(u"", 2), u"ERROR: EMPTY STRING");
  a.ma_array0.clear();
  EXPECT_EQ(a.fill_from_array0(), u"0");
}

// A power's product read back without its text reads as its text does:
// the terms, their set marks, the exactness flag and any error, on random
// products of every kind of coefficient a power meets (small and huge whole
// numbers, fractions, reals the fraction arithmetic left in place).
TEST_F(reduction, a_product_read_back_without_its_text_reads_as_its_text) {
  auto& a = app();
  std::mt19937_64 random(20261223);
  std::uniform_real_distribution<double> exponent(-30, 300);
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<int> length(1, 65);
  // One product in four may hold coefficients that only the text reads.
  bool text_only = false;
  const auto coefficient = [&]() -> fraction {
    const double big = std::round(std::pow(10.0, exponent(random)));
    int k = kind(random);
    if (!text_only && (k == 6 || k == 7)) k = 4;
    switch (k) {
      case 0:
        return {0, 1};
      case 1:
        return {kind(random) % 2 ? 1.0 : -1.0, 1};
      case 2:
        return {static_cast<double>(kind(random) + 2), static_cast<double>(kind(random) + 2)};
      case 3:
        return {-big, 1};
      case 4:
        return {big, std::round(std::pow(10.0, exponent(random) / 10))};
      case 5:
        return {1, std::pow(10.0, exponent(random) / 10) * 3.7};  // a denominator not whole
      case 6:
        return {2.5, 1};  // stays with the text
      case 7:
        return {big * 3, 0.3};  // a denominator that reads as 0
      case 8:
        return {std::pow(2.0, exponent(random) / 5), 7};
      default:
        return {123456789, 1000};
    }
  };
  int taken = 0;
  for (int i = 0; i < 20000; ++i) {
    text_only = i % 4 == 0;
    polynomial product = fresh_terms(static_cast<size_t>(length(random)));
    for (term& t : product) assign(t, coefficient());
    a.m_show_fraction = true;
    a.ma_array0 = product;
    const text written = a.fill_from_array0();
    a.ma_array1.clear();
    const text read = a.fill_array(written, 1);
    const polynomial expected = a.ma_array1;
    const bool expected_exact = a.m_show_fraction;

    a.m_show_fraction = true;
    polynomial got;
    text failure;
    if (!read_back_product(a, product, got, failure)) continue;
    ++taken;
    SCOPED_TRACE(to_utf8(written));
    ASSERT_EQ(failure.empty(), !error_text::is_error(read)) << to_utf8(read);
    ASSERT_EQ(a.m_show_fraction, expected_exact);
    if (!failure.empty()) {
      ASSERT_EQ(failure, read);
      continue;
    }
    ASSERT_EQ(got.size(), expected.size());
    for (size_t k = 0; k < got.size(); ++k) {
      ASSERT_EQ(got[k].numerator, expected[k].numerator) << k;
      ASSERT_EQ(got[k].denominator, expected[k].denominator) << k;
      ASSERT_EQ(got[k].init, expected[k].init) << k;
      ASSERT_EQ(got[k].power, expected[k].power) << k;
    }
  }
  EXPECT_GT(taken, 5000);
}

}  // namespace
}  // namespace korvane
