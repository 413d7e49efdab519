/*
 * Checks how the app fits its layout to a screen and how it handles size changes. Design rows,
 * drawn for 640 by 410 in landscape and 410 by 640 in portrait, are scaled to the area left after
 * the margins of notched phones. Size changes go through a queue of time stamps, mga_stack, whose
 * first entry is served while mg_resizing keeps the others out. The tests start the app with a
 * given screen, enter the main scene and compare rows, margins and queue state.
 */
#include "app_fixture.h"

namespace korvane {
namespace {

using testing::app_test;

// A row names a screen, the index of a layout row in the main scene, that row's expected values,
// and the margins and usable area that the scaling starts from.
struct row_case {
  const char* name;
  const char16_t* os;
  int width, height;
  int row;
  layout_row expected;
  int left, top, usable_width, usable_height;
};

class main_layout_test : public app_test, public ::testing::WithParamInterface<row_case> {};

// Margins and usable size are checked before the row, since the row is derived from them: a
// failure there explains wrong row values further down.
TEST_P(main_layout_test, scales_the_design_row) {
  const auto& c = GetParam();
  auto& a = start({c.os, u"en-US", c.width, c.height});
  a.enter_main_scene();
  EXPECT_EQ(a.mg_orientation, c.width > c.height ? 1 : 0);
  EXPECT_EQ(a.mg_LEFT, c.left);
  EXPECT_EQ(a.mg_TOP, c.top);
  EXPECT_EQ(a.mg_screen_width, c.usable_width);
  EXPECT_EQ(a.mg_screen_height, c.usable_height);
  const layout_row& r = a.mgla_scene[0][a.mg_orientation][c.row];
  EXPECT_EQ(r.x, c.expected.x);
  EXPECT_EQ(r.y, c.expected.y);
  EXPECT_EQ(r.width, c.expected.width);
  EXPECT_EQ(r.height, c.expected.height);
  EXPECT_EQ(r.font, c.expected.font);
}

constexpr const char16_t* kLinux = u"Linux x86_64";
constexpr const char16_t* kNotched = u"iPhone OS 12.1 iPhone10,3";

// Values are cut to whole pixels, not rounded: the portrait entry height 150 on 1334 pixels is 150
// * 1334 / 640 = 312.7, stored as 312. On the upright notched phone the usable height is 2436 -
// 132 - 68 = 2236, and the top margin is added to y after scaling. Held sideways, that phone loses
// 132 pixels on both sides, 2436 - 264 = 2172, and x starts at 132.
INSTANTIATE_TEST_SUITE_P(
    screens, main_layout_test,
    ::testing::Values(
        row_case{"design_landscape_is_unchanged", kLinux, 640, 410, 2, {5, 0, 135, 35, 16}, 0, 0, 640, 410},
        row_case{"design_landscape_entry", kLinux, 640, 410, 0, {0, 35, 640, 120, 18}, 0, 0, 640, 410},
        row_case{
            "design_portrait_grows_fonts_only", kLinux, 410, 640, 0, {0, 40, 410, 150, 19}, 0, 0, 410, 640},
        row_case{"design_portrait_us_metric", kLinux, 410, 640, 9, {365, 194, 45, 25, 26}, 0, 0, 410, 640},
        row_case{"phone_portrait_entry", kLinux, 750, 1334, 0, {0, 83, 750, 312, 39}, 0, 0, 750, 1334},
        row_case{"phone_portrait_us_metric", kLinux, 750, 1334, 9, {667, 404, 82, 52, 53}, 0, 0, 750, 1334},
        row_case{"phone_landscape_entry", kLinux, 1334, 750, 0, {0, 64, 1334, 219, 35}, 0, 0, 1334, 750},
        row_case{"notched_portrait_settings_key",
                 kNotched,
                 1125,
                 2436,
                 2,
                 {13, 132, 384, 122, 57},
                 0,
                 132,
                 1125,
                 2236},
        row_case{"notched_landscape_entry_uses_full_width",
                 kNotched,
                 2436,
                 1125,
                 0,
                 {132, 92, 2172, 316, 54},
                 132,
                 0,
                 2172,
                 1083}),
    [](const auto& info) { return std::string(info.param.name); });

class screen_metrics_test : public app_test {};

// Mode 0 scales by height and mode 1 by width. On 750 by 1334, 25 in mode 0 gives 25 * 1334 / 640
// = 52.1, so 52, and 8 in mode 1 gives 8 * 750 / 410 = 14.6, so 14. A full design width must come
// out as exactly the screen width, or a gap of one pixel would show.
TEST_F(screen_metrics_test, recalculate_is_exact) {
  auto& a = start({kLinux, u"en-US", 750, 1334});
  a.enter_main_scene();
  EXPECT_EQ(a.recalculate(25, 0, true), 52);
  EXPECT_EQ(a.recalculate(8, 1, true), 14);
  EXPECT_EQ(a.recalculate(2, 2, false), 4);
  EXPECT_EQ(a.recalculate(410, 1, true), 750);  // never 749
  EXPECT_EQ(a.recalculate(-1, 1, true), -1);    // truncates toward zero
  EXPECT_EQ(a.recalculate(17, 5, true), 17);    // other modes keep the value
  // The landscape pair whenever the flag is false, even upright.
  EXPECT_EQ(a.recalculate(640, 1, false), 750);
  EXPECT_EQ(a.recalculate(410, 0, false), 1334);

  // With the flag true the design pair follows the current orientation. This screen is landscape,
  // so 25 is now scaled by 750 / 410, which gives 45.7 and is cut to 45.
  auto& b = start({kLinux, u"en-US", 1334, 750});
  b.enter_main_scene();
  EXPECT_EQ(b.recalculate(25, 0, true), 45);
  EXPECT_EQ(b.recalculate(640, 1, true), 1334);
}

TEST_F(screen_metrics_test, base_fonts_follow_the_font_factor) {
  auto& a = start({kLinux, u"en-US", 410, 640});
  a.enter_main_scene();
  EXPECT_EQ(a.mgl_style0_size, 35);
  EXPECT_EQ(a.mgl_style1_size, 24);
  EXPECT_EQ(a.mgl_btns_clear_size, 30);
}

// The settings scene has its own table, mgla_scene[1], filled in by resize_elements2. On the
// landscape design size the scale is 1, so the values can be compared with the design directly.
TEST_F(screen_metrics_test, settings_rows_scale_for_the_orientation) {
  auto& a = start({kLinux, u"en-US", 640, 410});
  a.enter_main_scene();
  a.resize_elements2();
  const layout_row& legal = a.mgla_scene[1][1][0];
  EXPECT_EQ(legal.x, 5);
  EXPECT_EQ(legal.y, 370);
  EXPECT_EQ(legal.width, 630);  // the full width less twice x
  EXPECT_EQ(a.mgla_scene[1][1][3].x, -1);
  EXPECT_EQ(a.mgla_scene[1][1][20].width, 290);
}

struct safe_area_case {
  const char* name;
  int device;
  const char16_t* model;
  double number;
  int width, height;
  bool applies;
  int top;
};

class safe_area_test : public app_test, public ::testing::WithParamInterface<safe_area_case> {};

TEST_P(safe_area_test, finds_the_margins) {
  const auto& c = GetParam();
  auto& a = start();
  a.mg_device = c.device;
  a.mgDevice = c.model;
  a.mg_number = c.number;
  // The odd value 7 tells a margin that was written from one that was left alone.
  a.mg_marginTop = a.mg_marginBottom = 7;
  EXPECT_EQ(a.is_safe_area(c.width, c.height), c.applies);
  // Device 0 gets its margins reset to 0 when no safe area applies; another device keeps whatever
  // was there.
  const int untouched = c.device == 0 ? 0 : 7;
  EXPECT_EQ(a.mg_marginTop, c.applies ? c.top : untouched);
  EXPECT_EQ(a.mg_marginBottom, c.applies ? 68 : untouched);
}

// The 750 by 1334 screen qualifies for 11.2 and 10.3 but not for 10.1, so there the model decides
// and not the size. Sizes match either way round, as 1792 by 828 shows. The top margin is 88 or
// 132 depending on the phone, while the bottom one is 68 wherever a safe area applies.
INSTANTIATE_TEST_SUITE_P(
    phones, safe_area_test,
    ::testing::Values(safe_area_case{"model_11_8", 0, u"11.8", 11.8, 828, 1792, true, 88},
                      safe_area_case{"model_11_8_by_text", 0, u"11.8", 0, 828, 1792, true, 88},
                      safe_area_case{"model_11_2", 0, u"11.2", 11.2, 750, 1334, true, 132},
                      safe_area_case{"model_10_3", 0, u"10.3", 10.3, 750, 1334, true, 132},
                      safe_area_case{"model_10_6", 0, u"10.6", 10.6, 1334, 750, true, 132},
                      safe_area_case{"model_10_1_small_screen", 0, u"10.1", 10.1, 750, 1334, false, 0},
                      safe_area_case{"notched_screen_size", 0, u"", 0, 1125, 2436, true, 132},
                      safe_area_case{"max_screen_sideways", 0, u"", 0, 2688, 1242, true, 132},
                      safe_area_case{"xr_screen", 0, u"", 0, 1792, 828, true, 88},
                      safe_area_case{"large_screen", 0, u"", 0, 1200, 2000, true, 132},
                      safe_area_case{"full_hd_is_not_large", 0, u"", 0, 1080, 1920, false, 0},
                      safe_area_case{"not_an_iphone", 2, u"11.8", 11.8, 1125, 2436, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class layout_queue_test : public app_test {};

// processResize answers 0 when the stamp is not at the head of the queue, -1 when it is but
// another layout holds the screen, and 1 when the layout was done. On 1 the flag stays set, so a
// caller that forgets to clear it blocks later requests.
TEST_F(layout_queue_test, attempts_wait_their_turn) {
  auto& a = start();
  a.enter_main_scene();
  EXPECT_EQ(a.processResize(1), 0) << "a stamp that is not queued first waits";
  a.mga_stack = {5, 7};
  EXPECT_EQ(a.processResize(7), 0);
  a.mg_resizing = true;
  EXPECT_EQ(a.processResize(5), -1);
  a.mg_resizing = false;
  EXPECT_EQ(a.processResize(5), 1);
  EXPECT_TRUE(a.mg_resizing) << "the caller clears it";
}

// The request is still taken and answered with 1, but the number of elements must not change, or
// repeated events would pile up duplicates.
TEST_F(layout_queue_test, a_resize_to_the_same_size_rebuilds_nothing) {
  auto& a = start({kLinux, u"en-US", 390, 844});
  a.enter_main_scene();
  const auto before = tk->elements().size();
  const double stamp = tk->now_ms();
  a.mga_stack = {stamp};
  EXPECT_EQ(a.processResize(stamp), 1);
  EXPECT_EQ(tk->elements().size(), before);
  EXPECT_EQ(a.mg_screen_width, 390);
}

// A width of 80 is too small to lay out, so the request stays at the head of the queue and is
// tried again by timer. It must give up mg_resizing between attempts.
TEST_F(layout_queue_test, a_tiny_screen_is_retried_until_it_is_usable) {
  auto& a = start({kLinux, u"en-US", 80, 600});
  a.enter_main_scene();
  EXPECT_EQ(a.mga_stack.size(), 1u) << "the first layout is still waiting";
  EXPECT_FALSE(a.mg_resizing);
  tk->advance(500);
  EXPECT_EQ(a.mga_stack.size(), 1u);
  tk->resize(390, 844);  // queues a second request behind the first
  // One wait serves both requests: the retried one now finds a usable size, and the one queued
  // behind it follows. No timer may be left running.
  tk->advance(200);
  EXPECT_TRUE(a.mga_stack.empty());
  EXPECT_FALSE(a.mg_resizing);
  EXPECT_EQ(a.mg_screen_width, 390);
  EXPECT_EQ(a.mg_screen_height, 844);
  EXPECT_TRUE(tk->has_resize_handler());
  EXPECT_EQ(tk->pending_timers(), 0u);
}

// The first resize is laid out at once, then keeps the screen for a settle time. The second
// arrives within that time, so the width stays 844 until the wait ends and the queue moves on to
// 500 by 700.
TEST_F(layout_queue_test, resizes_are_served_in_order) {
  auto& a = start({kLinux, u"en-US", 390, 844});
  a.enter_main_scene();
  tk->resize(844, 390);
  EXPECT_EQ(a.mg_orientation, 1);
  EXPECT_TRUE(a.mg_resizing) << "held until the settle wait is over";
  tk->resize(500, 700);  // arrives while the first still holds the screen
  EXPECT_EQ(a.mg_screen_width, 844);
  tk->advance(100);
  EXPECT_EQ(a.mg_screen_width, 500);
  EXPECT_EQ(a.mg_orientation, 0);
  EXPECT_TRUE(a.mga_stack.empty());
  EXPECT_FALSE(a.mg_resizing);
  EXPECT_EQ(tk->pending_timers(), 0u);
}

// A resize must lay out the scene being shown. Rebuilding the main screen here would put its keys
// over the settings.
TEST_F(layout_queue_test, a_resize_over_the_settings_scene_lays_that_scene_out) {
  auto& a = start({kLinux, u"en-US", 390, 844});
  a.enter_main_scene();
  a.clear_screen(true);  // as leaving for the settings scene does
  a.m_scene = 1;
  tk->resize(640, 410);
  tk->run_timers();
  EXPECT_EQ(a.mg_orientation, 1);
  EXPECT_EQ(a.mgla_scene[1][1][0].y, 370);
  EXPECT_EQ(a.mgla_scene[1][1][0].width, 630);
  EXPECT_EQ(tk->find_by_name(u"btn_info"), nullptr) << "the main screen stays down";
}

}  // namespace
}  // namespace korvane
