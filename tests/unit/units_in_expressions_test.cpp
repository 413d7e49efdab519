#include <random>

#include "app_fixture.h"
#include "core/number_text.h"
#include "core/text_scan.h"

namespace korvane {
namespace {

using testing::app_test;

struct complex_case {
  const char* name;
  const char16_t* in;
  const char16_t* out;
};

class complex_units_test : public app_test, public ::testing::WithParamInterface<complex_case> {};

TEST_P(complex_units_test, joins_side_by_side_measures) {
  const auto& c = GetParam();
  EXPECT_EQ(start().update_complex_units(c.in), text(c.out));
}

INSTANTIATE_TEST_SUITE_P(
    texts, complex_units_test,
    ::testing::Values(
        complex_case{"feet_and_inches", u"5!′!3!″!+1", u"(5!′! + 3!″!)+1"},
        complex_case{"two_measures", u"5!′!3!″!+2!′!10!″!", u"(5!′! + 3!″!)+(2!′! + 10!″!)"},
        complex_case{"chain_of_four", u"1!yd!2!′!3!″!1_1/2!″!", u"(1!yd! + 2!′! + 3!″! + 1_1/2!″!)"},
        complex_case{"same_unit_chain", u"1!′!2!′!3!′!4!′!5!′!", u"(1!′! + 2!′! + 3!′! + 4!′! + 5!′!)"},
        complex_case{"kinds_do_not_mix", u"5!′!3!sq.in!", u"(5!′!3!sq.in!)"},
        complex_case{"powers_stay_with_their_number", u"5!′!^23!″!", u"(5!′!^2 + 3!″!)"},
        complex_case{"letter_case_counts_for_joining", u"5!Ft!3!″!", u"(5!Ft!3!″!)"},
        complex_case{"single_values_untouched", u"5!′! + 3!″!×2", u"5!′! + 3!″!×2"},
        complex_case{"no_units", u"3_1/2+4.5", u"3_1/2+4.5"},
        complex_case{"mark_without_number", u"!′!3!″!", u"!′!3!″!"}),
    [](const auto& info) { return std::string(info.param.name); });

struct units_case {
  const char* name;
  const char16_t* in;
  const char16_t* out;
  int avg_type;
  int avg_unit;
  bool us;
  bool metric;
};

class update_units_test : public app_test, public ::testing::WithParamInterface<units_case> {};

TEST_P(update_units_test, rewrites_in_the_working_unit) {
  const auto& c = GetParam();
  auto& a = start();
  a.mg_avg_type = 7;  // left alone when there is no unit
  EXPECT_EQ(a.update_units(a.update_complex_units(c.in)), text(c.out));
  EXPECT_EQ(a.mg_avg_type, c.avg_type);
  EXPECT_EQ(a.mg_avg_unit, c.avg_unit);
  EXPECT_EQ(a.mg_is_us, c.us);
  EXPECT_EQ(a.mg_is_metric, c.metric);
}

INSTANTIATE_TEST_SUITE_P(
    texts, update_units_test,
    ::testing::Values(
        // Average of foot and inch 0.1651 m: the link is nearest.
        units_case{"feet_and_inches_in_links", u"5!′!3!″!+2!′!10!″!",
                   u"(5 × (50/33x) + 3 × (25/198x))+(2 × (50/33x) + 10 × (25/198x))", 0, 4, true, false},
        units_case{"area_only", u"12!sq.ft!×3", u"12x×3", 1, 3, true, false},
        units_case{"root_counts_in_lengths", u"√(100!sq.ft!)", u"√(100 × (144x^2))", 0, 3, true, false},
        // Equally far from fathom and nautical mile: the earlier row wins.
        units_case{"tie_keeps_earlier_row", u"3!ftm!+1!NM!", u"3x+1 × (1157500/1143x)", 0, 11, false, false},
        units_case{"both_systems_choose_the_yard", u"2!m!+3!′!", u"2 × (1250/1143x)+3 × (1/3x)", 0, 6, true,
                   true},
        units_case{"division_by_a_unit", u"10!′!÷2!′!", u"10x÷2x", 0, 5, true, false},
        units_case{"division_in_a_ratio_unit", u"10!′!÷2!′!+1!″!",
                   u"10 × (50/33x)÷2 ÷ (50/33x)+1 × (25/198x)", 0, 4, true, false},
        units_case{"powers_raise_the_group", u"5!′!^2", u"5x^2", 0, 5, true, false},
        units_case{"lengths_and_areas", u"2!m²!+3!m!×1!m!", u"2x^2+3x×1x", 0, 16, false, true},
        units_case{"no_units", u"3 + 4", u"3 + 4", 7, -1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------
// The rewrites defined one pattern at a time, as slow literal passes. The
// single scans must give the same text for any input.
// ---------------------------------------------------------------------
bool number_char(char16_t c) { return (c >= u'0' && c <= u'9') || c == u'.' || c == u'_' || c == u'/'; }

size_t number_end(const text& t, size_t i) {
  while (i < t.size() && number_char(t[i])) ++i;
  return i;
}

size_t powers_end(const text& t, size_t i) {
  while (i < t.size() && t[i] == u'^') {
    size_t j = i + 1;
    while (j < t.size() && t[j] == u'-') ++j;
    if (j >= t.size() || t[j] < u'0' || t[j] > u'9') break;
    i = j + 1;
  }
  return i;
}

bool at(const text& t, size_t i, const text& s) {
  return t.compare(i, s.size(), s) == 0 && i + s.size() <= t.size();
}

// "[number]!A![powers]" directly followed by "[number]!B!" gets " + " between,
// every match at once, from the left.
text join_pair_once(const text& t, const text& a, const text& b) {
  text out;
  size_t i = 0;
  while (i < t.size()) {
    const size_t n1 = number_end(t, i);
    if (n1 > i && at(t, n1, a)) {
      const size_t p = powers_end(t, n1 + a.size());
      const size_t n2 = number_end(t, p);
      if (n2 > p && at(t, n2, b)) {
        out += t.substr(i, p - i) + u" + " + t.substr(p, n2 + b.size() - p);
        i = n2 + b.size();
        continue;
      }
    }
    out.push_back(t[i++]);
  }
  return out;
}

// A run of two or more tagged numbers put in parentheses, every run at once.
text wrap_runs(const text& t) {
  const auto tagged_end = [&t](size_t i) {
    const size_t n = number_end(t, i);
    const size_t mark = n > i ? unit_mark_length(t, n) : 0;
    return mark == 0 ? text::npos : powers_end(t, n + mark);
  };
  text out;
  size_t i = 0;
  while (i < t.size()) {
    size_t end = i;
    int count = 0;
    for (size_t next; (next = tagged_end(end)) != text::npos; end = next) ++count;
    if (count >= 2) {
      out += u"(" + t.substr(i, end - i) + u")";
      i = end;
    } else {
      out.push_back(t[i++]);
    }
  }
  return out;
}

text reference_complex_units(document_class& d, const text& t) {
  text out = wrap_runs(t);
  for (const auto& table : d.mga_units) {
    for (const auto& a : table) {
      for (const auto& b : table) {
        for (int pass = 0; pass < 2; ++pass) {
          out = join_pair_once(out, u"!" + a.short2 + u"!", u"!" + b.short2 + u"!");
        }
      }
    }
  }
  return out;
}

// One replacement pass: a number preceded by the start or by a character of
// `context`, followed by `mark`.
text replace_unit_once(const text& t, const text& context, bool start_too, const text& mark,
                       const text& suffix) {
  text out;
  size_t i = 0;
  while (i < t.size()) {
    if (i == 0 && start_too) {
      const size_t n = number_end(t, 0);
      if (n > 0 && at(t, n, mark)) {
        out += t.substr(0, n) + suffix;
        i = n + mark.size();
        continue;
      }
    }
    if (context.find(t[i]) != text::npos) {
      const size_t n = number_end(t, i + 1);
      if (n > i + 1 && at(t, n, mark)) {
        out += t.substr(i, n - i) + suffix;
        i = n + mark.size();
        continue;
      }
    }
    out.push_back(t[i++]);
  }
  return out;
}

text reference_units(document_class& d, const text& t) {
  text out = d.update_units(t);  // sets the working unit; its rewrite is thrown away
  if (d.mg_avg_unit < 0) return t;
  bool kinds[2] = {false, false};
  for (int k = 0; k < 2; ++k) {
    for (const auto& u : d.mga_units[k]) kinds[k] = kinds[k] || t.find(u"!" + u.short2 + u"!") != text::npos;
  }
  const bool combined = (kinds[0] && kinds[1]) || t.find(u'√') != text::npos;
  out = t;
  for (int k = 0; k < 2; ++k) {
    if (!kinds[k]) continue;
    const int p = combined ? k + 1 : 1;
    const text x = p > 1 ? u"x^" + number_text(p) : text(u"x");
    for (int r = 0; r < 18; ++r) {
      const text mark = u"!" + d.mga_units[k][r].short2 + u"!";
      fraction ratio;
      ratio.numerator = 1;
      if (k != d.mg_avg_type || r != d.mg_avg_unit) {
        ratio = d.size_ratio(d.exact_unit_size(k, r, 1), d.exact_unit_size(d.mg_avg_type, d.mg_avg_unit, p));
      }
      if (ratio.numerator == ratio.denominator) {
        out = replace_unit_once(out, u" ()+-×÷", true, mark, x);
        continue;
      }
      text factor = number_text(ratio.numerator);
      if (ratio.denominator != 1) factor += u"/" + number_text(ratio.denominator);
      out = replace_unit_once(out, u"÷", false, mark, u" ÷ (" + factor + x + u")");
      out = replace_unit_once(out, u" ()+-×", true, mark, u" × (" + factor + x + u")");
    }
  }
  return out;
}

text random_entry(std::mt19937& rng) {
  static const char16_t* const kPieces[] = {
      u"5",    u"12",   u"1.5",   u"3_1/2", u"1/4",  u"!′!",  u"!″!",     u"!yd!", u"!m!",
      u"!mm!", u"!cm!", u"!mi!",  u"!ftm!", u"!NM!", u"!pt!", u"!sq.ft!", u"!m²!", u"!ac!",
      u"!ha!", u"!Ft!", u"!bad!", u"+",     u" + ",  u"-",    u"×",       u"÷",    u"(",
      u")",    u"√(",   u"^2",    u"^-3",   u" ",    u"x",    u"!",       u"0",    u"7"};
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> length(1, 14);
  text t;
  for (int n = length(rng); n > 0; --n) t += kPieces[pick(rng)];
  return t;
}

class single_scan_test : public app_test {};

TEST_F(single_scan_test, rewrites_agree_with_the_pattern_by_pattern_definition) {
  auto& a = start();
  // Where one unit's rewrite gives the next number its context: the
  // quotient form of a unit before its product form, one kind before the
  // other, a row before a later one.
  std::vector<text> texts = {u"1÷2!′!3!′!+1!″!", u"2!″!3!′!+1!″!",   u"2!′!3!″!+1!mm!",
                             u"1!m!2!sq.ft!",    u"√(1!sq.ft!2!″!)", u"÷2!″!3!′!4!yd!+1!m!"};
  std::mt19937 rng(20261223);
  for (int i = 0; i < 3000; ++i) texts.push_back(random_entry(rng));
  for (const text& t : texts) {
    SCOPED_TRACE(to_utf8(t));
    EXPECT_EQ(a.update_complex_units(t), reference_complex_units(a, t));
    const text direct = a.update_units(t);
    EXPECT_EQ(direct, reference_units(a, t));
    const text joined = a.update_complex_units(t);
    EXPECT_EQ(a.update_units(joined), reference_units(a, joined));
  }
}

TEST_F(single_scan_test, symbol_setting_ft_and_in) {
  auto& a = start();
  a.mg_prime_symbol = 1;
  a.update_keyboardLabels();  // as entering the main scene does
  EXPECT_EQ(a.update_units(a.update_complex_units(u"5!ft!3!in!+2!ft!10!in!")),
            u"(5 × (50/33x) + 3 × (25/198x))+(2 × (50/33x) + 10 × (25/198x))");
  EXPECT_EQ(a.mg_avg_unit, 4);
  // The symbols of the other setting are no unit marks now.
  a.update_units(u"5!′!");
  EXPECT_EQ(a.mg_avg_unit, -1);
  // And back: the marks found before the change are not taken for units.
  a.mg_prime_symbol = 0;
  a.update_keyboardLabels();
  a.update_units(u"5!ft!");
  EXPECT_EQ(a.mg_avg_unit, -1);
  EXPECT_EQ(a.update_units(u"5!′!"), u"5x");
  EXPECT_EQ(a.mg_avg_unit, 5);
}

TEST_F(single_scan_test, entry_at_the_length_limit) {
  auto& a = start();
  text t;
  while (t.size() < 255) t += u"1_1/2!″!";
  t.resize(255);
  const text joined = a.update_complex_units(t);
  EXPECT_EQ(joined.front(), u'(');
  const text rewritten = a.update_units(joined);
  EXPECT_EQ(rewritten.find(u"!″!"), text::npos);
  EXPECT_EQ(a.mg_avg_unit, 3);
}

}  // namespace
}  // namespace korvane
