// Results with units as a person gets them: keys tapped by their labels on
// the length keyboard, the result read under the entry.
#include <initializer_list>

#include "app_fixture.h"
#include "platform/headless/headless_toolkit.h"

namespace korvane {
namespace {

class units_app_test : public testing::app_test {
 protected:
  void SetUp() override {
    headless_device phone;
    phone.width = 390;
    phone.height = 844;
    a = &start(phone);
    a->mg_unit_system = 0;  // Auto
    a->mg_fraction_decimal = 1;
    a->mg_RF_max = 0;
    a->enter_main_scene();
    tk->run_timers();
  }

  void tap_label(const text& label) {
    const headless_element* key = tk->find_by_label(label);
    ASSERT_NE(key, nullptr) << to_utf8(label);
    ASSERT_TRUE(tk->tap(key->id)) << to_utf8(label);
  }
  void tap_name(const text& name) {
    const headless_element* key = tk->find_by_name(name);
    ASSERT_NE(key, nullptr) << to_utf8(name);
    ASSERT_TRUE(tk->tap(key->id)) << to_utf8(name);
  }
  void keys(std::initializer_list<const char16_t*> labels) {
    for (const char16_t* l : labels) tap_label(l);
  }
  text shown(const text& entry_notation) { return a->update_string_format(entry_notation); }
  bool visible(const text& name) {
    const headless_element* e = tk->find_by_name(name);
    return e != nullptr && e->visible && e->enabled;
  }

  document_class* a = nullptr;
};

TEST_F(units_app_test, feet_and_inches_sum_and_its_cycle) {
  keys({u"5", u"′", u"3", u"″", u"+", u"2", u"′", u"1", u"0", u"″", u"="});
  EXPECT_EQ(a->mg_avg_unit, 4);  // counted in links
  EXPECT_EQ(a->mg_text_webview, shown(u"2!yd! 2!′! 1!″!"));
  EXPECT_TRUE(a->mg_us_m);
  EXPECT_TRUE(visible(u"btn_us_m"));
  EXPECT_TRUE(visible(u"btn_convert_circle"));
  for (const char16_t* expected : {u"8!′! 1!″!", u"97!″!", u"2!yd! 2!′! 1!″!"}) {
    tap_name(u"btn_convert_circle");
    EXPECT_EQ(a->mg_text_webview, shown(expected));
  }
  // A unit key converts the result to that one unit.
  tap_label(u"′");
  EXPECT_EQ(a->m_res_dec, u"8.08333333!′!");
}

TEST_F(units_app_test, a_single_value_is_shown_in_the_other_system_first) {
  keys({u"5", u"mi", u"="});
  EXPECT_EQ(a->mg_text_webview, shown(u"8046!m! 72!cm! "));
  tap_name(u"btn_us_m");
  EXPECT_EQ(a->mg_text_webview, shown(u"5!mi! "));
  tap_name(u"btn_us_m");
  EXPECT_EQ(a->mg_text_webview, shown(u"8046!m! 72!cm! "));
}

TEST_F(units_app_test, calculations_in_us_units) {
  struct entry_case {
    std::initializer_list<const char16_t*> keys;
    const char16_t* shown;
  };
  for (const entry_case& c : {entry_case{{u"1", u"5", u"′", u"×", u"3", u"′", u"="}, u"5!sq.yd! "},
                              entry_case{{u"2", u"′", u"-", u"5", u"′", u"="}, u"- 1!yd! "},
                              entry_case{{u"1", u"0", u"′", u"÷", u"2", u"′", u"="}, u"5"}}) {
    SCOPED_TRACE(to_utf8(c.shown));
    tap_label(u"C");
    keys(c.keys);
    EXPECT_EQ(a->mg_text_webview, shown(c.shown));
  }
}

TEST_F(units_app_test, a_fraction_of_an_inch_offers_no_cycle) {
  a->mg_unit_system = 1;                 // US: a single value would go metric
  keys({u"0", u".", u"5", u"″", u"="});  // half an inch: three picas
  EXPECT_TRUE(visible(u"btn_us_m"));
  EXPECT_FALSE(visible(u"btn_convert_circle"));
}

}  // namespace
}  // namespace korvane
