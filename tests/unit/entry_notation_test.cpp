#include <random>

#include "app_fixture.h"
#include "eval/operator_spacing.h"
#include "shared_calculator.h"

namespace korvane {
namespace {

using notation = testing::shared_calculator;

struct format1_case {
  const char* name;
  const char16_t* input;
  bool display;
  bool units;
  const char16_t* expected;
};

class evaluation_form : public notation, public ::testing::WithParamInterface<format1_case> {};

TEST_P(evaluation_form, normalises_the_entry) {
  const auto& c = GetParam();
  EXPECT_EQ(app().update_string_format1(c.input, c.display, c.units), text(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    entries, evaluation_form,
    ::testing::Values(
        format1_case{"implied_products", u"3(2+1)sin(30)", false, false, u"3 × (2 + 1) × SIN(30)"},
        format1_case{"pi_as_decimal", u"2π", false, false, u"2 × 3.14159265358979323846"},
        format1_case{"pi_kept_for_display", u"2π", true, true, u"2 × π"},
        format1_case{"pi_before_root_for_display", u"π√(4)", true, false, u"π × √(4)"},
        format1_case{"pi_before_root_for_evaluation", u"π√(4)", false, false,
                     u"3.14159265358979323846 × √(4)"},
        format1_case{"exponent_minus_joined", u"1.5e-7+2", false, false, u"1.5e-7 + 2"},
        format1_case{"exponent_plus_dropped", u"1e+21×2", false, false, u"1e21 × 2"},
        format1_case{"upper_case_exponent", u"1E+5", false, false, u"1E5"},
        format1_case{"e_before_a_group_is_not_joined", u"e-(2)", false, false, u"e - (2)"},
        format1_case{"power_minus", u"2^-3", false, false, u"2 ^ -3"},
        format1_case{"power_minus_with_spaces", u"2 ^  -  3", false, false, u"2 ^ -3"},
        format1_case{"power_minus_then_operator", u"2^--3", false, false, u"2 ^ -- 3"},
        format1_case{"negated_group_exponent", u"2^-(1+1)", false, false, u"2 ^ -(1 + 1)"},
        format1_case{"number_after_unit_mark", u"5!′!3", true, true, u"5!′! × 3"},
        format1_case{"measure_of_two_marks", u"5!′!3!″!", true, true, u"5!′!3!″!"},
        format1_case{"number_after_mark_before_operator", u"5!ft!3+1", true, true, u"5!ft! × 3 + 1"},
        format1_case{"number_after_mark_without_units_flag", u"5!′!3", true, false, u"5!′!3"},
        format1_case{"mixed_case_functions", u"Sin(30)cOs(60)", false, false, u"SIN(30) × COS(60)"},
        format1_case{"functions_lower_again_for_display", u"2sin(30)", true, false, u"2 × sin(30)"},
        format1_case{"digit_before_root", u"2√(9)", false, false, u"2 × √(9)"},
        format1_case{"unit_variable_before_digit", u"x2", false, false, u"x × 2"},
        format1_case{"variable_before_group", u"3x(2)", false, false, u"3x × (2)"},
        format1_case{"group_before_number", u"(2)3", false, false, u"(2) × 3"},
        format1_case{"group_before_root", u"(2)√(4)", false, false, u"(2) × √(4)"},
        format1_case{"group_before_function", u"(2)tan(45)", false, false, u"(2) × TAN(45)"},
        format1_case{"groups_side_by_side", u"(2)(3)", false, false, u"(2) × (3)"},
        format1_case{"white_space_folded_and_trimmed", u"  1 \t+\n 2  ", false, false, u"1 + 2"},
        format1_case{"empty", u"", false, false, u""},
        format1_case{"unknown_text_unchanged", u"abc", false, false, u"abc"}),
    [](const auto& info) { return std::string(info.param.name); });

struct display_case {
  const char* name;
  const char16_t* input;
  const char16_t* expected;
};

#define FRACTION(n, d) \
  u"<div class=\"fraction\"><div class=\"numerator\">" n u"</div><div class=\"divider\">/" \
  u"</div><div class=\"denominator\">" d u"</div></div>"
#define WHOLE(w) u"<div class=\"wholenumber\">" w u"</div>"
#define UNIT(u) u"<div class=\"unit\">" u u"</div>"

class display_form : public notation, public ::testing::WithParamInterface<display_case> {};

TEST_P(display_form, writes_html) {
  const auto& c = GetParam();
  EXPECT_EQ(app().update_string_format(c.input), text(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    texts, display_form,
    ::testing::Values(
        display_case{"plain_fraction", u"1/2", FRACTION(u"1", u"2")},
        display_case{"mixed_number", u"3_1/2", WHOLE(u"3") FRACTION(u"1", u"2")},
        display_case{"fraction_before_unit_variable", u"1/2x", FRACTION(u"1", u"2") u" x"},
        display_case{"mixed_number_to_a_power", u"1_1/2^2",
                     u"(" WHOLE(u"1") FRACTION(u"1", u"2") u")<sup>2</sup>"},
        display_case{"fraction_to_a_power_spaced", u"3/4 ^ 2", u"(" FRACTION(u"3", u"4") u")<sup>2</sup>"},
        display_case{"unit_mark", u"5!′! + 3!″!", u"5" UNIT(u"′") u" + 3" UNIT(u"″")},
        display_case{"unit_with_power", u"5!ft! ^ 2", u"5" UNIT(u"ft") u"<sup>2</sup>"},
        display_case{"unit_power_of_two_digits", u"5!ft! ^ 23", u"5" UNIT(u"ft") u"<sup>23</sup>"},
        display_case{"unit_negative_power", u"5!ft!^-2", u"5" UNIT(u"ft") u"<sup>-2</sup>"},
        display_case{"upper_case_unit_with_power", u"5!FT! ^ 2", u"5" UNIT(u"FT") u"<sup>2</sup>"},
        display_case{"negative_power", u"2 ^ -3", u"2<sup>-3</sup>"},
        display_case{"power_of_a_group_kept", u"2 ^ (3)", u"2 ^ (3)"},
        display_case{"unit_power_bar", u"3x|2 - 1/2", u"3x<sup>2</sup> - " FRACTION(u"1", u"2")},
        display_case{"decimal_fraction", u"1.5/2", FRACTION(u"1.5", u"2")},
        display_case{"no_number_left_of_bar", u"a/2", u"a/2"}, display_case{"empty", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

// The display form of an entry with " = " after it is the entry's display
// form with " = " after it: no rule reads past the end of the entry into
// the blanks or the "=". The evaluation writes the echo of the entry so.
TEST_F(notation, display_form_of_an_entry_and_equals_is_that_of_the_entry_and_equals) {
  const char16_t* const entries[] = {u"1/2",        u"3_1/2",   u"1/2x",     u"1_1/2^2", u"5!ft! ^ 23",
                                     u"3x|2 - 1/2", u"2 ^ (3)", u"5!ft",     u"5!ft!^",  u"3/4 ^",
                                     u"3/4 ^ ",     u"2_",      u"1/",       u"7 ^ ",    u"1.5e+",
                                     u"x|",         u"4 !",     u"12.5!cm! "};
  for (const char16_t* entry : entries) {
    SCOPED_TRACE(to_utf8(entry));
    EXPECT_EQ(app().update_string_format(text(entry) + u" = "), app().update_string_format(entry) + u" = ");
  }
}

// The display form makes unit blocks after the powers, in one pass with
// the whole parts and fractions: it must give what the steps give one
// after another, on texts built from the pieces where they meet (a run
// between two fractions, a whole part after a "/", marks against numbers
// and powers).
TEST_F(notation, display_form_in_one_pass_is_the_steps_one_after_another) {
  const char16_t* const kPieces[] = {
      u"1",       u"23",       u"4.5", u"e", u"+",  u"_",     u"/",  u"/", u"!",    u"!m!",   u"!′!",
      u"!sq.ft!", u"!square!", u"x",   u" ", u"2x", u" - ",   u"(",  u")", u"×",    u"<",     u"!bad!",
      u"!m²!",    u"a",        u"0",   u"^", u"^2", u" ^ -3", u"|2", u"|", u"!FT!", u"!ft!^2"};
  std::vector<text> texts = {u"1/2_3",     u"1/2/3/4",      u"112_3/4!″! + 1/2", u"1/2x", u"3!m!_1/2",
                             u"2e+3_4/5e", u"!sq.ft!1_2/3", u"1_2_3/4",          u"/2_",  u"_1/"};
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> length(1, 12);
  for (int i = 0; i < 5000; ++i) {
    text t;
    for (int n = length(rng); n > 0; --n) t += kPieces[pick(rng)];
    texts.push_back(t);
  }
  auto& a = app();
  for (const text& t : texts) {
    SCOPED_TRACE(to_utf8(t));
    ASSERT_EQ(a.update_string_format(t), a.update_string_format_by_steps(t));
  }
}

struct pairing_case {
  const char* name;
  const char16_t* input;
  std::vector<std::pair<int, int>> pairs;
};

class parenthesis_table : public notation, public ::testing::WithParamInterface<pairing_case> {};

TEST_P(parenthesis_table, pairs_in_the_order_of_closing) {
  const auto& c = GetParam();
  ASSERT_TRUE(app().update_array(c.input));
  std::vector<std::pair<int, int>> got;
  for (const auto& p : app().ma_parentheses) got.emplace_back(p.left, p.right);
  EXPECT_EQ(got, c.pairs);
}

INSTANTIATE_TEST_SUITE_P(texts, parenthesis_table,
                         ::testing::Values(pairing_case{"nested", u"((1 + 2) × 3)", {{1, 7}, {0, 12}}},
                                           pairing_case{"side_by_side", u"(1) × (2)", {{0, 2}, {6, 8}}},
                                           pairing_case{
                                               "close_before_open_takes_the_first_after", u")1(", {{2, 0}}},
                                           pairing_case{"pairs_before_a_close_with_none_before_it",
                                                        u"(()1)) × 2(",
                                                        {{1, 2}, {0, 4}, {10, 5}}},
                                           pairing_case{"none", u"1 + 2", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

class parenthesis_mismatch : public testing::app_test {};

TEST_F(parenthesis_mismatch, reports_and_empties_the_table) {
  auto& a = start();
  ASSERT_TRUE(a.update_array(u"(1)"));
  EXPECT_FALSE(a.update_array(u"(3 + 4"));
  EXPECT_EQ(a.mg_result, u"ERROR: PARENTHESES DO NOT MATCH");
  EXPECT_TRUE(a.ma_parentheses.empty());
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

TEST(operator_spacing, respaces_the_whole_text_or_only_around_a_change) {
  EXPECT_EQ(respace_operators(u"2^-3+1e+21×(4-x)"), u"2 ^ -3 + 1e21 × (4 - x)");
  EXPECT_EQ(respace_operators(u"  - 5 × 3"), u" - 5 × 3");
  size_t kept = 99;
  // "2 ^ 3" becomes "8" inside a longer text; the start stays as it was.
  const text spaced = u"1 + 2 ^ 3 × 4";
  EXPECT_EQ(respace_splice(spaced, 4, 9, u"8", kept), u"1 + 8 × 4");
  EXPECT_LE(kept, 4u);
  EXPECT_EQ(spaced.compare(0, kept, u"1 + 8 × 4", 0, kept), 0);
  // A change that brings a minus against a power sign.
  EXPECT_EQ(respace_splice(u"2 ^ x", 4, 5, u" - 3", kept), u"2 ^ -3");
  EXPECT_EQ(respace_splice(u"", 0, 0, u"1+1", kept), u"1 + 1");
}

}  // namespace
}  // namespace korvane
