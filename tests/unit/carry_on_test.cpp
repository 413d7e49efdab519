// Carrying on from a shown result: the entry reads back as the value shown,
// and the history, with the page of each result, survives a reload.
#include <string>

#include "app_fixture.h"
#include "present/log_markup.h"
#include "present/plain_text.h"

namespace korvane {
namespace {

using testing::app_test;

struct carry_case {
  const char* name;
  int unit_system;
  const char16_t* keys;   // ends with the result carried on and evaluated
  const char16_t* entry;  // the carried-on entry as evaluated
  const char16_t* shown;
};

class carry_on_test : public app_test, public ::testing::WithParamInterface<carry_case> {
 protected:
  document_class& keyed(const carry_case& c) {
    auto& a = open_main();
    a.mg_RF_max = 0;
    a.mg_unit_system = c.unit_system;
    a.mg_fraction_decimal = 3;
    a.enter_main_scene();
    tk->run_timers(100);
    EXPECT_TRUE(keys_on_any_keyboard(c.keys));
    return a;
  }
  // Taps the labels in turn, switching keyboards as a person would when a
  // key is on another one.
  bool keys_on_any_keyboard(const text& sequence) {
    size_t i = 0;
    while (i < sequence.size()) {
      size_t end = sequence.find(u' ', i);
      if (end == text::npos) end = sequence.size();
      const text label = sequence.substr(i, end - i);
      i = end + 1;
      for (int turn = 0; turn < app->mg_keyboard_num && !keypad_key(label) && tk->find_by_name(u"u"); ++turn)
        tk->tap(tk->find_by_name(u"u")->id);
      if (!tap(label)) return false;
    }
    return true;
  }
};

TEST_P(carry_on_test, the_entry_reads_back_as_the_value_shown) {
  const auto& c = GetParam();
  auto& a = keyed(c);
  ASSERT_FALSE(a.ma_mg_history.empty());
  EXPECT_EQ(a.ma_mg_history.back().mg_text, text(c.entry));
  EXPECT_EQ(plain_text_of_page(a.mg_text_webview), text(c.shown));
}

TEST_P(carry_on_test, the_history_survives_a_reload) {
  const auto& c = GetParam();
  auto& a = keyed(c);
  const text log = a.mg_history.str();
  std::vector<text> entries;
  for (const auto& h : a.ma_mg_history) entries.push_back(h.mg_text);
  EXPECT_EQ(log.find_first_of(u"_;"), text::npos) << to_utf8(log);
  a.save_dat();

  auto& b = start();
  EXPECT_EQ(b.mg_history.str(), log);
  ASSERT_EQ(b.ma_mg_history.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(b.ma_mg_history[i].mg_text, entries[i]);
}

INSTANTIATE_TEST_SUITE_P(results, carry_on_test,
                         ::testing::Values(
                             // A unit raised to a power is no part of a side-by-side measure: the
                             // next number joins it with its term's sign.
                             carry_case{"us_volume", 1, u"C 1 yd ^ 3 + 1 ″ ^ 3 × 9 ÷ 8 = × 2 =",
                                        u"(1!yd!^3+1_1/8!″!^3) × 2", u"2yd3 2 1/4″3"},
                             carry_case{"negative_us_volume", 1, u"C 0 - 1 yd ^ 3 - 1 ″ ^ 3 × 9 ÷ 8 = × 2 =",
                                        u"(-1!yd!^3-1_1/8!″!^3) × 2", u"- 2yd3 2 1/4″3"},
                             carry_case{"metric_volume", 2, u"C 1 m ^ 3 + 1 cm ^ 3 + 1 2 5 mm ^ 3 = × 2 =",
                                        u"(1!m!^3+1!cm!^3+125!mm!^3) × 2", u"2m3 2cm3 250mm3"},
                             // Lengths side by side stay one measure.
                             carry_case{"us_lengths", 1, u"C 5 ′ 3 ″ + 2 ′ 1 0 ″ = × 2 =",
                                        u"2!yd!2!′!1!″! × 2", u"5yd 1′ 2″"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(log_page, holds_no_underscore_or_semicolon) {
  EXPECT_EQ(page_for_log(u"1yd31_1/8″ = 5 &#60; 6; 7<br>"), u"1yd31 1/8″ = 5 &#60 6, 7<br>");
  EXPECT_EQ(page_for_log(u"2 &nbsp;&nbsp;(3)"), u"2 &nbsp&nbsp(3)");
  EXPECT_EQ(page_for_log(u"plain <div class=\"unit\">m</div>"), u"plain <div class=\"unit\">m</div>");
}

}  // namespace
}  // namespace korvane
