// The "=" key on the built main screen, tapped as a person taps it.
#include <string>
#include <utility>

#include "app_fixture.h"
#include "core/text_scan.h"
#include "present/plain_text.h"

namespace korvane {
namespace {

using testing::app_test;

class equals_key_test : public app_test {
 protected:
  document_class& main_screen() {
    auto& a = start();
    a.enter_main_scene();
    tk->run_timers(100);
    return a;
  }
  void tap(const char16_t* label) {
    const auto* key = tk->find_by_label(label);
    ASSERT_NE(key, nullptr) << to_utf8(label);
    tk->tap(key->id);
  }
  text entry_display() { return plain_text_of_page(tk->element(app->m_text_webview_view)->page); }
  text result_page() { return plain_text_of_page(tk->element(app->result_webview_view)->page); }
};

TEST_F(equals_key_test, evaluates_and_shows_expression_over_result) {
  auto& a = main_screen();
  for (const char16_t* key : {u"5", u"+", u"3", u"="}) tap(key);
  EXPECT_EQ(a.mg_text, u"5 + 3 = ");
  EXPECT_EQ(a.mg_LastKey, 10);
  EXPECT_TRUE(a.mg_is_solved);
  EXPECT_TRUE(contains(entry_display(), u"5 + 3 = \r\n8\r\n"));
  EXPECT_EQ(a.ma_mg_history.size(), 1u);
  EXPECT_EQ(a.mg_LastKey0, 1);
}

TEST_F(equals_key_test, trailing_operator_is_dropped) {
  auto& a = main_screen();
  for (const char16_t* key : {u"5", u"+", u"="}) tap(key);
  EXPECT_EQ(a.mg_text2, u"5 = ");
  EXPECT_EQ(a.mg_text_webview, u"5");
}

TEST_F(equals_key_test, open_parenthesis_is_refused_and_the_entry_stays) {
  auto& a = main_screen();
  for (const char16_t* key : {u"(", u"2", u"="}) tap(key);
  EXPECT_EQ(a.mg_text, u"(2");
  EXPECT_EQ(a.mg_LastKey, 1);
  EXPECT_FALSE(a.mg_keyboard);
  EXPECT_TRUE(contains(result_page(), u"ERROR: MISSING RIGHT PARENTHESIS"));
  EXPECT_TRUE(a.ma_mg_history.empty());
}

TEST_F(equals_key_test, open_fraction_panel_is_confirmed_first) {
  auto& a = main_screen();
  for (const char16_t* key : {u"1", u"+", u"0|0"}) tap(key);
  ASSERT_TRUE(a.m_isfraction);
  const std::pair<const char16_t*, const char16_t*> fields[] = {
      {u"fraction_0_0", u"2"}, {u"fraction_0_1", u"1"}, {u"fraction_0_2", u"4"}};
  for (const auto& [field, digit] : fields) {
    const auto* f = tk->find_by_name(field);
    ASSERT_NE(f, nullptr) << to_utf8(field);
    tk->tap(f->id);
    tap(digit);
  }
  tap(u"=");
  EXPECT_FALSE(a.m_isfraction);
  EXPECT_EQ(a.mg_text, u"1 + 2_1/4 = ");
  EXPECT_EQ(plain_text_of_page(a.mg_text_webview), u"3 2/8");  // the fraction leads, in eighths
}

}  // namespace
}  // namespace korvane
