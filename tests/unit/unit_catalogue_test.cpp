#include <set>

#include "app_fixture.h"
#include "core/text_scan.h"

namespace korvane {
namespace {

using testing::app_test;

class unit_catalogue_test : public app_test {};

TEST_F(unit_catalogue_test, tables_hold_eighteen_rows_in_system_and_size_order) {
  auto& a = start();
  ASSERT_EQ(a.mga_units.size(), 2u);
  for (size_t kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind);
    const auto& table = a.mga_units[kind];
    ASSERT_EQ(table.size(), 18u);
    int last_metric = -1;
    int firsts[3] = {0, 0, 0};
    for (size_t r = 0; r < table.size(); ++r) {
      SCOPED_TRACE(r);
      EXPECT_EQ(table[r].data, ascii(std::to_string(r)));
      // US, then neither system, then metric; ascending within a system.
      EXPECT_GE(table[r].metric, last_metric);
      if (r > 0 && table[r].metric == table[r - 1].metric) {
        EXPECT_GT(table[r].coef2, table[r - 1].coef2);
      }
      last_metric = table[r].metric;
      firsts[table[r].metric + 1] += table[r].first;
      if (table[r].metric == 0) {
        EXPECT_EQ(table[r].used, 0);
      }
    }
    EXPECT_EQ(firsts[0], 1);
    EXPECT_EQ(firsts[2], 1);
  }
}

// Text between two "!" that is no unit mark is taken for no unit without a
// look at the catalogue, and one catalogue row is remembered for each
// symbol: so every symbol must make a unit mark, and no two rows may share
// one, with either setting of the foot and inch symbols.
TEST_F(unit_catalogue_test, every_symbol_is_a_unit_mark_of_one_row) {
  auto& a = start();
  for (int prime_symbol : {0, 1}) {
    a.mg_prime_symbol = prime_symbol;
    a.update_keyboardLabels();
    std::set<text> seen;
    for (const auto& table : a.mga_units) {
      for (const auto& u : table) {
        SCOPED_TRACE(to_utf8(u.short2));
        const text mark = u"!" + u.short2 + u"!";
        EXPECT_EQ(unit_mark_length(mark, 0), mark.size());
        EXPECT_TRUE(seen.insert(u.short2).second);
      }
    }
  }
}

struct size_case {
  const char* name;
  int kind;
  int row;
  const char16_t* short_;
  const char16_t* short2;
  double coef2;
};

class unit_size_test : public app_test, public ::testing::WithParamInterface<size_case> {};

TEST_P(unit_size_test, coef2_is_the_mantissa_scaled_once) {
  const auto& c = GetParam();
  const auto& u = start().mga_units[c.kind][c.row];
  EXPECT_EQ(u.short_, text(c.short_));
  EXPECT_EQ(u.short2, text(c.short2));
  EXPECT_EQ(u.coef2, c.coef2);
}

INSTANTIATE_TEST_SUITE_P(
    rows, unit_size_test,
    ::testing::Values(size_case{"mil", 0, 0, u"mil", u"mil", 2.54 / 100000},
                      size_case{"point", 0, 1, u"pt", u"pt", 35277.778 / 100000000},
                      size_case{"inch", 0, 3, u"in", u"″", 2.54 / 100},
                      size_case{"foot", 0, 5, u"ft", u"′", 30.48 / 100},
                      size_case{"nautical_mile", 0, 12, u"NM", u"NM", 1852},
                      size_case{"kilometre", 0, 17, u"km", u"km", 1000},
                      size_case{"square_mil", 1, 0, u"sq.mil", u"sq.mil", 6.4516 / 10000000000},
                      size_case{"square_metre", 1, 14, u"m²", u"m²", 1},
                      size_case{"township", 1, 10, u"township", u"township", 93239571.972096},
                      size_case{"square_kilometre", 1, 17, u"km²", u"km²", 1000000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(unit_catalogue_test, exact_sizes_are_fractions_with_the_power_of_ten_last) {
  auto& a = start();
  const auto foot = a.exact_unit_size(0, 5, 1);
  EXPECT_EQ(foot.mantissa.numerator, 762);
  EXPECT_EQ(foot.mantissa.denominator, 25);
  EXPECT_EQ(foot.exponent, -2);
  const auto metre = a.exact_unit_size(0, 16, 1);
  const fraction f = a.size_ratio(foot, metre);
  EXPECT_EQ(f.numerator, 381);
  EXPECT_EQ(f.denominator, 1250);
  const fraction f2 = a.size_ratio(a.exact_unit_size(0, 5, 2), a.exact_unit_size(0, 16, 2));
  EXPECT_EQ(f2.numerator, 145161);
  EXPECT_EQ(f2.denominator, 1562500);
  // The point's mantissa is the decimal given, read exactly.
  const auto point = a.exact_unit_size(0, 1, 1);
  EXPECT_EQ(point.mantissa.numerator, 17638889);
  EXPECT_EQ(point.mantissa.denominator, 500);
  // Ratios across powers of ten: a foot in links, a square foot in square inches.
  const fraction link = a.size_ratio(foot, a.exact_unit_size(0, 4, 1));
  EXPECT_EQ(link.numerator, 50);
  EXPECT_EQ(link.denominator, 33);
  const fraction sq = a.size_ratio(a.exact_unit_size(1, 3, 1), a.exact_unit_size(0, 3, 2));
  EXPECT_EQ(sq.numerator, 144);
  EXPECT_EQ(sq.denominator, 1);
}

struct result_type_case {
  const char* name;
  int avg_type;
  std::vector<double> numerators;
  int expected;
};

class result_type_test : public app_test, public ::testing::WithParamInterface<result_type_case> {};

TEST_P(result_type_test, lowest_unit_power_decides) {
  const auto& c = GetParam();
  auto& a = start();
  a.mg_avg_type = c.avg_type;
  for (double n : c.numerators) {
    term t;
    t.numerator = n;
    a.ma_array0.push_back(t);
  }
  EXPECT_EQ(a.get_result_type(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(results, result_type_test,
                         ::testing::Values(result_type_case{"length", 0, {0, 5}, 0},
                                           result_type_case{"area_of_lengths", 0, {0, 0, 15}, 1},
                                           result_type_case{"area_kind", 1, {0, 5}, 1},
                                           result_type_case{"length_and_area_terms", 0, {0, 3, 15}, 0},
                                           result_type_case{"constant_only", 0, {7}, -1},
                                           result_type_case{"empty", 0, {}, -1},
                                           result_type_case{"cube_reports_working_kind", 0, {0, 0, 0, 8}, 0},
                                           result_type_case{"no_working_kind", -1, {0, 0, 4}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(unit_catalogue_test, history_entries_follow_the_symbol_setting) {
  auto& a = start();
  history h;
  h.mg_text = u"5!ft! + 3!IN!";
  a.ma_mg_history.push_back(h);
  a.mg_text = u"1!Ft!2!in!";
  a.mg_history = u"5!ft! + 3!in! = ...";
  a.mg_prime_symbol = 0;
  a.update_history_units();
  EXPECT_EQ(a.ma_mg_history[0].mg_text, u"5!′! + 3!″!");
  EXPECT_EQ(a.mg_text, u"1!′!2!″!");
  EXPECT_EQ(a.mg_history.str(), u"5!ft! + 3!in! = ...");  // the logged results keep their symbols

  a.mg_prime_symbol = 1;
  a.update_history_units();
  EXPECT_EQ(a.ma_mg_history[0].mg_text, u"5!ft! + 3!in!");
  EXPECT_EQ(a.mg_text, u"1!ft!2!in!");
  // Other marks that hold the same letters are left alone.
  a.mg_text = u"2!sq.ft!+1!sq.in!";
  a.mg_prime_symbol = 0;
  a.update_history_units();
  EXPECT_EQ(a.mg_text, u"2!sq.ft!+1!sq.in!");
}

}  // namespace
}  // namespace korvane
