#include "app_fixture.h"

namespace korvane {
namespace {

using testing::app_test;

class themes_test : public app_test {};

TEST_F(themes_test, seven_themes_light_and_dark) {
  auto& a = start();
  ASSERT_EQ(a.mga_color.size(), 7u);
  for (int k : {0, 6}) EXPECT_EQ(a.mga_color[k].screencolor, u"0xffffff");
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(a.mga_color[k].screencolor, u"0x000000");
    EXPECT_EQ(a.mga_color[k].textcolor, u"0xffffff");
  }
  EXPECT_EQ(a.mga_color[6].textcolor, u"0x313131");
  EXPECT_EQ(a.mga_color[4].bgcolor, u"0xd51320");
  EXPECT_EQ(a.mga_color[5].btnovercolor, u"0x94436b");
}

TEST_F(themes_test, index_outside_the_table_paints_with_the_start_up_theme) {
  auto& a = start();
  a.mg_bgcolor = 2;
  EXPECT_EQ(a.current_theme().bgcolor, u"0x66ad0f");
  for (int bad : {-1, 7, 1000}) {
    a.mg_bgcolor = bad;
    EXPECT_EQ(a.current_theme().bgcolor, u"0xf27b03");
  }
}

}  // namespace
}  // namespace korvane
