/*
 * Drives the settings and About pages through the headless toolkit, by element name, and checks
 * both the screen and the calculator's fields. Cases start a calculator, enter the main scene and
 * tap btn_info; most do this through open_settings. Taps and list choices then change the
 * calculator, whose fields are read through the reference that start returned. Scenes are rebuilt
 * on a tab, a theme choice or a turn, so elements are looked up again by name after each such
 * step. Values derived from a setting, such as mg_DP_round, are checked only after btn_ok has led
 * back to the main scene.
 */
#include "app_fixture.h"

namespace korvane {
namespace {

using testing::app_test;

class settings_scene_test : public app_test {
 protected:
  // The main scene has to be entered first because btn_info, the key that leads to the settings,
  // stands there. The default size is upright; a width above the height gives the sideways layout.
  document_class& open_settings(int width = 390, int height = 844, const char16_t* language = u"en-US") {
    auto& a = start({u"Linux x86_64", language, width, height});
    a.enter_main_scene();
    tap(u"btn_info");
    return a;
  }
  const headless_element* find(const text& name) { return tk->find_by_name(name); }
  // A missing name is recorded as a failure and answered with an empty static element, so the
  // caller can read fields through the reference without a null check and the test goes on. Use
  // find where absence is the expected outcome.
  const headless_element& named(const text& name) {
    const headless_element* e = find(name);
    if (!e) ADD_FAILURE() << "no element " << to_utf8(name);
    static const headless_element none;
    return e ? *e : none;
  }
  // The ASSERT macros return from the function they stand in, so this must be void. A failure here
  // leaves only the helper; the calling test continues with its next line.
  void tap(const text& name) {
    const headless_element* e = find(name);
    ASSERT_NE(e, nullptr) << to_utf8(name);
    ASSERT_TRUE(tk->tap(e->id)) << to_utf8(name);
  }
  std::vector<text> labels(const text& list) {
    std::vector<text> out;
    for (const auto& item : named(list).items) out.push_back(item.label);
    return out;
  }
  // True needs the OK key, the appearance caption and the first swatch to be visible together.
  // False therefore means that at least one of them is hidden, not that all three are.
  bool choices_shown() {
    return named(u"btn_ok").visible && named(u"appearance").visible && named(u"btncolor_0_0").visible;
  }
};

TEST_F(settings_scene_test, the_settings_key_opens_the_settings_page) {
  auto& a = open_settings();
  EXPECT_EQ(a.m_scene, 1);
  EXPECT_EQ(find(u"btn_back"), nullptr) << "the main screen is gone";
  // The text view differs from the main keys: it can still be found by name while the settings are
  // open, but it is detached. Line by line, named would fail if it were gone altogether.
  EXPECT_FALSE(named(u"m_text_webview").attached);
  for (const char16_t* list : {u"btn_language", u"btn_DecimalPlaces", u"btn_RoundFraction", u"btn_SysFormat",
                               u"btn_FDFormat", u"btn_SymbolFormat"}) {
    EXPECT_TRUE(named(list).visible) << to_utf8(list);
  }
  // The selected row is the language index itself: 1 is English, as language_index gives for
  // English codes.
  EXPECT_EQ(named(u"btn_language").selected, 1);
  EXPECT_EQ(named(u"btn_language").visible_rows, 16);
  EXPECT_EQ(named(u"btn_DecimalPlaces").selected, 2);
  // Row 3 stands for a denominator of 8, while decimal places use the row as the number of places,
  // here 2.
  EXPECT_EQ(named(u"btn_RoundFraction").selected, 3) << "English rounds to eighths";
  EXPECT_EQ(named(u"btn_language_label").label, u"Language ");
  EXPECT_EQ(named(u"appearance").label, u"Appearance  ");
  EXPECT_EQ(find(u"btn_terms"), nullptr) << "About page elements wait for their page";
}

TEST_F(settings_scene_test, items_read_in_the_current_language) {
  struct language_case {
    const char16_t* code;
    std::vector<text> results;
    std::vector<text> symbols;
  };
  const language_case cases[] = {
      {u"en-US",
       {u"Fractions + Decimals ", u"Auto ", u"Decimals ", u"Fractions "},
       {u"′ and ″", u"ft and in"}},
      {u"cs-CZ",
       {u"Zlomky + Desetinná čísla ", u"Automatický ", u"Desetinná čísla ", u"Zlomky "},
       {u"′ a ″", u"ft a in"}},
      {u"ja", {u"分数 + 小数 ", u"自動 ", u"小数 ", u"分数 "}, {u"′ そして ″", u"ft そして in"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.code));
    open_settings(390, 844, c.code);
    EXPECT_EQ(labels(u"btn_FDFormat"), c.results);
    EXPECT_EQ(labels(u"btn_SymbolFormat"), c.symbols);
  }
  // The scene still open is the Japanese one from the last case, so these two checks show that the
  // fractions and the language names are not translated. Row 17 is also the index that
  // language_index gives for zh-Hans.
  EXPECT_EQ(labels(u"btn_RoundFraction").back(), u"1/256");
  EXPECT_EQ(labels(u"btn_language")[17], u"简体中文");
}

TEST_F(settings_scene_test, an_open_list_hides_ok_caption_and_swatches) {
  auto& a = open_settings();
  // The id is kept across opening, closing and choosing, since none of these rebuilds the scene
  // here.
  const element_id list = named(u"btn_DecimalPlaces").id;
  ASSERT_TRUE(choices_shown());
  tap(u"btn_DecimalPlaces");
  EXPECT_TRUE(tk->list_open(list));
  EXPECT_FALSE(choices_shown());
  EXPECT_FALSE(named(u"btn_ok").enabled);
  tk->close_list(list);  // closed without a choice
  EXPECT_TRUE(choices_shown());
  // Closing without a choice must leave the setting at its starting value of 2.
  EXPECT_EQ(a.mg_DP_max, 2);
  // The indicator opens the list too, and a choice takes effect at once.
  tap(u"btn_DecimalPlaces_indicator");
  EXPECT_TRUE(tk->list_open(list));
  EXPECT_FALSE(named(u"btn_DecimalPlaces_indicator").visible);
  ASSERT_TRUE(tk->choose(list, 4));
  EXPECT_EQ(a.mg_DP_max, 4);
  EXPECT_TRUE(choices_shown());
  EXPECT_TRUE(named(u"btn_DecimalPlaces_indicator").visible);
  tap(u"btn_ok");
  EXPECT_EQ(a.m_scene, 0);
  // mg_DP_max changes with the choice, but the scale is derived from it on entering the main
  // scene: 4 places give 10 to the 4th, 10000.
  EXPECT_EQ(a.mg_DP_round, 10000) << "four places from the next calculation on";
  EXPECT_NE(find(u"btn_info"), nullptr);
  EXPECT_TRUE(named(u"m_text_webview").attached);
}

TEST_F(settings_scene_test, the_symbols_choice_reaches_the_keys_at_once_and_is_kept_on_exit) {
  auto& a = open_settings();
  tap(u"btn_SymbolFormat");
  ASSERT_TRUE(tk->choose(named(u"btn_SymbolFormat").id, 1));
  EXPECT_EQ(a.mg_prime_symbol, 1);
  // Both the key's label and the unit table are checked, since the choice has to reach the two
  // separately: row 1 is the "ft and in" form.
  EXPECT_EQ(a.mg_buttons_data[1][0][25].label, u"ft");
  EXPECT_EQ(a.mga_units[0][3].short2, u"in");
  // The exit comes straight from the settings page, without OK, so the file must carry a choice
  // that was never confirmed.
  tk->exit();
  const auto file = tk->read_file();
  ASSERT_TRUE(file.has_value());
  // An entry is stored as name, underscore, value and semicolon. Searching with the semicolon
  // keeps a value such as 10 from matching.
  EXPECT_NE(file->find("mg_prime_symbol_1;"), std::string::npos);
}

TEST_F(settings_scene_test, ok_brings_the_entry_back_without_its_result) {
  auto& a = start({u"Linux x86_64", u"en-US", 390, 844});
  a.enter_main_scene();
  for (const char16_t* label : {u"3", u"+", u"4", u"="}) ASSERT_TRUE(tk->tap(tk->find_by_label(label)->id));
  ASSERT_TRUE(a.mg_equal);
  tap(u"btn_info");
  tap(u"btn_ok");
  // The equals key set mg_equal; the way through the settings clears it and leaves the entry
  // alone. The last key becomes 1, the value of last_key::digit, as if the 4 had just been keyed.
  EXPECT_EQ(a.mg_text, u"3 + 4");
  EXPECT_FALSE(a.mg_equal);
  EXPECT_EQ(a.mg_LastKey, 1);
}

TEST_F(settings_scene_test, the_scene_reopens_on_the_page_shown_last) {
  auto& a = open_settings();
  tap(u"btn_about");
  // mg_settings tells which page the scene shows: true for the settings, false for About. It
  // outlives btn_ok, which is why btn_info leads back to the About page below.
  EXPECT_FALSE(a.mg_settings);
  EXPECT_NE(find(u"btn_terms"), nullptr);
  EXPECT_EQ(find(u"btn_language"), nullptr);
  EXPECT_EQ(named(u"mb_app_version").label, u"KORVANE<br>Version 1.5.0");
  ASSERT_TRUE(tk->read_file().has_value()) << "a tab writes the file";
  tap(u"btn_ok");
  tap(u"btn_info");
  EXPECT_NE(find(u"btn_terms"), nullptr);
  tap(u"btn_settings");
  EXPECT_TRUE(a.mg_settings);
  EXPECT_NE(find(u"btn_language"), nullptr);
}

TEST_F(settings_scene_test, a_new_language_shows_after_a_tab) {
  auto& a = open_settings();
  tap(u"btn_language");
  ASSERT_TRUE(tk->choose(named(u"btn_language").id, 3));
  // The index changes at once, 3 being German, but the labels are written when a page is built.
  // The tab below forces that, and the texts are compared with their trailing blank.
  EXPECT_EQ(a.mg_language, 3);
  tap(u"btn_about");
  EXPECT_EQ(named(u"btn_settings").label, u"Einstellungen ");
  EXPECT_EQ(named(u"btn_terms").label, u"Nutzungsbedingungen ");
}

TEST_F(settings_scene_test, links_open_the_maker_pages) {
  struct link_case {
    const char16_t* language;
    const char16_t* control;
    const char16_t* ending;
  };
  // Only the end of each address is compared. The Czech cases show that the folder is not simply
  // the language code: the help page uses en and the terms use cz.
  const link_case cases[] = {
      {u"cs-CZ", u"m_HelpBtn", u"/en/support/"},  {u"cs-CZ", u"btn_terms", u"/cz/eula.html"},
      {u"en-US", u"btn_terms", u"/en/eula.html"}, {u"de-DE", u"m_OtherBtn", u"/de/"},
      {u"de-DE", u"mb_app_version", u"/de/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.control));
    open_settings(390, 844, c.language);
    tap(u"btn_about");
    tap(c.control);
    ASSERT_EQ(tk->opened_urls.size(), 1u);
    const text& url = tk->opened_urls[0];
    EXPECT_EQ(url.substr(url.size() - text(c.ending).size()), text(c.ending)) << to_utf8(url);
    std::filesystem::remove(tk->file_path());  // the tab saved the language; the next case starts afresh
  }
}

TEST_F(settings_scene_test, greek_tabs_are_smaller_upright_only) {
  struct tab_case {
    const char16_t* language;
    int width, height;
    int smaller_by;
  };
  // The cases vary one condition at a time: Greek upright, another language upright, and Greek
  // sideways. Only the first has its font reduced.
  for (auto c : {tab_case{u"el", 390, 844, 0}, tab_case{u"en", 390, 844, 0}, tab_case{u"el", 844, 390, 0}}) {
    auto& a = open_settings(c.width, c.height, c.language);
    // The expected size comes from the layout table of scene 1 for the current orientation, so it
    // has to be read after the scene is open. Greek upright subtracts the scaled value of 2 from
    // it.
    const int expected = a.mgla_scene[1][a.mg_orientation][6].font -
                         (text(c.language) == u"el" && c.height > c.width ? a.recalculate(2, 2, false) : 0);
    EXPECT_EQ(named(u"btn_about").style.size, expected) << to_utf8(c.language) << " " << c.width;
  }
}

TEST_F(settings_scene_test, swatches_spread_over_the_width_and_pick_the_theme) {
  auto& a = open_settings(640, 410);
  // Sideways design: swatches 60 wide, gap (640 − 420) / 8 − 4 = 23.
  const int xs[] = {27, 114, 201, 288, 375, 462, 549};
  for (int k = 0; k < 7; ++k) {
    const headless_element& swatch = named(u"btncolor_" + ascii(std::to_string(k)) + u"_0");
    EXPECT_EQ(swatch.place.x, xs[k]) << k;
    EXPECT_EQ(swatch.face_color, a.mga_color[k].bgcolor);
    // The pink border marks the current theme, which is number 3 until another swatch is tapped.
    EXPECT_EQ(swatch.border_color, k == 3 ? u"0xFF6FCD" : u"0xB7B7B7");
  }
  tap(u"btncolor_4_0");
  EXPECT_EQ(a.mg_bgcolor, 4);
  EXPECT_EQ(named(u"btncolor_4_0").border_color, u"0xFF6FCD");
  EXPECT_EQ(named(u"btn_settings").face_color, a.mga_color[4].bgcolor) << "the scene is rebuilt in the theme";
  tap(u"btncolor_4_0");  // the current theme again: rebuilt unchanged
  EXPECT_EQ(a.mg_bgcolor, 4);
  tap(u"btn_ok");
  // Main screen keys take the theme's screencolor, whereas the tabs of the settings scene take its
  // bgcolor.
  EXPECT_EQ(named(u"btn_info").face_color, a.mga_color[4].screencolor);
}

TEST_F(settings_scene_test, turning_with_an_open_list_keeps_the_choices) {
  auto& a = open_settings();
  tap(u"btn_RoundFraction");
  ASSERT_TRUE(tk->choose(named(u"btn_RoundFraction").id, 5));
  tap(u"btn_language");
  ASSERT_TRUE(tk->list_open(named(u"btn_language").id));
  // The resize only schedules the new layout; the scene is rebuilt when the timers run, so the
  // checks have to come after run_timers.
  tk->resize(844, 390);
  tk->run_timers();
  EXPECT_EQ(a.mg_orientation, 1);
  // The list is looked up by name again because the rebuilt scene has new elements. It comes back
  // closed, yet the row chosen earlier is kept.
  EXPECT_FALSE(tk->list_open(named(u"btn_language").id));
  EXPECT_EQ(named(u"btn_RoundFraction").selected, 5);
  // The rows shown follow the height: 16 at 844 upright, 7 at 390 sideways.
  EXPECT_EQ(named(u"btn_language").visible_rows, 7);
  EXPECT_TRUE(choices_shown());
  int lists = 0;
  // Each dropdown adds one. The settings page has six, so a scene left behind would raise the
  // count.
  for (const auto* e : tk->elements()) lists += e->what == headless_element::kind::dropdown;
  EXPECT_EQ(lists, 6) << "the old scene is gone";
  tap(u"btn_ok");
  // Row 5 of the fraction list stands for sixteenths, and the denominator is set on the way back
  // to the main scene.
  EXPECT_EQ(a.mg_RF_round, 16);
  EXPECT_EQ(a.m_row, 4) << "the main scene comes back sideways";
}

}  // namespace
}  // namespace korvane
