// The far parts of a long result line: where they are cut off, and when the
// line stays whole because a cut would draw it otherwise.
#include "present/far_part.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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
  // Where each far part begins and ends (npos: at the line's end); none for
  // a line left whole.
  std::vector<std::pair<size_t, size_t>> parts;
};

text with_parts(const text& line, const std::vector<std::pair<size_t, size_t>>& parts) {
  text out;
  size_t copied = 0;
  for (const auto& [start, end] : parts) {
    const size_t stop = std::min(end, line.size());
    out += line.substr(copied, start - copied) + kFarPartOpen + line.substr(start, stop - start) + u"</span>";
    copied = stop;
  }
  return out + line.substr(copied);
}

class far_part_test : public ::testing::TestWithParam<far_case> {};

TEST_P(far_part_test, holds_apart_the_far_parts_that_draw_the_same) {
  const far_case& c = GetParam();
  text shown = u"<div>";
  append_with_far_parts_apart(shown, c.line, c.near_chars);
  EXPECT_EQ(shown.substr(5), with_parts(c.line, c.parts));
}

constexpr size_t kEnd = text::npos;

// A term is "12 3/8 ″ 7": 7 characters (the hidden divider counts), 10 with
// the " + " after it; a short one is "12 ″": 3, and 6.
const text kShorts = terms(8, kShort) + u" + ";

INSTANTIATE_TEST_SUITE_P(
    lines, far_part_test,
    ::testing::Values(
        far_case{"before_the_first_term_past_the_near_characters",
                 terms(12),
                 20,
                 {{2 * (kTerm.size() + 3), kEnd}}},
        far_case{"an_element_inside_an_element_is_no_cut", kNested, 3, {{kNested.find(u"<sup>5"), kEnd}}},
        far_case{"a_far_part_shorter_than_the_near_one_stays_whole", terms(6), 29, {}},
        // The fraction and the power of the first term of four are laid out,
        // the unit between them is too short a part, the other three are one.
        far_case{"a_shape_the_near_part_lacks_is_laid_out",
                 kShorts + terms(4),
                 12,
                 {{2 * (kShort.size() + 3) + 2, kShorts.size()}, {kShorts.size() + kTerm.size() + 3, kEnd}}},
        far_case{"a_far_part_begins_after_the_new_shapes",
                 kShorts + terms(8),
                 45,
                 {{kShorts.size() + kTerm.size() + 3, kEnd}}},
        far_case{"a_far_part_of_fewer_shapes_is_cut",
                 terms(4) + u" + " + terms(8, kShort),
                 20,
                 {{2 * (kTerm.size() + 3), kEnd}}},
        far_case{"a_line_that_breaks_stays_whole", terms(6) + u"<br>" + terms(6), 12, {}},
        far_case{"unbalanced_markup_stays_whole", terms(12) + u"</div>", 12, {}},
        far_case{"a_line_without_elements_stays_whole", text(100, u'7'), 10, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A page's lines are cut each on its own; a short one stays whole.
TEST(far_parts_of_a_page, each_line_is_cut_on_its_own) {
  const text lines[] = {terms(12), kShort, terms(4) + u" + " + terms(8, kShort)};
  text page;
  text expected;
  for (const text& line : lines) {
    page += (page.empty() ? u"" : u"<br>") + line;
    text cut;
    append_with_far_parts_apart(cut, line, 20);
    expected += (expected.empty() ? u"" : u"<br>") + cut;
  }
  text shown = u"<p>";
  append_lines_with_far_parts_apart(shown, page, 20);
  EXPECT_EQ(shown, u"<p>" + expected);
  EXPECT_NE(expected, page);
}

}  // namespace
}  // namespace korvane
