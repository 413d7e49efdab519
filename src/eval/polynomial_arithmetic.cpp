// Polynomials in the unit variable: reading an operand into a term list,
// and the products, quotients and powers of two operands.
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/document_class.h"
#include "core/number_text.h"
#include "core/text_scan.h"
#include "eval/error_texts.h"
#include "eval/limits.h"
#include "eval/term_lists.h"
#include "eval/term_text.h"

namespace korvane {

namespace {

// Digits and points alone: one term of power 0, with no sign, no unit and
// no blank to split at.
bool is_lone_numeral(text_view t) {
  if (t.empty()) return false;
  for (char16_t c : t) {
    if (!is_digit(c) && c != u'.') return false;
  }
  return true;
}

}  // namespace

text collect_terms(document_class& d, text_view t, polynomial& target, size_t& count) {
  const size_t first = target.size();
  // A whole number of up to fifteen digits, the most usual operand, is its
  // own value: every step below leaves it as it is (exact, reduced, summed
  // into an empty slot).
  if (double whole; read_whole_number(t, whole)) {
    target.push_back(term{whole, 1, 0, true});
    count = 1;
    return {};
  }
  // A lone numeral ("1.5") is its one term: it has no power, sign or blank
  // to look for.
  const bool lone = is_lone_numeral(t);
  const int highest = lone ? 0 : d.max_power(t);
  if (highest > kMaxUnitPower) return text(error_text::kOutOfRange);
  target.resize(first + static_cast<size_t>(highest) + 1);
  for (size_t k = first; k < target.size(); ++k) target[k].power = static_cast<int>(k - first);
  count = 0;
  term_scanner terms(t);
  bool negative = false;
  text_view body;
  const auto next = [&]() {
    if (!lone) return terms.next(negative, body);
    body = t;
    return count == 0;
  };
  while (next()) {
    ++count;
    const term_reading r = read_term(body);
    fraction value = d.prepare3(r.coefficient, r.has_x);
    if (const text_view failure = reading_error(value); !failure.empty()) return text(failure);
    if (r.power < 0) return text(error_text::kNegativeUnitPower);
    if (r.power > highest) return text(error_text::kOutOfRange);
    if (negative) value.numerator = -value.numerator;
    term& slot = target[first + r.power];
    const fraction sum = d.summa(value_of(slot), value, true);
    if (out_of_range(sum)) return text(error_text::kOutOfRange);
    assign(slot, sum);
    slot.init = true;
  }
  return {};
}

namespace {

// The reciprocal of every term, its sign kept in the numerator.
text invert_terms(polynomial& p) {
  for (term& t : p) {
    if (t.numerator == 0) return text(error_text::kDivisionByZero);
    const double numerator = t.numerator < 0 ? -t.denominator : t.denominator;
    t.denominator = std::fabs(t.numerator);
    t.numerator = numerator;
  }
  return {};
}

// Adds every product left[i] × right[j] into product[i + j]. With
// `set_only` only terms that received a value take part (a product of
// operands); without it every non-zero term does (a power).
text accumulate_products(document_class& d, const polynomial& left, const polynomial& right,
                         polynomial& product, bool set_only) {
  for (size_t i = 0; i < left.size(); ++i) {
    if (set_only ? !left[i].init : left[i].numerator == 0) continue;
    for (size_t j = 0; j < right.size(); ++j) {
      if (set_only ? !right[j].init : right[j].numerator == 0) continue;
      const fraction p = d.multiplication(value_of(right[j]), value_of(left[i]), true);
      if (out_of_range(p)) return text(error_text::kOutOfRange);
      const fraction sum = d.summa(value_of(product[i + j]), p, true);
      if (out_of_range(sum)) return text(error_text::kOutOfRange);
      assign(product[i + j], sum);
      product[i + j].init = true;
    }
  }
  return {};
}

size_t nonzero_terms(const polynomial& p) {
  size_t count = 0;
  for (const term& t : p) count += t.numerator != 0 ? 1 : 0;
  return count;
}

// The constant c raised to `n` by repeated squaring; the steps are the
// products the calculator makes everywhere else.
fraction constant_power(document_class& d, fraction c, int64_t n) {
  fraction result{1, 1};
  while (n > 0 && !out_of_range(result)) {
    if (n & 1) result = d.multiplication(c, result, true);
    n >>= 1;
    if (n > 0) c = d.multiplication(c, c, true);
    if (out_of_range(c)) return c;
  }
  return result;
}

// A constant (the usual base, a list of one term) to the power `rounds`
// by the repeated products of apply_operation, without their term lists:
// each product c × c^k is one product of fractions, and the next round's
// factor when it reads back unchanged. Such a product is exact and in
// lowest terms, so summing it into an empty term, as the loop does,
// leaves it as it is. True, with ma_array0 and ma_array1 as the loop
// leaves them. False when a product is 0 or does not read back unchanged:
// the loop then works the power out from the start, with the same steps
// on the same values (and the same flags).
bool constant_power_by_products(document_class& d, int64_t rounds) {
  const fraction base = value_of(d.ma_array1[0]);
  if (base.numerator == 0) return false;
  fraction power = base;
  for (int64_t k = 1; k < rounds; ++k) {
    power = d.multiplication(base, power, true);
    if (power.numerator == 0 || !reads_back_unchanged(power)) return false;
  }
  reset_terms(d.ma_array0, 1);
  assign(d.ma_array0[0], power);
  d.ma_array0[0].init = true;
  d.ma_array1 = d.ma_array0;
  return true;
}

text polynomial_power(document_class& d, int64_t rounds) {
  // A sum to a power above kMaxRoundsOfASum: powers by squaring on the
  // term lists, with no text in between, about 2 × log2(rounds) products
  // instead of rounds - 1. Every coefficient on the way must stay a
  // fraction of whole numbers below kMaxExactPart, else the power is
  // "ERROR: VALUE OUT OF RANGE". Within that bound each product is exact,
  // so the result is the one repeated multiplication gives; beyond it the
  // coefficients are close values whose texts and common divisors grow with
  // every round (a sum of areas to the 64th power took 0.1 s and gave NaN
  // coefficients).
  polynomial square = d.ma_array1;
  polynomial result;
  const auto product = [&](const polynomial& a, const polynomial& b, polynomial& out) -> text {
    polynomial p = fresh_terms(a.size() + b.size() - 1);
    if (text failure = accumulate_products(d, a, b, p, false); !failure.empty()) return failure;
    for (const term& t : p) {
      if (!is_exact_coefficient(value_of(t))) return text(error_text::kOutOfRange);
    }
    p.resize(static_cast<size_t>(degree(p)) + 1);
    out = std::move(p);
    return {};
  };
  for (int64_t n = rounds;;) {
    if (n & 1) {
      if (result.empty()) {
        result = square;
      } else if (text failure = product(result, square, result); !failure.empty()) {
        return failure;
      }
    }
    n >>= 1;
    if (n == 0) break;
    if (text failure = product(square, square, square); !failure.empty()) return failure;
  }
  d.ma_array0 = std::move(result);
  return {};
}

}  // namespace

bool read_back_product(document_class& d, const polynomial& product, polynomial& target, text& failure) {
  // The terms its text holds (every non-zero one, "n/d" or "n" and the
  // power) must read as these steps do: a whole "n" as itself, "n/d" as
  // the whole numbers nearest n and d. A term "n" that is not whole reads
  // through its decimal digits; that, no term, and a d that reads as 0 stay
  // with the text.
  size_t written = 0;
  for (const term& t : product) {
    if (t.numerator == 0) continue;
    if (!std::isfinite(t.numerator) || !std::isfinite(t.denominator)) return false;
    if (t.denominator == 1 ? t.numerator != std::floor(t.numerator) : round_half_up(t.denominator) == 0)
      return false;
    ++written;
  }
  if (written == 0) return false;
  failure.clear();
  reset_terms(target, static_cast<size_t>(degree(product)) + 1);
  if (target.size() > static_cast<size_t>(kMaxUnitPower) + 1) {
    failure = text(error_text::kOutOfRange);
    return true;
  }
  // In the order the text is read, highest power first: each term as
  // prepare3 reads it, with its sign, summed into its empty slot.
  for (size_t k = target.size(); k-- > 0;) {
    const term& t = product[k];
    if (t.numerator == 0) continue;
    fraction value;
    if (t.denominator == 1) {
      value = fraction{std::fabs(t.numerator), 1};
    } else {
      value = fraction{round_half_up(std::fabs(t.numerator)), round_half_up(t.denominator)};
    }
    d.reduce(value);
    if (const text_view error = reading_error(value); !error.empty()) {
      failure = text(error);
      return true;
    }
    if (t.numerator < 0) value.numerator = -value.numerator;
    const fraction sum = d.summa(value_of(target[k]), value, true);
    if (out_of_range(sum)) {
      failure = text(error_text::kOutOfRange);
      return true;
    }
    assign(target[k], sum);
    target[k].init = true;
  }
  if (written >= 2) target[0].init = true;
  return true;
}

text apply_operation(document_class& d, text_view op) {
  polynomial& ma_array0 = d.ma_array0;
  polynomial& ma_array1 = d.ma_array1;
  const polynomial& left = ma_array1;
  const polynomial& right = d.ma_array2;
  if (left.empty() || right.empty()) return text(error_text::kEmptyString);
  if (op == u"×" || op == u"÷") {
    reset_terms(ma_array0, left.size() + right.size() - 1);
  }
  if (op == u"×") {
    if (text failure = accumulate_products(d, left, right, ma_array0, true); !failure.empty()) return failure;
    if (degree(ma_array0) > kMaxUnitPower) return text(error_text::kOutOfRange);
    return {};
  }
  if (op == u"÷") {
    int set_terms = 0;
    for (const term& r : right) set_terms += r.init ? 1 : 0;
    if (set_terms > 1) return text(error_text::kComplexDivisor);
    for (size_t i = 0; i < left.size(); ++i) {
      if (!left[i].init) continue;
      for (size_t j = 0; j < right.size(); ++j) {
        if (!right[j].init) continue;
        if (right[j].numerator == 0) return text(error_text::kDivisionByZero);
        const fraction q = d.division(value_of(left[i]), value_of(right[j]), true);
        if (out_of_range(q)) return text(error_text::kOutOfRange);
        if (i < j) return text(error_text::kNegativeUnitPower);
        assign(ma_array0[i - j], q);
        ma_array0[i - j].init = true;
      }
    }
    return {};
  }
  if (op != u"^") return text(error_text::kEmptyString);

  const term& exponent = right[0];
  if (exponent.denominator != 1) return text(error_text::kIncorrectPower);
  const int n = to_int32(exponent.numerator);
  if (n == 0) {
    reset_terms(ma_array0, 1);
    assign(ma_array0[0], fraction{1, 1});
    ma_array0[0].init = true;
    return {};
  }
  if (n >= 2 && n <= kMaxRepeatedProducts && left.size() == 1 && constant_power_by_products(d, n)) return {};
  ma_array0 = left;
  if (n == 1) return {};
  if (n < 0) {
    if (text failure = invert_terms(ma_array0); !failure.empty()) return failure;
    ma_array1 = ma_array0;
  }
  if (n == -1) return {};

  // Large exponents: a value of degree d raised to |n| has degree d × |n|,
  // bounded by kMaxUnitPower; beyond kMaxRepeatedProducts only a constant
  // remains, and it is raised by squaring (see limits.h).
  const int64_t rounds = std::llabs(static_cast<int64_t>(n));
  if (static_cast<int64_t>(degree(ma_array1)) * rounds > kMaxUnitPower) return text(error_text::kOutOfRange);
  if (rounds > kMaxRepeatedProducts) {
    const fraction value = constant_power(d, value_of(ma_array1[0]), rounds);
    if (out_of_range(value)) return text(error_text::kOutOfRange);
    reset_terms(ma_array0, 1);
    assign(ma_array0[0], value);
    ma_array0[0].init = true;
    return {};
  }

  if (rounds > kMaxRoundsOfASum && nonzero_terms(ma_array1) >= 2) return polynomial_power(d, rounds);
  if (n < 0 && ma_array1.size() == 1 && constant_power_by_products(d, rounds)) return {};

  // Repeated multiplication, each product written as text and read back as
  // the next left factor, as any operand is: a single term (one product of
  // one term a round), or a sum to a small power. It keeps the close values
  // beyond exactness (of a sum with π, say) as they have always been.
  const polynomial base = ma_array1;
  text product_text;
  for (int64_t k = 1; k < rounds; ++k) {
    reset_terms(ma_array0, ma_array1.size() + base.size() - 1);
    if (text failure = accumulate_products(d, ma_array1, base, ma_array0, false); !failure.empty()) {
      return failure;
    }
    // A product whose text reads back unchanged is taken as it reads back
    // ("0" is read).
    if (nonzero_terms(ma_array0) > 0 && all_read_back_unchanged(ma_array0)) {
      read_back_into(ma_array0, ma_array1);
      continue;
    }
    // Else read back as its text would be, where its terms allow it,
    // without the text.
    text failure;
    if (read_back_product(d, ma_array0, ma_array1, failure)) {
      if (!failure.empty()) return failure;
      continue;
    }
    product_text = d.fill_from_array0();
    ma_array1.clear();
    if (text read = d.fill_array(product_text, 1); error_text::is_error(read)) return read;
  }
  return {};
}

text document_class::fill_array(const text& t, int which) {
  if (t.empty()) return text(error_text::kEmptyString);
  polynomial& target = which == 2 ? ma_array2 : ma_array1;
  const size_t first = target.size();
  size_t count = 0;
  if (text failure = collect_terms(*this, t, target, count); !failure.empty()) return failure;
  if (count >= 2) target[first].init = true;
  return u"OK";
}

text document_class::simplify1(const text& t) {
  if (t.empty()) return text(error_text::kEmptyCollect);
  ma_data.clear();
  size_t count = 0;
  if (text failure = collect_terms(*this, t, ma_data, count); !failure.empty()) return failure;
  return write_polynomial(ma_data);
}

text document_class::process_operation(const text& op) {
  if (text failure = apply_operation(*this, op); !failure.empty()) return failure;
  return fill_from_array0();
}

}  // namespace korvane
