/*
 * Drives the conversion of an evaluated result into the texts shown to the user, without keying an
 * expression. The fixture's result() plants terms and a working unit in the application object,
 * convert2system() splits them into composite units, and circle_conversion() or convert2unit()
 * then rewrites the same result in another form. All three leave their output in the shared m_res_
 * texts, so tests empty these between conversions. Later tests check the main display and the
 * detailed page built from those texts, and results that have no exact size or no working unit.
 */
#include <cmath>

#include "app_fixture.h"
#include "value_texts.h"

namespace korvane {
namespace {

using testing::expand_blocks;
using testing::fr;

// Row numbers used below.
enum length_row { kPoint = 1, kInch = 3, kLink = 4, kFoot = 5, kYard = 6, kMile = 10, kMm = 13, kDm = 15 };
// Area rows are numbered separately from length rows, so the same number names different units: 1
// is a point for a length and a square inch for an area. Which table applies follows from the
// power of the term being converted.
enum area_row { kSqIn = 1, kSqFt = 3 };

// Holds the application object and the helpers that put it in the state an evaluation would leave.
// The order in each test is settings first, then result(), then a conversion, because result()
// leaves the rounding and format settings alone.
class conversion_test : public testing::app_test {
 protected:
  void SetUp() override { a = &start(); }

  // A result as the evaluator leaves it: coefficient k of x^k, x one
  // working unit of the given kind and row.
  void result(int kind, int row, std::vector<fraction> coefficients) {
    // The kind and row fix what x means for the whole result. With the length kind and kFoot,
    // coefficients {3, 2} mean 3 + 2 feet, and {0, 0, 45} means 45 square feet.
    a->mg_avg_type = kind;
    a->mg_avg_unit = row;
    // Some tests build several results on one object, so the terms of the earlier one must go
    // first.
    a->ma_array0.clear();
    // The index is the power, so a length needs a zero in front of it. Zero coefficients are
    // stored as terms too, which lets the tests check that they add nothing to the texts.
    for (size_t k = 0; k < coefficients.size(); ++k) {
      term t;
      t.numerator = coefficients[k].numerator;
      t.denominator = coefficients[k].denominator;
      t.power = static_cast<int>(k);
      a->ma_array0.push_back(t);
    }
    // The call takes no arguments and works from the object's state, so it has to come after the
    // terms and the working unit are in place.
    a->mg_result_type = a->get_result_type();
    // A position left in the cycle by an earlier result must not carry over to this one.
    a->reset_convert_cycle();
    // Starting from false means that a true value seen later was set by the conversion.
    a->mg_us_m = false;
    // This is the lead of the detailed page: mg_result is expected to begin with it, followed by
    // the converted forms.
    a->mg_text2 = u"E = ";
    clear_texts();
  }
  // Call this before a repeated conversion, so that whatever the texts hold afterwards was written
  // by that conversion and is not left from the one before.
  void clear_texts() {
    a->m_res_fr.clear();
    a->m_res_dec.clear();
    a->m_res_round_fr.clear();
    a->m_res_round_dec.clear();
  }
  text fr_text() const { return a->m_res_fr; }
  // Expected texts are written in a shorthand where [3]{1/2} is the mixed number three and a half
  // and a unit symbol stands between exclamation marks. Expansion needs the application object, so
  // it can only happen inside a test and not in the case tables.
  text x(const char16_t* shorthand) const { return expand_blocks(*a, shorthand); }

  // Borrowed from start() and null until SetUp() has run; the tests never free it.
  document_class* a = nullptr;
};

struct composite_case {
  const char* name;
  int kind, row;
  std::vector<fraction> coefficients;
  int system;
  int rf_round, dp_round;
  const char16_t* fraction_text;
  const char16_t* decimal;
  const char16_t* rounded_fraction;  // nullptr: as the fraction text
  const char16_t* rounded_decimal;   // nullptr: as the decimal text
};

class composite_form_test : public conversion_test, public ::testing::WithParamInterface<composite_case> {};

// Both rounding settings are in place before the conversion, since a single convert2system() call
// yields the exact and the rounded texts together.
TEST_P(composite_form_test, writes_the_four_texts) {
  const auto& c = GetParam();
  a->mg_RF_round = c.rf_round;
  a->mg_DP_round = c.dp_round;
  result(c.kind, c.row, c.coefficients);
  a->convert2system(c.system);
  EXPECT_EQ(a->m_res_fr, x(c.fraction_text));
  EXPECT_EQ(a->m_res_dec, x(c.decimal));
  EXPECT_EQ(a->m_res_round_fr, x(c.rounded_fraction ? c.rounded_fraction : c.fraction_text));
  EXPECT_EQ(a->m_res_round_dec, x(c.rounded_decimal ? c.rounded_decimal : c.decimal));
}

// Units are filled from the largest down and only the last may hold a fraction: 2469/200 dm is
// 1234.5 mm, so 1 m, 23 cm and 4.5 mm. Rounding touches that last part alone. 1151/32 inches is 2
// feet and 11 31/32 inches, and in eighths the inches become 12 without turning into a third foot.
// A last part that rounds to zero is dropped, so 36.01 inches in whole steps leaves just 1 yard.
// Higher powers are written first, and a plain number follows without a unit.
INSTANTIATE_TEST_SUITE_P(
    results, composite_form_test,
    ::testing::Values(
        // 5′ 3″ + 2′ 10″ counted in links: 2425/198 links are 97 inches.
        composite_case{"feet_and_inches_sum",
                       0,
                       kLink,
                       {fr(0), fr(2425, 198)},
                       0,
                       0,
                       100,
                       u"2!yd! 2!′! 1!″!",
                       u"2!yd! 2!′! 1!″!",
                       nullptr,
                       nullptr},
        composite_case{"square_of_feet_in_area_units",
                       0,
                       kFoot,
                       {fr(0), fr(0), fr(45)},
                       0,
                       0,
                       100,
                       u"5!sq.yd! ",
                       u"5!sq.yd! ",
                       nullptr,
                       nullptr},
        composite_case{"miles_in_metric",
                       0,
                       kMile,
                       {fr(0), fr(5)},
                       1,
                       0,
                       100,
                       u"8046!m! 72!cm! ",
                       u"8046!m! 72!cm! ",
                       nullptr,
                       nullptr},
        composite_case{
            "miles_in_us", 0, kMile, {fr(0), fr(5)}, 0, 0, 100, u"5!mi! ", u"5!mi! ", nullptr, nullptr},
        composite_case{"three_and_a_half_inches",
                       0,
                       kInch,
                       {fr(0), fr(7, 2)},
                       0,
                       0,
                       100,
                       u"[3]{1/2}!″!",
                       u"3.5!″!",
                       nullptr,
                       nullptr},
        // 1.2 m + 3.45 cm counted in decimetres.
        composite_case{"only_the_smallest_unit_has_a_fraction",
                       0,
                       kDm,
                       {fr(0), fr(2469, 200)},
                       1,
                       0,
                       100,
                       u"1!m! 23!cm! [4]{1/2}!mm!",
                       u"1!m! 23!cm! 4.5!mm!",
                       nullptr,
                       nullptr},
        composite_case{
            "negative", 0, kFoot, {fr(0), fr(-3)}, 0, 0, 100, u"- 1!yd! ", u"- 1!yd! ", nullptr, nullptr},
        composite_case{"rounding_never_carries",
                       0,
                       kInch,
                       {fr(0), fr(1151, 32)},
                       0,
                       8,
                       100,
                       u"2!′! [11]{31/32}!″!",
                       u"2!′! 11.96875!″!",
                       u"2!′! 12!″!",
                       u"2!′! 11.97!″!"},
        composite_case{"ruler_fraction",
                       0,
                       kInch,
                       {fr(0), fr(3, 4)},
                       0,
                       8,
                       100,
                       u"{3/4}!″!",
                       u"0.75!″!",
                       u"{6/8}!″!",
                       nullptr},
        composite_case{"length_and_number",
                       0,
                       kFoot,
                       {fr(3), fr(2)},
                       0,
                       0,
                       100,
                       u"2!′!  + 3",
                       u"2!′!  + 3",
                       nullptr,
                       nullptr},
        composite_case{"negative_term_joins_with_its_sign",
                       0,
                       kFoot,
                       {fr(-3), fr(2)},
                       0,
                       0,
                       100,
                       u"2!′! - 3",
                       u"2!′! - 3",
                       nullptr,
                       nullptr},
        composite_case{"rounded_decimal_to_zero_keeps_larger_units",
                       0,
                       kInch,
                       {fr(0), fr(3601, 100)},
                       0,
                       0,
                       1,
                       u"1!yd! {1/100}!″!",
                       u"1!yd! 0.01!″!",
                       nullptr,
                       u"1!yd! "},
        composite_case{"cubic_feet_keep_their_power",
                       0,
                       kFoot,
                       {fr(0), fr(0), fr(0), fr(2)},
                       0,
                       0,
                       100,
                       u"2!′!^3 ",
                       u"2!′!^3 ",
                       nullptr,
                       nullptr},
        composite_case{"all_zero_is_zero", 0, kFoot, {fr(0), fr(0)}, 0, 0, 100, u"", u"", nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// m_max_unit is the largest row that fits into the result, or -1 when none does. m_first_unit is 0
// when the cycle is offered and 1 when it is not. The US/metric switch is separate: mg_us_m is
// true for 3/4 inch even though that result has no cycle.
TEST_F(conversion_test, offers_the_cycle_only_above_the_smallest_everyday_unit) {
  result(0, kLink, {fr(0), fr(2425, 198)});
  a->convert2system(0);
  // 97 inches is more than two yards, so the yard is the largest unit that fits, and feet and
  // inches below it give shorter forms.
  EXPECT_EQ(a->m_max_unit, kYard);
  EXPECT_EQ(a->m_first_unit, 0);
  EXPECT_TRUE(a->mg_us_m);

  result(0, kMm, {fr(0), fr(7, 10)});  // 0.5 mm + 0.2 mm: nothing above the millimetre fits
  a->convert2system(1);
  EXPECT_EQ(a->m_max_unit, -1);
  EXPECT_EQ(a->m_first_unit, 1);

  // 3/4 inch fills points and picas, but no everyday unit below the inch
  // exists: there is no shorter form, so the cycle is not offered.
  result(0, kInch, {fr(0), fr(3, 4)});
  a->convert2system(0);
  // Row 2 lies below kInch, so the largest fitting unit need not be an everyday one. This is why
  // m_max_unit alone cannot tell whether a cycle exists.
  EXPECT_EQ(a->m_max_unit, 2);
  EXPECT_EQ(a->m_first_unit, 1);
  EXPECT_TRUE(a->mg_us_m);
}

// Forces a step where the list of shorter forms is empty. The step must write the full form again
// and leave the display and the page as they were, however often it is repeated.
TEST_F(conversion_test, a_cycle_step_without_units_keeps_the_result) {
  result(0, kInch, {fr(0), fr(3, 4)});
  a->convert2system(0);
  const text shown = a->mg_text_webview;
  const text page = a->mg_result;
  a->m_first_unit = 0;  // as if another term had offered the cycle
  for (int tap = 0; tap < 3; ++tap) {
    SCOPED_TRACE(tap);
    // With the text emptied first, the check below passes only if the step itself wrote the
    // fraction again.
    clear_texts();
    a->circle_conversion(0);
    EXPECT_EQ(a->m_res_fr, x(u"{3/4}!″!"));
    EXPECT_EQ(a->mg_text_webview, shown);
    EXPECT_EQ(a->mg_result, page);
  }
}

// The first entry of shown is the composite form from convert2system(), and each further entry is
// the text after one more circle_conversion(). Listing the first form again at the end checks that
// the cycle wraps around.
struct cycle_case {
  const char* name;
  int kind, row;
  std::vector<fraction> coefficients;
  int system;
  std::vector<const char16_t*> shown;  // after "=", then after each tap
};

class convert_cycle_test : public conversion_test, public ::testing::WithParamInterface<cycle_case> {};

// The steps depend on each other: every tap continues from the position the previous one left, so
// the result is set up once and not again inside the loop.
TEST_P(convert_cycle_test, steps_through_shorter_forms) {
  const auto& c = GetParam();
  result(c.kind, c.row, c.coefficients);
  a->convert2system(c.system);
  EXPECT_EQ(a->m_res_fr, x(c.shown[0]));
  for (size_t tap = 1; tap < c.shown.size(); ++tap) {
    SCOPED_TRACE(tap);
    clear_texts();
    a->circle_conversion(c.system);
    EXPECT_EQ(a->m_res_fr, x(c.shown[tap]));
  }
}

// Each step drops the largest unit and counts everything in the ones below it. 97 inches goes from
// 2 yd 2 ft 1 in to 8 ft 1 in, then 97 in, then back to the start. Rows that are not everyday
// units are passed over, so five miles goes straight to 8800 yards although other rows lie between
// kMile and kYard. The first case runs two rounds to show that the second equals the first.
INSTANTIATE_TEST_SUITE_P(
    results, convert_cycle_test,
    ::testing::Values(cycle_case{"ninety_seven_inches",
                                 0,
                                 kLink,
                                 {fr(0), fr(2425, 198)},
                                 0,
                                 {u"2!yd! 2!′! 1!″!", u"8!′! 1!″!", u"97!″!", u"2!yd! 2!′! 1!″!",
                                  u"8!′! 1!″!", u"97!″!"}},
                      cycle_case{"five_miles",
                                 0,
                                 kMile,
                                 {fr(0), fr(5)},
                                 0,
                                 {u"5!mi! ", u"8800!yd! ", u"26400!′! ", u"316800!″!", u"5!mi! "}},
                      cycle_case{"area_of_feet",
                                 0,
                                 kFoot,
                                 {fr(0), fr(0), fr(45)},
                                 0,
                                 {u"5!sq.yd! ", u"45!sq.ft! ", u"6480!sq.in!", u"5!sq.yd! "}},
                      // Twenty yards: the rod fits, so the list runs up to the yard.
                      cycle_case{"bounded_by_a_unit_that_is_not_everyday",
                                 0,
                                 kYard,
                                 {fr(0), fr(20)},
                                 0,
                                 {u"20!yd! ", u"60!′! ", u"720!″!", u"20!yd! "}}),
    [](const auto& info) { return std::string(info.param.name); });

// The loop body repeats the steps of a switch tap: reset the cycle, clear the texts, choose the
// other system and convert again. The result itself is not set up again, so going to miles and
// back must lose nothing.
TEST_F(conversion_test, us_metric_switch_starts_the_cycle_again) {
  result(0, kMile, {fr(0), fr(5)});
  a->convert2system(1);
  EXPECT_EQ(a->m_res_fr, u"8046!m! 72!cm! ");
  for (const char16_t* expected : {u"5!mi! ", u"8046!m! 72!cm! "}) {
    a->reset_convert_cycle();
    clear_texts();
    // A negative value means no system has been chosen yet and goes to 0; after that the value
    // alternates between 0 and 1. The first pass therefore has to end at 0, for miles, and the
    // second at 1, for metres.
    a->m_show_sys = a->m_show_sys < 0 ? 0 : (a->m_show_sys + 1) % 2;
    a->convert2system(a->m_show_sys == 0 ? 0 : 1);
    EXPECT_EQ(a->m_res_fr, text(expected));
  }
}

// Unlike the composite cases, the target here is a single row and the whole term is written in it,
// with no smaller units after it.
struct unit_case {
  const char* name;
  int kind, row;
  std::vector<fraction> coefficients;
  int target;
  const char16_t* fraction_text;
  const char16_t* decimal;
};

class convert_to_unit_test : public conversion_test, public ::testing::WithParamInterface<unit_case> {};

// A composite conversion runs first, as it would after the equals key, because the test also
// compares mg_us_m before and after the conversion to one unit.
TEST_P(convert_to_unit_test, writes_every_term_in_that_unit) {
  const auto& c = GetParam();
  result(c.kind, c.row, c.coefficients);
  a->convert2system(0);
  const bool offered = a->mg_us_m;
  clear_texts();
  a->convert2unit(c.target);
  EXPECT_EQ(a->m_res_fr, x(c.fraction_text));
  EXPECT_EQ(a->m_res_dec, x(c.decimal));
  EXPECT_EQ(a->mg_us_m, offered);  // the conversion keys stay as they are
}

// Decimals are expected with up to eight places, so 97/12 feet reads 8.08333333. Half an inch is
// not quite 36 points: the expected fraction corresponds to a point of 0.35277778 mm, and 12.7 /
// 0.35277778 is 35 and 17638885/17638889. In the area case target 1 means square inches, as the
// term has power 2, and 45 times 144 gives 6480.
INSTANTIATE_TEST_SUITE_P(
    results, convert_to_unit_test,
    ::testing::Values(
        unit_case{"inches_to_feet", 0, kInch, {fr(0), fr(97)}, kFoot, u"[8]{1/12}!′!", u"8.08333333!′!"},
        unit_case{"links_to_inches", 0, kLink, {fr(0), fr(2425, 198)}, kInch, u"97!″!", u"97!″!"},
        unit_case{
            "area_to_square_inches", 0, kFoot, {fr(0), fr(0), fr(45)}, kSqIn, u"6480!sq.in!", u"6480!sq.in!"},
        unit_case{"negative_to_points",
                  0,
                  kInch,
                  {fr(0), fr(-1, 2)},
                  kPoint,
                  u"- [35]{17638885/17638889}!pt!",
                  u"- 35.99999977!pt!"}),
    [](const auto& info) { return std::string(info.param.name); });

// The texts are deliberately not cleared here, because the point is that target -1 neither empties
// nor extends them.
TEST_F(conversion_test, a_unit_that_matched_no_key_changes_nothing) {
  result(0, kInch, {fr(0), fr(97)});
  a->convert2system(0);
  const text before = a->m_res_fr;
  a->convert2unit(-1);
  EXPECT_EQ(a->m_res_fr, before);
}

// The labels are updated after the setting changes and before anything is converted. Both kinds of
// conversion must then write ft and in where the other tests expect the prime marks, while the
// yard symbol stays the same.
TEST_F(conversion_test, symbols_follow_the_ft_and_in_setting) {
  a->mg_prime_symbol = 1;
  a->update_keyboardLabels();  // as entering the main scene does
  result(0, kLink, {fr(0), fr(2425, 198)});
  a->convert2system(0);
  EXPECT_EQ(a->m_res_fr, u"2!yd! 2!ft! 1!in!");
  clear_texts();
  a->convert2unit(kFoot);
  EXPECT_EQ(a->m_res_dec, u"8.08333333!ft!");
}

// output_format 0 shows both forms, 1 only the leading one, 2 decimals and 3 fractions; an unknown
// number behaves like 0. leading is 0 for the fraction and 1 for the decimal. The cases for
// formats 2 and 3 pick the opposite lead, which shows that it has no say there.
struct shown_case {
  const char* name;
  int output_format;
  int leading;
  const char16_t* shown;  // R = rounded fraction text, D = rounded decimal text, in display form
};

class shown_result_test : public conversion_test, public ::testing::WithParamInterface<shown_case> {};

// The pattern is expanded letter by letter: R and D become the two formatted texts, S becomes the
// spacing and the opening of the side block, and other characters are copied. RSD)</div> thus
// gives the fraction, then the decimal in brackets within the block. Literal parts of a pattern
// must not contain these three capitals.
TEST_P(shown_result_test, follows_the_output_format) {
  const auto& c = GetParam();
  a->mg_fraction_decimal = c.output_format;
  a->mg_res_format = c.leading;
  result(0, kInch, {fr(0), fr(7, 2)});
  a->convert2system(0);
  const text r = a->update_string_format(x(u"[3]{1/2}!″!"));
  const text d = a->update_string_format(u"3.5!″!");
  const text side = u" &nbsp;&nbsp;&nbsp;&nbsp;<div class=\"result2\">(";
  text expected;
  for (const char16_t* p = c.shown; *p; ++p) {
    if (*p == u'R')
      expected += r;
    else if (*p == u'D')
      expected += d;
    else if (*p == u'S')
      expected += side;
    else
      expected.push_back(*p);
  }
  EXPECT_EQ(a->mg_text_webview, expected);
}

INSTANTIATE_TEST_SUITE_P(formats, shown_result_test,
                         ::testing::Values(shown_case{"both_fraction_first", 0, 0, u"RSD)</div>"},
                                           shown_case{"both_decimal_first", 0, 1, u"DSR)</div>"},
                                           shown_case{"auto_fraction_lead", 1, 0, u"R"},
                                           shown_case{"auto_decimal_lead", 1, 1, u"D"},
                                           shown_case{"decimals", 2, 0, u"D"},
                                           shown_case{"fractions", 3, 1, u"R"},
                                           shown_case{"unknown_format_shows_both", 9, 0, u"RSD)</div>"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The page puts the exact fraction and decimal on the first line and adds a line with ≈ for a form
// that rounding changed. With eighths, 3/4 becomes 6/8 and gets its line, while 0.75 is unchanged
// at the decimal setting and gets none.
TEST_F(conversion_test, detailed_result_lists_exact_and_rounded_forms) {
  a->mg_RF_round = 8;
  a->mg_res_format = 0;
  result(0, kInch, {fr(0), fr(3, 4)});
  a->convert2system(0);
  const text f = a->update_string_format(x(u"{3/4}!″!"));
  const text d = a->update_string_format(u"0.75!″!");
  const text r = a->update_string_format(x(u"{6/8}!″!"));
  EXPECT_EQ(a->mg_result, u"E = " + f + u" = " + d + u"<br>" + f + u" ≈ " + r);
  // The lead is read but not extended, so a later conversion can build the page again from the
  // same start.
  EXPECT_EQ(a->mg_text2, u"E = ");

  // A whole result equal in both forms is written once.
  result(0, kInch, {fr(0), fr(97)});
  a->convert2system(0);
  EXPECT_EQ(a->mg_result, u"E = " + a->update_string_format(u"2!yd! 2!′! 1!″!"));

  // Nothing left of any term: "0" is shown, and the page says so too.
  result(0, kInch, {fr(0), fr(0)});
  a->convert2system(0);
  EXPECT_EQ(a->mg_text_webview, u"0");
  EXPECT_EQ(a->mg_result, u"E = 0");
}

// These results have no dependable numeric value, so only the presence of a text is checked, not
// its content. The three inputs are a very high power, a coefficient that is not a number, and a
// numerator too large for exact integers in a double.
TEST_F(conversion_test, results_beyond_exact_reals_still_get_texts) {
  std::vector<fraction> high_power(60, fr(0));
  high_power[59] = fr(3);  // 3 feet to the 59th: sizes overflow the reals
  const std::vector<std::vector<fraction>> results = {high_power, {fr(0), fr(NAN)}, {fr(0), fr(1e300, 3)}};
  for (size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE(i);
    for (int system : {0, 1}) {
      // Set up afresh for each system, so the metric pass does not start from the state left by
      // the US pass.
      result(0, kFoot, results[i]);
      a->convert2system(system);
      EXPECT_FALSE(a->m_res_fr.empty());
      EXPECT_FALSE(a->mg_text_webview.empty());
      clear_texts();
      a->circle_conversion(system);
      EXPECT_FALSE(a->m_res_fr.empty());
      clear_texts();
      a->convert2unit(kMm);
      EXPECT_FALSE(a->m_res_dec.empty());
    }
  }
}

TEST_F(conversion_test, a_result_without_working_unit_is_written_as_a_number) {
  result(0, kInch, {fr(0), fr(5)});
  // This has to follow result(), which would otherwise overwrite it. The term still has power 1,
  // yet without a row there is no symbol to write and just the coefficient remains.
  a->mg_avg_unit = -1;  // never left so by an evaluation with units
  a->convert2system(0);
  EXPECT_EQ(a->m_res_fr, u"5");
}

}  // namespace
}  // namespace korvane
