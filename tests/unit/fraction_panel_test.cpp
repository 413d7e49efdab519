#include "app_fixture.h"

namespace korvane {
namespace {

using testing::app_test;

class fraction_panel_test : public app_test {
 protected:
  const headless_element* field(int column) {
    return tk->find_by_name(u"fraction_0_" + ascii(std::to_string(column)));
  }
  // Selects a field and keys digits into it.
  void fill(int column, const text& digits) {
    ASSERT_NE(field(column), nullptr) << "field " << column;
    ASSERT_TRUE(tk->tap(field(column)->id));
    ASSERT_TRUE(keys(digits));
  }
};

struct insert_case {
  const char* name;
  const char16_t* before;  // keys before the fraction key
  const char16_t* whole;   // nullptr: the whole-number field is not shown
  const char16_t* numerator;
  const char16_t* denominator;
  const char16_t* entry;
  bool period;
};

class fraction_insert_test : public fraction_panel_test, public ::testing::WithParamInterface<insert_case> {};

TEST_P(fraction_insert_test, ok_writes_the_value) {
  const auto& c = GetParam();
  auto& a = open_main();
  ASSERT_TRUE(keys(c.before));
  ASSERT_TRUE(tap(u"0|0"));
  ASSERT_TRUE(a.m_isfraction);
  EXPECT_EQ(field(0) != nullptr, c.whole != nullptr);
  if (c.whole) fill(0, c.whole);
  fill(1, c.numerator);
  fill(2, c.denominator);
  ASSERT_TRUE(tap(u"m_fr_ok"));
  EXPECT_FALSE(a.m_isfraction);
  EXPECT_EQ(field(1), nullptr) << "the panel is gone";
  EXPECT_EQ(to_utf8(a.mg_text), to_utf8(c.entry));
  EXPECT_EQ(a.mg_period, c.period);
  EXPECT_EQ(enabled(u"."), !c.period);
  EXPECT_EQ(enabled(u"0|0"), !c.period);
  for (const text& remembered : a.ma_mg_Coefficients[0]) EXPECT_TRUE(remembered.empty());
}

INSTANTIATE_TEST_SUITE_P(
    values, fraction_insert_test,
    ::testing::Values(insert_case{"fraction_after_an_operator", u"5 +", u"", u"3", u"8", u"5 + 3/8", true},
                      insert_case{"mixed_number_after_digits", u"1 2", nullptr, u"1", u"4", u"12_1/4", true},
                      insert_case{"mixed_number", u"", u"2", u"3", u"4", u"2_3/4", true},
                      insert_case{"improper_fraction_unchanged", u"", u"", u"7", u"4", u"7/4", true},
                      insert_case{"whole_number_alone", u"", u"2", u"", u"", u"2", false},
                      insert_case{"leading_zeros_vanish", u"", u"", u"0 0 3", u"0 8", u"3/8", true},
                      insert_case{"numerator_without_denominator_inserts_nothing", u"4 ×", u"", u"5", u"",
                                  u"4 × ", false},
                      insert_case{"all_fields_empty", u"9 -", u"", u"", u"", u"9 - ", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(fraction_panel_test, an_open_panel_leaves_only_digits_equals_and_the_fraction_key) {
  auto& a = open_main(0);
  ASSERT_TRUE(tap(u"0|0"));
  EXPECT_EQ(a.mg_LastKey, 15);
  for (const char16_t* on : {u"0", u"7", u"=", u"0|0"}) EXPECT_TRUE(enabled(on)) << to_utf8(on);
  for (const char16_t* off : {u"+", u"-", u".", u"(", u"C", u"bksp", u"m", u"sin", u"π", u"rad", u"u"}) {
    EXPECT_FALSE(enabled(off)) << to_utf8(off);
  }
  for (const char16_t* key : {u"m_fr_ok", u"m_fr_c", u"m_fr_ce", u"m_fr_backspace"})
    EXPECT_TRUE(enabled(key));
}

TEST_F(fraction_panel_test, fields_take_nine_digits_and_shrink_at_eight) {
  auto& a = open_main();
  ASSERT_TRUE(tap(u"0|0"));
  ASSERT_TRUE(keys(u"1234567"));
  const int large = field(1)->style.size;
  ASSERT_TRUE(keys(u"8"));
  EXPECT_LT(field(1)->style.size, large);
  ASSERT_TRUE(keys(u"9 0"));
  EXPECT_EQ(a.ma_mg_Coefficients[0][1], u"123456789");
  EXPECT_EQ(field(1)->label, u"123456789");
  ASSERT_TRUE(tap(u"m_fr_backspace"));
  EXPECT_EQ(field(1)->label, u"12345678");
  ASSERT_TRUE(tap(u"m_fr_ce"));
  EXPECT_EQ(field(1)->label, u"");
}

TEST_F(fraction_panel_test, closing_keeps_the_fields_for_the_next_opening) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"5 + 0|0 3"));
  ASSERT_TRUE(tap(u"0|0"));
  EXPECT_FALSE(a.m_isfraction);
  EXPECT_EQ(a.mg_LastKey, 2) << "worked out again from the entry";
  EXPECT_EQ(a.mg_text, u"5 + ");
  ASSERT_TRUE(tap(u"0|0"));
  EXPECT_EQ(field(1)->label, u"3");
  EXPECT_EQ(a.mg_selected_index2, 1) << "the numerator is selected on opening";
  ASSERT_TRUE(tap(u"m_fr_c"));
  EXPECT_EQ(field(1)->label, u"");
}

TEST_F(fraction_panel_test, the_panel_clear_key_keeps_the_undo_snapshot) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"3 + 4 C"));
  ASSERT_EQ(a.mg_undo.mg_text, u"3 + 4");
  ASSERT_TRUE(keys(u"0|0"));
  EXPECT_TRUE(a.mg_undo.mg_text.empty()) << "the fraction key is a key like any other";
  ASSERT_TRUE(keys(u"7"));
  a.mg_undo.mg_text = u"1";
  ASSERT_TRUE(tap(u"m_fr_c"));
  EXPECT_EQ(a.mg_undo.mg_text, u"1");
}

TEST_F(fraction_panel_test, rotation_reopens_the_panel_with_its_fields) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"1 2 0|0 3"));
  fill(2, u"4");
  tk->resize(844, 390);
  tk->run_timers();
  ASSERT_EQ(a.mg_orientation, 1);
  ASSERT_TRUE(a.m_isfraction);
  EXPECT_EQ(field(0), nullptr) << "still the two-field panel";
  ASSERT_NE(field(1), nullptr);
  EXPECT_EQ(field(1)->label, u"3");
  EXPECT_EQ(field(2)->label, u"4");
  EXPECT_EQ(a.mg_selected_index2, 1);
  ASSERT_TRUE(tap(u"m_fr_ok"));
  EXPECT_EQ(a.mg_text, u"12_3/4");
}

TEST_F(fraction_panel_test, a_physical_keyboard_fills_and_edits_the_fields) {
  auto& a = open_main();
  ASSERT_TRUE(tap(u"0|0"));
  for (const char16_t* key : {u"1", u"2", u"Backspace", u"3"}) tk->press_key(key);
  EXPECT_EQ(a.ma_mg_Coefficients[0][1], u"13");
  tk->press_key(u"Escape");
  EXPECT_FALSE(a.m_isfraction) << "Escape closes the panel";
  EXPECT_EQ(a.ma_mg_Coefficients[0][1], u"13") << "and keeps its fields";
  EXPECT_EQ(tk->focused, keypad_key(u"0|0")->id) << "the focus is back on the fraction key";
  ASSERT_TRUE(tap(u"0|0"));
  EXPECT_EQ(tk->focused, tk->find_by_name(u"fraction_0_1")->id) << "the focus goes into the panel";
  for (const char16_t* key : {u"5", u"Enter"}) tk->press_key(key);
  EXPECT_FALSE(a.m_isfraction) << "Enter is \"=\": OK first, then the evaluation";
}

TEST_F(fraction_panel_test, a_closed_panel_leaves_one_blank_after_the_operator) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"7 × 0|0 0|0 5"));
  EXPECT_EQ(to_utf8(a.mg_text), "7 × 5");
}

}  // namespace
}  // namespace korvane
