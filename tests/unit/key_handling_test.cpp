/*
 * Sends key sequences to the keypad and checks the entry text they build, together with the state
 * kept beside it: the kind of the last key, the number of open parentheses and whether an exponent
 * is being entered. The text is an internal form in which a unit stands between "!" marks, so "5
 * ft" is stored as "5!′!". The backspace table writes text and state directly into the document
 * and then taps one key. Further tests cover the length limit, results of long entries, the
 * keyboard and angle switches, and physical keys.
 */
#include "app_fixture.h"
#include "core/text_scan.h"
#include "input/last_key.h"

namespace korvane {
namespace {

using testing::app_test;

class key_handling_test : public app_test {};

// In last_key, 0 is the empty entry, 1 a digit, 2 an operator, 3 a unit mark, 4 a point, 8 a
// closing parenthesis and 9 a power sign. A power sign on a unit has its own value, 39, because
// different keys may follow it.
struct entry_case {
  const char* name;
  int keyboard;
  const char16_t* keys;
  const char16_t* text;
  int last_key;
  // True while the entry is inside an exponent. The defaults let rows with no exponent and no open
  // parenthesis leave out both fields.
  bool power = false;
  int left = 0;
};

class keyed_entry_test : public key_handling_test, public ::testing::WithParamInterface<entry_case> {};

TEST_P(keyed_entry_test, builds_the_entry_text) {
  const auto& c = GetParam();
  auto& a = open_main(c.keyboard);
  ASSERT_TRUE(keys(c.keys));
  EXPECT_EQ(to_utf8(a.mg_text), to_utf8(c.text));
  EXPECT_EQ(a.mg_LastKey, c.last_key);
  EXPECT_EQ(a.mg_power, c.power);
  EXPECT_EQ(a.mg_left, c.left);
}

// A second "^" wraps the power before it, and only that term: "5 + 2 ^ 3 ^" gives "5 + (2^3)^".
// The added pair is balanced, so left stays 0; a negative inner exponent is not wrapped. A unit's
// power ends with its first digit, which is why "5 m ^" has power set and "5 m ^ 2" does not.
// Roots and functions open a parenthesis themselves and raise left to 1.
INSTANTIATE_TEST_SUITE_P(
    sequences, keyed_entry_test,
    ::testing::Values(
        entry_case{"digit_replaces_the_placeholder", 1, u"5", u"5", 1},
        entry_case{"zero_on_empty_stays_empty", 1, u"0 0", u"0", 0},
        entry_case{"point_keeps_the_zero", 1, u".", u"0.", 4},
        entry_case{"minus_starts_a_negative_entry", 1, u"-", u" -", 2},
        entry_case{"blank_after_an_operator", 1, u"7 + 8", u"7 + 8", 1},
        entry_case{"zero_after_an_operator_is_kept", 1, u"5 + 0", u"5 + 0", 1},
        entry_case{"negative_exponent_has_no_blanks", 0, u"2 ^ - 3", u"2^-3", 1, true},
        entry_case{"operator_ends_the_exponent", 0, u"2 ^ - 3 +", u"2^-3 +", 2},
        entry_case{"power_chain_is_grouped", 0, u"2 ^ 3 ^", u"(2^3)^", 9, true},
        entry_case{"power_chain_after_a_sum", 0, u"5 + 2 ^ 3 ^", u"5 + (2^3)^", 9, true},
        entry_case{"power_chain_of_a_function", 0, u"sin 3 0 ) ^ 2 ^", u"(sin(30)^2)^", 9, true},
        entry_case{"chain_with_negative_inner_exponent_stays", 0, u"2 ^ - 3 ^", u"2^-3^", 9, true},
        entry_case{"foot_mark_by_symbol", 1, u"5 ft", u"5!′!", 3},
        entry_case{"feet_and_inches", 1, u"5 ft 3 in", u"5!′!3!″!", 3},
        entry_case{"unit_power_then_digit_ends_it", 0, u"5 m ^ 2", u"5!m!^2", 1},
        entry_case{"power_of_a_unit", 0, u"5 m ^", u"5!m!^", 39, true},
        entry_case{"parentheses_count", 1, u"( ( 2 )", u"((2)", 8, false, 1},
        entry_case{"root_opens_a_parenthesis", 0, u"√", u"√(", 13, false, 1},
        entry_case{"function_opens_a_parenthesis", 0, u"3 × cos", u"3 × cos(", 14, false, 1},
        entry_case{"pi_after_digits", 0, u"2 π", u"2π", 17}, entry_case{"clear", 1, u"( 5 + C", u"0", 0},
        // "=" dropped the "+": the record is "5", and its next digit extends
        // the number rather than starting a mixed number "5 3".
        entry_case{"record_without_its_dropped_operator", 1, u"5 + = C btn_back 3", u"53", 1},
        // The record of "8^2 ×" is inside an exponent again, as keyed.
        entry_case{"record_inside_an_exponent", 0, u"8 ^ 2 × = C btn_back", u"8^2", 1, true},
        entry_case{"angle_key_returns_inside_an_exponent", 0, u"8 ^ 2 × = rad", u"8^2", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The period field is true wherever no further point may be keyed: after "1." and also inside an
// exponent.
struct backspace_case {
  const char* name;
  const char16_t* before;
  int left_before;
  const char16_t* after;
  int last_key;
  int left;
  bool period, division, power;
};

class backspace_test : public key_handling_test, public ::testing::WithParamInterface<backspace_case> {};

TEST_P(backspace_test, deletes_the_last_item) {
  const auto& c = GetParam();
  auto& a = open_main(0);
  a.mg_text = c.before;
  // Has to follow the assignment of mg_text, from which the state is worked out. Keying would have
  // kept these members in step; here each is set by hand to agree with the text.
  a.mg_LastKey = a.update_last_key();
  a.mg_left = c.left_before;
  a.mg_division = contains_char(c.before, u'÷');
  // A "^" right after a unit's closing "!" is that unit's power, not an exponent: "2^34" sets the
  // flag, "5!m!^23" does not.
  a.mg_power = contains_char(c.before, u'^') && !contains(c.before, u"!^");
  ASSERT_TRUE(tap(u"bksp"));
  EXPECT_EQ(to_utf8(a.mg_text), to_utf8(c.after));
  EXPECT_EQ(a.mg_LastKey, c.last_key);
  EXPECT_EQ(a.mg_left, c.left);
  EXPECT_EQ(a.mg_period, c.period);
  EXPECT_EQ(a.mg_division, c.division);
  EXPECT_EQ(a.mg_power, c.power);
}

// One tap removes a whole item, such as "sin(", a unit mark or a mixed number, and the parenthesis
// count follows: "sin(" takes it from 1 to 0, while deleting the ")" of "(2)" raises it from 0 to
// 1. The flags follow what is left: "5 ÷ 3" still holds a division, "8" no longer does. The
// remaining text can be respaced, as "2^34" becoming "2 ^ 3" shows.
INSTANTIATE_TEST_SUITE_P(
    items, backspace_test,
    ::testing::Values(
        backspace_case{"function_whole", u"sin(", 1, u"0", 0, 0, false, false, false},
        backspace_case{"function_after_an_operator", u"2 × sin(", 1, u"2 ×", 2, 0, false, false, false},
        backspace_case{"root_whole", u"4 + √(", 1, u"4 +", 2, 0, false, false, false},
        backspace_case{"closing_parenthesis_reopens", u"(2)", 0, u"(2", 1, 1, false, false, false},
        backspace_case{"unit_mark_whole", u"5!′!", 0, u"5", 1, 0, false, false, false},
        backspace_case{"mixed_number_whole", u"2 + 3_1/4", 0, u"2 +", 2, 0, false, false, false},
        backspace_case{"mixed_number_alone", u"3_1/4", 0, u"0", 0, 0, false, false, false},
        backspace_case{"point_stays_marked", u"1.5", 0, u"1.", 4, 0, true, false, false},
        backspace_case{"division_sign", u"8 ÷", 0, u"8", 1, 0, false, false, false},
        backspace_case{"digit_after_division_keeps_it", u"5 ÷ 32", 0, u"5 ÷ 3", 1, 0, false, true, false},
        backspace_case{"exponent_digit_keeps_the_power", u"2^34", 0, u"2 ^ 3", 1, 0, true, false, true},
        backspace_case{"power_sign", u"2^", 0, u"2", 1, 0, false, false, false},
        // A unit's power is no exponent, but a whole number: no point.
        backspace_case{"unit_power_is_no_exponent", u"5!m!^23", 0, u"5!m! ^ 2", 1, 0, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(key_handling_test, backspace_on_the_empty_entry_keeps_the_placeholder) {
  auto& a = open_main();
  ASSERT_TRUE(tap(u"bksp"));
  EXPECT_EQ(a.mg_text, u"0");
  EXPECT_EQ(a.mg_LastKey, 0);
}

TEST_F(key_handling_test, backspace_over_a_foot_mark_returns_to_the_digit) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"5 ft"));
  ASSERT_TRUE(tap(u"bksp"));
  EXPECT_EQ(a.mg_text, u"5");
  EXPECT_EQ(a.mg_LastKey, 1);
  EXPECT_TRUE(enabled(u"ft")) << "a unit may follow the digit again";
}

TEST_F(key_handling_test, an_entry_over_the_length_limit_takes_only_shortening_keys) {
  auto& a = open_main();
  // One character over the limit of 255.
  a.mg_text = text(256, u'1');
  a.mg_LastKey = last_key::digit;
  a.update_buttons_view();
  // tap() reports success because the key is enabled, so only the unchanged size below shows the
  // refusal.
  EXPECT_TRUE(tap(u"5"));  // the key reacts, the handler refuses it
  EXPECT_TRUE(tap(u"+"));
  EXPECT_EQ(a.mg_text.size(), 256u);
  ASSERT_TRUE(tap(u"bksp"));
  EXPECT_EQ(a.mg_text.size(), 255u);
  // At exactly 255 a key is still taken.
  ASSERT_TRUE(tap(u"+"));
  // The limit is checked before a key is added, not after. The "+" adds a blank and the sign, so
  // an entry of 255 grows to 257.
  EXPECT_EQ(a.mg_text.size(), 257u);
  ASSERT_TRUE(tap(u"C"));
  EXPECT_EQ(a.mg_text, u"0");
}

TEST_F(key_handling_test, a_long_entry_still_evaluates_and_its_result_takes_the_result_keys) {
  auto& a = open_main();
  // "11111 in" is stored as 8 characters and each " + 1 in" as 7, so 8 + 35 × 7 = 253. The "×"
  // then makes 255, at which one more key is still taken, and " 1" brings the entry to 257.
  text inches = u"11111 in";  // 253 characters
  for (int i = 0; i < 35; ++i) inches += u" + 1 in";
  ASSERT_TRUE(keys(inches + u" × 1"));
  ASSERT_EQ(a.mg_text.size(), 257u);
  ASSERT_TRUE(tap(u"="));
  EXPECT_EQ(a.mg_LastKey, 10);
  EXPECT_EQ(a.ma_mg_history.size(), 1u) << to_utf8(a.mg_result);
  // The evaluated text is longer still; the result keys add nothing to it.
  ASSERT_TRUE(tap(u"m"));
  EXPECT_NE(a.mg_text_webview.find(u">m<"), text::npos) << to_utf8(a.mg_text_webview);
  ASSERT_TRUE(tap(u"+"));
  EXPECT_EQ(a.mg_LastKey, 2);
  // An operator after a result starts a new entry from the result's value, so the long expression
  // is gone and the limit no longer matters.
  EXPECT_LT(a.mg_text.size(), 20u) << to_utf8(a.mg_text);
}

// The switch key cycles through keyboards 2, 0, 1 and back to 2. The type changes with it: 1 on
// keyboard 2, 0 on keyboard 0.
TEST_F(key_handling_test, keyboard_switch_keeps_the_entry_and_the_angle_mode) {
  auto& a = open_main(2);
  ASSERT_TRUE(keys(u"1 2"));
  a.mg_radians = true;
  ASSERT_TRUE(tap(u"u"));
  EXPECT_EQ(a.mg_current_keyboard, 0);
  EXPECT_EQ(a.mg_current_type, 0);
  EXPECT_EQ(a.mg_text, u"12");
  ASSERT_NE(keypad_key(u"deg"), nullptr);
  // The mode was set before the switch, so the new keypad has to take its label from the
  // document's state.
  EXPECT_EQ(keypad_key(u"deg")->label, u"deg");
  ASSERT_TRUE(tap(u"u"));
  EXPECT_EQ(a.mg_current_keyboard, 1);
  ASSERT_TRUE(tap(u"u"));
  EXPECT_EQ(a.mg_current_keyboard, 2);
  EXPECT_EQ(a.mg_current_type, 1);
  EXPECT_NE(keypad_key(u"sq.ft"), nullptr);
}

TEST_F(key_handling_test, angle_key_names_the_mode_it_switches_to) {
  auto& a = open_main(0);
  ASSERT_TRUE(tap(u"rad"));
  EXPECT_TRUE(a.mg_radians);
  // The key is found as "rad" although it now reads "deg", so either name reaches it whatever the
  // mode.
  EXPECT_EQ(keypad_key(u"rad")->label, u"deg");
  EXPECT_EQ(tk->find_by_name(u"m_radian")->label, u"RAD");
  ASSERT_TRUE(tap(u"deg"));
  EXPECT_FALSE(a.mg_radians);
  EXPECT_EQ(keypad_key(u"rad")->label, u"rad");
  EXPECT_EQ(tk->find_by_name(u"m_radian")->label, u"");
}

TEST_F(key_handling_test, the_entry_display_shows_the_keyed_text) {
  open_main();
  ASSERT_TRUE(keys(u"7 + 8"));
  const text page = entry_page();
  EXPECT_NE(page.find(u"7 + 8"), text::npos) << to_utf8(page);
}

TEST_F(key_handling_test, physical_keys_tap_enabled_keys_only) {
  auto& a = open_main();
  // The leading "*" is refused, then "12 × 3 ÷ 4" builds up and Backspace takes the 4 away. With
  // "÷" last, neither "+" nor "x" changes the text.
  for (const char16_t* key : {u"*", u"1", u"2", u"*", u"3", u"/", u"4", u"Backspace", u"+", u"x"}) {
    tk->press_key(key);
  }
  EXPECT_EQ(to_utf8(a.mg_text), "12 × 3 ÷") << "a leading \"*\" is disabled; \"+\" after \"÷\" too";
  tk->press_key(u"Escape");
  EXPECT_EQ(a.mg_text, u"0");
}

}  // namespace
}  // namespace korvane
