// The power and product passes on term lists against the same passes on
// the text: the text, the collected terms and the exactness flag agree, and
// the shapes the evaluation writes are taken on the term lists.
#include "eval/term_passes.h"

#include <string>

#include "eval/error_texts.h"
#include "shared_calculator.h"

namespace korvane {
namespace {

struct group_case {
  const char* name;
  const char16_t* text;
  bool on_term_lists;  // taken by the term lists, not handed to the text passes
};

class term_passes_test : public testing::shared_calculator,
                         public ::testing::WithParamInterface<group_case> {};
class term_passes_test_base : public testing::shared_calculator {};

TEST_P(term_passes_test, agree_with_the_text_passes) {
  document_class& a = app();
  for (const bool whole : {false, true}) {
    a.m_show_fraction = true;
    const text expected = reduce_by_text_passes(a, GetParam().text, whole);
    const polynomial expected_terms = a.ma_data;
    const bool expected_exact = a.m_show_fraction;

    a.m_show_fraction = true;
    a.ma_data.clear();
    text got;
    ASSERT_EQ(reduce_on_term_lists(a, GetParam().text, whole, got), GetParam().on_term_lists);
    if (!GetParam().on_term_lists) {
      EXPECT_TRUE(a.m_show_fraction) << "a refused text leaves the state as it was";
      continue;
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(a.m_show_fraction, expected_exact);
    if (error_text::is_error(expected)) continue;  // no terms are collected
    ASSERT_EQ(a.ma_data.size(), expected_terms.size());
    for (size_t k = 0; k < expected_terms.size(); ++k) {
      EXPECT_EQ(a.ma_data[k].numerator, expected_terms[k].numerator) << k;
      EXPECT_EQ(a.ma_data[k].denominator, expected_terms[k].denominator) << k;
      EXPECT_EQ(a.ma_data[k].init, expected_terms[k].init) << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    groups, term_passes_test,
    ::testing::Values(
        group_case{"feet_and_inches", u"5 × (50/33x) + 3 × (25/198x)", true},
        group_case{"area_product", u"15 × (50/33x) × 3 × (50/33x) + 12 × (2500/1089x|2) × 3", true},
        group_case{"leading_minus_binds_to_the_product", u"- 5 × 3 + 2", true},
        group_case{"leading_minus_of_a_group", u"- (x + 1) × 3 - 2", true},
        group_case{"leading_minus_not_to_a_power", u"- 2 ^ 2", true},
        group_case{"minus_before_a_group_product", u"3 - (x + 1) × (x - 1)", true},
        group_case{"powers_of_groups", u"(27/8) ^ 2 + (x + 1) ^ 3", true},
        group_case{"negative_exponent_and_attached_minus", u"2 ^ -3 × 4 ÷ 5", true},
        group_case{"negated_group_exponent", u"(3) ^ -(1 + 1) + 3", true},
        group_case{"unit_power_then_product", u"5x ^ 2 × 3 + x", true},
        group_case{"group_product_kept_in_parentheses", u"(x + 1) × 2 + ( - 10) × 2x ÷ (4)", true},
        group_case{"whole_text_one_product", u"(x + 1) × (x - 1)", true},
        group_case{"zero_group_and_zero_word", u"0 ^ 2 + (0) × x - 7/3 ÷ 0.5", true},
        group_case{"mixed_number_and_exponent_notation", u"1.5e-7 × 2_1/2 + 3_1/4", true},
        group_case{"inexact_values", u"(123456789012345/7x + 1) × 3 × 2 + 1e20 × 3", true},
        group_case{"exponent_notation_written_back", u"(123456789012345/7x + 1) × (98765432109876/11)", true},
        // Powers with coefficients of 1e21 and more, written "1.2e+21".
        group_case{"sum_to_a_power_past_1e21",
                   u"(1296.5x|2 + 8.1234x + 7.123) ^ 8 + (6.12345678x|2 + 5e9x) ^ 5 × 3", true},
        group_case{"power_past_1e21_kept_in_parentheses", u"(1296.5x + 7.123) ^ 8 × (x + 1) - 2", true},
        group_case{"whole_power_past_1e21", u"(1296.5x|3 + 6.12345678x|2 + 1.5x + 7.123) ^ 8", true},
        group_case{"sum_to_a_high_power", u"(1/2x - 1/3) ^ 13", true},
        group_case{"no_operator", u" - 1/2", true},
        group_case{"leading_sign_after_a_product", u"- 2 × 3 + (x)", true},
        // An operation's error is the text passes' error.
        group_case{"division_by_a_sum", u"6 ÷ (x + 1)", true}, group_case{"division_by_zero", u"5 ÷ 0", true},
        group_case{"negative_unit_power_after_a_power", u"(2.5x|2 + 1.5x + 7) ^ 8 ÷ 3x|3", true},
        group_case{"power_out_of_range", u"(x + 1) ^ 65 + 2", true},
        // Other errors, and shapes the evaluation does not write, go to the
        // text passes.
        group_case{"incorrect_power", u"5x ^ 0", false}, group_case{"missing_power", u"2 ^", false},
        group_case{"power_of_a_written_unit_power", u"(8x) ^ 31 ^ 1", false},
        group_case{"power_of_a_written_unit_power_out_of_range", u"35 + (x + 7x + 0) ^ 31 ^ 3 + x", false},
        group_case{"nested_groups", u"((x + 1)) × 2", false}, group_case{"double_blank", u"5  × 3", false},
        group_case{"operands_side_by_side", u"1 2x ÷ 5x", false},
        group_case{"minus_against_a_factor", u"2 × -3", false},
        group_case{"exponent_sign_without_digits", u"0 ^ 2 + (0) × x - 7/3 ÷ 0.5 + 1.57e- × 2_1/2", false},
        group_case{"function_left_in_the_text", u"SIN(30) × 2", false}, group_case{"empty", u"", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A unit's multiple is kept from one evaluation to the next: taken from the
// kept record in a later evaluation, it gives the text, terms and exactness
// flag that reducing it gives, whatever the flag was before.
TEST_F(term_passes_test_base, kept_unit_multiples_give_what_their_reduction_gives) {
  document_class& a = app();
  for (const char16_t* multiple :
       {u"50/33x", u"2500/1089x ^ 2", u"5/2x", u"9007199254740993x", u"123456789012345.6x", u"1/1e-30x"}) {
    for (const bool exact_before : {true, false}) {
      SCOPED_TRACE(to_utf8(multiple) + (exact_before ? " exact before" : " inexact before"));
      a.m_show_fraction = exact_before;
      const text expected = reduce_by_text_passes(a, multiple, false);
      const polynomial expected_terms = a.ma_data;
      const bool expected_exact = a.m_show_fraction;
      for (int evaluation = 0; evaluation < 2; ++evaluation) {
        reduced_groups groups;
        a.m_show_fraction = exact_before;
        a.ma_data.clear();
        EXPECT_EQ(reduce_group_with(a, multiple, false, &groups), expected);
        EXPECT_EQ(a.m_show_fraction, expected_exact);
        if (error_text::is_error(expected)) continue;
        ASSERT_EQ(a.ma_data.size(), expected_terms.size());
        for (size_t k = 0; k < expected_terms.size(); ++k) {
          EXPECT_EQ(a.ma_data[k].numerator, expected_terms[k].numerator) << k;
          EXPECT_EQ(a.ma_data[k].denominator, expected_terms[k].denominator) << k;
          EXPECT_EQ(a.ma_data[k].init, expected_terms[k].init) << k;
        }
      }
    }
  }
}

}  // namespace
}  // namespace korvane
