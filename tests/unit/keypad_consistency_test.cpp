// The keypad and the toolbar never offer a key whose tap would do nothing
// or key what the notation cannot take, and the display is never blank.
#include <vector>

#include "app_fixture.h"
#include "core/text_scan.h"
#include "present/plain_text.h"

namespace korvane {
namespace {

using testing::app_test;

class keypad_consistency_test : public app_test {
 protected:
  // What the entry display reads, as a person reads it.
  text display_text() const {
    const text page = entry_page();
    const size_t head_end = page.find(u"</head>");
    return trim_white_space(plain_text_of_page(head_end == text::npos ? page : page.substr(head_end)));
  }
};

TEST_F(keypad_consistency_test, the_angle_key_takes_the_conversion_keys_with_the_result) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"5 ft 3 in + 2 ft ="));
  ASSERT_TRUE(enabled(u"btn_us_m"));
  ASSERT_TRUE(keys(u"u u rad"));
  EXPECT_EQ(a.mg_text, u"5!′!3!″! + 2!′!");
  EXPECT_FALSE(enabled(u"btn_us_m"));
  EXPECT_FALSE(enabled(u"btn_convert_circle"));
  EXPECT_FALSE(tap(u"btn_us_m"));
  ASSERT_TRUE(keys(u"4"));
  EXPECT_EQ(a.mg_text, u"5!′!3!″! + 2!′!4");
  EXPECT_TRUE(a.mg_text2.empty());
  EXPECT_EQ(display_text(), u"5′3″ + 2′4");
}

TEST_F(keypad_consistency_test, undo_survives_a_look_at_the_history) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"2 + 3 = 4 × 5 C btn_history"));
  ASSERT_TRUE(a.mg_ishistory);
  ASSERT_TRUE(enabled(u"btn_undo"));
  ASSERT_TRUE(tap(u"btn_history"));
  ASSERT_TRUE(enabled(u"btn_undo"));
  ASSERT_TRUE(tap(u"btn_undo"));
  EXPECT_EQ(a.mg_text, u"4 × 5");
  EXPECT_FALSE(enabled(u"btn_undo")) << "one step only";
}

// Inside a unit's power the number is whole: neither "." nor the fraction
// key is offered, after keying as after deleting back to it.
TEST_F(keypad_consistency_test, a_units_power_takes_no_point_or_fraction) {
  struct step {
    const char16_t* keys;
    bool point_and_fraction;
  };
  const step steps[] = {
      {u"5 ft ^ 2", false}, {u"3", false}, {u"bksp", false}, {u"+", true}, {u"1", true},
  };
  auto& a = open_main(0);
  for (const step& s : steps) {
    ASSERT_TRUE(keys(s.keys)) << to_utf8(s.keys);
    EXPECT_EQ(enabled(u"."), s.point_and_fraction) << to_utf8(s.keys) << " → " << to_utf8(a.mg_text);
    EXPECT_EQ(enabled(u"0|0"), s.point_and_fraction) << to_utf8(s.keys) << " → " << to_utf8(a.mg_text);
  }
  ASSERT_TRUE(keys(u"bksp bksp ="));
  EXPECT_EQ(a.mg_result.find(u"ERROR"), text::npos) << to_utf8(a.mg_result);
  // A record brings its entry state back with it.
  ASSERT_TRUE(keys(u"C btn_back"));
  EXPECT_EQ(a.mg_text, u"5!′! ^ 2");
  EXPECT_FALSE(enabled(u"."));
}

TEST_F(keypad_consistency_test, an_entry_of_an_operator_alone_shows_the_placeholder) {
  for (const char16_t* sequence : {u"C - =", u"0 - =", u"bksp - ="}) {
    auto& a = open_main();
    ASSERT_TRUE(keys(sequence)) << to_utf8(sequence);
    EXPECT_EQ(a.mg_text, u"0") << to_utf8(sequence);
    EXPECT_EQ(display_text(), u"0") << to_utf8(sequence);
    // The result state goes on as after any failed evaluation.
    ASSERT_TRUE(keys(u"show_hide 7 + 1 ="));
    EXPECT_EQ(a.mg_text_webview, u"8");
  }
}

TEST_F(keypad_consistency_test, the_fraction_panel_opened_on_an_empty_entry_leaves_the_placeholder_shown) {
  open_main();
  ASSERT_TRUE(keys(u"0|0"));
  EXPECT_EQ(display_text(), u"0");
}

// A physical key acts on the keyboard where its key lives; the marks ' and "
// type feet and inches.
TEST_F(keypad_consistency_test, physical_keys_reach_keys_of_other_keyboards) {
  struct typing_case {
    int keyboard;
    std::vector<const char16_t*> keys;
    const char16_t* entry;
    int keyboard_after;
  };
  const typing_case cases[] = {
      {1, {u"2", u"^", u"3", u"^", u"2"}, u"(2^3)^2", 0},
      {2, {u"2", u"^", u"3"}, u"2^3", 0},
      {1, {u"5", u"'", u"3", u"\""}, u"5!′!3!″!", 1},
      {2, {u"5", u"'", u"3", u"″"}, u"5!′!3!″!", 0},
  };
  for (const typing_case& c : cases) {
    auto& a = open_main(c.keyboard);
    for (const char16_t* key : c.keys) tk->press_key(key);
    EXPECT_EQ(to_utf8(a.mg_text), to_utf8(c.entry)) << "keyboard " << c.keyboard;
    EXPECT_EQ(a.mg_current_keyboard, c.keyboard_after) << to_utf8(c.entry);
  }
  auto& a = open_main(1);
  for (const char16_t* key : {u"2", u"^", u"3", u"^", u"2", u"Enter"}) tk->press_key(key);
  EXPECT_EQ(a.mg_text_webview, u"64");
}

// A result too long to carry on stays a result: the keys that would carry
// it into an entry over the limit are refused, and C, backspace and "="
// still act on it.
TEST_F(keypad_consistency_test, a_result_too_long_to_carry_on_stays) {
  auto& a = open_main(0);
  ASSERT_TRUE(keys(u"C ( 7 - 2 mi ) ^ 16 ="));
  const text result = a.mg_text_webview;
  ASSERT_GT(result.size(), 255u);
  for (const char16_t* key : {u"+", u"-", u"×", u"÷", u"^"}) {
    const int refused = a.m_refused_keys;
    ASSERT_TRUE(tap(key)) << to_utf8(key);
    EXPECT_EQ(a.m_refused_keys, refused + 1) << to_utf8(key);
    EXPECT_EQ(a.mg_LastKey, 10) << to_utf8(key);
    EXPECT_EQ(a.mg_text_webview, result) << to_utf8(key);
  }
  ASSERT_TRUE(tap(u"="));
  EXPECT_FALSE(a.mg_keyboard) << "the result page again";
  ASSERT_TRUE(keys(u"show_hide bksp"));
  EXPECT_EQ(a.mg_text, u"(7 - 2!mi!) ^ 16") << "the expression is back";
  ASSERT_TRUE(keys(u"= C"));
  EXPECT_EQ(a.mg_text, u"0");
}

}  // namespace
}  // namespace korvane
