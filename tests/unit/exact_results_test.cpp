// Results that exact arithmetic checks: decimals rounded once, signs kept,
// fraction forms only for exact values, never a non-number on screen.
// Each table holds the entries that went wrong and their neighbours.
#include <string>

#include "app_fixture.h"
#include "present/plain_text.h"

namespace korvane {
namespace {

using testing::app_test;

struct result_case {
  const char* name;
  const char16_t* entry;
  int decimal_places;
  int unit_system;  // 0 Auto, 1 US, 2 Metric
  const char16_t* shown;
  const char16_t* page_line;  // a line the result page holds, "" for none
};

class evaluation_test : public app_test {
 protected:
  // The entry evaluated by a fresh calculator with these settings.
  document_class& evaluate(const text& entry, int rf_max, int decimal_places, int unit_system,
                           int output_format) {
    auto& a = start();
    a.mg_RF_max = rf_max;
    a.mg_DP_max = decimal_places;
    a.mg_unit_system = unit_system;
    a.mg_fraction_decimal = output_format;
    a.enter_main_scene();
    tk->run_timers(100);
    a.mg_text = entry;
    a.mg_LastKey = 1;
    a.calculate();
    return a;
  }
};

class exact_results_test : public evaluation_test, public ::testing::WithParamInterface<result_case> {};

// With fraction rounding off and output "Auto".
TEST_P(exact_results_test, shows_the_exact_value) {
  const auto& c = GetParam();
  auto& a = evaluate(c.entry, 0, c.decimal_places, c.unit_system, 1);
  EXPECT_EQ(a.ma_mg_history.size(), text(c.page_line).rfind(u"ERROR", 0) == 0 ? 0u : 1u);
  EXPECT_EQ(plain_text_of_page(a.mg_text_webview), text(c.shown));
  const text page = plain_text_of_page(a.mg_result);
  if (*c.page_line) {
    EXPECT_NE(page.find(c.page_line), text::npos) << to_utf8(page);
  }
}

INSTANTIATE_TEST_SUITE_P(
    rounded_once, exact_results_test,
    ::testing::Values(
        result_case{"three_pi", u"3π", 2, 0, u"9.42", u"9.42477796 ≈ 9.42"},
        result_case{"minus_three_pi", u"0 - 3π", 2, 0, u"-9.42", u"- 9.42477796 ≈ -9.42"},
        result_case{"three_pi_at_four_places", u"3π", 4, 0, u"9.4248", u"9.42477796 ≈ 9.4248"},
        result_case{"one_forty_five_whole", u"1.45", 0, 0, u"1 9/20", u"1.45 ≈ 1"},
        result_case{"point_one_two_four_nine", u"0.1249", 2, 0, u"1249/10000", u"0.1249 ≈ 0.12"},
        result_case{"one_two_three_four_five", u"1.2345", 2, 0, u"1 469/2000", u"1.2345 ≈ 1.23"},
        result_case{"inches_in_us", u"4.2449!″!", 2, 1, u"4 2449/10000″", u"4.2449″ ≈ 4.24″"},
        result_case{"inches_negative_in_us", u"0 - 4.2449!″!", 2, 1, u"- 4.24″", u"- 4.2449″ ≈ - 4.24″"},
        result_case{"eight_places_of_a_quotient", u"8676447837/1753312", 2, 0, u"4948.6",
                    u"4948 1060061/1753312 = 4948.60460488"},
        result_case{"eight_places_of_a_decimal", u"0.1234567845", 8, 0, u"246913569/2000000000",
                    u"246913569/2000000000 = 0.12345678"},
        // Halves still go away from zero, and a decimal half stored a
        // little below its text still rounds up.
        result_case{"eighth", u"0.125", 2, 0, u"1/8", u"0.125 ≈ 0.13"},
        result_case{"minus_eighth", u"0 - 0.125", 2, 0, u"-0.13", u"- 0.125 ≈ -0.13"},
        result_case{"one_point_oh_oh_five", u"1.005", 2, 0, u"1 1/200", u"1.005 ≈ 1.01"},
        result_case{"two_six_seven_five", u"2.675", 2, 0, u"2 27/40", u"2.675 ≈ 2.68"},
        result_case{"two_and_a_half_whole", u"5 ÷ 2", 0, 0, u"3", u"2.5 ≈ 3"}),
    [](const auto& info) { return std::string(info.param.name); });

// A group subtracted from what stands before it turns over its operators'
// signs, never the sign inside exponent notation ("1e+23", "1e-22").
INSTANTIATE_TEST_SUITE_P(
    signs_in_exponent_notation, exact_results_test,
    ::testing::Values(result_case{"large_power_subtracted", u"1 - (10^23) - 5", 2, 0, u"-1e+23", u""},
                      result_case{"large_product_subtracted", u"7 - (3 × 10^22)", 2, 0, u"-3e+22", u""},
                      result_case{"negative_large_value_subtracted", u"5 - (0 - 10^22)", 2, 0, u"1e+22", u""},
                      result_case{"small_power_subtracted", u"1 - ((1 ÷ 10)^22)", 2, 0, u"1", u""},
                      result_case{"small_quotient_subtracted", u"3 - (2 ÷ 10^25)", 2, 0, u"3", u""},
                      result_case{"large_length_subtracted_us", u"2 - (1!′! × 10^21)", 2, 1,
                                  u"- 1.89393939393939e+17mi  + 2", u""},
                      result_case{"large_length_subtracted_metric", u"2 - (1!m! × 10^21)", 2, 2,
                                  u"- 1e+21m  + 2", u""}),
    [](const auto& info) { return std::string(info.param.name); });

// A negative divisor whose quotient goes through the small-value rule keeps
// its sign: the product with the same factor was always right.
INSTANTIATE_TEST_SUITE_P(
    negative_divisors, exact_results_test,
    ::testing::Values(
        result_case{"by_a_small_negative_value", u"7 ÷ (0 - (1234567/9876543)^3)", 2, 0, u"-3584.01", u""},
        result_case{"negative_by_a_small_negative_value", u"0 - 7 ÷ (0 - (1234567/9876543)^3)", 2, 0,
                    u"3584.01", u""},
        result_case{"by_a_small_positive_value", u"7 ÷ (1234567/9876543)^3", 2, 0, u"3584.01", u""},
        result_case{"times_a_small_negative_value", u"7 × (0 - (9876543/1234567)^3)", 2, 0, u"-3584.01",
                    u""}),
    [](const auto& info) { return std::string(info.param.name); });

// A value that overflows in its conversion is out of range, never "NaN"
// or "Infinity" on screen; nothing joins the history.
INSTANTIATE_TEST_SUITE_P(non_numbers, exact_results_test,
                         ::testing::Values(result_case{"power_of_a_sum_of_areas_us",
                                                       u"(1!ha!+2!a!+3!sq.mi!+4!ac!+5!sq.ft!+1)^64", 2, 1,
                                                       u"", u"ERROR: VALUE OUT OF RANGE"},
                                           result_case{"large_power_that_fits", u"(2!km²!)^30", 2, 2,
                                                       u"1.07374182400000e+69ha30 ", u""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(evaluation_test, a_conversion_that_overflows_is_out_of_range) {
  auto& a = evaluate(u"(2!km²!)^30", 0, 2, 2, 1);
  ASSERT_EQ(a.ma_mg_history.size(), 1u);
  a.m_res_fr.clear();
  a.m_res_dec.clear();
  a.m_res_round_fr.clear();
  a.m_res_round_dec.clear();
  a.convert2unit(0);  // square mils
  EXPECT_EQ(a.mg_text_webview, u"ERROR: VALUE OUT OF RANGE");
  EXPECT_EQ(a.mg_result, u"<br>ERROR: VALUE OUT OF RANGE");
}

struct form_case {
  const char* name;
  const char16_t* entry;
  int rf_max;  // fraction rounding index, 0 off, 3 eighths
  int unit_system;
  const char16_t* shown;      // under output format "Fractions"
  const char16_t* page_line;  // a line the result page holds, "" for none
  bool exact;                 // m_show_fraction after it
};

class fraction_forms_test : public evaluation_test, public ::testing::WithParamInterface<form_case> {};

// Output format "Fractions" shows a fraction only when it is the value;
// otherwise the decimal stands, or the fraction rounded to the step, which
// the page says approximates the decimal.
TEST_P(fraction_forms_test, offers_a_fraction_only_when_it_is_the_value) {
  const auto& c = GetParam();
  auto& a = evaluate(c.entry, c.rf_max, 2, c.unit_system, 3);
  EXPECT_EQ(plain_text_of_page(a.mg_text_webview), text(c.shown));
  const text page = plain_text_of_page(a.mg_result);
  if (*c.page_line) {
    EXPECT_NE(page.find(c.page_line), text::npos) << to_utf8(page);
  }
  EXPECT_EQ(a.m_show_fraction, c.exact);
}

INSTANTIATE_TEST_SUITE_P(
    values, fraction_forms_test,
    ::testing::Values(
        form_case{"pi", u"π", 0, 0, u"3.14", u"π = 3.14159265", false},
        form_case{"pi_to_eighths", u"π", 3, 0, u"3 1/8", u"3.14159265 ≈ 3 1/8", false},
        form_case{"root_of_two", u"√(2)", 0, 0, u"1.41", u"√(2) = 1.41421356", false},
        form_case{"root_of_five", u"√(5)", 0, 0, u"2.24", u"√(5) = 2.23606798", false},
        form_case{"exact_root", u"√(9/4)", 0, 0, u"1 1/2", u"√(9/4) = 3/2 = 1 1/2 = 1.5", true},
        form_case{"sine_of_45", u"sin(45)", 0, 0, u"0.71", u"sin(45) = 0.70710678", false},
        form_case{"sine_of_30", u"sin(30)", 0, 0, u"1/2", u"sin(30) = 1/2 = 0.5", true},
        form_case{"past_two_to_the_53", u"1/94906267 × 1/94906267", 0, 0, u"0",
                  u"1/94906267 × 1/94906267 = 1.1102229924378705e-16", false},
        form_case{"whole_past_two_to_the_53", u"99999999 × 99999999", 0, 0, u"9.99999980000000e+15",
                  u"99999999 × 99999999 = 9.99999980000000e+15", false},
        form_case{"hectares_in_us", u"12!ha!", 0, 1, u"29ac 3158sq.yd 7sq.ft 36 12/16129sq.in",
                  u"12ha = 29ac 3158sq.yd 7sq.ft 36.000744sq.in = 29ac 3158sq.yd 7sq.ft 36 12/16129sq.in",
                  true},
        form_case{"inexact_length_in_metric", u"7!m! ÷ (0 - (1234567/9876543)^3)", 0, 2, u"- 3584m 7.62mm",
                  u"(1234567/9876543)3) = - 3584m 7.62049096mm", false},
        form_case{"three_quarter_inch_in_metric", u"3/4!″!", 0, 2, u"1cm 9 1/20mm",
                  u"3/4″ = 1cm 9.05mm = 1cm 9 1/20mm", true},
        form_case{"square_inches_in_metric", u"60!sq.in!", 0, 2, u"387cm² 9 3/5mm²", u"", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvane
