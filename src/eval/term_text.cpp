/*
 * Turns the terms of an evaluation text into fractions with a power of x, and writes such sums
 * back as text. Reading is split into steps: term_scanner cuts off one signed term per call,
 * read_term parts it into coefficient text and power, and prepare3 makes the coefficient a
 * fraction or a NaN marker, which reading_error turns into a failure text. Writing a single term
 * and writing a whole polynomial both go through append_term, so they spell a term alike. The
 * helpers between them treat a polynomial as indexed by power and work out what reading a written
 * sum would give without going through its text.
 */
#include "eval/term_text.h"

#include <cmath>

#include "core/document_class.h"
#include "core/number_text.h"
#include "core/text_scan.h"
#include "core/whole_number.h"
#include "eval/error_texts.h"
#include "eval/limits.h"

namespace korvane {

// Words are gathered until an operator follows one. Of several operators in a row the last one
// counts, and an operator with no word after it gives no term: "3 + - x" yields 3, then a negated
// x.
bool term_scanner::next(bool& negative, text_view& body) {
  // The words of one term: from `start` to `end` in the text, or in
  // joined_ once two of them stand apart by more than one blank.
  size_t start = 0;
  size_t end = 0;
  bool any = false;
  bool joined = false;
  const auto finish = [&]() {
    body = joined ? text_view(joined_) : t_.substr(start, end - start);
    negative = negative_;
    // An attached minus turns the operator's sign over, so "2 - -3" gives its second term as a
    // positive 3.
    if (body.size() > 1 && body[0] == u'-') {
      negative = !negative;
      body.remove_prefix(1);
    }
    return true;
  };
  for (size_t i = skip_white_space(t_, at_); i < t_.size(); i = skip_white_space(t_, i)) {
    const size_t word_end = skip_while(t_, i, [](char16_t c) { return !is_white_space(c); });
    const text_view word = t_.substr(i, word_end - i);
    if (word == u"+" || word == u"-") {
      if (any) {
        at_ = i;  // the operator is read again by the next call
        return finish();
      }
      negative_ = word == u"-";
    } else if (!any) {
      any = true;
      start = i;
      end = word_end;
    } else {
      // While words stand exactly one blank apart, the body stays a view of the text and only its
      // end moves. The first wider gap copies what is gathered so far, and later words are
      // appended to that copy.
      if (!joined && (i != end + 1 || t_[end] != u' ')) {
        joined_.assign(t_.substr(start, end - start));
        joined = true;
      }
      if (joined) {
        joined_.push_back(u' ');
        joined_.append(word);
      }
      end = word_end;
    }
    i = word_end;
  }
  at_ = t_.size();
  if (!any) return false;
  return finish();
}

int power_after_bar(text_view t, size_t bar) {
  if (bar + 1 >= t.size()) return 0;
  // In "3x|2 - 1" the bar is at 2 and the search starts at 4, where it finds the blank, so the
  // text read is "2".
  const size_t end = t.find(u' ', bar + 2);
  return text_int(t.substr(bar + 1, end == text_view::npos ? text_view::npos : end - bar - 1));
}

term_reading read_term(text_view body) {
  term_reading r;
  const size_t x = body.find(u'x');
  if (x == text_view::npos) {
    r.coefficient = body;
    return r;
  }
  r.coefficient = body.substr(0, x);
  r.has_x = true;
  // Only a bar directly after the "x" gives a power: "3x|2" is coefficient "3" with power 2.
  r.power = (x + 1 < body.size() && body[x + 1] == u'|') ? power_after_bar(body, x + 1) : 1;
  return r;
}

text_view reading_error(const fraction& value) {
  // A NaN numerator over 0 marks a value out of range; over anything else it marks malformed text.
  // This test comes first because the finiteness test below would report both as out of range.
  if (std::isnan(value.numerator)) {
    return value.denominator == 0 ? error_text::kOutOfRange : error_text::kIncorrectFraction;
  }
  if (!std::isfinite(value.numerator) || !std::isfinite(value.denominator)) return error_text::kOutOfRange;
  return {};
}

bool out_of_range(const fraction& value) {
  return !std::isfinite(value.numerator) || !std::isfinite(value.denominator);
}

bool is_exact_coefficient(const fraction& value) {
  return is_whole_below(value.numerator, kMaxExactPart) && value.denominator >= 1 &&
         is_whole_below(value.denominator, kMaxExactPart);
}

bool reads_back_unchanged(const fraction& value) {
  if (!is_exact_coefficient(value)) return false;
  // Reading reduces the fraction again; a reduced fraction of this size
  // stays as it is unless its quotient is too small or large for a plain
  // short text (see document_class::reduce).
  const double n = std::fabs(value.numerator);
  // Whole numbers and numerators of 1 pass whatever their quotient. Others must lie in the range
  // below: 3/5000000 is 6e-7 and fails.
  if (n == 0 || n == 1 || value.denominator == 1) return true;
  const double v = n / value.denominator;
  return v >= 1e-6 && v < 1e13;
}

fraction value_of(const term& t) { return fraction{t.numerator, t.denominator}; }

void assign(term& t, const fraction& value) {
  t.numerator = value.numerator;
  t.denominator = value.denominator;
}

polynomial fresh_terms(size_t count) {
  polynomial p;
  reset_terms(p, count);
  return p;
}

void reset_terms(polynomial& p, size_t count) {
  p.assign(count, term{});
  for (size_t i = 0; i < count; ++i) p[i].power = static_cast<int>(i);
}

int degree(const polynomial& p) {
  // Counts down with i one above the index, so the unsigned counter can stop at 0 without
  // wrapping.
  for (size_t i = p.size(); i > 0; --i) {
    if (p[i - 1].numerator != 0) return static_cast<int>(i - 1);
  }
  return 0;
}

void read_back_into(const polynomial& sums, polynomial& p) {
  size_t written = 0;
  for (const term& t : sums) written += t.numerator != 0 ? 1 : 0;
  // This clears `p` before `sums` is read below, which is why the two must be different objects.
  reset_terms(p, static_cast<size_t>(degree(sums)) + 1);
  for (size_t k = 0; k < p.size(); ++k) {
    if (sums[k].numerator == 0) continue;
    assign(p[k], value_of(sums[k]));
    p[k].init = true;
  }
  // A lone term such as "3x|2" sets only its own power; "3x|2 + 2x" also sets power 0, though its
  // coefficient stays 0.
  if (written != 1) p[0].init = true;
}

bool all_read_back_unchanged(const polynomial& p) {
  for (const term& t : p) {
    if (t.numerator != 0 && !reads_back_unchanged(value_of(t))) return false;
  }
  return true;
}

namespace {

// write_term at the end of `out`: the polynomials of a reduction are
// written term after term into one text.
void append_term(text& out, const fraction& value, int power, bool first) {
  if (value.numerator == 0) return;
  // A minus keeps its blanks even at the start of a text, so that term_scanner meets it as a word
  // of its own.
  out += value.numerator < 0 ? u" - " : (first ? u"" : u" + ");
  const double size = std::fabs(value.numerator);
  const auto append_mark = [&]() {
    if (power >= 2) {
      out += u"x|";
      append_number_text(out, power);
    } else if (power == 1) {
      out.push_back(u'x');
    }
  };
  // A coefficient of 1 is left out before "x", and prepare3 reads the empty text back as 1.
  // Without an "x" the digit has to be written, or the term would vanish.
  if (size == 1 && value.denominator == 1) {
    if (power >= 1) {
      append_mark();
    } else {
      out.push_back(u'1');
    }
  } else {
    append_number_text(out, size);
    if (value.denominator != 1) {
      out.push_back(u'/');
      append_number_text(out, value.denominator);
    }
    append_mark();
  }
}

}  // namespace

text write_term(const fraction& value, int power, bool first) {
  text out;
  append_term(out, value, power, first);
  return out;
}

text write_polynomial(const polynomial& p) {
  text out;
  for (size_t i = p.size(); i > 0; --i) {
    // The power comes from the index, not from the term's own power field. Zero terms write
    // nothing, so an empty `out` means that no term has been written yet.
    append_term(out, value_of(p[i - 1]), static_cast<int>(i - 1), out.empty());
  }
  if (out.empty()) out = u"0";
  return out;
}

// Takes a decimal, a fraction "a/b" or a mixed number "w_a/b". A separator without a fraction bar,
// or a bar at either end of the text, is malformed and gives NaN over NaN.
fraction document_class::prepare3(text_view t, bool has_x) {
  const double nan = std::nan("");
  if (t.empty() && has_x) return fraction{1, 1};
  fraction value;
  const size_t bar = t.find(u'/');
  if (!t.empty() && t[0] == u'/') return fraction{nan, nan};
  if (bar == text::npos) {
    if (contains_char(t, u'_')) return fraction{nan, nan};
  } else if (bar + 1 >= t.size()) {
    return fraction{nan, nan};
  }
  if (bar == text::npos) {
    value = convert_decimal(t);
  } else {
    const text_view whole(t);
    value.denominator = round_half_up(text_number(whole.substr(bar + 1)));
    const text_view before = whole.substr(0, bar);
    const size_t joint = before.find(u'_');
    if (joint == text::npos) {
      value.numerator = round_half_up(text_number(before));
    } else {
      // The whole part is brought onto the denominator: "1_1/2" becomes 1 × 2 + 1 = 3 over 2.
      value.numerator =
          text_number(before.substr(0, joint)) * value.denominator + text_number(before.substr(joint + 1));
    }
  }
  // The out-of-range marker has to be let through before the next test, whose zero-denominator
  // case would turn it into the malformed one. A number over 0, such as "3/0", does end up as
  // malformed.
  if (std::isnan(value.numerator) && value.denominator == 0) return fraction{nan, 0};
  if (std::isnan(value.numerator) || std::isnan(value.denominator) || value.denominator == 0) {
    return fraction{nan, nan};
  }
  return reduce(value);
}

// Gives 0 without an "x", 1 for bare ones, and otherwise the largest number after a bar: "x|3 + x"
// gives 3.
int document_class::max_power(text_view t) {
  int highest = contains_char(t, u'x') ? 1 : 0;
  for (size_t bar = t.find(u'|'); bar != text::npos; bar = t.find(u'|', bar + 1)) {
    highest = std::max(highest, power_after_bar(t, bar));
  }
  return highest;
}

text document_class::display_value3(const fraction& value, int power, bool first) {
  return write_term(value, power, first);
}

text document_class::fill_from_array0() { return write_polynomial(ma_array0); }

}  // namespace korvane
