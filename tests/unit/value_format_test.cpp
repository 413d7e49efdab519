#include "app_fixture.h"
#include "value_texts.h"

namespace korvane {
namespace {

using testing::app_test;
using testing::expand_blocks;
using testing::fr;

struct value1_case {
  const char* name;
  fraction value;
  int power;
  const char16_t* symbol;
  bool show_zero, zero_as_fraction, one_before_symbol, power_one;
  const char16_t* expected;
};

class display_value1_test : public app_test, public ::testing::WithParamInterface<value1_case> {};

TEST_P(display_value1_test, writes_the_fraction_text) {
  const auto& c = GetParam();
  auto& a = start();
  EXPECT_EQ(a.display_value1(c.value, c.power, c.symbol, c.show_zero, c.zero_as_fraction, c.one_before_symbol,
                             c.power_one),
            expand_blocks(a, c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    values, display_value1_test,
    ::testing::Values(
        value1_case{"mixed_number", fr(11, 4), 0, u"", false, false, false, false, u"[2]{3/4}"},
        value1_case{"negative_half", fr(-1, 2), 0, u"", false, false, false, false, u"- {1/2}"},
        value1_case{"whole_feet", fr(7), 1, u"′", false, false, true, false, u"7!′!"},
        value1_case{"one_inch_with_one", fr(1), 1, u"″", false, false, true, false, u"1!″!"},
        value1_case{"one_foot_without_one", fr(1), 1, u"′", false, false, false, false, u"!′!"},
        value1_case{"plain_one", fr(1), 0, u"", false, false, false, false, u"1"},
        value1_case{"minus_one_foot", fr(-1), 1, u"′", false, false, true, false, u"- 1!′!"},
        value1_case{"area_unit_without_power", fr(15), 2, u"sq.ft", false, false, true, true, u"15!sq.ft!"},
        value1_case{"square_feet_as_power", fr(15), 2, u"′", false, false, true, false, u"15!′!^2"},
        value1_case{"sixteen_digits_in_exponent_form", fr(1234567890123456), 0, u"", false, false, false,
                    false, u"1.23456789012346e+15"},
        value1_case{"fifteen_digits_as_digits", fr(123456789012345), 0, u"", false, false, false, false,
                    u"123456789012345"},
        value1_case{"negative_fifteen_digits_counts_the_sign", fr(-123456789012345), 0, u"", false, false,
                    false, false, u"- 1.23456789012345e+14"},
        value1_case{"not_in_lowest_terms", fr(8, 4), 1, u"″", false, false, true, false, u"2!″!"},
        value1_case{"proper_fraction_of_an_inch", fr(3, 4), 1, u"″", false, false, true, false, u"{3/4}!″!"},
        value1_case{"zero_hidden", fr(0, 8), 0, u"", false, false, false, false, u""},
        value1_case{"zero_shown", fr(0, 8), 0, u"", true, false, false, false, u"0"},
        value1_case{"zero_as_fraction", fr(0, 8), 0, u"", true, true, false, false, u"{0/8}"}),
    [](const auto& info) { return std::string(info.param.name); });

struct decimal_case {
  const char* name;
  fraction value;
  const char16_t* expected;
};

class decimal_text_test : public app_test, public ::testing::WithParamInterface<decimal_case> {};

TEST_P(decimal_text_test, writes_the_decimal_text) {
  const auto& c = GetParam();
  auto& a = start();
  a.mg_value = u"untouched";
  EXPECT_EQ(a.decimal_text(c.value), text(c.expected));
  const bool fractional = c.value.denominator != 1 && c.value.numerator != 0;
  EXPECT_EQ(a.mg_value, fractional ? text(c.expected) : text(u"untouched"));
}

INSTANTIATE_TEST_SUITE_P(
    values, decimal_text_test,
    ::testing::Values(decimal_case{"twenty_two_sevenths", fr(22, 7), u"3.14285714"},
                      decimal_case{"seven_halves", fr(7, 2), u"3.5"},
                      decimal_case{"negative", fr(-1, 3), u"- 0.33333333"},
                      decimal_case{"point_at_13_keeps_16", fr(9876543210987654, 1000), u"9876543210987.65"},
                      decimal_case{"point_at_15_keeps_15", fr(1234567890123456, 10), u"123456789012345"},
                      decimal_case{"point_at_16_exponent_form", fr(9007199254740991, 3),
                                   u"3.00239975158033e+15"},
                      decimal_case{"whole", fr(42), u"42"},
                      decimal_case{"whole_long", fr(-1234567890123456), u"-1.23456789012346e+15"},
                      decimal_case{"zero", fr(0, 5), u"0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct rounding_case {
  const char* name;
  fraction value;
  int dp_round;
  int rf_round;
  const char16_t* decimal;        // rounded decimal text, "" for none
  const char16_t* fraction_text;  // rounded fraction text, "" for none
};

class rounded_texts_test : public app_test, public ::testing::WithParamInterface<rounding_case> {};

TEST_P(rounded_texts_test, round_to_the_settings) {
  const auto& c = GetParam();
  auto& a = start();
  a.mg_DP_round = c.dp_round;
  a.mg_RF_round = c.rf_round;
  a.decimal_text(c.value);
  EXPECT_EQ(a.rounded_decimal_text(c.value), text(c.decimal));
  fraction rounded;
  const text rf = a.rounded_fraction_text(c.value, rounded);
  EXPECT_EQ(rf, expand_blocks(a, c.fraction_text));
  if (!rf.empty()) {
    EXPECT_EQ(rounded.denominator, c.rf_round);
  }
}

INSTANTIATE_TEST_SUITE_P(
    values, rounded_texts_test,
    ::testing::Values(
        rounding_case{"third_two_places", fr(1, 3), 100, 0, u"0.33", u""},
        rounding_case{"quarter_already_exact", fr(1, 4), 100, 0, u"", u""},
        rounding_case{"quarter_no_places", fr(1, 4), 1, 0, u"0", u""},
        rounding_case{"negative_third", fr(-1, 3), 100, 0, u"-0.33", u""},
        rounding_case{"whole_has_none", fr(5), 1, 8, u"", u""},
        rounding_case{"three_quarters_like_a_ruler", fr(3, 4), 100, 8, u"", u"{6/8}"},
        rounding_case{"fifteen_sixteenths_not_one", fr(15, 16), 100, 8, u"0.94", u"{8/8}"},
        rounding_case{"rounds_to_whole", fr(47, 16), 100, 8, u"2.94", u"3"},
        rounding_case{"rounds_to_zero", fr(1, 32), 100, 8, u"0.03", u"{0/8}"},
        rounding_case{"denominator_is_the_step", fr(3, 8), 100, 8, u"0.38", u""},
        rounding_case{"negative_five_thirds", fr(-5, 3), 100, 8, u"-1.67", u"- [1]{5/8}"},
        // The value is rounded, not its 8-place decimal: 0.124999999
        // reads 0.12500000 at 8 places but is 0.12 at 2.
        rounding_case{"below_a_half_past_eight_places", fr(124999999, 1000000000), 100, 0, u"0.12", u""},
        rounding_case{"dropped_digits_just_below_a_half", fr(1249, 10000), 100, 0, u"0.12", u""},
        rounding_case{"whole_places_only", fr(29, 20), 1, 0, u"1", u""},
        rounding_case{"negative_at_no_places", fr(-29, 20), 1, 0, u"-1", u""},
        rounding_case{"eight_places", fr(246913569, 2000000000), 100000000, 0, u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvane
