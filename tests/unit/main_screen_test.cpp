/*
 * Checks the main screen as the headless toolkit holds it: where keys stand, how they look, what
 * they are called and when they can be used. Tests open the scene at a window size and keyboard,
 * change fields of the app or tap elements, and read the elements back by name. A keypad button is
 * named by its cell number, except the keyboard switch, which is u, so the same name can be
 * another key once the grid turns from 5 to 10 columns. A field set directly reaches the screen
 * through an update call or a new build.
 */
#include "app_fixture.h"

namespace korvane {
namespace {

using testing::app_test;

class main_screen_test : public app_test {
 protected:
  // Sets the keyboard before entering the scene, because the keys are built from it. The type
  // follows the keyboard: 2 gives type 1, while 1 and 0 both give type 0.
  document_class& open(int width, int height, int keyboard = 1) {
    auto& a = start({u"Linux x86_64", u"en-US", width, height});
    a.mg_current_keyboard = keyboard;
    a.mg_current_type = keyboard > 0 ? keyboard - 1 : 0;
    a.enter_main_scene();
    return a;
  }
  // A name that is not found fails the test but does not stop it: the caller gets a blank element
  // to read. That element is static, so the reference outlives the call.
  const headless_element& named(const text& name) {
    const headless_element* e = tk->find_by_name(name);
    if (!e) ADD_FAILURE() << "no element " << to_utf8(name);
    static const headless_element none;
    return e ? *e : none;
  }
  // A lookup by name hands back one element, so duplicates left over from an earlier build only
  // show by counting. Each match adds 1.
  int count_named(const text& name) {
    int n = 0;
    for (const auto* e : tk->elements()) n += e->name == name;
    return n;
  }
  int count_buttons() {
    int n = 0;
    for (const auto* e : tk->elements()) n += e->what == headless_element::kind::button;
    return n;
  }
};

struct key_case {
  const char* name;
  int width, height, keyboard;
  // The cell number as text, or u for the switch, which is cell 35 upright and 30 sideways.
  const char16_t* element;  // button name
  const char16_t* label;    // what it shows
  rect place;
  bool turned;
};

class keypad_grid_test : public main_screen_test, public ::testing::WithParamInterface<key_case> {};

// Steps from key to key include a gap of 2, so upright they are 78 across and 67 down. Cell 21 is
// row 4, column 1: x is 78 and y is 310 + 4 × 67 = 578. Sideways they are 83 and 54, and cell 31
// is row 3, column 1: x is 83 and y is 176 + 3 × 54 = 338.
TEST_P(keypad_grid_test, places_the_key) {
  const auto& c = GetParam();
  open(c.width, c.height, c.keyboard);
  const headless_element& key = named(c.element);
  EXPECT_EQ(key.label, text(c.label));
  EXPECT_EQ(key.place.x, c.place.x);
  EXPECT_EQ(key.place.y, c.place.y);
  EXPECT_EQ(key.place.width, c.place.width);
  EXPECT_EQ(key.place.height, c.place.height);
  EXPECT_EQ(key.turned, c.turned);
  EXPECT_TRUE(key.visible);
}

// Upright 390 × 844: cells 76 × 65, keypad from y 308. Sideways 844 × 390:
// cells 81 × 52, keypad from y 174. The last column reaches the right edge.
INSTANTIATE_TEST_SUITE_P(
    keyboards, keypad_grid_test,
    ::testing::Values(key_case{"k1p_clear", 390, 844, 1, u"0", u"C", {0, 310, 76, 65}, false},
                      key_case{
                          "k1p_backspace_last_column", 390, 844, 1, u"4", u"`", {312, 310, 78, 65}, false},
                      key_case{"k1p_seven", 390, 844, 1, u"21", u"7", {78, 578, 76, 65}, false},
                      key_case{"k1p_switch", 390, 844, 1, u"u", u"7", {0, 779, 76, 65}, false},
                      key_case{"k1p_fraction_turned", 390, 844, 1, u"36", u"0|0", {78, 779, 76, 65}, true},
                      key_case{"k1p_equals", 390, 844, 1, u"39", u"=", {312, 779, 78, 65}, false},
                      key_case{"k0p_angle", 390, 844, 0, u"1", u"rad", {78, 310, 76, 65}, false},
                      key_case{"k0p_foot", 390, 844, 0, u"25", u"′", {0, 645, 76, 65}, false},
                      key_case{"k2p_township", 390, 844, 2, u"18", u"township", {234, 511, 76, 65}, false},
                      key_case{"k1l_clear", 844, 390, 1, u"0", u"C", {0, 176, 81, 52}, false},
                      key_case{"k1l_backspace", 844, 390, 1, u"9", u"`", {747, 176, 97, 52}, false},
                      key_case{"k1l_switch", 844, 390, 1, u"u", u"7", {0, 338, 81, 52}, false},
                      key_case{"k1l_fraction_turned", 844, 390, 1, u"31", u"0|0", {83, 338, 81, 52}, true},
                      key_case{"k1l_inch", 844, 390, 1, u"35", u"″", {415, 338, 81, 52}, false},
                      key_case{"k1l_equals", 844, 390, 1, u"39", u"=", {747, 338, 97, 52}, false},
                      key_case{"k0l_pi", 844, 390, 0, u"29", u"π", {747, 284, 97, 52}, false},
                      key_case{"k2l_hectare", 844, 390, 2, u"19", u"ha", {747, 230, 97, 52}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// On a 750 × 1334 screen labels grow by the font factor
// (750/640 + 1334/410) / 2 ≈ 2.2128, truncated: 20 → 44, 24 → 53, 26 → 57, 32 → 70.
TEST_F(main_screen_test, keys_look_as_their_style_says) {
  auto& a = open(750, 1334, 0);
  const auto& theme = a.current_theme();
  struct look_case {
    const char16_t* name;
    const char16_t* face;
    const char16_t* color;
    const char16_t* disabled;
    int size;  // scaled label size
  };
  // The c_str() pointers borrow the theme's own strings, so the theme must not change while the
  // table is in use.
  const look_case cases[] = {
      {u"21", u"0xE9E9E9", u"0x5a5b5b", u"0xa6a6a6", 53},            // digit, design 24
      {u"24", theme.bgcolor.c_str(), u"0xffffff", u"0xdddddd", 53},  // operator, upright, 24
      {u"10", u"0xFBFBFB", theme.bgcolor.c_str(), u"0xa6a6a6", 44},  // unit, 20
      {u"39", theme.bgcolor.c_str(), u"0xffffff", u"0xffffff", 57},  // "=", 26
      {u"u", theme.bgcolor.c_str(), u"0xffffff", u"0xdddddd", 70},   // keyboard switch, 32
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.name));
    const headless_element& key = named(c.name);
    EXPECT_EQ(key.face_color, text(c.face));
    EXPECT_EQ(key.style.color, text(c.color));
    EXPECT_EQ(key.style.disabled_color, text(c.disabled));
    EXPECT_EQ(key.style.size, c.size);
  }
  EXPECT_EQ(named(u"4").icon, pictogram::backspace);
  EXPECT_EQ(named(u"4").accessible_name, u"Backspace");
  EXPECT_EQ(named(u"u").icon, pictogram::keyboard_switch);
  EXPECT_EQ(named(u"u").accessible_name, u"Switch keyboard");

  // Sideways the operators turn light grey with dark labels.
  tk->resize(1334, 750);
  // The resize takes effect through a timer, so without this the checks below would still see the
  // upright keypad.
  tk->run_timers();
  // Cell 4 was backspace in the 5-column grid; with 10 columns it is the fifth key of the first
  // row.
  EXPECT_EQ(named(u"4").label, u"÷");
  EXPECT_EQ(named(u"4").face_color, u"0xE9E9E9");
  EXPECT_EQ(named(u"4").style.color, u"0x5a5b5b");
}

// Portrait 750 × 1334: places scale by 750/410 across and 1334/640 down,
// fonts by the font factor; row 9 (US/Metric) becomes 667, 404, 82, 52 with
// font 53, and the convert circle's font is 53 - recalculate(2, 2, false) = 49.
TEST_F(main_screen_test, toolbar_keys_have_their_places_glyphs_and_names) {
  auto& a = open(750, 1334);
  struct toolbar_case {
    const char16_t* name;
    const char16_t* label;
    pictogram icon;
    // Empty where the label is a word that can be read out itself; a glyph key needs a name, since
    // its label is a code such as 3 or F.
    const char16_t* spoken;
    rect place;
  };
  const toolbar_case cases[] = {
      {u"btn_info", u"Settings ", pictogram::none, u"", {9, 0, 256, 72}},
      {u"btn_history", u":", pictogram::history, u"History", {667, 0, 82, 72}},
      {u"btn_back", u"3", pictogram::back, u"Back", {292, 6, 64, 72}},
      {u"btn_forward", u"4", pictogram::forward, u"Forward", {420, 6, 64, 72}},  // back + 2 widths
      {u"btn_undo", u"O", pictogram::undo, u"Undo", {585, 0, 82, 72}},
      {u"btn_us_m", u"F", pictogram::us_metric, u"US/Metric", {667, 404, 82, 52}},
      {u"btn_convert_circle",
       u"8",
       pictogram::convert_circle,
       u"Convert",
       {503, 404, 82, 52}},  // US/Metric - 2 widths
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.name));
    const headless_element& key = named(c.name);
    EXPECT_EQ(key.label, text(c.label));
    EXPECT_EQ(key.icon, c.icon);
    EXPECT_EQ(key.accessible_name, text(c.spoken));
    EXPECT_EQ(key.place.x, c.place.x);
    EXPECT_EQ(key.place.y, c.place.y);
    EXPECT_EQ(key.place.width, c.place.width);
    EXPECT_EQ(key.place.height, c.place.height);
    EXPECT_EQ(key.face_color, a.current_theme().screencolor);
  }
  EXPECT_EQ(named(u"btn_info").style.size, 35);
  EXPECT_EQ(named(u"btn_back").style.disabled_color, a.current_theme().disabledtextcolor);
  EXPECT_EQ(named(u"btn_us_m").style.align, u"left");
  EXPECT_EQ(named(u"btn_us_m").style.size, 53);
  EXPECT_EQ(named(u"btn_convert_circle").style.size, 49);
  // No result with units: the conversion keys are away.
  EXPECT_FALSE(named(u"btn_us_m").visible);
  EXPECT_FALSE(named(u"btn_convert_circle").visible);
  EXPECT_TRUE(named(u"btn_info").enabled);
  // The entry display: row 0 becomes 0, 83, 750, 312; the display starts one
  // below the row and spans the width less 10 on each side.
  const headless_element& entry = named(u"m_text_webview");
  EXPECT_TRUE(entry.attached);
  EXPECT_EQ(entry.place.x, 10);
  EXPECT_EQ(entry.place.y, 84);
  EXPECT_EQ(entry.place.width, 730);
  EXPECT_EQ(entry.place.height, 312);
  // The result page is built but stays detached while the keypad is shown.
  EXPECT_FALSE(named(u"result_webview").attached);
}

struct toolbar_state {
  const char* name;
  int records;
  // Index of the record in view. It equals records when the entry stands past the newest one, as
  // after a result, and is -1 or 0 when the log is empty.
  int position;
  bool solved;
  const char16_t* entry;
  const char16_t* undo;
  bool history, back, forward, undo_enabled;
};

class toolbar_state_test : public main_screen_test, public ::testing::WithParamInterface<toolbar_state> {};

TEST_P(toolbar_state_test, enables_what_can_act) {
  const auto& c = GetParam();
  auto& a = open(390, 844);
  // Three texts are enough for the cases; a case with more records needs more of them here, as the
  // loop indexes by record.
  const char16_t* expressions[] = {u"2 + 3", u"4 × 5", u"6 - 1"};
  for (int i = 0; i < c.records; ++i) {
    history h;
    h.mg_text = expressions[i];
    // A record and its part of the history page are kept apart, so both are added, and
    // mg_history_count is set to the same number below.
    a.ma_mg_history.push_back(h);
    a.mg_history.add_newest(u"<p>result</p>");
  }
  a.mg_history_count = c.records;
  a.mg_h_postion = c.position;
  a.mg_is_solved = c.solved;
  a.mg_text = c.entry;
  a.mg_undo.mg_text = c.undo;
  a.update_toolbar();
  EXPECT_EQ(named(u"btn_history").enabled, c.history);
  EXPECT_EQ(named(u"btn_back").enabled, c.back);
  EXPECT_EQ(named(u"btn_forward").enabled, c.forward);
  EXPECT_EQ(named(u"btn_undo").enabled, c.undo_enabled);
}

// Forward needs a newer record: position 1 of 3 has one, position 2 has none. Back is off when it
// would only bring the same expression again: with the single record loaded, the entry 2 + 3 gives
// false, but edited to 2 + 3 + 1 it gives true. Undo is on in the one case that has a saved text.
INSTANTIATE_TEST_SUITE_P(
    history_states, toolbar_state_test,
    ::testing::Values(
        toolbar_state{"empty_log", 0, -1, false, u"0", u"", false, false, false, false},
        toolbar_state{"cleared_log", 0, 0, false, u"5", u"", false, false, false, false},
        toolbar_state{"result_just_shown", 1, 1, true, u"2 + 3 = ", u"", true, false, false, false},
        toolbar_state{"after_clear", 1, 1, false, u"0", u"2 + 3", true, true, false, true},
        toolbar_state{"only_record_loaded", 1, 0, false, u"2 + 3", u"", true, false, false, false},
        toolbar_state{"only_record_edited", 1, 0, false, u"2 + 3 + 1", u"", true, true, false, false},
        toolbar_state{"three_after_result", 3, 3, true, u"6 - 1 = ", u"", true, true, false, false},
        toolbar_state{"three_at_oldest", 3, 0, false, u"2 + 3", u"", true, false, true, false},
        toolbar_state{"three_in_the_middle", 3, 1, false, u"4 × 5", u"", true, true, true, false},
        toolbar_state{"three_at_newest", 3, 2, false, u"6 - 1", u"", true, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// No offer hides both keys whatever the first unit is. With an offer, first unit 1 leaves only
// US/Metric and 3 adds the convert circle.
TEST_F(main_screen_test, the_conversion_keys_follow_the_offer) {
  auto& a = open(390, 844);
  struct offer_case {
    bool offered;
    int first_unit;
    bool us_metric, circle;
  };
  for (auto c : {offer_case{true, 1, true, false}, offer_case{true, 3, true, true},
                 offer_case{false, 3, false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.offered << " " << c.first_unit);
    a.mg_us_m = c.offered;
    a.m_first_unit = c.first_unit;
    a.update_show_hide_button();  // as after an evaluation or a conversion
    EXPECT_EQ(named(u"btn_us_m").visible, c.us_metric);
    EXPECT_EQ(named(u"btn_us_m").enabled, c.us_metric);
    EXPECT_EQ(named(u"btn_convert_circle").visible, c.circle);
    EXPECT_EQ(named(u"btn_convert_circle").enabled, c.circle);
    a.update_toolbar();  // as after any key
    EXPECT_EQ(named(u"btn_convert_circle").visible, c.circle);
  }
}

// The history keys stay in place while disabled, unlike the conversion keys, which are hidden when
// they have nothing to convert.
TEST_F(main_screen_test, a_fresh_build_disables_the_history_keys) {
  open(390, 844);
  for (const char16_t* name : {u"btn_history", u"btn_back", u"btn_forward", u"btn_undo"}) {
    EXPECT_TRUE(named(name).visible) << to_utf8(name);
    EXPECT_FALSE(named(name).enabled) << to_utf8(name);
  }
}

TEST_F(main_screen_test, the_bottom_bar_follows_the_keypad_and_history_mode) {
  auto& a = open(390, 844);
  // Row 6 upright at 390 × 844: keys 84 × 39 on the bottom edge (y 805).
  const headless_element& bar = named(u"show_hide");
  EXPECT_FALSE(bar.visible);
  EXPECT_FALSE(named(u"email").visible);
  EXPECT_FALSE(named(u"btn_clearhistory").visible);
  EXPECT_EQ(bar.place.y, 308 - 39) << "stands above the keypad while hidden";

  struct bar_case {
    bool history;
    // The bar starts at 86. Alone it reaches the right edge, 86 + 304 = 390; in history mode it
    // ends at 86 + 218 = 304, which leaves a gap of 2 before the clear key at 306.
    int bar_width;
  };
  for (auto c : {bar_case{false, 304}, bar_case{true, 218}}) {
    SCOPED_TRACE(c.history ? "history mode" : "result page");
    a.mg_result = u"<p>result</p>";
    a.mg_history = u"<p>log</p>";
    a.button_hide();
    a.mg_ishistory = c.history;
    // mg_ishistory was set by hand, so this call is what brings the bar into line with it.
    a.update_show_hide_button();
    EXPECT_FALSE(a.mg_keyboard);
    const headless_element& show = named(u"show_hide");
    EXPECT_TRUE(show.visible && show.enabled);
    EXPECT_EQ(show.label, u"5");
    EXPECT_EQ(show.icon, pictogram::show);
    EXPECT_EQ(show.accessible_name, u"Show keypad");
    EXPECT_EQ(show.place.x, 86);
    EXPECT_EQ(show.place.y, 805);
    EXPECT_EQ(show.place.width, c.bar_width);
    EXPECT_EQ(show.place.height, 39);
    const headless_element& email = named(u"email");
    EXPECT_TRUE(email.visible && email.enabled);
    EXPECT_EQ(email.place.x, 0);
    EXPECT_EQ(email.place.y, 805);
    EXPECT_EQ(email.accessible_name, u"E-mail");
    const headless_element& clear = named(u"btn_clearhistory");
    EXPECT_EQ(clear.visible, c.history);
    EXPECT_EQ(clear.enabled, c.history);
    EXPECT_EQ(clear.place.x, 306);
    EXPECT_EQ(clear.accessible_name, u"Clear history");
    const headless_element& page = named(u"result_webview");
    EXPECT_TRUE(page.attached);
    EXPECT_EQ(page.place.y, 309);
    // The area below the display is 844 - 308 = 536 high. Less 2 and the bar's 39 the page is 495,
    // so it ends at 309 + 495 = 804, just above the bar at 805.
    EXPECT_EQ(page.place.height, 536 - 2 - 39);
    EXPECT_FALSE(named(u"21").visible) << "the keypad is hidden";
  }

  // The show/hide key brings the keypad back and ends history mode.
  ASSERT_TRUE(tk->tap(named(u"show_hide").id));
  EXPECT_TRUE(a.mg_keyboard);
  // The last pass of the loop left history mode on, so this shows that the tap cleared it.
  EXPECT_FALSE(a.mg_ishistory);
  EXPECT_FALSE(named(u"result_webview").attached);
  EXPECT_FALSE(named(u"show_hide").visible);
  EXPECT_EQ(named(u"show_hide").icon, pictogram::hide);
  EXPECT_TRUE(named(u"21").visible);
}

TEST_F(main_screen_test, a_tap_on_the_entry_display_shows_the_keypad) {
  auto& a = open(390, 844);
  // Hides the keypad first, since it is shown after a build and the tap would otherwise change
  // nothing.
  a.button_hide();
  ASSERT_TRUE(tk->tap(named(u"m_text_webview").id));
  EXPECT_TRUE(a.mg_keyboard);
}

TEST_F(main_screen_test, taps_reach_the_key_handler_and_release_the_key) {
  auto& a = open(390, 844);
  // The seven key acts by its label, the keyboard switch (which shows a
  // pictogram over its label "7") by its name.
  ASSERT_TRUE(tk->tap(named(u"21").id));
  EXPECT_EQ(a.mg_text, u"7");
  EXPECT_NE(entry_page().find(u">7<"), text::npos) << to_utf8(entry_page());
  ASSERT_TRUE(tk->tap(named(u"u").id));
  EXPECT_EQ(a.mg_current_keyboard, 2);
  EXPECT_EQ(named(u"1").label, u"square") << "the area keyboard shows";
  EXPECT_FALSE(named(u"21").pressed) << "the touch end returns the face to rest";
}

TEST_F(main_screen_test, rotation_rebuilds_the_keypad_and_keeps_the_entry) {
  auto& a = open(390, 844);
  // State is planted directly, without keys. The rebuild has to carry over the text, and the offer
  // with first unit 2 has to bring both conversion keys back.
  a.mg_text = u"12 + 3!″!";
  a.mg_LastKey = 3;
  a.mg_us_m = true;
  a.m_first_unit = 2;
  const int buttons = count_buttons();
  tk->resize(844, 390);
  tk->run_timers();
  EXPECT_EQ(a.mg_orientation, 1);
  EXPECT_EQ(a.m_row, 4);
  EXPECT_EQ(a.m_col, 10);
  EXPECT_EQ(a.mg_text, u"12 + 3!″!");
  EXPECT_EQ(count_buttons(), buttons) << "the old screen is gone";
  EXPECT_EQ(count_named(u"u"), 1);
  EXPECT_EQ(named(u"u").place.y, 338);
  EXPECT_EQ(named(u"9").label, u"`");
  EXPECT_TRUE(named(u"btn_us_m").visible);
  EXPECT_TRUE(named(u"btn_convert_circle").visible);
  EXPECT_EQ(count_named(u"m_text_webview"), 1);
  EXPECT_TRUE(named(u"m_text_webview").attached);
  EXPECT_EQ(named(u"m_text_webview").place.width, 824);

  tk->resize(390, 844);
  tk->run_timers();
  EXPECT_EQ(a.mg_text, u"12 + 3!″!");
  EXPECT_EQ(named(u"u").place.y, 779);
  EXPECT_EQ(count_buttons(), buttons);
}

TEST_F(main_screen_test, a_keyed_entry_survives_turning_the_phone) {
  auto& a = open(390, 844);
  for (const char16_t* label : {u"1", u"2", u"+", u"3", u"′"}) {
    const headless_element* key = tk->find_by_label(label);
    ASSERT_NE(key, nullptr) << to_utf8(label);
    ASSERT_TRUE(tk->tap(key->id)) << to_utf8(label);
  }
  // A copy, not a reference, as a.mg_text itself is what the turn could change.
  const text keyed = a.mg_text;
  const text shown = u"12 + 3<div class=\"unit\">′</div>";
  // Makes sure the display shows the entry before the turn, so the same check afterwards tells
  // that the new display was filled again.
  ASSERT_NE(named(u"m_text_webview").page.find(shown), text::npos);
  tk->resize(844, 390);
  tk->run_timers();
  EXPECT_EQ(a.mg_text, keyed);
  EXPECT_EQ(a.mg_LastKey, 3);
  EXPECT_NE(named(u"m_text_webview").page.find(shown), text::npos) << "the entry display shows it again";
  // Cell 36 is mm in the sideways grid of this keyboard; upright the same name belongs to the
  // fraction key.
  EXPECT_FALSE(named(u"36").enabled) << "a unit key after a unit stays disabled on the new keypad";
  EXPECT_TRUE(named(u"4").enabled) << "so does an operator enabled";
}

TEST_F(main_screen_test, rotation_with_the_result_page_keeps_it_in_front) {
  auto& a = open(390, 844);
  a.mg_result = u"<p>result</p>";
  a.button_hide();
  tk->resize(844, 390);
  tk->run_timers();
  EXPECT_FALSE(a.mg_keyboard);
  EXPECT_TRUE(named(u"result_webview").attached);
  EXPECT_EQ(named(u"result_webview").place.y, 175);
  EXPECT_TRUE(named(u"show_hide").visible);
  EXPECT_FALSE(named(u"21").visible);
}

TEST_F(main_screen_test, entering_again_does_not_pile_up_elements) {
  auto& a = open(390, 844);
  // The scene is entered twice more, and a build that failed to clear the one before would raise
  // this count and double the page.
  const size_t elements = tk->elements().size();
  a.enter_main_scene();
  a.enter_main_scene();
  EXPECT_EQ(tk->elements().size(), elements);
  EXPECT_EQ(count_named(u"result_webview"), 1);
  EXPECT_TRUE(tk->has_activate_handler());
  EXPECT_TRUE(tk->has_exit_handler());
}

TEST_F(main_screen_test, radians_show_on_the_angle_key_and_the_indicator) {
  auto& a = start({u"Linux x86_64", u"en-US", 390, 844});
  a.mg_current_keyboard = 0;
  a.mg_radians = true;
  a.enter_main_scene();
  // The angle key names the unit that is not in use, while the indicator names the one that is.
  EXPECT_EQ(named(u"1").label, u"deg");
  EXPECT_EQ(named(u"m_radian").label, u"RAD");
  a.mg_radians = false;
  a.update_unit_labels();
  EXPECT_EQ(named(u"1").label, u"rad");
}

TEST_F(main_screen_test, a_keyboard_change_relabels_the_built_keys) {
  auto& a = open(390, 844, 1);
  // An equal id later shows that the key element was kept and only its label and size were
  // changed.
  const element_id before = named(u"1").id;
  a.mg_current_keyboard = 2;
  a.update_unit_labels();
  EXPECT_EQ(named(u"1").id, before) << "relabelled, not rebuilt";
  EXPECT_EQ(named(u"1").label, u"square");
  EXPECT_EQ(named(u"1").style.size, 21);  // 16 by the font factor of 390 × 844, ≈ 1.334
  EXPECT_EQ(named(u"25").label, u"sq.ft");
}

TEST_F(main_screen_test, a_cell_without_label_stays_empty_and_inert) {
  auto& a = start({u"Linux x86_64", u"en-US", 390, 844});
  // Must come before the scene is entered, as the keys are built from the table. The indexes are
  // keyboard 1, upright, cell 1, on the keyboard the app starts with.
  a.mg_buttons_data[1][0][1].label.clear();
  a.enter_main_scene();
  EXPECT_FALSE(named(u"1").visible);
  EXPECT_FALSE(named(u"1").enabled);
  a.button_hide();
  // Showing the keypad again must skip the empty cell instead of making all keys visible.
  a.button_show();
  EXPECT_FALSE(named(u"1").visible);
}

TEST_F(main_screen_test, the_theme_paints_the_display_area) {
  struct theme_case {
    int theme;
    const char16_t* screen;
    const char16_t* glyph;
  };
  for (auto c : {theme_case{6, u"0xffffff", u"0x313131"}, theme_case{3, u"0x000000", u"0xffffff"}}) {
    SCOPED_TRACE(c.theme);
    auto& a = start({u"Linux x86_64", u"en-US", 390, 844});
    a.mg_bgcolor = c.theme;
    a.enter_main_scene();
    bool display_area = false;
    for (const auto* e : tk->elements()) {
      // The rectangle is found by its place, as the display area runs from the top down to the
      // keypad at 308. With no such rectangle the flag stays false and the test fails.
      if (e->what == headless_element::kind::rectangle && e->place.y == 0 && e->place.height == 308) {
        display_area = e->face_color == c.screen;
      }
    }
    EXPECT_TRUE(display_area);
    EXPECT_EQ(named(u"btn_back").style.color, text(c.glyph));
    EXPECT_EQ(named(u"btn_info").face_color, text(c.screen));
  }
}

// No language is set here: the Czech label comes from the locale given to start().
TEST_F(main_screen_test, the_settings_key_speaks_the_current_language) {
  auto& a = start({u"Linux x86_64", u"cs-CZ", 390, 844});
  a.enter_main_scene();
  EXPECT_EQ(named(u"btn_info").label, u"Nastavení ");
}

}  // namespace
}  // namespace korvane
