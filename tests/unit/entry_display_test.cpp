// The entry display's width estimate, its shortening and the pages of both
// HTML views.
#include <string>

#include "app_fixture.h"
#include "core/text_scan.h"
#include "input/last_key.h"
#include "present/entry_width.h"
#include "present/far_part.h"

namespace korvane {
namespace {

using testing::app_test;

size_t count_of(const text& t, const text& what) {
  size_t n = 0;
  for (size_t at = t.find(what); at != text::npos; at = t.find(what, at + 1)) ++n;
  return n;
}

struct width_case {
  const char* name;
  const char16_t* entry;
  int width;
};

class entry_width_test : public ::testing::TestWithParam<width_case> {};

TEST_P(entry_width_test, counts_character_cells) {
  EXPECT_EQ(entry_width(GetParam().entry), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(
    entries, entry_width_test,
    ::testing::Values(width_case{"mixed_number_and_blanks", u"12_3/4 + 5", 6},
                      width_case{"fraction_counts_its_longer_part", u"1/128", 3},
                      width_case{"long_sum", u"1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11 + 12", 37},
                      width_case{"unit_marks_lose_their_bangs_and_primes_count_half", u"5!′!3!″! + 2!′!10!″!",
                                 9},
                      width_case{"inner_power_sign_takes_no_room", u"2^3", 2},
                      width_case{"trailing_power_sign_counts", u"2^", 2}, width_case{"empty", u"", 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct shortening_case {
  const char* name;
  text entry;
  int limit;
  const char16_t* shown;
};

class shortening_test : public ::testing::TestWithParam<shortening_case> {};

TEST_P(shortening_test, cuts_from_the_left) {
  EXPECT_EQ(shortened_entry(GetParam().entry, GetParam().limit), text(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    entries, shortening_test,
    ::testing::Values(
        shortening_case{"sum_in_phone_portrait_drops_groups",
                        u"1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11 + 12", 21,
                        u".. 7 + 8 + 9 + 10 + 11 + 12"},
        shortening_case{"sum_in_phone_landscape", u"1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11 + 12", 35,
                        u".. 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11 + 12"},
        shortening_case{"plain_fraction_is_never_cut", u"123456789012345678901234/5", 21,
                        u"123456789012345678901234/5"},
        shortening_case{"long_number_keeps_its_last_digits", text(30, u'1'), 21, u"..111111111111111111111"},
        shortening_case{"groups_then_digits", u"2 × (3 + 4) - 123456789012345678901234", 21,
                        u"..456789012345678901234"},
        shortening_case{"short_entry_unchanged", u"3 + 4", 21, u"3 + 4"}),
    [](const auto& info) { return std::string(info.param.name); });

class page_test : public app_test {
 protected:
  document_class& app_with_views(headless_device device = {}) {
    auto& a = start(device);
    a.m_text_webview_view = tk->add_html_view(u"m_text_webview");
    a.result_webview_view = tk->add_html_view(u"result_webview");
    return a;
  }
  text entry_page() { return tk->element(app->m_text_webview_view)->page; }
  text result_page() { return tk->element(app->result_webview_view)->page; }
};

TEST_F(page_test, frame_takes_the_theme_colours) {
  auto& a = app_with_views();
  a.mg_bgcolor = 3;
  a.update_header_font();
  EXPECT_TRUE(contains(a.m_header0, u"color:#ffffff;background-color:#000000"));
  EXPECT_TRUE(contains(a.m_header, u"div.unit{display:inline-block;position:relative;color:#ff8307"));
  a.mg_bgcolor = 6;
  a.update_header_font();
  EXPECT_TRUE(contains(a.m_header0, u"color:#313131;background-color:#ffffff"));
  EXPECT_TRUE(contains(a.m_header, u"color:#8e8d8d"));
  EXPECT_FALSE(contains(a.m_header + a.m_header0 + a.m_header1, u"0x"));
  // The result page is dark on white in every theme.
  EXPECT_TRUE(contains(a.m_header1, u"color:#111111;background-color:#ffffff"));
}

TEST_F(page_test, entry_wrapper_holds_the_one_left_alignment) {
  auto& a = app_with_views();
  a.update_header_font();
  EXPECT_EQ(count_of(a.m_header0, u"text-align: left"), 1u);
  EXPECT_EQ(count_of(a.m_header + a.m_header1, u"text-align: left"), 0u);
}

struct frame_case {
  const char* name;
  int device;
  int orientation;
  int os_version;
  const char16_t* original_size;
  const char16_t* result_size;
  const char16_t* result_width;
  size_t footer_breaks;
};

class frame_test : public page_test, public ::testing::WithParamInterface<frame_case> {};

TEST_P(frame_test, follows_orientation_device_and_version) {
  const auto& c = GetParam();
  auto& a = app_with_views();
  a.mg_device = c.device;
  a.mg_orientation = c.orientation;
  a.mg_os_version = c.os_version;
  a.update_header_font();
  EXPECT_TRUE(contains(a.m_header, text(u"color:#a6a6a6;font-weight:normal;font-size:") + c.original_size));
  EXPECT_TRUE(
      contains(a.m_header, text(u"font-weight:normal;font-size:") + c.result_size + u";text-align:right"));
  EXPECT_TRUE(contains(a.m_header1, text(u"<div style=\"width:") + c.result_width));
  EXPECT_EQ(count_of(a.m_footter1, u"<br>"), c.footer_breaks);
  EXPECT_TRUE(a.m_footter1.size() > 13 &&
              a.m_footter1.compare(a.m_footter1.size() - 13, 13, u"</div></body>") == 0);
}

INSTANTIATE_TEST_SUITE_P(
    screens, frame_test,
    ::testing::Values(frame_case{"phone_portrait_new_system", 0, 0, 12, u"0.7em", u"1.0em", u"100%", 16},
                      frame_case{"phone_landscape", 0, 1, 12, u"0.5em", u"0.7em", u"150%", 16},
                      frame_case{"tablet_landscape", 2, 1, 7, u"0.6em", u"0.7em", u"150%", 16},
                      frame_case{"old_system", 0, 0, 6, u"0.7em", u"1.0em", u"100%", 3},
                      frame_case{"no_version", 3, 0, 0, u"0.7em", u"1.0em", u"100%", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(page_test, keyed_entry_is_one_right_aligned_line) {
  auto& a = app_with_views();
  a.update_header_font();
  a.mg_text = u"3 + 4";
  a.mg_text2.clear();
  a.show_text();
  const text page = entry_page();
  EXPECT_TRUE(contains(page, u"text-align: right"));
  EXPECT_FALSE(contains(page, u"text-align: left"));
  EXPECT_FALSE(contains(page, u"<br>"));
  EXPECT_EQ(page.rfind(a.m_header, 0), 0u);
}

struct display_width_case {
  const char* name;
  int device;
  int orientation;
  const char16_t* shown;
};

class display_width_test : public page_test, public ::testing::WithParamInterface<display_width_case> {};

TEST_P(display_width_test, holds_as_many_characters_as_the_screen) {
  const auto& c = GetParam();
  auto& a = app_with_views();
  a.mg_device = c.device;
  a.mg_orientation = c.orientation;
  a.update_header_font();
  a.mg_text.clear();
  for (int n = 1; n <= 20; ++n) a.mg_text += (n > 1 ? u" + " : u"") + from_utf8(std::to_string(n));
  a.show_text();
  const text tail = text(c.shown) + u"</div></body>";
  const text page = entry_page();
  ASSERT_GE(page.size(), tail.size());
  EXPECT_EQ(page.substr(page.size() - tail.size()), tail);
}

INSTANTIATE_TEST_SUITE_P(
    screens, display_width_test,
    ::testing::Values(
        display_width_case{"phone_portrait", 0, 0, u".. 16 + 17 + 18 + 19 + 20"},
        display_width_case{"phone_landscape", 3, 1, u".. 12 + 13 + 14 + 15 + 16 + 17 + 18 + 19 + 20"},
        display_width_case{"tablet_portrait", 2, 0, u".. 14 + 15 + 16 + 17 + 18 + 19 + 20"},
        display_width_case{"tablet_landscape", 2, 1, u".. 11 + 12 + 13 + 14 + 15 + 16 + 17 + 18 + 19 + 20"}),
    [](const auto& info) { return std::string(info.param.name); });

// The entry display holds L cells: an entry of width L stands whole, one of
// width L + 1 loses its first digit.
struct width_limit_case {
  const char* name;
  int device;
  int orientation;
  size_t limit;
};

class width_limit_test : public page_test, public ::testing::WithParamInterface<width_limit_case> {};

TEST_P(width_limit_test, holds_its_width_and_cuts_one_more) {
  const auto& c = GetParam();
  auto& a = app_with_views();
  a.mg_device = c.device;
  a.mg_orientation = c.orientation;
  a.update_header_font();
  text digits;
  for (size_t i = 0; i <= c.limit; ++i) digits += static_cast<char16_t>(u'1' + i % 9);
  const auto shown_for = [&](const text& entry) {
    a.mg_text = entry;
    a.show_text();
    const text page = entry_page();
    const size_t start = page.rfind(u'>', page.size() - text(u"</div></body>").size() - 1) + 1;
    return page.substr(start, page.size() - text(u"</div></body>").size() - start);
  };
  EXPECT_EQ(shown_for(digits.substr(1)), digits.substr(1));
  EXPECT_EQ(shown_for(digits), u".." + digits.substr(1));
}

INSTANTIATE_TEST_SUITE_P(screens, width_limit_test,
                         ::testing::Values(width_limit_case{"phone_portrait", 0, 0, 21},
                                           width_limit_case{"phone_landscape", 0, 1, 35},
                                           width_limit_case{"tablet_portrait", 2, 0, 30},
                                           width_limit_case{"tablet_landscape", 2, 1, 42}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(page_test, shown_result_echoes_the_expression_over_the_result) {
  auto& a = app_with_views();
  a.update_header_font();
  a.mg_text2 = u"3 + 4 = ";
  a.mg_text_webview.assign(1, u'7');
  a.show_text();
  const text lines = u"<div class=\"original\">3 + 4 = </div><br><div class=\"result\">7</div><br>";
  EXPECT_EQ(entry_page(), a.m_header + a.m_header0 + lines);
}

// A result of dozens of terms shows the same, but its part far past the
// display's right edge is held apart, for the browser to lay out only once
// scrolled near; the words read for it are the same.
TEST_F(page_test, long_result_holds_its_far_part_apart) {
  auto& a = app_with_views();
  a.update_header_font();
  a.mg_text2 = u"x = ";
  for (int i = 0; i < 60; ++i)
    a.mg_text_webview += (i ? u" + " : u"") + text(u"123456<sup>") + u'2' + u"</sup>";
  a.show_text();
  const text page = entry_page();
  const text open = kFarPartOpen;
  ASSERT_EQ(count_of(page, open), 1u);
  const size_t far = page.find(open);
  EXPECT_GT(far, page.find(u"<div class=\"result\">"));
  const text whole = replace_all(replace_all(page, open, u""), u"</span>", u"");
  const text lines =
      u"<div class=\"original\">x = </div><br><div class=\"result\">" + a.mg_text_webview + u"</div><br>";
  EXPECT_EQ(whole, a.m_header + a.m_header0 + lines);
  EXPECT_EQ(tk->element(a.m_text_webview_view)->spoken_words, a.words_of(lines));
}

// The result page holds each long line's far part apart the same way (a
// second "=", a history item): its words are the page's.
TEST_F(page_test, result_page_holds_each_long_line_s_far_part_apart) {
  auto& a = app_with_views();
  a.update_header_font();
  text line;
  for (int i = 0; i < 60; ++i) line += (i ? u" + " : u"") + text(u"123456<sup>") + u'2' + u"</sup>";
  const text result = u"x = " + line + u"<br>" + line + u"<br>7";
  a.show_results(result, 0);
  const text page = result_page();
  const text open = kFarPartOpen;
  EXPECT_EQ(count_of(page, open), 2u);
  EXPECT_EQ(replace_all(replace_all(page, open, u""), u"</span>", u""),
            a.m_header + a.m_header1 + result + a.m_footter1);
  EXPECT_EQ(tk->element(a.result_webview_view)->spoken_words, a.words_of(result));
  // The history page stays whole.
  a.mg_ishistory = true;
  a.show_results(result, 0);
  EXPECT_EQ(result_page(), a.m_header + a.m_header1 + result + a.m_footter1);
}

// An entry from a damaged file or a tool may hold "<": it shows as text,
// both while keyed (short enough that no shortening cuts it away) and
// echoed over its result.
TEST_F(page_test, entry_text_never_becomes_markup) {
  auto& a = app_with_views();
  a.update_header_font();
  a.mg_text = u"2<b>3";
  a.mg_text2.clear();
  a.show_text();
  EXPECT_FALSE(contains(entry_page(), u"<b>"));
  EXPECT_TRUE(contains(entry_page(), u"2&lt;b&gt;3"));

  a.mg_text = u"2<b>3 + 1";
  a.mg_LastKey = last_key::digit;
  a.mg_left = 0;
  a.calculate();
  ASSERT_FALSE(a.mg_text2.empty());
  a.show_text();
  EXPECT_FALSE(contains(entry_page(), u"<b>"));
  EXPECT_TRUE(contains(entry_page(), u"&lt;b&gt;"));
}

TEST_F(page_test, views_not_created_yet_take_nothing) {
  auto& a = start();
  a.update_header_font();
  a.show_text();
  a.show_results(u"7", 0);
  EXPECT_EQ(a.m_text_webview_view, 0);
  for (const auto* e : tk->elements()) EXPECT_TRUE(e->page.empty());
}

TEST_F(page_test, result_page_is_trimmed_and_framed) {
  auto& a = app_with_views();
  a.update_header_font();
  a.show_results(u"  3 + 4 = 7<br>   0.5 ≈ 1 ", 0);
  EXPECT_EQ(result_page(), a.m_header + a.m_header1 + u"3 + 4 = 7<br>0.5 ≈ 1" + a.m_footter1);
  const int loads = tk->element(a.result_webview_view)->loads;
  a.show_results(u"", 1);
  EXPECT_EQ(tk->element(a.result_webview_view)->loads, loads);
}

}  // namespace
}  // namespace korvane
