/*
 * Works out an entry exactly with GMP rationals: tokens_of cuts the text into tokens, and the
 * evaluator reads them once, left to right, by recursive descent. A value is a polynomial in the
 * metre, a map from power to coefficient in which 0 is a plain number, 1 a length and 2 an area.
 * Zero terms are erased as values are recorded, so an empty map stands for zero and later steps
 * test for exactly that. Whatever stops the scan or the evaluation is thrown as a refused, which
 * evaluate turns into the kind and reason of its result. Number texts and the unit table both go
 * through decimal_value, so no binary rounding enters.
 */
#include "exact_reference.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace korvane::reference {

namespace {

// Unit sizes in metres (lengths) and square metres (areas), as decimals.
struct unit_row {
  const char* symbol;
  // Kept as text because a double cannot hold a size such as 0.0254; decimal_value makes it
  // exactly 127/5000.
  const char* size;
  // The power of the metre, used directly as the key in a polynomial.
  int dimension;
};

// Symbols are matched whole and byte for byte, so the order of rows does not matter and one size
// may stand under two spellings, such as ″ and in.
constexpr unit_row kUnits[] = {
    {"mil", "0.0000254", 1},
    {"pt", "0.00035277778", 1},
    {"P", "0.00423333333", 1},
    {"\xE2\x80\xB3", "0.0254", 1},  // ″
    {"in", "0.0254", 1},
    {"lnk", "0.201168", 1},
    {"\xE2\x80\xB2", "0.3048", 1},  // ′
    {"ft", "0.3048", 1},
    {"yd", "0.9144", 1},
    {"rd", "5.0292", 1},
    {"ch", "20.1168", 1},
    {"fur", "201.168", 1},
    {"mi", "1609.344", 1},
    {"ftm", "1.8288", 1},
    {"NM", "1852", 1},
    {"mm", "0.001", 1},
    {"cm", "0.01", 1},
    {"dm", "0.1", 1},
    {"m", "1", 1},
    {"km", "1000", 1},
    {"sq.mil", "0.00000000064516", 2},
    {"sq.in", "0.00064516", 2},
    {"sq.lnk", "0.040468564224", 2},
    {"sq.ft", "0.09290304", 2},
    {"sq.yd", "0.83612736", 2},
    {"square", "9.290304", 2},
    {"sq.rd", "25.29285264", 2},
    {"sq.ch", "404.68564224", 2},
    {"ac", "4046.8564224", 2},
    {"sq.mi", "2589988.110336", 2},
    {"township", "93239571.972096", 2},
    {"mm\xC2\xB2", "0.000001", 2},
    {"cm\xC2\xB2", "0.0001", 2},
    {"dm\xC2\xB2", "0.01", 2},
    {"m\xC2\xB2", "1", 2},
    {"a", "100", 2},
    {"ha", "10000", 2},
    {"km\xC2\xB2", "1000000", 2},
};

// Thrown from any depth of the scan or the recursion and caught in evaluate. It does not derive
// from std::exception, so a handler for that type would miss it.
struct refused {
  outcome kind;
  std::string why;
};

// Since this never returns, callers may dereference an optional or divide right after their check.
[[noreturn]] void fail(outcome kind, const std::string& why) { throw refused{kind, why}; }

enum class token_kind { number, mark, plus, minus, times, divide, power, open, close };

struct token {
  token_kind kind;
  std::string body;     // digits of a number, symbol of a mark
  bool joined = false;  // no blank before it
};

// A number token is any run of digits, points, joints and bars, so "1_1/2" is one token; whether
// the run makes sense is decided later by number_value. "2!yd!" gives the number "2" and a joined
// mark "yd".
std::vector<token> tokens_of(const std::string& s) {
  std::vector<token> out;
  // Starts true so that the first token never counts as joined.
  bool blank = true;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    if (c == ' ') {
      blank = true;
      ++i;
      continue;
    }
    token t{token_kind::number, "", !blank};
    blank = false;
    if ((c >= '0' && c <= '9') || c == '.' || c == '_' || c == '/') {
      size_t j = i;
      while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == '.' || s[j] == '_' || s[j] == '/')) ++j;
      t.body = s.substr(i, j - i);
      i = j;
    } else if (c == '!') {
      const size_t close = s.find('!', i + 1);
      if (close == std::string::npos) fail(outcome::unsupported, "open unit mark");
      t.kind = token_kind::mark;
      t.body = s.substr(i + 1, close - i - 1);
      i = close + 1;
    } else if (c == '+' || c == '-' || c == '^' || c == '(' || c == ')') {
      t.kind = c == '+'   ? token_kind::plus
               : c == '-' ? token_kind::minus
               : c == '^' ? token_kind::power
               : c == '(' ? token_kind::open
                          : token_kind::close;
      ++i;
    } else if (s.compare(i, 2, "\xC3\x97") == 0) {  // ×
      t.kind = token_kind::times;
      // The sign takes two bytes in UTF-8.
      i += 2;
    } else if (s.compare(i, 2, "\xC3\xB7") == 0) {  // ÷
      t.kind = token_kind::divide;
      i += 2;
    } else {
      fail(outcome::unsupported, "unknown character");
    }
    out.push_back(t);
  }
  return out;
}

mpq_class whole_number(const std::string& digits) {
  // The calculator reads an empty part as 0 ("1_/2" is 1); whether that is
  // a number is a matter of notation, not of arithmetic.
  if (digits.empty()) fail(outcome::unsupported, "empty part of a number");
  for (char c : digits) {
    if (c < '0' || c > '9') fail(outcome::unsupported, "not a whole number");
  }
  // The base is stated because the default would read a leading 0 as octal.
  return mpq_class(mpz_class(digits, 10));
}

// A number token: decimal, fraction n/d or mixed number w_n/d.
mpq_class number_value(const std::string& body) {
  const size_t bar = body.find('/');
  const size_t joint = body.find('_');
  if (bar == std::string::npos) {
    if (joint != std::string::npos) fail(outcome::error, "whole part without a fraction");
    const auto v = decimal_value(body);
    if (!v) fail(outcome::error, "not a decimal");
    return *v;
  }
  // Parts of a fraction must be whole numbers, so "1.5/2" is refused by whole_number, while a
  // decimal alone may have a point.
  if (body.find('/', bar + 1) != std::string::npos) fail(outcome::unsupported, "two fraction bars");
  const mpq_class d = whole_number(body.substr(bar + 1));
  // Must come before the divisions below, since GMP aborts on a zero divisor.
  if (d == 0) fail(outcome::error, "denominator 0");
  if (joint != std::string::npos && joint < bar) {
    const mpq_class w = whole_number(body.substr(0, joint));
    // For "1_1/2" the joint is at 1 and the bar at 3, which gives w = 1, n = 1, d = 2 and the
    // value 3/2.
    const mpq_class n = whole_number(body.substr(joint + 1, bar - joint - 1));
    return w + n / d;
  }
  if (joint != std::string::npos) fail(outcome::unsupported, "joint after the bar");
  return whole_number(body.substr(0, bar)) / d;
}

// Each level of precedence has its own method: sum calls product, product calls powered, powered
// calls primary, and primary returns to sum for a group. Each leaves at_ just behind what it has
// read. The cursor is not reset, so an evaluator serves for one run.
class evaluator {
 public:
  explicit evaluator(std::vector<token> tokens) : t_(std::move(tokens)) {}

  polynomial run() {
    if (t_.empty()) fail(outcome::unsupported, "empty entry");
    polynomial v = sum();
    if (at_ < t_.size()) fail(outcome::unsupported, "text after the expression");
    return v;
  }
  // The greatest coefficient magnitude met on the way, not that of the result: "1000000 - 999999"
  // gives 1 but leaves 1000000 here. Callers can scale a tolerance by it.
  const mpq_class& largest() const { return largest_; }

 private:
  // False past the last token, so callers need no end check of their own before reading t_[at_].
  bool next_is(token_kind k) const { return at_ < t_.size() && t_[at_].kind == k; }

  // Records a value met on the way and refuses values no real holds.
  polynomial& seen(polynomial& p) {
    for (auto it = p.begin(); it != p.end();) {
      if (it->second == 0) {
        // Erasing keeps the rule that an empty map is zero; quotient and raised rely on it.
        it = p.erase(it);
        continue;
      }
      const mpq_class m = abs(it->second);
      if (m > largest_) largest_ = m;
      if (m > power_of_ten(300) || m < power_of_ten(-300)) fail(outcome::unsupported, "beyond a real");
      // A value of ordinary size can still be a quotient of two very long numbers. The limit
      // leaves room for 10^300, which needs 997 bits.
      if (mpz_sizeinbase(it->second.get_num_mpz_t(), 2) > 1100 ||
          mpz_sizeinbase(it->second.get_den_mpz_t(), 2) > 1100)
        fail(outcome::unsupported, "too long");
      if (it->first > 60) fail(outcome::unsupported, "unit power too high");
      ++it;
    }
    return p;
  }

  polynomial sum() {
    bool negate = false;
    if (next_is(token_kind::minus)) {  // a leading minus negates the first term
      ++at_;
      negate = true;
    }
    polynomial v = product();
    // The minus covers the whole first product, so "-2^2 + 1" is -4 + 1 = -3. A minus straight
    // after another operator finds no operand and is refused.
    if (negate) v = scaled(v, -1);
    while (next_is(token_kind::plus) || next_is(token_kind::minus)) {
      const bool minus = t_[at_++].kind == token_kind::minus;
      const polynomial w = product();
      // A power that v lacks starts at 0 here, so a length plus a plain number stays as two terms;
      // terms that cancel are erased by seen.
      for (const auto& [dim, c] : w) v[dim] += minus ? mpq_class(-c) : c;
      seen(v);
    }
    return v;
  }

  polynomial product() {
    polynomial v = powered();
    while (next_is(token_kind::times) || next_is(token_kind::divide)) {
      const bool divide = t_[at_++].kind == token_kind::divide;
      const polynomial w = powered();
      // Folding into v makes the operators group from the left: "8 ÷ 2 × 4" is 16.
      v = divide ? quotient(v, w) : times(v, w);
      seen(v);
    }
    return v;
  }

  // Repeated powers also group from the left: "2^3^2" is 8^2 = 64. Only a bare measure sets the
  // flag, so "2!m!^2" is refused while "(2!m!)^2" gives 4 at power 2.
  polynomial powered() {
    bool measure = false;
    polynomial v = primary(measure);
    while (next_is(token_kind::power)) {
      ++at_;
      if (measure) fail(outcome::unsupported, "power of a unit");
      bool negative = false;
      if (next_is(token_kind::minus)) {
        ++at_;
        negative = true;
      }
      if (!next_is(token_kind::number)) fail(outcome::unsupported, "exponent is no number");
      const std::string digits = t_[at_++].body;
      // Keeps the exponent within 999, which bounds the work in raised, where seen checks the size
      // only after the whole power is built.
      if (digits.size() > 3) fail(outcome::unsupported, "large exponent");
      const mpq_class e = whole_number(digits);
      const long n = e.get_num().get_si();
      v = raised(v, negative ? -n : n);
      seen(v);
    }
    return v;
  }

  polynomial primary(bool& measure) {
    if (next_is(token_kind::open)) {
      ++at_;
      polynomial v = sum();
      if (!next_is(token_kind::close)) fail(outcome::unsupported, "unclosed group");
      ++at_;
      return v;
    }
    if (!next_is(token_kind::number)) fail(outcome::unsupported, "no operand");
    mpq_class value = number_value(t_[at_++].body);
    // A mark after a blank does not belong to the number; it is left unread, and no caller accepts
    // it as an operator.
    if (!next_is(token_kind::mark) || !t_[at_].joined) {
      polynomial v;
      v[0] = value;
      return seen(v);
    }
    // A measure: numbers each directly followed by a unit of one kind.
    measure = true;
    polynomial v;
    int kind = 0;
    // On each pass at_ stands on a mark and value holds the number before it. "2!yd!1!″!" adds
    // 1.8288 and 0.0254 to give 1.8542 at power 1.
    for (;;) {
      const auto unit = unit_of_symbol(t_[at_].body);
      if (!unit) fail(outcome::unsupported, "unknown unit");
      if (kind != 0 && unit->dimension != kind) fail(outcome::unsupported, "kinds side by side");
      kind = unit->dimension;
      v[kind] += value * unit->size;
      ++at_;
      if (!(next_is(token_kind::number) && t_[at_].joined)) break;
      value = number_value(t_[at_++].body);
      if (!next_is(token_kind::mark) || !t_[at_].joined) fail(outcome::unsupported, "number after a unit");
    }
    // A measure of zero loses its term here and with it its unit.
    return seen(v);
  }

  static polynomial scaled(const polynomial& p, const mpq_class& k) {
    polynomial out;
    for (const auto& [dim, c] : p) out[dim] = c * k;
    return out;
  }

  // Multiplies term by term and adds the powers, so a length times a length lands at power 2. An
  // empty factor gives an empty product.
  static polynomial times(const polynomial& a, const polynomial& b) {
    polynomial out;
    for (const auto& [i, x] : a) {
      for (const auto& [j, y] : b) out[i + j] += x * y;
    }
    return out;
  }

  // Divides by a single term only, subtracting its power: 6 m² by 2 m is 3 at power 1.
  static polynomial quotient(const polynomial& a, const polynomial& b) {
    if (b.empty()) fail(outcome::error, "division by zero");
    if (b.size() > 1) fail(outcome::error, "division by a sum of powers");
    const auto& [j, y] = *b.begin();
    if (a.empty()) {
      // Zero divided by a length or area is refused like any other value whose unit power would
      // fall below 0.
      if (j > 0) fail(outcome::error, "negative unit power");
      return a;
    }
    // Stands before the loop so that a sum is reported as unsupported, whatever powers its terms
    // have.
    if (j > 0 && a.size() > 1) fail(outcome::unsupported, "sum divided by a unit");
    polynomial out;
    for (const auto& [i, x] : a) {
      if (i - j < 0) fail(outcome::error, "negative unit power");
      out[i - j] = x / y;
    }
    return out;
  }

  static polynomial raised(const polynomial& base, long n) {
    // The map is ordered, so its last key is the highest power.
    const bool has_unit = !base.empty() && base.rbegin()->first > 0;
    if (has_unit && n <= 0) fail(outcome::error, "unit to a power not above 0");
    if (base.empty() && n <= 0) fail(outcome::unsupported, "zero to a power not above 0");
    polynomial one;
    one[0] = 1;
    if (n == 0) return one;
    if (base.empty()) return base;
    polynomial b = base;
    if (n < 0) {
      // The checks above leave only a nonzero plain number here, so the term at 0 exists. For 2^-3
      // the base becomes 1/2 and n becomes 3, giving 1/8.
      b[0] = 1 / base.at(0);
      n = -n;
    }
    // Tested before the loop, with the same limit as in seen, so that an excessive power is never
    // built.
    if (static_cast<long>(b.rbegin()->first) * n > 60) fail(outcome::unsupported, "unit power too high");
    polynomial out = one;
    for (long k = 0; k < n; ++k) out = times(out, b);
    return out;
  }

  std::vector<token> t_;
  // Index of the next token to read.
  size_t at_ = 0;
  mpq_class largest_ = 0;
};

}  // namespace

mpq_class power_of_ten(int n) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(n < 0 ? -n : n));
  return n < 0 ? mpq_class(1, p) : mpq_class(p);
}

// Gives nothing for a malformed numeral. "1.25e3" becomes the digits 125 with 2 places and
// exponent 3, so 125 × 10^1 = 1250.
std::optional<mpq_class> decimal_value(const std::string& numeral) {
  std::string s = numeral;
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.erase(0, 1);
  }
  int exponent = 0;
  const size_t e = s.find_first_of("eE");
  if (e != std::string::npos) {
    const std::string ex = s.substr(e + 1);
    // Six characters at most keep the exponent within an int for atoi.
    if (ex.empty() || ex.size() > 6) return std::nullopt;
    size_t k = (ex[0] == '+' || ex[0] == '-') ? 1 : 0;
    if (k == ex.size()) return std::nullopt;
    for (size_t m = k; m < ex.size(); ++m) {
      if (ex[m] < '0' || ex[m] > '9') return std::nullopt;
    }
    exponent = std::atoi(ex.c_str());
    s.erase(e);
  }
  const size_t point = s.find('.');
  std::string digits = s;
  int places = 0;
  if (point != std::string::npos) {
    digits = s.substr(0, point) + s.substr(point + 1);
    places = static_cast<int>(s.size() - point - 1);
  }
  if (digits.empty()) return mpq_class(0);
  // Only the first point was taken out, so a second one, as in "1.2.3", is caught here.
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  mpq_class v = mpq_class(mpz_class(digits, 10)) * power_of_ten(exponent - places);
  v.canonicalize();
  return negative ? mpq_class(-v) : v;
}

// Works on the magnitude and puts the sign back at the end. For 2.345 at 2 places, scaled is
// 469/2, n is 940 and d is 4; the floor is 235 and the result 2.35, and -2.345 gives -2.35.
mpq_class rounded(const mpq_class& q, int places) {
  const mpq_class scaled = abs(q) * power_of_ten(places);
  // floor(scaled + 1/2): halves go up, that is away from zero.
  mpz_class n = scaled.get_num() * 2 + scaled.get_den();
  mpz_class d = scaled.get_den() * 2;
  mpz_class f;
  mpz_fdiv_q(f.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
  mpq_class r = mpq_class(f) * power_of_ten(-places);
  r.canonicalize();
  return q < 0 ? mpq_class(-r) : r;
}

std::optional<unit_size> unit_of_symbol(const std::string& symbol) {
  for (const auto& row : kUnits) {
    // The size is dereferenced unchecked, so each size in the table must be a numeral
    // decimal_value accepts.
    if (symbol == row.symbol) return unit_size{*decimal_value(row.size), row.dimension};
  }
  return std::nullopt;
}

result evaluate(const std::string& entry) {
  result r;
  // Nothing but signs, points and parentheses (".", "-.", "(+)") is no
  // number at all: the calculator refuses it, though a lone point reads as
  // 0 below. Only ASCII is judged here; an entry of white space alone is
  // the calculator's empty entry, left to the evaluator below.
  const auto is_blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  const bool only_signs = std::all_of(entry.begin(), entry.end(), [&](char c) {
    return is_blank(c) || std::string_view(".+-^()_/").find(c) != std::string_view::npos;
  });
  // all_of holds for an empty range, so an empty entry passes the first test and needs this second
  // one to reach the evaluator, which reports it as unsupported.
  if (only_signs && !std::all_of(entry.begin(), entry.end(), is_blank)) {
    r.kind = outcome::error;
    r.why = "nothing but signs and points";
    return r;
  }
  try {
    evaluator e(tokens_of(entry));
    r.value = e.run();
    // Read after run, which is what fills it; a refusal skips this and leaves the value unset.
    r.largest = e.largest();
    r.kind = outcome::value;
  } catch (const refused& why) {
    r.kind = why.kind;
    r.why = why.why;
  }
  return r;
}

}  // namespace korvane::reference
