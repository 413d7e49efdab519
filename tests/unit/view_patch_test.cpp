// The change a view's body is given: applied to the tree of the old markup,
// it makes the tree of the new markup, node for node; markup the patch does
// not understand is written whole.
#include "platform/web/view_patch.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace korvane {
namespace {

// The tree plain markup makes: elements (their opening tag kept whole) and
// texts, as the browser's parser builds it for these tags.
struct node {
  std::string name;  // "#text" or the element's name
  std::string data;  // a text's characters, an element's opening tag
  std::vector<node> children;
  bool operator==(const node& o) const { return name == o.name && data == o.data && children == o.children; }
};

std::vector<node> parse(const std::string& markup) {
  node root;
  std::vector<node*> open{&root};
  for (size_t i = 0; i < markup.size();) {
    if (markup[i] != '<') {
      const size_t end = std::min(markup.find('<', i), markup.size());
      open.back()->children.push_back({"#text", markup.substr(i, end - i), {}});
      i = end;
      continue;
    }
    const size_t end = markup.find('>', i) + 1;
    const std::string tag = markup.substr(i, end - i);
    i = end;
    if (tag[1] == '/') {
      open.pop_back();
      continue;
    }
    const std::string name = tag.substr(1, tag.find_first_of(" >") - 1);
    open.back()->children.push_back({name, tag, {}});
    if (name != "br") open.push_back(&open.back()->children.back());
  }
  return root.children;
}

// Applies a patch as the page does; false where the page would refuse it.
bool apply(std::vector<node>& body, const view_patch& patch) {
  std::vector<node>* siblings = &body;
  node* at = nullptr;
  for (size_t i = 0; i < patch.path.size(); ++i) {
    if (patch.path[i] < 0 || patch.path[i] >= static_cast<int>(siblings->size())) return false;
    at = &(*siblings)[patch.path[i]];
    if (at->name != patch.names[i]) return false;
    siblings = &at->children;
  }
  switch (patch.what) {
    case view_patch::kind::none:
      return true;
    case view_patch::kind::whole:
      body = parse(patch.content);
      return true;
    case view_patch::kind::text:
      if (!at || at->data != patch.was) return false;
      at->data = patch.content;
      return true;
    case view_patch::kind::children: {
      std::vector<node>& kids = at->children;
      if (static_cast<int>(kids.size()) != patch.count || patch.first > patch.count - patch.kept)
        return false;
      kids.erase(kids.begin() + patch.first, kids.begin() + (patch.count - patch.kept));
      const std::vector<node> added = parse(patch.content);
      kids.insert(kids.begin() + patch.first, added.begin(), added.end());
      return true;
    }
  }
  return false;
}

const std::string kUnit = "<div class=\"unit\">";
const std::string kEntry = "<div style=\"x\">";

struct patch_case {
  const char* name;
  std::string before, after;
  view_patch::kind what;
};

class view_patch_test : public ::testing::TestWithParam<patch_case> {};

TEST_P(view_patch_test, turns_the_old_tree_into_the_new) {
  const patch_case& c = GetParam();
  const view_patch patch = patch_between(c.before, c.after);
  EXPECT_EQ(patch.what, c.what);
  if (patch.what == view_patch::kind::whole) return;
  std::vector<node> body = parse(c.before);
  ASSERT_TRUE(apply(body, patch));
  EXPECT_EQ(body, parse(c.after));
}

using kind = view_patch::kind;

INSTANTIATE_TEST_SUITE_P(
    bodies, view_patch_test,
    ::testing::Values(
        patch_case{"same", kEntry + "5</div>", kEntry + "5</div>", kind::none},
        patch_case{"digit_keyed", kEntry + "5</div>", kEntry + "55</div>", kind::text},
        patch_case{"text_of_the_body_itself", "5", "56", kind::text},
        patch_case{"unit_keyed", kEntry + "5</div>", kEntry + "5" + kUnit + "′</div></div>", kind::children},
        patch_case{"digit_after_a_unit", kEntry + "5" + kUnit + "′</div></div>",
                   kEntry + "5" + kUnit + "′</div>3</div>", kind::children},
        patch_case{"unit_taken_back", kEntry + "5" + kUnit + "′</div>3" + kUnit + "″</div></div>",
                   kEntry + "5" + kUnit + "′</div>3</div>", kind::children},
        patch_case{"inside_a_nested_element", kEntry + "2" + kUnit + "yd</div> 1" + kUnit + "′</div></div>",
                   kEntry + "2" + kUnit + "ft</div> 1" + kUnit + "′</div></div>", kind::text},
        patch_case{"an_attribute_of_a_nested_element",
                   kEntry + "1<sup>2</sup><div class=\"a\">x</div>3</div>",
                   kEntry + "1<sup>2</sup><div class=\"b\">x</div>3</div>", kind::children},
        patch_case{"across_two_children", kEntry + "1<sup>2</sup>3<sup>4</sup>5</div>",
                   kEntry + "1<sup>9</sup>3<sup>8</sup>5</div>", kind::children},
        patch_case{"a_line_break", kEntry + "1</div>", kEntry + "1<br>2</div>", kind::children},
        patch_case{"a_character_reference_is_no_plain_text", kEntry + "1&nbsp;</div>",
                   kEntry + "1&nbsp;2</div>", kind::children},
        patch_case{"left_open_at_the_end", kEntry + "1" + kUnit + "m", kEntry + "1" + kUnit + "m²",
                   kind::text},
        patch_case{"the_body_children", kEntry + "1</div>", "<div style=\"y\">1</div>", kind::whole},
        patch_case{"a_comment", kEntry + "1</div>", kEntry + "1<!-- -->2</div>", kind::whole},
        patch_case{"a_paragraph", "<div><p>1</p></div>", "<div><p>2</p></div>", kind::whole},
        patch_case{"a_self_closing_tag", kEntry + "1</div>", kEntry + "1<div/></div>", kind::whole},
        patch_case{"closing_what_is_not_open", kEntry + "1</div>", kEntry + "1</span></div>", kind::whole}),
    [](const auto& info) { return std::string(info.param.name); });

// Random bodies of the kinds the views show, each changed at random: every
// patch that is not a whole write makes exactly the new tree.
std::string random_markup(std::mt19937& rng, int depth) {
  static const char* const kTexts[] = {"1", "2 ", " + ", "′", "x", "12.5"};
  static const char* const kTags[] = {"<div class=\"unit\">", "<sup>", "<div>", "<span style=\"a\">"};
  std::string out;
  const int parts = static_cast<int>(rng() % 5);
  bool text_last = false;
  for (int i = 0; i < parts; ++i) {
    const unsigned pick = rng() % 4;
    if (pick == 0 && depth < 3) {
      const std::string tag = kTags[rng() % 4];
      const std::string name = tag.substr(1, tag.find_first_of(" >") - 1);
      out += tag + random_markup(rng, depth + 1) + "</" + name + ">";
      text_last = false;
    } else if (pick == 1) {
      out += "<br>";
      text_last = false;
    } else if (!text_last) {
      out += kTexts[rng() % 6];
      text_last = true;
    }
  }
  return out;
}

TEST(view_patch_random, makes_the_new_tree_from_the_old) {
  std::mt19937 rng(13);
  int written = 0;
  for (int round = 0; round < 4000; ++round) {
    const std::string before = kEntry + random_markup(rng, 1) + "</div>";
    std::string after = before;
    // A change of a few characters somewhere, or a new body altogether.
    if (rng() % 4 == 0) {
      after = kEntry + random_markup(rng, 1) + "</div>";
    } else {
      const std::string piece = random_markup(rng, 2);
      const size_t at = before.find("</", 1 + rng() % before.size());
      after = before.substr(0, at == std::string::npos ? before.size() - 6 : at) + piece +
              before.substr(at == std::string::npos ? before.size() - 6 : at);
    }
    const view_patch patch = patch_between(before, after);
    if (patch.what == view_patch::kind::whole) continue;
    ++written;
    std::vector<node> body = parse(before);
    ASSERT_TRUE(apply(body, patch)) << before << " -> " << after;
    ASSERT_EQ(body, parse(after)) << before << " -> " << after;
  }
  EXPECT_GT(written, 2000);  // the random changes mostly take the short way
}

}  // namespace
}  // namespace korvane
