#include "app_fixture.h"

namespace korvane {
namespace {

class fragment_table_test : public testing::app_test {};

TEST_F(fragment_table_test, holds_the_fixed_fragments_in_the_style_in_force) {
  auto& a = start();
  EXPECT_EQ(a.mg_resFormat, 2);
  ASSERT_EQ(a.ma_mg_resFormat.size(), 24u);
  EXPECT_EQ(a.fragment(4), u"<div class=\"fraction\"><div class=\"numerator\">");
  EXPECT_EQ(a.fragment(6), u"<div class=\"divider\">/</div>");
  EXPECT_EQ(a.fragment(8), u"</div></div>");
  EXPECT_EQ(a.fragment(10), u"<div class=\"wholenumber\">");
  EXPECT_EQ(a.fragment(12), u"<sup>");
  EXPECT_EQ(a.fragment(17), u"</div><br>");
  EXPECT_EQ(a.fragment(18), u"<div class=\"result\">");
  EXPECT_EQ(a.fragment(2), u"");
  EXPECT_EQ(a.fragment(23), u"");
  EXPECT_EQ(a.fragment(24), u"");
  EXPECT_EQ(a.fragment(-1), u"");
}

}  // namespace
}  // namespace korvane
