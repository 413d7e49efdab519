/*
 * Drives the back, forward, history, clear and undo keys with whole key sequences and checks the
 * state they leave in the document. A successful "=" appends a record to ma_mg_history and sets
 * mg_h_postion to the number of records; stepping back lowers it to the index of the record
 * loaded. Undo works apart from the records and restores what the last C cleared. The main screen
 * has to be open first, because the helpers act on its keypad.
 */
#include "app_fixture.h"

namespace korvane {
namespace {

using testing::app_test;

class history_keys_test : public app_test {};

TEST_F(history_keys_test, the_first_calculation_is_offered_once_the_entry_differs) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"2 + 3 ="));
  ASSERT_EQ(a.ma_mg_history.size(), 1u);
  EXPECT_EQ(a.ma_mg_history[0].mg_text, u"2 + 3");
  EXPECT_EQ(a.mg_h_postion, 1);
  // The entry still matches the only record, so back has nothing else to offer. Once C has emptied
  // the entry, the same key is enabled.
  EXPECT_FALSE(enabled(u"btn_back"));
  EXPECT_FALSE(enabled(u"btn_forward"));
  EXPECT_TRUE(enabled(u"btn_history"));
  ASSERT_TRUE(tap(u"C"));
  ASSERT_TRUE(tap(u"btn_back"));
  EXPECT_EQ(a.mg_text, u"2 + 3");
  EXPECT_EQ(a.mg_h_postion, 0);
  // 1 is the state after a digit: the loaded "2 + 3" can be typed on as if it had just been keyed.
  EXPECT_EQ(a.mg_LastKey, 1);
  EXPECT_FALSE(a.mg_equal);
  EXPECT_FALSE(enabled(u"btn_back")) << "the entry is that record";
  ASSERT_TRUE(keys(u"1"));
  EXPECT_TRUE(enabled(u"btn_back"));
}

TEST_F(history_keys_test, back_and_forward_step_through_the_records) {
  auto& a = open_main();
  // Three records put the position at 3. The taps on back then load indices 2, 1 and 0, and
  // forward returns through 1 and 2.
  ASSERT_TRUE(keys(u"1 + 1 = 2 + 2 = 3 + 3 = C"));
  const char16_t* expected_back[] = {u"3 + 3", u"2 + 2", u"1 + 1"};
  for (const char16_t* entry : expected_back) {
    ASSERT_TRUE(tap(u"btn_back")) << to_utf8(entry);
    EXPECT_EQ(a.mg_text, entry);
  }
  EXPECT_FALSE(enabled(u"btn_back")) << "the oldest record";
  ASSERT_TRUE(tap(u"btn_forward"));
  EXPECT_EQ(a.mg_text, u"2 + 2");
  ASSERT_TRUE(tap(u"btn_forward"));
  EXPECT_EQ(a.mg_text, u"3 + 3");
  EXPECT_FALSE(enabled(u"btn_forward")) << "the newest record";
  // A loaded record is an expression again: "=" evaluates and records it.
  ASSERT_TRUE(tap(u"="));
  // Evaluating the loaded "3 + 3" appends a fourth record, although an equal one exists, and the
  // position moves past it.
  EXPECT_EQ(a.ma_mg_history.size(), 4u);
  EXPECT_EQ(a.mg_h_postion, 4);
}

TEST_F(history_keys_test, a_record_brings_its_angle_mode_and_undo_leaves_the_mode) {
  auto& a = open_main(0);
  // The record is made in radians and the mode then set to degrees, so the two differ when back
  // loads it.
  ASSERT_TRUE(keys(u"rad sin 1 ) = deg C"));
  ASSERT_FALSE(a.mg_radians);
  ASSERT_TRUE(tap(u"btn_back"));
  EXPECT_TRUE(a.mg_radians);
  EXPECT_EQ(keypad_key(u"rad")->label, u"deg");
  EXPECT_EQ(tk->find_by_name(u"m_radian")->label, u"RAD");
  // Back restored the mode along with the text; undo brings back the text alone.
  ASSERT_TRUE(keys(u"deg C btn_undo"));
  EXPECT_EQ(a.mg_text, u"sin(1)");
  EXPECT_FALSE(a.mg_radians) << "undo keeps the angle mode";
}

TEST_F(history_keys_test, the_history_keeps_the_newest_twenty_five) {
  auto& a = open_main();
  // One evaluation more than the list holds: "1 + 1" drops out, and "2 + 1" becomes the oldest.
  for (int i = 1; i <= 26; ++i) {
    ASSERT_TRUE(keys(ascii(std::to_string(i)) + u" + 1 =")) << i;
  }
  ASSERT_EQ(a.ma_mg_history.size(), 25u);
  EXPECT_EQ(a.mg_history_count, 25);
  EXPECT_EQ(a.ma_mg_history.front().mg_text, u"2 + 1");
  EXPECT_EQ(a.ma_mg_history.back().mg_text, u"26 + 1");
  EXPECT_EQ(a.mg_h_postion, 25);
}

TEST_F(history_keys_test, the_history_page_opens_closes_and_clears) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"2 + 3 = C"));
  ASSERT_TRUE(tap(u"btn_history"));
  EXPECT_TRUE(a.mg_ishistory);
  EXPECT_FALSE(a.mg_keyboard);
  EXPECT_NE(result_page().find(u"--------------------------"), text::npos);
  EXPECT_TRUE(enabled(u"btn_clearhistory"));
  ASSERT_TRUE(tap(u"btn_history"));
  EXPECT_FALSE(a.mg_ishistory);
  EXPECT_TRUE(a.mg_keyboard) << "the second tap brings the keypad back";

  // Clearing is done from the open page and also closes it. The 7 is keyed first to show that the
  // entry survives.
  ASSERT_TRUE(keys(u"7 btn_history btn_clearhistory"));
  EXPECT_TRUE(a.mg_keyboard);
  EXPECT_FALSE(a.mg_ishistory);
  EXPECT_TRUE(a.ma_mg_history.empty());
  EXPECT_TRUE(a.mg_history.empty());
  EXPECT_EQ(a.mg_h_postion, 0);
  EXPECT_EQ(a.mg_text, u"7") << "the entry stays";
  for (const char16_t* key : {u"btn_history", u"btn_back", u"btn_forward"}) EXPECT_FALSE(enabled(key));
}

struct undo_case {
  const char* name;
  const char16_t* keys;
  const char16_t* entry;  // after undo; nullptr: undo is disabled
  int last_key;
};

// WithParamInterface is used rather than TestWithParam because the fixture already derives from
// ::testing::Test, and a second such base would be ambiguous.
class undo_test : public history_keys_test, public ::testing::WithParamInterface<undo_case> {};

TEST_P(undo_test, brings_back_what_c_cleared) {
  const auto& c = GetParam();
  auto& a = open_main();
  ASSERT_TRUE(keys(c.keys));
  if (!c.entry) {
    EXPECT_FALSE(enabled(u"btn_undo"));
    return;
  }
  ASSERT_TRUE(tap(u"btn_undo"));
  // For "3 + 4 = C" this is "3 + 4" without the "=", so the expression can be edited again instead
  // of standing as a result.
  EXPECT_EQ(to_utf8(a.mg_text), to_utf8(c.entry));
  EXPECT_EQ(a.mg_LastKey, c.last_key);
  EXPECT_FALSE(a.mg_equal);
  EXPECT_FALSE(enabled(u"btn_undo")) << "one step only";
}

// A last_key of 1 means the entry ends in a digit, 2 in an operator. Undo is disabled when C had
// nothing to clear, and also once a key follows C, as the 5 does in the last row.
INSTANTIATE_TEST_SUITE_P(
    snapshots, undo_test,
    ::testing::Values(undo_case{"keyed_entry", u"3 + 4 C", u"3 + 4", 1},
                      undo_case{"evaluated_entry", u"3 + 4 = C", u"3 + 4", 1},
                      undo_case{"open_operator", u"3 + C", u"3 + ", 2},
                      // The expression that failed, not the record before it.
                      undo_case{"failed_evaluation", u"2 + 3 = 5 ÷ 0 = show_hide C", u"5 ÷ 0", 1},
                      // The entry as keyed: the state describes the "+".
                      undo_case{"evaluated_with_a_dropped_operator", u"3 + = C", u"3 + ", 2},
                      undo_case{"empty_entry", u"C", nullptr, 0},
                      undo_case{"next_key_drops_it", u"3 + 4 C 5", nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvane
