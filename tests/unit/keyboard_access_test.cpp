// Keyboard use without a screen: focus into and out of the settings scene,
// Escape, the language of the page, and copy and paste.
#include "app_fixture.h"

namespace korvane {
namespace {

using testing::app_test;

// Elements are looked up by name each time they are used. A tap on a theme swatch rebuilds the
// scene, so an id or pointer kept from before the tap may no longer stand for the element.
class keyboard_access_test : public app_test {
 protected:
  // The settings scene's element of that name.
  const headless_element* named(const char16_t* name) { return tk->find_by_name(name); }
};

TEST_F(keyboard_access_test, settings_scene_takes_the_focus_and_escape_leaves_it_unchanged) {
  auto& a = open_main();
  // The unfinished entry gives the checks after Escape something to compare: a visit to the
  // settings must not change it.
  ASSERT_TRUE(keys(u"7 +"));
  ASSERT_TRUE(tap(u"btn_info"));
  EXPECT_EQ(tk->focused, named(u"btn_settings")->id) << "the focus comes into the scene";

  // Every drop-down is named by its caption.
  for (const char16_t* list : {u"btn_language", u"btn_DecimalPlaces", u"btn_RoundFraction", u"btn_SysFormat",
                               u"btn_FDFormat", u"btn_SymbolFormat"}) {
    // The caption's name is the list's name plus _label, as in btn_language_label, and the list
    // points to it by element id.
    const text caption = text(list) + u"_label";
    ASSERT_NE(named(list), nullptr);
    EXPECT_EQ(named(list)->labelled_by, tk->find_by_name(caption)->id) << to_utf8(list);
  }
  EXPECT_EQ(named(u"btncolor_3_0")->accessible_name, u"Orange theme, selected");
  EXPECT_EQ(named(u"btncolor_0_0")->accessible_name, u"Dark blue theme");

  // Czech, 4 places, the grey theme, "ft and in": then Escape.
  ASSERT_TRUE(tk->tap(named(u"btn_language")->id));
  ASSERT_TRUE(tk->choose(named(u"btn_language")->id, 0));
  ASSERT_TRUE(tk->tap(named(u"btn_DecimalPlaces")->id));
  ASSERT_TRUE(tk->choose(named(u"btn_DecimalPlaces")->id, 4));
  // The list stays open here, so the first Escape has a list to close; the scene goes only with
  // the second one below.
  ASSERT_TRUE(tk->tap(named(u"btn_SymbolFormat")->id));
  tk->press_key(u"Escape");
  EXPECT_FALSE(tk->list_open(named(u"btn_SymbolFormat")->id)) << "Escape closes the open list first";
  ASSERT_TRUE(tk->tap(named(u"btncolor_6_0")->id));
  EXPECT_EQ(tk->focused, named(u"btncolor_6_0")->id) << "the rebuilt scene keeps the focus on the swatch";
  // The tap takes effect at once, before OK, so leaving by Escape has to put back colour 3 as well
  // as language 1 and 2 places.
  EXPECT_EQ(a.mg_bgcolor, 6);
  EXPECT_EQ(tk->language, u"cs");

  tk->press_key(u"Escape");
  EXPECT_EQ(a.m_scene, 0);
  EXPECT_EQ(a.mg_language, 1);
  EXPECT_EQ(a.mg_DP_max, 2);
  EXPECT_EQ(a.mg_bgcolor, 3);
  EXPECT_EQ(tk->language, u"en");
  EXPECT_EQ(a.mg_text, u"7 + ") << "the entry waits as it was";
  EXPECT_EQ(tk->focused, a.btn_info) << "the focus is back on the key that opened the scene";
  // Starting again reads the stored settings, and the check goes through app because a was bound
  // before the restart.
  start();
  EXPECT_EQ(app->mg_DP_max, 2) << "the stored file holds the settings as they were";
}

TEST_F(keyboard_access_test, ok_applies_the_language_to_the_page) {
  auto& a = open_main();
  ASSERT_TRUE(tap(u"btn_info"));
  ASSERT_TRUE(tk->tap(named(u"btn_language")->id));
  ASSERT_TRUE(tk->choose(named(u"btn_language")->id, 17));
  ASSERT_TRUE(tap(u"btn_ok"));
  EXPECT_EQ(tk->language, u"zh-Hans");
  EXPECT_EQ(tk->focused, a.btn_info);
  for (const auto& [language, tag] : {std::pair<int, const char16_t*>{0, u"cs"},
                                      {1, u"en"},
                                      {11, u"el"},
                                      {15, u"nb"},
                                      {18, u"pl"},
                                      {99, u"en"}}) {
    // The field is set directly, with no scene involved; 99 matches no language and falls back to
    // en.
    a.mg_language = language;
    EXPECT_EQ(a.language_tag(), tag) << language;
  }
}

struct paste_case {
  const char* name;
  const char16_t* clipboard;
  const char16_t* keys;  // the same entry keyed
  // Decides which units a paste can type: sq.ft is skipped on keyboard 1 and taken on keyboard 2.
  int keyboard;
};

class paste_test : public app_test, public ::testing::WithParamInterface<paste_case> {};

// Keys the entry first and copies its text, since the second open_main starts over; the paste must
// then give the same text. In "+ 3 apples ) + 4 = " the leading +, the word, the unmatched bracket
// and the closing = drop out, which leaves 3 + 4.
TEST_P(paste_test, types_what_the_keypad_takes) {
  const auto& c = GetParam();
  open_main(c.keyboard);
  ASSERT_TRUE(keys(c.keys));
  const text keyed = app->mg_text;
  open_main(c.keyboard);
  tk->paste(c.clipboard);
  EXPECT_EQ(to_utf8(app->mg_text), to_utf8(keyed));
}

INSTANTIATE_TEST_SUITE_P(
    clipboard, paste_test,
    ::testing::Values(paste_case{"feet_inches_and_a_mixed_number", u"5' 3 1/2\" + 2′ 10″",
                                 u"5 ft 3 0|0 1 fraction_0_2 2 m_fr_ok in + 2 ft 10 in", 1},
                      paste_case{"unit_names_of_the_keypad", u"12.5 mm × 3 fur", u"12 . 5 mm × 3 fur", 1},
                      paste_case{"signs_as_typed", u"(7 − 2) / 4 * 3", u"( 7 - 2 ) ÷ 4 × 3", 1},
                      paste_case{"a_fraction_alone", u"3/4 in", u"0|0 3 fraction_0_2 4 m_fr_ok in", 1},
                      paste_case{"refused_and_unknown_keys_are_skipped", u"+ 3 apples ) + 4 = ", u"3 + 4", 1},
                      paste_case{"units_of_another_keyboard_are_skipped", u"5 sq.ft + 2 fur", u"5 + 2 fur",
                                 1},
                      paste_case{"area_units", u"5 sq.ft + 2 ac", u"5 sq.ft + 2 ac", 2}),
    [](const auto& info) { return info.param.name; });

TEST_F(paste_test, never_goes_past_the_length_limit) {
  open_main();
  const text ones(400, u'1');
  for (int i = 0; i < 400; ++i) tap(u"1");
  const text keyed = app->mg_text;
  open_main();
  tk->paste(ones);
  EXPECT_EQ(app->mg_text, keyed);
  // Without this the test would also pass if nothing were cut off.
  EXPECT_LT(app->mg_text.size(), ones.size());
}

TEST_F(keyboard_access_test, copy_gives_the_shown_result_as_plain_text) {
  open_main();
  ASSERT_TRUE(keys(u"5 ft 3 in + 2 ft 10 in"));
  EXPECT_EQ(to_utf8(tk->copy()), "5′3″ + 2′10″") << "no result yet: the entry";
  ASSERT_TRUE(keys(u"="));
  // 63 in + 34 in = 97 in, which is 72 + 24 + 1, so 2 yd 2 ft 1 in.
  EXPECT_EQ(to_utf8(tk->copy()), "2yd 2′ 1″");
}

}  // namespace
}  // namespace korvane
