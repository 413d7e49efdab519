/*
 * Checks which keys the keypad enables for a given state of the entry. The table test keys a
 * sequence on keyboard 0 and compares the complete set of enabled labels, so a key wrongly enabled
 * fails just like one wrongly disabled. The tests about results write the state straight into the
 * document and then call update_buttons_view() to bring the keys in line with it. The last test
 * runs on all three keyboards.
 */
#include <set>

#include "app_fixture.h"

namespace korvane {
namespace {

using testing::app_test;

// Keyboard 0 upright, every key by the label a person reads ("bksp" for
// backspace, "u" for the keyboard switch, "rad" for the angle key).
const std::set<std::string> kAllKeys = {"C",  "rad", "(",  ")", "bksp", "sin", "cos", "tan", "π", "√",
                                        "mm", "cm",  "dm", "m", "^",    "mi",  "mil", "pt",  "P", "÷",
                                        "yd", "7",   "8",  "9", "×",    "ft",  "4",   "5",   "6", "-",
                                        "in", "1",   "2",  "3", "+",    "u",   "0|0", "0",   ".", "="};

// Enabled in every row of the table except after "π", which no digit may follow.
const std::set<std::string> kDigits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
// Part of every row, whatever the entry holds.
const std::set<std::string> kAlways = {"bksp", "C", "=", "rad", "u"};
// In the table these are enabled only after digits: a point, another unit or a failed evaluation
// gives them no number to apply to.
const std::set<std::string> kUnits = {"mm", "cm", "dm", "m", "mi", "mil", "pt", "P", "yd", "ft", "in"};

// Rows may name a key twice, since the union keeps one copy.
std::set<std::string> join(std::initializer_list<std::set<std::string>> parts) {
  std::set<std::string> all;
  for (const auto& p : parts) all.insert(p.begin(), p.end());
  return all;
}

class key_availability_test : public app_test {
 protected:
  // Asks only about the labels in kAllKeys, so a key missing from that set would go unnoticed
  // here.
  std::set<std::string> enabled_keys() {
    std::set<std::string> on;
    for (const auto& label : kAllKeys) {
      if (enabled(from_utf8(label))) on.insert(label);
    }
    return on;
  }
};

struct availability_case {
  const char* name;
  const char16_t* keys;
  std::set<std::string> enabled;
};

class availability_table_test : public key_availability_test,
                                public ::testing::WithParamInterface<availability_case> {};

TEST_P(availability_table_test, enables_exactly_these_keys) {
  const auto& c = GetParam();
  open_main(0);
  ASSERT_TRUE(keys(c.keys));
  EXPECT_EQ(enabled_keys(), c.enabled);
}

// Some rows differ by a single rule. After "5 ft", the ")" is enabled only if a parenthesis is
// open. Right after "sin" it is disabled, although "sin" opened one, because the group is still
// empty. After "2 ^" a "-" may start a negative exponent, while after "2 m ^" only digits may
// follow, as a unit's power takes no sign.
INSTANTIATE_TEST_SUITE_P(
    states, availability_table_test,
    ::testing::Values(
        availability_case{"at_start", u"",
                          join({kDigits, kAlways, {"-", ".", "(", "√", "sin", "cos", "tan", "π", "0|0"}})},
        availability_case{"after_a_power", u"2 ^", join({kDigits, kAlways, {"-"}})},
        availability_case{"after_a_unit_mark", u"5 ft",
                          join({kDigits, kAlways, {"+", "-", "×", "÷", "^", "(", "√", "0|0"}})},
        availability_case{"after_a_unit_mark_in_a_group", u"( 5 ft",
                          join({kDigits, kAlways, {"+", "-", "×", "÷", "^", "(", ")", "√", "0|0"}})},
        availability_case{"after_pi", u"π",
                          join({kAlways, {"+", "-", "×", "÷", "^", "(", "√", "sin", "cos", "tan"}})},
        availability_case{"after_digits", u"1 2",
                          join({kDigits,
                                kAlways,
                                kUnits,
                                {"+", "-", "×", "÷", "^", ".", "(", "√", "sin", "cos", "tan", "0|0", "π"}})},
        availability_case{"after_a_point", u"1 .", join({kDigits, kAlways, {"+", "-", "×", "÷", "^"}})},
        availability_case{"after_an_operator", u"1 +",
                          join({kDigits, kAlways, {".", "(", "√", "sin", "cos", "tan", "0|0", "π"}})},
        availability_case{"after_a_unit_power", u"2 m ^", join({kDigits, kAlways})},
        // The failed evaluation left no value for a unit key to convert.
        availability_case{
            "after_a_failed_evaluation_with_units", u"9 ÷ 2 m = show_hide",
            join({kDigits, kAlways, {"+", "-", "×", "÷", "^", "(", "√", "sin", "cos", "tan", "0|0", "π"}})},
        availability_case{"inside_a_function", u"sin",
                          join({kDigits, kAlways, {"-", ".", "(", "√", "sin", "cos", "tan", "0|0", "π"}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(key_availability_test, a_result_disables_the_point_and_the_closing_parenthesis) {
  auto& a = open_main(0);
  a.mg_text = u"7 = ";
  // 10 is the state that "=" leaves; with the flags below it makes "7 = " count as a finished
  // result.
  a.mg_LastKey = 10;
  a.mg_equal = true;
  a.mg_is_solved = true;
  a.mg_avg_unit = -1;
  a.update_buttons_view();
  EXPECT_FALSE(enabled(u"."));
  EXPECT_FALSE(enabled(u")"));
  EXPECT_FALSE(enabled(u"m")) << "a result without units converts to none";
  EXPECT_TRUE(enabled(u"+"));
  EXPECT_TRUE(enabled(u"0|0"));
}

TEST_F(key_availability_test, unit_keys_convert_only_a_result_of_their_kind) {
  struct kind_case {
    int keyboard;
    int result_type;
    bool units_enabled;
  };
  // Keyboards 0 and 1 convert results of kind 0, keyboard 2 those of kind 1. The two false rows
  // pair a keyboard with the other kind.
  for (auto c : {kind_case{0, 0, true}, kind_case{1, 0, true}, kind_case{2, 0, false}, kind_case{2, 1, true},
                 kind_case{1, 1, false}}) {
    SCOPED_TRACE(::testing::Message() << "keyboard " << c.keyboard << ", result kind " << c.result_type);
    auto& a = open_main(c.keyboard);
    a.mg_LastKey = 10;
    a.mg_equal = true;
    a.mg_is_solved = true;
    // Differs from the -1 of a result without units, so that the kind alone decides whether the
    // unit key is enabled.
    a.mg_avg_unit = 3;
    a.mg_result_type = c.result_type;
    a.update_buttons_view();
    // Keyboard 2 carries its own unit labels, so a different key has to be looked up there.
    const text unit = c.keyboard == 2 ? u"sq.ft" : u"ft";
    EXPECT_EQ(enabled(unit), c.units_enabled);
  }
}

TEST_F(key_availability_test, every_keyboard_starts_with_its_units_disabled) {
  for (int keyboard : {0, 1, 2}) {
    SCOPED_TRACE(keyboard);
    open_main(keyboard);
    // An empty entry has no number for a unit to follow; the single 7 keyed below is enough to
    // enable the key.
    EXPECT_FALSE(enabled(keyboard == 2 ? u"sq.ft" : u"ft"));
    EXPECT_FALSE(enabled(u"+"));
    EXPECT_TRUE(enabled(u"7"));
    ASSERT_TRUE(tap(u"7"));
    EXPECT_TRUE(enabled(keyboard == 2 ? u"sq.ft" : u"ft"));
  }
}

}  // namespace
}  // namespace korvane
