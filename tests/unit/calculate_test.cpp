// The evaluation driver through calculate, as "=" runs it: result forms,
// output formats, the angle line, the shown unit system, early stops and
// the history.
#include <string>

#include "app_fixture.h"
#include "core/text_scan.h"
#include "input/last_key.h"
#include "present/plain_text.h"

namespace korvane {
namespace {

using testing::app_test;

// Runs entries through calculate on a headless calculator and checks the fields it leaves behind.
// The calculator helper starts a fresh app with chosen rounding and output format, and evaluate
// then puts an entry and the matching key state into it and calls calculate. Tests that call
// evaluate repeatedly on one calculator share its settings and history. Tables of cases cover
// result forms, early stops and the choice of unit system, while single tests cover the angle
// line, power chains and the history.
class calculate_test : public app_test {
 protected:
  // A calculator with English start-up settings except those given.
  document_class& calculator(int rf_max, int output_format = 1) {
    auto& a = start();
    // With 0 fractions stay exact; with 3 they round to eighths, so 5/6, which is 6.67 eighths,
    // shows as 7/8.
    a.mg_RF_max = rf_max;
    // Two decimal places give the 0.83333333 ≈ 0.83 of the first result case.
    a.mg_DP_max = 2;
    a.mg_fraction_decimal = output_format;
    a.enter_main_scene();
    tk->run_timers(100);
    return a;
  }
  // Evaluates an entry as the "=" key does after keying it.
  void evaluate(document_class& a, const text& entry) {
    // A finished evaluation leaves " = " at the end of the entry, so all of this state is set
    // again to make the next call start from a newly keyed entry.
    a.mg_text = entry;
    a.mg_text2.clear();
    a.mg_equal = false;
    a.mg_LastKey = last_key::digit;
    a.mg_left = 0;
    a.calculate();
  }
  // Comparing plain text drops the markup, so the superscripts of 2^3^2 read as 232.
  static text shown(const document_class& a) { return plain_text_of_page(a.mg_text_webview); }
  static text page(const document_class& a) { return plain_text_of_page(a.mg_result); }
};

struct result_case {
  const char* name;
  const char16_t* entry;
  int rf_max;
  int output_format;
  const char16_t* shown;
  const char16_t* page;
};

// The base is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class result_forms_test : public calculate_test, public ::testing::WithParamInterface<result_case> {};

TEST_P(result_forms_test, shows_and_pages) {
  const auto& c = GetParam();
  auto& a = calculator(c.rf_max, c.output_format);
  evaluate(a, c.entry);
  EXPECT_EQ(shown(a), text(c.shown));
  EXPECT_EQ(page(a), text(c.page));
}

// The four 7 ÷ 2 rows differ only in output format: the shown result changes while the page stays
// the same. In the long quotient, 17636684144620.714… is cut to 15 digits and no fraction is
// given.
INSTANTIATE_TEST_SUITE_P(
    entries, result_forms_test,
    ::testing::Values(
        result_case{"half_plus_third_rounds_to_eighths", u"1/2 + 1/3", 3, 1, u"7/8",
                    u"1/2 + 1/3 = 5/6 = 0.83333333\r\n5/6 ≈ 7/8\r\n0.83333333 ≈ 0.83\r\n"},

        result_case{"decimal_entry_over_the_rounding_step", u"0.75", 3, 1, u"6/8",
                    u"0.75 = 3/4\r\n3/4 ≈ 6/8 = 3/4\r\n"},
        result_case{"quotient_leads_with_its_decimal", u"7 ÷ 2", 0, 1, u"3.5",
                    u"7 ÷ 2 = 7/2 = 3 1/2 = 3.5\r\n"},
        result_case{"fractions_and_decimals_side_by_side", u"7 ÷ 2", 0, 0, u"3.5     (3 1/2)",
                    u"7 ÷ 2 = 7/2 = 3 1/2 = 3.5\r\n"},
        result_case{"decimals_only", u"7 ÷ 2", 0, 2, u"3.5", u"7 ÷ 2 = 7/2 = 3 1/2 = 3.5\r\n"},
        result_case{"fractions_only", u"7 ÷ 2", 0, 3, u"3 1/2", u"7 ÷ 2 = 7/2 = 3 1/2 = 3.5\r\n"},
        result_case{"decimal_entry_shows_its_fraction", u"0.75", 0, 1, u"3/4", u"0.75 = 3/4\r\n"},
        result_case{"whole_number_leaves_out_the_repeated_entry", u"7", 3, 1, u"7", u"7\r\n"},
        result_case{"blank_joins_a_mixed_number", u"3 1/2 + 1", 0, 1, u"4 1/2",
                    u"3 1/2 + 1 = 9/2 = 4 1/2 = 4.5\r\n"},
        result_case{"power_chain_from_the_left", u"2^3^2", 3, 1, u"64", u"232 = 64\r\n"},
        result_case{"nested_groups_innermost_first", u"((2 + 3) × (4 - 1)) × (((2)))", 0, 1, u"30",
                    u"((2 + 3) × (4 - 1)) × (((2))) = 30\r\n"},
        result_case{"negative_result", u"5 - 7", 3, 1, u"-2", u"5 - 7 = - 2\r\n"},
        result_case{"quotient_too_long_to_stay_exact", u"123456789012345 ÷ 7", 0, 1, u"17636684144620.7",
                    u"123456789012345 ÷ 7 = 17636684144620.7\r\n"},
        result_case{"sine_in_degrees_has_the_angle_line", u"sin(30)", 0, 1, u"0.5",
                    u"DEG ON\r\nsin(30) = 1/2 = 0.5\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(calculate_test, angle_line_names_the_mode) {
  auto& a = calculator(0);
  a.mg_radians = true;
  evaluate(a, u"cos(0)");
  // The line must open the result, hence the search at position 0 only.
  EXPECT_EQ(a.mg_result.rfind(u"<div class=\"raddeg\">RAD ON</div><br>", 0), 0u);
  // Radians are still on here, but an entry without an angle function gets no angle line.
  evaluate(a, u"5 + 3");
  EXPECT_FALSE(contains(a.mg_result, u"raddeg"));
}

TEST_F(calculate_test, power_chain_keeps_a_function_as_its_base) {
  auto& a = calculator(0);
  // sin 30° is 0.5, its square 0.25, and the square of that 0.0625; squaring the angle first would
  // give sin 900°, which is 0.
  evaluate(a, u"sin(30)^2^2");  // (sin 30°)⁴, not sin(30²)²
  EXPECT_EQ(a.mg_value, u"0.0625");
  evaluate(a, u"2 ^ (1 + 1) ^ 2");
  EXPECT_EQ(shown(a), u"16");
}

TEST_F(calculate_test, success_leaves_the_result_state_and_a_record) {
  auto& a = calculator(3);
  evaluate(a, u"5 + 3");
  EXPECT_EQ(a.mg_text, u"5 + 3 = ");
  EXPECT_EQ(a.mg_text2, u"5 + 3 = ");
  EXPECT_EQ(a.mg_res_format, 1);
  ASSERT_EQ(a.ma_mg_history.size(), 1u);
  // The record holds the entry as keyed, without the " = " that the two text fields now carry.
  EXPECT_EQ(a.ma_mg_history[0].mg_text, u"5 + 3");
  EXPECT_EQ(a.mg_history.str(), u"5 + 3 = 8<br>" + a.mg_delimiter);
  EXPECT_EQ(a.mg_h_postion, 1);
}

// The expected result is compared with the raw page, markup included, so a leading <br> counts.
struct stop_case {
  const char* name;
  const char16_t* entry;
  const char16_t* result;
  bool entry_kept;  // stops before the display forms leave the entry as it was
};

class early_stop_test : public calculate_test, public ::testing::WithParamInterface<stop_case> {};

TEST_P(early_stop_test, shows_the_message_and_records_nothing) {
  const auto& c = GetParam();
  auto& a = calculator(3);
  evaluate(a, c.entry);
  EXPECT_EQ(a.mg_result, text(c.result));
  // The record list, the log and the count are checked separately, as a stop must leave all three
  // untouched.
  EXPECT_TRUE(a.ma_mg_history.empty());
  EXPECT_TRUE(a.mg_history.empty());
  EXPECT_EQ(a.mg_history_count, 0);
  if (c.entry_kept) {
    EXPECT_EQ(a.mg_text, text(c.entry));
  } else {
    // These stops come after " = " has been added to the entry, and they leave the display empty.
    EXPECT_EQ(a.mg_text, text(c.entry) + u" = ");
    EXPECT_TRUE(a.mg_text_webview.empty());
  }
}

// An empty or blank entry gives 0, not an error, yet is not recorded either. Parentheses in a
// power chain are checked earlier than others, so "2^(3^2" stays as keyed while "(3 + 4" gains its
// equals sign. In ")2^3^(4" the counts agree and only the order is wrong.
INSTANTIATE_TEST_SUITE_P(
    entries, early_stop_test,
    ::testing::Values(
        stop_case{"second_equals_sign", u"5 = 3", u"ERROR: MORE THAN ONE EQUALS SIGN (=)", true},
        stop_case{"empty_entry_is_zero", u"", u"0", true},
        stop_case{"blanks_only_are_zero", u"   ", u"0", true},
        stop_case{"operators_only", u"+ ×", u"ERROR: NO DATA", true},
        stop_case{"unequal_parentheses", u"(3 + 4", u"ERROR: PARENTHESES DO NOT MATCH", false},
        stop_case{"close_before_open", u")3(", u"ERROR: MISSING LEFT PARENTHESIS", false},
        stop_case{"unequal_parentheses_in_a_chain", u"2^(3^2", u"ERROR: PARENTHESES DO NOT MATCH", true},
        stop_case{"chain_exponent_group_closed_before_it", u")2^3^(4", u"ERROR: MISSING RIGHT PARENTHESIS",
                  true},
        stop_case{"reduction_error_after_a_break", u"1/0", u"<br>ERROR: INCORRECT FRACTION", false},
        stop_case{"division_by_zero", u"5 ÷ 0", u"<br>ERROR: DIVISION BY ZERO", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The history holds 25 records, so the last evaluation pushes out "1 + 1". The record list runs
// from oldest to newest, the log from newest to oldest.
TEST_F(calculate_test, twenty_sixth_evaluation_drops_the_oldest) {
  auto& a = calculator(3);
  for (int n = 1; n <= 26; ++n) evaluate(a, from_utf8(std::to_string(n)) + u" + 1");
  EXPECT_EQ(a.mg_history_count, 25);
  EXPECT_EQ(a.mg_h_postion, 25);
  EXPECT_EQ(a.ma_mg_history.front().mg_text, u"2 + 1");
  const text& log = a.mg_history.str();
  EXPECT_EQ(log.rfind(u"26 + 1 = 27<br>", 0), 0u);
  // The result has to be part of the search, because "1 + 1" alone also occurs in "11 + 1 = 12"
  // and "21 + 1 = 22".
  EXPECT_FALSE(contains(log, u"1 + 1 = 2<br>"));
  const text tail = u"2 + 1 = 3<br>" + a.mg_delimiter;
  EXPECT_EQ(log.compare(log.size() - tail.size(), tail.size(), tail), 0);
}

// The setting is 0 to let the entry decide, 1 for US and 2 for metric, while the shown system is 0
// for US and 1 for metric.
struct system_case {
  const char* name;
  const char16_t* entry;
  int unit_system;
  int shown_system;
};

class unit_system_test : public calculate_test, public ::testing::WithParamInterface<system_case> {};

TEST_P(unit_system_test, chooses_the_system_to_show) {
  const auto& c = GetParam();
  auto& a = calculator(3);
  a.mg_unit_system = c.unit_system;
  evaluate(a, c.entry);
  EXPECT_EQ(a.m_show_sys, c.shown_system);
  EXPECT_GE(a.mg_avg_unit, 0);
}

// With setting 0, a single value is shown in the other system, as a conversion, and a calculation
// stays in its own. A sign or a feet-and-inches pair still counts as one value. Entries with both
// systems, or neither, fall back to US.
INSTANTIATE_TEST_SUITE_P(
    entries, unit_system_test,
    ::testing::Values(system_case{"single_us_value_in_metric", u"5!′!", 0, 1},
                      system_case{"us_calculation_in_us", u"5!′! + 3!″!", 0, 0},
                      system_case{"side_by_side_measure_is_one_value", u"5!′!3!″!", 0, 1},
                      system_case{"negative_us_value_alone", u"-5!′!", 0, 1},
                      system_case{"single_metric_value_in_us", u"2!m!", 0, 0},
                      system_case{"metric_calculation_in_metric", u"2!m! × 3", 0, 1},
                      system_case{"both_systems", u"2!m! + 3!′!", 0, 0},
                      system_case{"neither_system", u"3!ftm!", 0, 0},
                      system_case{"us_setting", u"2!m!", 1, 0}, system_case{"metric_setting", u"5!′!", 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The sum is 63 + 34 = 97 inches, shown as 2 yd, 2 ft and 1 in. The record keeps the unit marks of
// the entry, not the converted form.
TEST_F(calculate_test, result_with_units_goes_to_conversion) {
  auto& a = calculator(3);
  evaluate(a, u"5!′!3!″!+2!′!10!″!");
  EXPECT_EQ(a.mg_result_type, 0);
  EXPECT_EQ(a.m_show_sys, 0);
  EXPECT_EQ(shown(a), u"2yd 2′ 1″");
  ASSERT_EQ(a.ma_mg_history.size(), 1u);
  EXPECT_EQ(a.ma_mg_history[0].mg_text, u"5!′!3!″!+2!′!10!″!");
}

}  // namespace
}  // namespace korvane
