#include "comparison.h"

#include <cmath>
#include <map>
#include <sstream>

#include "core/text.h"
#include "core/text_scan.h"
#include "exact_reference.h"

namespace korvane::reference {

namespace {

const int kRoundingSteps[] = {0, 2, 4, 8, 12, 16, 32, 64, 128, 256};

std::string str(const mpq_class& q) {
  std::ostringstream o;
  o << q << " (" << q.get_d() << ")";
  return o.str();
}

mpq_class exact(double x) {
  mpq_class q;
  mpq_set_d(q.get_mpq_t(), x);
  return q;
}

// Slack for the last digits a real keeps: about 2^-48 of the value.
mpq_class real_slack(const mpq_class& q) { return abs(q) / mpq_class(mpz_class(1) << 48); }

// The value an 8-place decimal text stands for: 8 places, 9 when 8 give 0,
// and the quotient itself when 9 still give 0.
mpq_class eight_places(const mpq_class& q) {
  mpq_class r = rounded(q, 8);
  if (r == 0) r = rounded(q, 9);
  if (r == 0) r = q;
  return r;
}

bool holds(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// A value text of the calculator with its blocks written plainly: the
// whole-number block w and fraction block n over d become "w_n/d".
std::string plain_blocks(const document_class& a, const text& t) {
  text s = replace_all(t, a.fragment(4), u"");
  s = replace_all(s, a.fragment(5) + a.fragment(6) + a.fragment(7), u"/");
  s = replace_all(s, a.fragment(8), u"");
  s = replace_all(s, a.fragment(10), u"");
  s = replace_all(s, a.fragment(11), u"_");
  return to_utf8(s);
}

std::optional<mpq_class> number_of(const std::string& body) {
  if (body.empty()) return mpq_class(1);
  const size_t bar = body.find('/');
  if (bar == std::string::npos) return decimal_value(body);
  const size_t joint = body.find('_');
  const auto d = decimal_value(body.substr(bar + 1));
  if (!d || *d == 0) return std::nullopt;
  if (joint == std::string::npos) {
    const auto n = decimal_value(body.substr(0, bar));
    if (!n) return std::nullopt;
    return *n / *d;
  }
  const auto w = decimal_value(body.substr(0, joint));
  const auto n = decimal_value(body.substr(joint + 1, bar - joint - 1));
  if (!w || !n) return std::nullopt;
  return *w + *n / *d;
}

// One term of a composite text per power of the metre: its value and the
// size of its last (smallest) unit, which alone carries a fraction or
// decimals.
struct composite_term {
  mpq_class value = 0;
  mpq_class last_unit = 1;
};
using composite = std::map<int, composite_term>;

// Reads a composite text such as "2!yd! 2!′! 1_1/2!″! + 3" or
// "- 1!yd! " (a negative term carries its own "- ").
std::optional<composite> composite_of(const document_class& a, const text& t) {
  composite out;
  std::istringstream words(plain_blocks(a, t));
  std::string w;
  int sign = 1;
  while (words >> w) {
    if (w == "-") {
      sign = -1;
      continue;
    }
    if (w == "+") {
      sign = 1;
      continue;
    }
    const size_t mark = w.find('!');
    const auto number = number_of(w.substr(0, mark == std::string::npos ? w.size() : mark));
    if (!number) return std::nullopt;
    if (mark == std::string::npos) {
      out[0].value += sign * *number;
      continue;
    }
    const size_t close = w.find('!', mark + 1);
    if (close == std::string::npos) return std::nullopt;
    const auto unit = unit_of_symbol(w.substr(mark + 1, close - mark - 1));
    if (!unit) return std::nullopt;
    int p = 1;
    if (close + 1 < w.size()) {
      if (w[close + 1] != '^') return std::nullopt;
      p = std::atoi(w.c_str() + close + 2);
    }
    mpq_class size = 1;
    for (int k = 0; k < p; ++k) size *= unit->size;
    composite_term& term = out[unit->dimension * p];
    term.value += sign * *number * size;
    term.last_unit = size;
  }
  return out;
}

struct checker {
  std::ostringstream problems;
  void fail(const std::string& what) { problems << what << "; "; }
};

// An entry that itself holds "NaN" or "Infinity" (it cannot be keyed, only
// typed into the fuzzers) is echoed on the page, where this check cannot
// tell the echo from a value's text: such an entry is not judged here.
void check_no_non_numbers(checker& c, const document_class& a, const std::string& entry) {
  if (holds(entry, "NaN") || holds(entry, "Infinity")) return;
  for (const text* t :
       {&a.mg_result, &a.mg_text_webview, &a.m_res_fr, &a.m_res_dec, &a.m_res_round_fr, &a.m_res_round_dec}) {
    const std::string s = to_utf8(*t);
    if (holds(s, "NaN") || holds(s, "Infinity")) c.fail("a non-number on screen: " + s);
  }
}

// The result texts after the echo of the entry: they must hold no exact
// fraction when the value is not exact.
void check_no_fraction(checker& c, const document_class& a, const comparison_settings& s) {
  if (a.m_show_fraction || s.rounding_denominator != 0) return;
  text page = a.mg_result;
  if (!a.mg_text2.empty() && page.compare(0, a.mg_text2.size(), a.mg_text2) == 0)
    page = page.substr(a.mg_text2.size());
  for (const text* t : {static_cast<const text*>(&page), &a.mg_text_webview}) {
    if (contains(*t, a.fragment(7))) c.fail("a fraction form of an inexact value: " + to_utf8(*t));
  }
}

void check_plain(checker& c, const document_class& a, const result& ref, const comparison_settings& s) {
  const mpq_class want = ref.value.count(0) ? ref.value.at(0) : mpq_class(0);
  if (ref.value.size() > 1 || (ref.value.size() == 1 && !ref.value.count(0))) {
    c.fail("a plain result where the value has units");
    return;
  }
  const double n = a.ma_array0.empty() ? 0 : a.ma_array0[0].numerator;
  const double d = a.ma_array0.empty() ? 1 : a.ma_array0[0].denominator;
  if (!std::isfinite(n) || !std::isfinite(d) || d == 0) {
    c.fail("a value that is no number");
    return;
  }
  const mpq_class got = exact(n) / exact(d);
  const bool is_exact = got == want;
  if (a.m_show_fraction && !is_exact) c.fail("claims exact " + str(got) + ", value " + str(want));
  if (!is_exact) {
    const mpq_class tolerance = ref.largest / mpq_class(mpz_class(1) << 36) + real_slack(want);
    if (abs(got - want) > tolerance) c.fail("close value " + str(got) + " far from " + str(want));
    return;
  }
  if (d == 1 || n == 0) return;

  // The 8-place decimal.
  const std::string value = to_utf8(remove_white_space(a.mg_value));
  const auto shown = decimal_value(value);
  const mpq_class eight = eight_places(want);
  // A long decimal keeps its first 15 or 16 characters (or goes to exponent
  // notation with 15 digits): the digits cut off are below its last one.
  size_t digit_count = 0;
  for (char c : value.substr(0, value.find('e'))) digit_count += c >= '0' && c <= '9';
  const mpq_class cut = digit_count >= 15 ? abs(eight) / power_of_ten(14) : mpq_class(0);
  if (!shown || abs(*shown - eight) > real_slack(eight) + cut) {
    c.fail("decimal " + value + ", value rounded once " + str(eight));
    return;
  }
  // The decimal at the chosen places: when rounding changes the decimal,
  // the last line "decimal ≈ rounded" (a rounded fraction of an inexact
  // value may stand before it in a line of the same opening).
  const mpq_class places = rounded(want, s.decimal_places);
  if (abs(places - *shown) <= real_slack(places) + cut) return;
  const std::string page = to_utf8(a.mg_result);
  const std::string opening = "<br>" + to_utf8(a.mg_value) + " \xE2\x89\x88 ";
  const size_t at = page.rfind(opening);
  const size_t start = at == std::string::npos ? 0 : at + opening.size();
  const std::string line =
      at == std::string::npos ? "" : page.substr(start, page.find("<br>", start) - start);
  const auto near = decimal_value(line);
  if (!near || abs(*near - places) > real_slack(places))
    c.fail("rounded " + line + ", value at " + std::to_string(s.decimal_places) + " places " + str(places));
}

void check_units(checker& c, const document_class& a, const result& ref, const comparison_settings& s) {
  const mpq_class inexact = a.m_show_fraction ? mpq_class(0) : ref.largest / mpq_class(mpz_class(1) << 36);
  struct form {
    const char* name;
    const text* t;
    mpq_class step;  // half a unit of the last place; 0 for the exact form
  };
  const mpq_class half_eighth = power_of_ten(-8) / 2;
  const mpq_class half_place = power_of_ten(-s.decimal_places) / 2;
  const mpq_class half_step =
      s.rounding_denominator ? mpq_class(1, 2 * s.rounding_denominator) : mpq_class(0);
  const form forms[] = {
      {"fraction", &a.m_res_fr, a.m_show_fraction ? mpq_class(0) : half_eighth},
      {"decimal", &a.m_res_dec, half_eighth},
      {"rounded fraction", &a.m_res_round_fr,
       s.rounding_denominator ? half_step : (a.m_show_fraction ? mpq_class(0) : half_place)},
      {"rounded decimal", &a.m_res_round_dec, half_place}};
  for (const form& f : forms) {
    const auto got = composite_of(a, *f.t);
    if (!got) {
      c.fail(std::string("unreadable ") + f.name + " text " + to_utf8(*f.t));
      continue;
    }
    for (const auto& [dim, term] : *got) {
      if (term.value != 0 && !ref.value.count(dim))
        c.fail(std::string(f.name) + " has a power the value lacks: " + to_utf8(*f.t));
    }
    for (const auto& [dim, want] : ref.value) {
      const auto it = got->find(dim);
      const mpq_class value = it == got->end() ? mpq_class(0) : it->second.value;
      // A term rounded to nothing is left out; its last unit was the
      // smallest of the system.
      mpq_class unit = 1;
      if (it != got->end()) {
        unit = it->second.last_unit;
      } else {
        for (int k = 0; k < dim; ++k) unit *= a.m_show_sys == 0 ? mpq_class(127, 5000) : mpq_class(1, 1000);
      }
      mpq_class tolerance = f.step * unit + inexact;
      if (f.step != 0) tolerance += real_slack(want);
      if (abs(value - want) > tolerance)
        c.fail(std::string(f.name) + " " + to_utf8(*f.t) + " sums to " + str(value) + ", value " + str(want));
    }
  }
}

}  // namespace

std::string compare_with_reference(document_class& a, const std::string& entry,
                                   const comparison_settings& s) {
  a.mg_DP_max = s.decimal_places;
  a.mg_DP_round = 1;
  for (int k = 0; k < s.decimal_places; ++k) a.mg_DP_round *= 10;
  a.mg_RF_round = s.rounding_denominator;
  a.mg_RF_max = 0;
  for (int k = 0; k < 10; ++k) {
    if (kRoundingSteps[k] == s.rounding_denominator) a.mg_RF_max = k;
  }
  a.mg_unit_system = s.unit_system;
  a.mg_fraction_decimal = s.output_format;
  a.mg_text = from_utf8(entry);
  a.mg_text2.clear();
  a.mg_result.clear();
  a.mg_text_webview.clear();
  a.mg_equal = false;
  a.mg_LastKey = 1;
  a.mg_left = 0;
  a.calculate();

  const result ref = evaluate(entry);
  checker c;
  check_no_non_numbers(c, a, entry);
  const bool refused = holds(to_utf8(a.mg_result), "ERROR: ");
  if (ref.kind == outcome::error && !refused)
    c.fail("a value where there must be an error (" + ref.why + ")");
  if (ref.kind == outcome::value) {
    if (refused) {
      c.fail("an error where there is a value: " + to_utf8(a.mg_result));
    } else {
      check_no_fraction(c, a, s);
      if (a.mg_avg_unit >= 0) {
        check_units(c, a, ref, s);
      } else {
        check_plain(c, a, ref, s);
      }
    }
  }
  return c.problems.str();
}

namespace {

int below(std::mt19937_64& r, int n) { return static_cast<int>(r() % static_cast<uint64_t>(n)); }

std::string digits(std::mt19937_64& r, int count) {
  std::string s;
  for (int k = 0; k < count; ++k) s += static_cast<char>('0' + below(r, 10));
  return s;
}

// A whole number without leading zeros, of 1 to `most` digits.
std::string whole(std::mt19937_64& r, int most) {
  const int n = 1 + below(r, most);
  std::string s = std::to_string(1 + below(r, 9)) + digits(r, n - 1);
  return below(r, 12) == 0 ? "0" : s;
}

std::string decimal(std::mt19937_64& r) {
  std::string places = digits(r, 1 + below(r, 10));
  // Dropped digits near a half are where rounding goes wrong.
  if (below(r, 3) == 0) places += below(r, 2) ? "45" : "5";
  return (below(r, 3) ? "0" : whole(r, 5)) + "." + places;
}

std::string number(std::mt19937_64& r) {
  switch (below(r, 7)) {
    case 0:
    case 1:
      return whole(r, below(r, 6) == 0 ? 11 : 4);
    case 2:
    case 3:
      return decimal(r);
    case 4: {
      const int d = 2 + below(r, below(r, 5) == 0 ? 9999998 : 98);
      return std::to_string(1 + below(r, 3 * d)) + "/" + std::to_string(d);
    }
    case 5: {
      const int d = 2 + below(r, 63);
      return whole(r, 3) + "_" + std::to_string(1 + below(r, d - 1)) + "/" + std::to_string(d);
    }
    default:
      return std::to_string(below(r, 10));
  }
}

const char* const kOperators[] = {" + ", " - ", " \xC3\x97 ", " \xC3\xB7 "};

std::string plain(std::mt19937_64& r, int depth) {
  const int pick = depth <= 0 ? 0 : below(r, 9);
  if (pick <= 2) return number(r);
  if (pick == 3) return "(" + plain(r, depth - 1) + ")";
  if (pick == 4) {
    // Powers: small ones of anything, large ones of ten and of small values.
    const std::string base = below(r, 2) ? "(" + plain(r, depth - 1) + ")" : number(r);
    if (below(r, 4) == 0)
      return (below(r, 2) ? "10" : "(1 \xC3\xB7 10)") + std::string("^") + std::to_string(15 + below(r, 11));
    const int e = below(r, 9) - 3;
    return base + "^" + std::to_string(e);
  }
  if (pick == 5) return "0 - (" + plain(r, depth - 1) + ")";
  return plain(r, depth - 1) + kOperators[below(r, 4)] + plain(r, depth - 1);
}

const char* const kLengths[] = {"mil", "pt", "P",   "\xE2\x80\xB3", "lnk", "\xE2\x80\xB2", "yd", "rd", "ch",
                                "fur", "mi", "ftm", "NM",           "mm",  "cm",           "dm", "m",  "km"};
const char* const kAreas[] = {"sq.mil",     "sq.in",      "sq.lnk",    "sq.ft", "sq.yd",    "square",
                              "sq.rd",      "sq.ch",      "ac",        "sq.mi", "township", "mm\xC2\xB2",
                              "cm\xC2\xB2", "dm\xC2\xB2", "m\xC2\xB2", "a",     "ha",       "km\xC2\xB2"};

// One measure: one to three numbers each with a unit of the kind.
std::string measure(std::mt19937_64& r, bool area) {
  std::string s;
  const int parts = 1 + below(r, below(r, 3) == 0 ? 3 : 1);
  for (int k = 0; k < parts; ++k) {
    const std::string n = below(r, 3) ? whole(r, 3) : number(r);
    s += (n == "0" ? "1" : n) + "!" + (area ? kAreas[below(r, 18)] : kLengths[below(r, 18)]) + "!";
  }
  return s;
}

std::string with_units(std::mt19937_64& r) {
  const bool area = below(r, 3) == 0;
  std::string s = measure(r, area);
  const int more = below(r, 4);
  for (int k = 0; k < more; ++k) s += (below(r, 3) ? " + " : " - ") + measure(r, area);
  switch (below(r, 6)) {
    case 0:
      return "(" + s + ") \xC3\x97 " + number(r);
    case 1:
      return "(" + s + ") \xC3\xB7 " + number(r);
    case 2:
      return area ? s : "(" + s + ") \xC3\x97 (" + measure(r, false) + ")";
    case 3:
      return plain(r, 1) + " \xC3\x97 " + s;
    default:
      return s;
  }
}

}  // namespace

std::string random_entry(std::mt19937_64& r) { return below(r, 3) == 0 ? with_units(r) : plain(r, 3); }

comparison_settings random_settings(std::mt19937_64& r) {
  comparison_settings s;
  s.decimal_places = below(r, 2) ? 2 : below(r, 9);
  s.rounding_denominator = kRoundingSteps[below(r, 2) ? 3 : below(r, 10)];
  s.unit_system = below(r, 3);
  s.output_format = below(r, 4);
  return s;
}

}  // namespace korvane::reference
