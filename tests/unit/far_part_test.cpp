// The far part of a long result line: where it is cut off, and when the
// line stays whole because the cut would draw it otherwise.
#include "present/far_part.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/text_scan.h"

namespace korvane {
namespace {

const text kTerm =
    u"<div class=\"wholenumber\">12</div><div class=\"fraction\"><div class=\"numerator\">3</div>"
    u"<div class=\"divider\">/</div><div class=\"denominator\">8</div></div>"
    u"<div class=\"unit\">″</div><sup>7</sup>";

const text kNested = u"<sup>1</sup> <sup>1 <sup>2</sup> 3</sup> 4 <sup>5</sup> 6 7 8 9 10";

const text kShort = u"12<div class=\"unit\">″</div>";

text terms(int n, const text& term = kTerm) {
  text out;
  for (int i = 0; i < n; ++i) out += (i ? u" + " : u"") + term;
  return out;
}

struct far_case {
  const char* name;
  text line;
  size_t near_chars;
  // Where the far part begins, or npos for a line left whole, and where it
  // ends (npos: at the line's end).
  size_t start;
  size_t end = text::npos;
};

class far_part_test : public ::testing::TestWithParam<far_case> {};

TEST_P(far_part_test, holds_apart_the_far_part_that_draws_the_same) {
  const far_case& c = GetParam();
  text shown = u"<div>";
  append_with_far_part_apart(shown, c.line, c.near_chars);
  shown = shown.substr(5);
  if (c.start == text::npos) {
    EXPECT_EQ(shown, c.line);
    return;
  }
  const size_t end = std::min(c.end, c.line.size());
  EXPECT_EQ(shown, c.line.substr(0, c.start) + kFarPartOpen + c.line.substr(c.start, end - c.start) +
                       u"</span>" + c.line.substr(end));
}

// A term is "12 3/8 ″ 7": 7 characters (the hidden divider counts), 10 with
// the " + " after it.
INSTANTIATE_TEST_SUITE_P(
    lines, far_part_test,
    ::testing::Values(
        far_case{"before_the_first_term_past_the_near_characters", terms(12), 20, 2 * (kTerm.size() + 3)},
        far_case{"an_element_inside_an_element_is_no_cut", kNested, 3, kNested.find(u"<sup>5")},
        far_case{"a_far_part_shorter_than_the_near_one_stays_whole", terms(6), 29, text::npos},
        far_case{"ends_before_a_shape_the_near_part_lacks", terms(8, kShort) + u" + " + terms(4), 12,
                 2 * (kShort.size() + 3) + 2, 8 * (kShort.size() + 3)},
        far_case{"a_far_part_that_begins_with_a_new_shape_stays_whole", terms(8, kShort) + u" + " + terms(8),
                 45, text::npos},
        far_case{"a_far_part_of_fewer_shapes_is_cut", terms(4) + u" + " + terms(8, kShort), 20,
                 2 * (kTerm.size() + 3)},
        far_case{"a_line_that_breaks_stays_whole", terms(6) + u"<br>" + terms(6), 12, text::npos},
        far_case{"unbalanced_markup_stays_whole", terms(12) + u"</div>", 12, text::npos},
        far_case{"a_line_without_elements_stays_whole", text(100, u'7'), 10, text::npos}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvane
