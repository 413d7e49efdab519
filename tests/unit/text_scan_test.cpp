#include "core/text_scan.h"

#include <gtest/gtest.h>

#include <utility>

namespace korvane {
namespace {

struct mark_case {
  const char* name;
  const char16_t* input;
  size_t pos;
  size_t length;  // 0: no mark starts there
};

class unit_mark_test : public ::testing::TestWithParam<mark_case> {};

TEST_P(unit_mark_test, matches_the_mark_rule) {
  const auto& c = GetParam();
  EXPECT_EQ(unit_mark_length(c.input, c.pos), c.length);
}

INSTANTIATE_TEST_SUITE_P(
    marks, unit_mark_test,
    ::testing::Values(mark_case{"feet_prime", u"5!′!", 1, 3}, mark_case{"inch_double_prime", u"3!″!", 1, 3},
                      mark_case{"letters", u"2!mm!", 1, 4},
                      mark_case{"letters_with_one_point", u"4!sq.ft!", 1, 7},
                      mark_case{"upper_case_letters", u"1!SQ.M!", 1, 6},
                      mark_case{"square_sign", u"1!m²!", 1, 4}, mark_case{"cube_sign", u"1!cm³!", 1, 5},
                      mark_case{"two_points", u"1!a.b.c!", 1, 0},
                      mark_case{"point_and_square", u"1!sq.m²!", 1, 0}, mark_case{"empty", u"1!!", 1, 0},
                      mark_case{"digits", u"1!12!", 1, 0}, mark_case{"unclosed", u"1!ft", 1, 0},
                      mark_case{"prime_with_letters", u"1!′ft!", 1, 0},
                      mark_case{"not_at_a_bang", u"1!ft!", 0, 0}, mark_case{"past_the_end", u"!ft!", 9, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(unit_mark, found_after_a_position_with_its_symbol) {
  size_t length = 0;
  const text t = u"5!′!3!in!";
  EXPECT_EQ(find_unit_mark(t, 0, length), 1u);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(find_unit_mark(t, 4, length), 5u);
  EXPECT_EQ(unit_mark_symbol(text_view(t).substr(5, length)), u"in");
  EXPECT_EQ(find_unit_mark(u"1 + 2 !", 0, length), text_view::npos);
  EXPECT_TRUE(unit_mark_is_lower_case(u"!sq.ft!"));
  EXPECT_FALSE(unit_mark_is_lower_case(u"!SQ.M!"));
}

TEST(text_rewriting, folds_trims_and_replaces) {
  EXPECT_EQ(fold_white_space(u" 1 \t\n+  2\u00A0"), u" 1 + 2 ");
  EXPECT_EQ(remove_white_space(u" 1 \t+  2 "), u"1+2");
  EXPECT_EQ(trim_white_space(u"  1 + 2 \n"), u"1 + 2");
  EXPECT_EQ(trim_white_space(u"   "), u"");
  EXPECT_EQ(replace_all(u"a^b^c", u"^", u" ^ "), u"a ^ b ^ c");
  EXPECT_EQ(replace_all(u"aaa", u"aa", u"b"), u"ba");
  EXPECT_EQ(replace_all(u"abc", u"", u"x"), u"abc");
  EXPECT_TRUE(starts_with_ignoring_case(u"2 sIn(", 2, u"SIN("));
  EXPECT_FALSE(starts_with_ignoring_case(u"sin", 0, u"SIN("));
}

TEST(text_search, finds_whole_code_units_only) {
  // U+4545 holds the byte of "E" in both halves, U+0145 in one, U+4500 in the other.
  const text t = u"\u4545\u0145\u4500xE\u4545E";
  EXPECT_EQ(find_char(t, u'E'), 4u);
  EXPECT_EQ(find_char(t, u'E', 5), 6u);
  EXPECT_EQ(find_char(t, u'E', 7), text_view::npos);
  EXPECT_EQ(find_char(t, u'E', 99), text_view::npos);
  EXPECT_EQ(find_char(t, u'\u4545', 1), 5u);
  EXPECT_EQ(find_char(u"", u'E'), text_view::npos);
  EXPECT_EQ(find_text(u"ERRERROR", u"ERROR"), 3u);
  EXPECT_EQ(find_text(u"ERRO", u"ERROR"), text_view::npos);
  EXPECT_TRUE(contains(u"<br>ERROR: 001", u"ERROR"));
  EXPECT_TRUE(contains_any_of(u"2 × 3", u"÷×"));
  EXPECT_FALSE(contains_any_of(u"2 + 3", u"÷×"));
}

TEST(text_rewriting, inserts_between_matching_neighbours_of_the_original) {
  const auto before_paren = [](text_view t, size_t i) { return t[i] == u'('; };
  for (const auto& [input, expected] : {std::pair<text, text>{u"2(3)(4)", u"2 × (3)(4)"},
                                        {u"2(3)4(5", u"2 × (3)4 × (5"},
                                        {u"(3)", u"(3)"},
                                        {u"", u""}}) {
    text t = input;
    insert_between(t, u" × ", is_digit, before_paren);
    EXPECT_EQ(t, expected) << testing::PrintToString(input);
  }
}

TEST(text_runs, stop_at_the_ends) {
  EXPECT_EQ(skip_digits(u"123ab", 0), 3u);
  EXPECT_EQ(skip_digits(u"123", 7), 7u);
  EXPECT_EQ(run_start(u"ab123", 5, is_digit), 2u);
  EXPECT_EQ(run_start(u"ab", 9, is_digit), 2u);
}

}  // namespace
}  // namespace korvane
