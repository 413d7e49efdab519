// Each tap ends with one refresh of the main screen: the entry display is
// written once, then the toolbar, then the keys' availability.
#include <vector>

#include "app_fixture.h"

namespace korvane {
namespace {

using testing::app_test;

class refresh_test : public app_test {
 protected:
  int entry_loads() { return tk->find_by_name(u"m_text_webview")->loads; }
};

struct tap_case {
  const char* name;
  const char16_t* before;  // keys tapped first
  const char16_t* key;     // the tap that is counted
};

class one_refresh_test : public refresh_test, public ::testing::WithParamInterface<tap_case> {};

TEST_P(one_refresh_test, writes_the_entry_display_once) {
  const auto& c = GetParam();
  open_main(0);
  ASSERT_TRUE(keys(c.before));
  const int loads = entry_loads();
  ASSERT_TRUE(tap(c.key));
  EXPECT_EQ(entry_loads() - loads, 1);
}

INSTANTIATE_TEST_SUITE_P(
    taps, one_refresh_test,
    ::testing::Values(tap_case{"digit", u"1", u"2"}, tap_case{"digit_after_a_result", u"1 + 2 =", u"5"},
                      tap_case{"operator_after_a_result", u"1 + 2 =", u"+"},
                      tap_case{"power_after_a_result", u"1 + 2 =", u"^"},
                      tap_case{"function_after_a_result", u"1 + 2 =", u"sin"},
                      tap_case{"equals", u"1 + 2", u"="}, tap_case{"clear", u"1 + 2", u"C"},
                      tap_case{"backspace", u"1 + 2", u"bksp"},
                      tap_case{"backspace_after_a_result", u"1 + 2 =", u"bksp"},
                      tap_case{"unit_conversion", u"5 ft =", u"in"},
                      tap_case{"us_metric", u"5 ft =", u"btn_us_m"},
                      tap_case{"convert_circle", u"5 ft 3 in =", u"btn_convert_circle"},
                      tap_case{"angle_key_on_a_result", u"sin 30 ) =", u"rad"},
                      tap_case{"back", u"1 + 2 = 3 + 4 =", u"btn_back"},
                      tap_case{"undo", u"1 + 2 C", u"btn_undo"}, tap_case{"fraction_key", u"1", u"0|0"}),
    [](const auto& info) { return std::string(info.param.name); });

// A digit after a result leaves the result and keys a new entry: each key
// and each toolbar key is set once, not once on the way and again at the end.
TEST_F(refresh_test, a_digit_after_a_result_refreshes_the_keys_once) {
  auto& a = open_main(0);
  ASSERT_TRUE(keys(u"1 + 2 ="));
  std::vector<element_id> refreshed(a.ma_btns);
  for (const char16_t* name : {u"btn_history", u"btn_back", u"btn_forward", u"btn_undo"}) {
    refreshed.push_back(tk->find_by_name(name)->id);
  }
  std::vector<int> before;
  for (element_id id : refreshed) before.push_back(tk->element(id)->enabled_sets);
  ASSERT_TRUE(tap(u"5"));
  for (size_t i = 0; i < refreshed.size(); ++i) {
    SCOPED_TRACE(to_utf8(tk->element(refreshed[i])->name));
    EXPECT_EQ(tk->element(refreshed[i])->enabled_sets - before[i], 1);
  }
}

}  // namespace
}  // namespace korvane
