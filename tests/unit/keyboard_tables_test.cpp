/*
 * Checks the key tables behind the three keyboards, reached as
 * mg_buttons_data[keyboard][orientation][cell], with orientation 0 upright and 1 sideways. start()
 * gives an app with its tables filled; a test that depends on the spelling of the foot and inch
 * labels sets mg_prime_symbol and then calls update_keyboardLabels(), which writes them into the
 * tables. The tests go from the shape of the grids to single cells, then to rules that hold across
 * the tables, and end with enter_main_scene(), which picks the grid from the window size and makes
 * shown_key() answer for the current keyboard.
 */
#include <map>
#include <set>

#include "app_fixture.h"
#include "core/key_record.h"

namespace korvane {
namespace {

using testing::app_test;

class keyboard_tables_test : public app_test {};

TEST_F(keyboard_tables_test, every_layout_has_forty_cells_in_its_grid) {
  auto& a = start();
  ASSERT_EQ(a.mg_buttons_data.size(), 3u);
  ASSERT_EQ(a.mg_buttons_standard.size(), 2u);
  EXPECT_EQ(a.mg_buttons_standard[0].width, 80);
  EXPECT_EQ(a.mg_buttons_standard[0].height, 50);
  EXPECT_EQ(a.mg_buttons_standard[1].width, 62);
  EXPECT_EQ(a.mg_buttons_standard[1].height, 55);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(a.mga_buttons_number[k][0].r_n, 8);
    EXPECT_EQ(a.mga_buttons_number[k][0].c_n, 5);
    EXPECT_EQ(a.mga_buttons_number[k][1].r_n, 4);
    EXPECT_EQ(a.mga_buttons_number[k][1].c_n, 10);
    for (int o = 0; o < 2; ++o) {
      const auto& keys = a.mg_buttons_data[k][o];
      ASSERT_EQ(keys.size(), 40u);
      const int columns = a.mga_buttons_number[k][o].c_n;
      for (int cell = 0; cell < 40; ++cell) {
        // Each cell carries its own index as text, so cell 7 holds "7" whatever its label says.
        EXPECT_EQ(keys[cell].data, ascii(std::to_string(cell)));
        // With 5 columns the last cells are 4, 9 and so on up to 39, with 10 columns 9, 19, 29 and
        // 39. These are 2 wider: 82 instead of 80 upright, 64 instead of 62 sideways.
        const bool last = cell % columns == columns - 1;
        EXPECT_EQ(keys[cell].width, (o == 0 ? 80 : 62) + (last ? 2 : 0)) << cell;
        EXPECT_EQ(keys[cell].height, o == 0 ? 50 : 55);
      }
    }
  }
}

// One cell and the key record expected there. In the case names p marks orientation 0 and l
// orientation 1, so k0p_inch is cell 30 and k0l_inch is cell 35 of the same keyboard.
struct cell_case {
  const char* name;
  int keyboard, orientation, cell;
  const char16_t* label;
  int type;
  const char16_t* style;
  // Label size before it is scaled to the screen. Long labels get less: township has 14 upright
  // and 12 sideways.
  int size;
};

class key_cell_test : public app_test, public ::testing::WithParamInterface<cell_case> {};

TEST_P(key_cell_test, holds_its_key) {
  const auto& c = GetParam();
  auto& a = start();
  a.mg_prime_symbol = 1;  // foot and inch keys read "ft" and "in"
  // The labels live in the tables, so the setting shows there only after this call.
  a.update_keyboardLabels();
  const key_record& key = a.mg_buttons_data[c.keyboard][c.orientation][c.cell];
  EXPECT_EQ(key.label, text(c.label));
  EXPECT_EQ(key.type, c.type);
  EXPECT_EQ(key.style, text(c.style));
  EXPECT_EQ(key.size, c.size);
}

INSTANTIATE_TEST_SUITE_P(
    layouts, key_cell_test,
    ::testing::Values(cell_case{"k0p_clear", 0, 0, 0, u"C", 99, u"btn_style3", 24},
                      cell_case{"k0p_angle", 0, 0, 1, u"rad", 16, u"btn_style2", 20},
                      cell_case{"k0p_backspace", 0, 0, 4, u"`", 11, u"btn_style31", 24},
                      cell_case{"k0p_root", 0, 0, 9, u"√", 13, u"btn_style2", 24},
                      cell_case{"k0p_mm", 0, 0, 10, u"mm", 3, u"btn_styleu", 20},
                      cell_case{"k0p_power", 0, 0, 14, u"^", 2, u"btn_style2", 24},
                      cell_case{"k0p_mil_smaller", 0, 0, 16, u"mil", 3, u"btn_styleu", 18},
                      cell_case{"k0p_divide", 0, 0, 19, u"÷", 2, u"btn_styleo", 24},
                      cell_case{"k0p_foot", 0, 0, 25, u"ft", 3, u"btn_styleu", 20},
                      cell_case{"k0p_minus", 0, 0, 29, u"-", 2, u"btn_styleo", 28},
                      cell_case{"k0p_inch", 0, 0, 30, u"in", 3, u"btn_styleu", 20},
                      cell_case{"k0p_switch", 0, 0, 35, u"u", 51, u"btn_style51", 32},
                      cell_case{"k0p_fraction", 0, 0, 36, u"0|0", 15, u"btn_style11", 20},
                      cell_case{"k0p_point", 0, 0, 38, u".", 4, u"btn_style1", 28},
                      cell_case{"k0p_equals", 0, 0, 39, u"=", 10, u"btn_style0", 26},
                      cell_case{"k0l_mi_larger", 0, 1, 5, u"mi", 3, u"btn_styleu", 24},
                      cell_case{"k0l_sin", 0, 1, 8, u"sin", 14, u"btn_style2", 20},
                      cell_case{"k0l_angle", 0, 1, 19, u"rad", 16, u"btn_style2", 20},
                      cell_case{"k0l_pi", 0, 1, 29, u"π", 17, u"btn_style2", 20},
                      cell_case{"k0l_switch", 0, 1, 30, u"u", 51, u"btn_style51", 30},
                      cell_case{"k0l_inch", 0, 1, 35, u"in", 3, u"btn_styleu", 20},
                      cell_case{"k0l_equals", 0, 1, 39, u"=", 10, u"btn_style0", 24},
                      cell_case{"k1p_furlong", 1, 0, 1, u"fur", 3, u"btn_styleu", 20},
                      cell_case{"k1p_link_smaller", 1, 0, 5, u"lnk", 3, u"btn_styleu", 18},
                      cell_case{"k1p_nautical_mile", 1, 0, 9, u"NM", 3, u"btn_styleu", 18},
                      cell_case{"k1p_km", 1, 0, 14, u"km", 3, u"btn_styleu", 20},
                      cell_case{"k1l_mm", 1, 1, 36, u"mm", 3, u"btn_styleu", 20},
                      cell_case{"k1l_fathom", 1, 1, 29, u"ftm", 3, u"btn_styleu", 20},
                      cell_case{"k2p_square", 2, 0, 1, u"square", 3, u"btn_styleu", 16},
                      cell_case{"k2p_are", 2, 0, 8, u"a", 3, u"btn_styleu", 18},
                      cell_case{"k2p_township", 2, 0, 18, u"township", 3, u"btn_styleu", 14},
                      cell_case{"k2p_square_foot", 2, 0, 25, u"sq.ft", 3, u"btn_styleu", 18},
                      cell_case{"k2l_township", 2, 1, 7, u"township", 3, u"btn_styleu", 12},
                      cell_case{"k2l_square", 2, 1, 8, u"square", 3, u"btn_styleu", 14},
                      cell_case{"k2l_square_link", 2, 1, 38, u"sq.lnk", 3, u"btn_styleu", 16},
                      cell_case{"k2l_square_inch", 2, 1, 35, u"sq.in", 3, u"btn_styleu", 18}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks all six tables with one map from label to type and style. The first key with a label sets
// its role and each later one must agree. Size is left out, since the same label may be smaller in
// another layout.
TEST_F(keyboard_tables_test, a_label_plays_one_role_everywhere) {
  auto& a = start();
  // Setting 1 gives the spellings ft and in that length_units lists; with 0 the labels would be
  // primes and fail the lookup.
  a.mg_prime_symbol = 1;
  a.update_keyboardLabels();
  const std::set<text> length_units = {u"mil", u"pt", u"P",   u"in", u"lnk", u"ft", u"yd", u"rd", u"ch",
                                       u"fur", u"mi", u"ftm", u"NM", u"mm",  u"cm", u"dm", u"m",  u"km"};
  const std::set<text> area_units = {u"sq.mil", u"sq.in", u"sq.lnk", u"sq.ft", u"sq.yd",    u"square",
                                     u"sq.rd",  u"sq.ch", u"ac",     u"sq.mi", u"township", u"mm²",
                                     u"cm²",    u"dm²",   u"m²",     u"a",     u"ha",       u"km²"};
  const std::set<text> function_keys = {u"^", u"√", u"sin", u"cos", u"tan", u"π", u"rad"};
  std::map<text, std::pair<int, text>> role;
  for (int k = 0; k < 3; ++k) {
    for (int o = 0; o < 2; ++o) {
      SCOPED_TRACE(::testing::Message() << "keyboard " << k << " orientation " << o);
      std::set<text> units;
      for (const auto& key : a.mg_buttons_data[k][o]) {
        auto [it, fresh] = role.emplace(key.label, std::make_pair(key.type, key.style));
        if (!fresh) {
          EXPECT_EQ(it->second, std::make_pair(key.type, key.style)) << to_utf8(key.label);
        }
        if (key.type == 3) units.insert(key.label);
      }
      const auto& family = k == 2 ? area_units : length_units;
      for (const auto& u : units) EXPECT_TRUE(family.count(u)) << to_utf8(u);
      // Each family has 18 units. As the units found are distinct and belong to the family, 18 of
      // them means that keyboards 1 and 2 hold the whole family; keyboard 0 holds 11 beside its
      // function keys.
      EXPECT_EQ(units.size(), k == 0 ? 11u : 18u);
      int function_count = 0;
      // Counts keys, not distinct labels, so a doubled function key shows up as well.
      for (const auto& key : a.mg_buttons_data[k][o]) function_count += function_keys.count(key.label);
      EXPECT_EQ(function_count, k == 0 ? 7 : 0);
    }
  }
}

TEST_F(keyboard_tables_test, feet_and_inch_labels_follow_the_symbol_setting) {
  auto& a = start();
  struct symbols_case {
    int setting;
    const char16_t* foot;
    const char16_t* inch;
  };
  // The words come first and the primes second, so the second pass also proves that labels already
  // written are replaced.
  for (auto c : {symbols_case{1, u"ft", u"in"}, symbols_case{0, u"′", u"″"}}) {
    SCOPED_TRACE(c.setting);
    a.mg_prime_symbol = c.setting;
    a.update_keyboardLabels();
    for (int k : {0, 1}) {
      // The foot key is cell 25 in both orientations, while the inch key is cell 30 upright and 35
      // sideways.
      EXPECT_EQ(a.mg_buttons_data[k][0][25].label, c.foot);
      EXPECT_EQ(a.mg_buttons_data[k][0][30].label, c.inch);
      EXPECT_EQ(a.mg_buttons_data[k][1][25].label, c.foot);
      EXPECT_EQ(a.mg_buttons_data[k][1][35].label, c.inch);
      EXPECT_EQ(a.mg_buttons_data[k][1][25].type, 3);
    }
    EXPECT_EQ(a.mga_units[0][3].short2, c.inch);
    EXPECT_EQ(a.mga_units[0][5].short2, c.foot);
    EXPECT_EQ(a.mga_units[0][3].short_, u"in") << "the key label the handler matches stays";
    // The area keyboard is left alone.
    EXPECT_EQ(a.mg_buttons_data[2][0][25].label, u"sq.ft");
    // The area keyboard has its square units in the same cells as feet and inches, so an update
    // that wrote to all three keyboards would show here.
    EXPECT_EQ(a.mg_buttons_data[2][0][30].label, u"sq.in");
    EXPECT_EQ(a.mg_buttons_data[2][1][35].label, u"sq.in");
  }
}

TEST_F(keyboard_tables_test, entering_the_main_scene_reads_the_grid_and_the_symbols) {
  struct grid_case {
    int width, height, keyboard, rows, columns;
  };
  for (auto c :
       {grid_case{390, 844, 1, 8, 5}, grid_case{844, 390, 2, 4, 10}, grid_case{844, 390, 0, 4, 10}}) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " keyboard " << c.keyboard);
    auto& a = start({u"Linux", u"en-US", c.width, c.height});
    a.mg_current_keyboard = c.keyboard;
    a.enter_main_scene();
    EXPECT_EQ(a.m_row, c.rows);
    EXPECT_EQ(a.m_col, c.columns);
    // The symbol setting is not touched here, so the foot key shows the prime the app starts with.
    EXPECT_EQ(a.shown_key(25).label, c.keyboard == 2 ? u"sq.ft" : u"′");
    // The switch key opens the last row: 7 × 5 = 35 upright, 3 × 10 = 30 sideways.
    EXPECT_EQ(a.shown_key(c.rows == 8 ? 35 : 30).label, u"u");
  }
}

}  // namespace
}  // namespace korvane
