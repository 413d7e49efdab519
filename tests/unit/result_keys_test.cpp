/*
 * Drives the calculator by key names and checks what a key press does once an entry has been
 * solved. Tests open the main screen, send keys through keys or tap, then read the app's fields
 * and its rendered pages. After a result a key may carry the value on, start a new entry, convert
 * the value or go back to the expression. In each situation the entry text, mg_LastKey and the
 * open parenthesis count mg_left have to agree, because the next key builds on them.
 */
#include "app_fixture.h"
#include "input/result_entry_text.h"

namespace korvane {
namespace {

using testing::app_test;

class result_keys_test : public app_test {};

// The dangling + is dropped and 5 alone is evaluated, so the entry counts as solved and mg_LastKey
// becomes 10.
TEST_F(result_keys_test, equals_drops_a_trailing_operator) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"5 + ="));
  EXPECT_EQ(a.mg_LastKey, 10);
  EXPECT_TRUE(a.mg_is_solved);
  EXPECT_EQ(a.mg_text_webview, u"5");
}

// A refused = must leave the entry as it was: text "(2", one open parenthesis, last key still that
// of the digit, and no history entry.
TEST_F(result_keys_test, equals_refuses_open_parentheses) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"( 2 ="));
  EXPECT_NE(result_page().find(u"ERROR: MISSING RIGHT PARENTHESIS"), text::npos);
  EXPECT_EQ(a.mg_text, u"(2");
  EXPECT_EQ(a.mg_LastKey, 1);
  EXPECT_EQ(a.mg_left, 1);
  EXPECT_TRUE(a.ma_mg_history.empty());
  // show_hide leaves the error page, and the same entry can then be completed: the added ) brings
  // the open count to zero and = gives 2.
  ASSERT_TRUE(keys(u"show_hide ) ="));
  EXPECT_EQ(a.mg_text_webview, u"2");
}

TEST_F(result_keys_test, equals_on_a_result_shows_its_page_again) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"7 × 6 = ="));
  EXPECT_FALSE(a.mg_keyboard);
  EXPECT_NE(result_page().find(u"42"), text::npos);
  EXPECT_EQ(a.ma_mg_history.size(), 1u) << "nothing is evaluated again";
}

// One row holds the keyboard to open, the keys to press, separated by spaces, and the entry text,
// last key and open parenthesis count expected afterwards.
struct continuation_case {
  const char* name;
  int keyboard;
  const char16_t* keys;
  const char16_t* entry;
  int last_key;
  int left;
};

class continuation_test : public result_keys_test, public ::testing::WithParamInterface<continuation_case> {};

// The last three checks hold for every row: once a key has moved on from the result, no trace of
// the solved state may remain, whether the value was carried, replaced or turned back into its
// expression.
TEST_P(continuation_test, carries_the_result_on) {
  const auto& c = GetParam();
  auto& a = open_main(c.keyboard);
  ASSERT_TRUE(keys(c.keys));
  EXPECT_EQ(to_utf8(a.mg_text), to_utf8(c.entry));
  EXPECT_EQ(a.mg_LastKey, c.last_key);
  EXPECT_EQ(a.mg_left, c.left);
  EXPECT_FALSE(a.mg_equal);
  EXPECT_TRUE(a.mg_text2.empty());
  EXPECT_FALSE(a.mg_us_m);
}

// Negative results gain parentheses before an operator, as 3 - 10 = -7 becomes "(-7) ×", so that a
// following power applies to the whole value. In the unit row 9 in is 0.75 ft, which makes the
// carried value 2.75 ft. The first backspace restores "5 + 3" whole; the second deletes the 3.
INSTANTIATE_TEST_SUITE_P(
    keys, continuation_test,
    ::testing::Values(
        continuation_case{"times", 1, u"3 + 4 = ×", u"7 ×", 2, 0},
        continuation_case{"negative_times_in_parentheses", 1, u"3 - 1 0 = ×", u"(-7) ×", 2, 0},
        continuation_case{"plus", 1, u"3 + 4 = + 1", u"7 + 1", 1, 0},
        continuation_case{"minus", 1, u"3 + 4 = -", u"7 -", 2, 0},
        continuation_case{"root_closes_its_parenthesis", 0, u"9 = √", u"√(9)", 8, 0},
        continuation_case{"power", 0, u"9 = ^ 2", u"9^2", 1, 0},
        continuation_case{"negative_power_in_parentheses", 0, u"3 - 1 0 = ^", u"(-7)^", 9, 0},
        continuation_case{"decimal_with_a_unit", 1, u"2 ft + 9 in = ft +", u"2.75!′! +", 2, 0},
        continuation_case{"digit_starts_afresh", 1, u"3 + 4 = 7", u"7", 1, 0},
        continuation_case{"pi_starts_afresh", 0, u"3 + 4 = π", u"π", 17, 0},
        continuation_case{"parenthesis_clears_first", 1, u"3 + 4 = (", u"(", 7, 1},
        // An empty entry evaluates to 0 without a value: the
        // 7 before it is not carried on.
        continuation_case{"nothing_after_an_empty_evaluation", 1, u"3 + 4 = C - = show_hide ×", u"0", 0, 0},
        continuation_case{"backspace_returns_to_the_expression", 1, u"5 + 3 = bksp", u"5 + 3", 1, 0},
        continuation_case{"second_backspace_deletes", 1, u"5 + 3 = bksp bksp", u"5 +", 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The root key writes "√(9)" with its parenthesis already closed, so there is nothing left for )
// to close, while an operator may follow.
TEST_F(result_keys_test, the_closing_parenthesis_stays_off_after_a_root_of_the_result) {
  open_main(0);
  ASSERT_TRUE(keys(u"9 = √"));
  EXPECT_FALSE(enabled(u")"));
  EXPECT_TRUE(enabled(u"×"));
}

TEST_F(result_keys_test, a_unit_key_converts_the_result_and_keeps_it_solved) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"9 7 in ="));
  ASSERT_TRUE(a.mg_is_solved);
  ASSERT_TRUE(enabled(u"m"));
  ASSERT_TRUE(tap(u"m"));
  EXPECT_NE(a.mg_text_webview.find(u">m<"), text::npos) << to_utf8(a.mg_text_webview);
  EXPECT_EQ(a.mg_LastKey, 10);
  EXPECT_TRUE(a.mg_is_solved);
  // Feet are worked out from the stored 97 in, 97 / 12 = 8.083, and not from the metres just
  // shown, so repeated conversions do not add up rounding.
  ASSERT_TRUE(tap(u"ft"));
  EXPECT_NE(a.mg_text_webview.find(u"8.08"), text::npos) << "from the same result: 97 in";
  EXPECT_EQ(a.mg_text, u"97!″! = ");
}

TEST_F(result_keys_test, a_mixed_number_carries_on_as_entry_notation) {
  auto& a = open_main();
  a.mg_fraction_decimal = 3;  // fractions
  a.mg_RF_round = 0;
  ASSERT_TRUE(keys(u"2 ft + 9 in = ft"));
  ASSERT_NE(a.mg_text_webview.find(u"wholenumber"), text::npos) << to_utf8(a.mg_text_webview);
  ASSERT_TRUE(tap(u"×"));
  // 2 ft 9 in is 2 3/4 ft. The carried entry joins whole number and fraction with "_" and puts the
  // unit between exclamation marks, a form the evaluator reads back: times 2 gives 5 1/2 ft, shown
  // with yards.
  EXPECT_EQ(to_utf8(a.mg_text), "2_3/4!′! ×");
  ASSERT_TRUE(keys(u"2 ="));
  EXPECT_EQ(a.ma_mg_history.size(), 2u) << "the carried value evaluates: " << to_utf8(a.mg_result);
  EXPECT_NE(a.mg_text_webview.find(u"yd"), text::npos) << "5 1/2 ft: " << to_utf8(a.mg_text_webview);
}

TEST_F(result_keys_test, a_result_without_units_converts_to_none) {
  open_main();
  ASSERT_TRUE(keys(u"9 ="));
  EXPECT_FALSE(enabled(u"m"));
}

// Changing the angle mode makes the shown 0.5 out of date, so the app goes back to "sin(30)" and
// waits for =. In radians the same entry gives about -0.988, shown as -0.99.
TEST_F(result_keys_test, the_angle_key_returns_to_the_expression) {
  auto& a = open_main(0);
  ASSERT_TRUE(keys(u"sin 3 0 ) ="));
  ASSERT_EQ(a.mg_text_webview, u"0.5");
  ASSERT_TRUE(tap(u"rad"));
  EXPECT_TRUE(a.mg_radians);
  EXPECT_EQ(a.mg_text, u"sin(30)");
  EXPECT_EQ(a.mg_LastKey, 8);
  EXPECT_FALSE(a.mg_equal);
  EXPECT_TRUE(a.mg_text2.empty());
  ASSERT_TRUE(tap(u"="));
  EXPECT_EQ(a.mg_text_webview, u"-0.99") << to_utf8(a.mg_text_webview);
  ASSERT_TRUE(tap(u"deg"));
  // Tapping deg has already left the result, so backspace removes just the closing parenthesis and
  // one is open again.
  ASSERT_TRUE(tap(u"bksp"));
  EXPECT_EQ(a.mg_text, u"sin(30") << "one character, not the whole entry";
  EXPECT_EQ(a.mg_left, 1);
}

// The sum is 8 ft 1 in, or 97 in: 72 in make 2 yd, 24 in make 2 ft, and 1 in is left.
TEST_F(result_keys_test, conversion_keys_switch_the_system_and_step_the_composite_forms) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"5 ft 3 in + 2 ft 10 in ="));
  ASSERT_EQ(to_utf8(without_tags(a.mg_text_webview)), "2yd 2′ 1″");
  ASSERT_TRUE(enabled(u"btn_us_m"));
  ASSERT_TRUE(tap(u"btn_convert_circle"));
  EXPECT_EQ(to_utf8(without_tags(a.mg_text_webview)), "8′ 1″");
  ASSERT_TRUE(tap(u"btn_us_m"));
  EXPECT_EQ(a.m_show_sys, 1);
  EXPECT_NE(a.mg_text_webview.find(u">m<"), text::npos) << to_utf8(a.mg_text_webview);
  ASSERT_TRUE(tap(u"btn_us_m"));
  EXPECT_EQ(to_utf8(without_tags(a.mg_text_webview)), "2yd 2′ 1″") << "the cycle starts afresh";
  // A unit key and the history key leave the conversion keys; carrying the
  // result on hides them.
  ASSERT_TRUE(keys(u"in btn_history btn_history"));
  EXPECT_TRUE(enabled(u"btn_us_m"));
  EXPECT_EQ(a.mg_LastKey, 10);
  ASSERT_TRUE(tap(u"+"));
  EXPECT_FALSE(enabled(u"btn_us_m"));
  EXPECT_FALSE(enabled(u"btn_convert_circle"));
}

// The second = hides the keypad to show the result page, so the settings key has to bring back
// both the keypad and the unsolved expression.
TEST_F(result_keys_test, the_settings_key_returns_to_the_expression) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"3 + 4 = ="));
  ASSERT_FALSE(a.mg_keyboard);
  ASSERT_TRUE(tap(u"btn_info"));
  EXPECT_TRUE(a.mg_keyboard);
  EXPECT_EQ(a.mg_text, u"3 + 4");
  EXPECT_EQ(a.mg_LastKey, 1);
  EXPECT_FALSE(a.mg_equal);
  EXPECT_TRUE(a.mg_text2.empty());
}

TEST_F(result_keys_test, clear_after_a_result_empties_the_display) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"3 + 4 = C"));
  EXPECT_EQ(a.mg_text, u"0");
  EXPECT_TRUE(a.mg_text2.empty());
  EXPECT_FALSE(a.mg_is_solved);
  EXPECT_EQ(entry_page().find(u"3 + 4"), text::npos);
}

}  // namespace
}  // namespace korvane
