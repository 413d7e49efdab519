/*
 * Checks what the calculator derives from the device description and the settings when it starts
 * and enters the main scene. The first cases call the parsing functions directly; the others start
 * a calculator and read its fields. Starting sets the language and the rounding indexes, while
 * enter_main_scene turns those into denominators and scales and sets the orientation, so it has to
 * run before these are checked. The last case delays the display surface to show that entering
 * waits for it.
 */
#include "app_fixture.h"
#include "core/device_facts.h"
#include "input/last_key.h"

namespace korvane {
namespace {

using testing::app_test;

struct device_case {
  const char* name;
  const char16_t* os;
  // 0 is an iPhone, 1 an iPod, 2 an iPad and 3 anything else.
  int kind;
  const char16_t* model;
  double number;
  int version;
};

class device_facts_test : public ::testing::TestWithParam<device_case> {};

TEST_P(device_facts_test, reads_the_description) {
  const auto& c = GetParam();
  EXPECT_EQ(device_kind(c.os), c.kind);
  // Model and number are compared for phones only; for other kinds the fields of the case are
  // unused fillers.
  if (c.kind == 0) {
    const auto model = phone_model_of(c.os);
    EXPECT_EQ(model.identifier, text(c.model));
    EXPECT_EQ(model.number, c.number);
  }
  EXPECT_EQ(os_major_version(c.os), c.version);
}

// iPad wins although its text also contains iPhone. The comma of iPhone11,8 becomes a point,
// giving 11.8. A version is read up to its point, so 12.1 gives 12, but "12" without a point gives
// only its first digit, 1.
INSTANTIATE_TEST_SUITE_P(
    descriptions, device_facts_test,
    ::testing::Values(device_case{"iphone_model_and_version", u"iPhone OS 12.1 iPhone11,8", 0, u"11.8", 11.8,
                                  12},
                      device_case{"ipad_first", u"iPad iPhone OS 13.2", 2, u"", 0, 13},
                      device_case{"ipod", u"iPod OS 9.0", 1, u"", 0, 9},
                      device_case{"version_without_point_reads_one_char", u"Foo OS 12", 3, u"", 0, 1},
                      device_case{"point_right_after_os", u"Foo OS .5", 3, u"", 0, 0},
                      device_case{"no_os_word", u"Mozilla/5.0 (X11; Linux x86_64)", 3, u"", 0, 0},
                      device_case{"iphone_at_start_keeps_whole_text", u"iPhone", 0, u"iPhone", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The region or script after the hyphen does not change the index. Both cs and cz give 0, and nb
// and an empty code give 1, the same as English.
TEST(language_index, follows_the_code_table) {
  EXPECT_EQ(language_index(u"en-GB"), 1);
  EXPECT_EQ(language_index(u"cz"), 0);
  EXPECT_EQ(language_index(u"cs-CZ"), 0);
  EXPECT_EQ(language_index(u"nb"), 1);
  EXPECT_EQ(language_index(u"pl"), 18);
  EXPECT_EQ(language_index(u"zh-Hans"), 17);
  EXPECT_EQ(language_index(u""), 1);
}

class startup_test : public app_test {};

TEST_F(startup_test, english_device_rounds_fractions_to_eighths) {
  auto& a = start({u"Linux", u"en-GB", 390, 844});
  EXPECT_EQ(a.mg_language, 1);
  // This is an index into the denominators, not a denominator: 3 becomes 8 below.
  EXPECT_EQ(a.mg_RF_max, 3);
  a.enter_main_scene();
  EXPECT_EQ(a.mg_RF_round, 8);
  EXPECT_EQ(a.mg_DP_round, 100);
  EXPECT_EQ(a.mg_round, 10000000);
  EXPECT_EQ(a.mg_orientation, 0);
}

TEST_F(startup_test, other_language_keeps_no_fraction_rounding) {
  auto& a = start({u"Linux", u"de-DE", 844, 390});
  EXPECT_EQ(a.mg_language, 3);
  EXPECT_EQ(a.mg_RF_max, 0);
  a.enter_main_scene();
  EXPECT_EQ(a.mg_RF_round, 0);
  EXPECT_EQ(a.mg_orientation, 1);
}

TEST_F(startup_test, rounding_constants_follow_the_settings) {
  auto& a = start();
  // An index past the list, such as 10, gives 1, and a negative one gives 0, as does index 0.
  const std::pair<int, int> rf[] = {{0, 0}, {1, 2}, {4, 12}, {9, 256}, {10, 1}, {-3, 0}};
  for (auto [index, denominator] : rf) {
    a.mg_RF_max = index;
    a.enter_main_scene();
    EXPECT_EQ(a.mg_RF_round, denominator) << "index " << index;
  }
  // The scale is 10 to the number of places. Twelve places are held at 10 to the 9th, the largest
  // power of ten that fits a 32-bit int, and a negative number gives 1.
  const std::pair<int, int> dp[] = {{0, 1}, {2, 100}, {8, 100000000}, {12, 1000000000}, {-1, 1}};
  for (auto [places, scale] : dp) {
    a.mg_DP_max = places;
    a.enter_main_scene();
    EXPECT_EQ(a.mg_DP_round, scale) << "places " << places;
  }
}

TEST_F(startup_test, entering_the_main_scene_keeps_the_entry) {
  auto& a = start();
  a.mg_text = u"3 + 4";
  a.mg_LastKey = last_key::digit;
  a.m_show_sys = 1;
  a.enter_main_scene();
  EXPECT_EQ(a.mg_text, u"3 + 4");
  EXPECT_EQ(a.mg_LastKey, 1);
  // The fields set above differ in fate: the entry and last key survive, but m_show_sys goes from
  // 1 back to -1.
  EXPECT_EQ(a.m_show_sys, -1);
  EXPECT_TRUE(a.mga_stack.empty());
  EXPECT_FALSE(a.mg_resizing);
}

// A page whose drawing surface appears a while after the calculator starts.
class late_surface_toolkit : public headless_toolkit {
 public:
  using headless_toolkit::headless_toolkit;
  bool surface_attached() override { return attached; }
  bool attached = false;
};

TEST(enter_main_scene, waits_for_the_display_surface) {
  testing::temp_dir dir;
  // Declared after the directory and before the calculator, so that destruction in reverse order
  // ends the calculator while its toolkit still exists.
  late_surface_toolkit tk(dir.path(), {u"Linux", u"en-US", 844, 390});
  document_class a(tk);
  a.enter_main_scene();
  // 640 is the width held before any layout has run, so it shows that entering has not taken
  // effect.
  EXPECT_EQ(a.mg_screen_width, 640);  // nothing done yet
  tk.advance(300);
  EXPECT_EQ(a.mg_screen_width, 640);
  tk.attached = true;
  // No second call is made: the pending entry has to notice the surface by itself within this
  // step.
  tk.advance(100);
  EXPECT_EQ(a.mg_screen_width, 844);
  EXPECT_EQ(a.mg_orientation, 1);
  EXPECT_TRUE(a.mga_stack.empty());
}

}  // namespace
}  // namespace korvane
