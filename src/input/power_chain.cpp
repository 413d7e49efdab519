// Power chains are evaluated left to right: when a second "^" is keyed
// onto a^b, the text becomes (a^b)^ so that the keyed order stays visible
// in the entry and the evaluator sees one parenthesised base.
#include "core/document_class.h"
#include "core/function_names.h"
#include "core/text_scan.h"
#include "eval/operator_spacing.h"

namespace korvane {

namespace {

bool is_sum_or_product_sign(char16_t c) { return c == u'+' || c == u'-' || c == u'×' || c == u'÷'; }

// The text without blanks, every operator (the power sign too) with one
// blank on each side, exponent notation whole, and one blank at each end.
text chain_working_text(const text& t) {
  const text spaced = trim_white_space(join_exponent_signs(space_operators(remove_white_space(t))));
  return u" " + spaced + u" ";
}

// Blanks only around the four arithmetic signs: "(2^3)^", "5 + (2^3)^".
text chain_result_text(const text& t) {
  text spaced;
  for (char16_t c : remove_white_space(t)) {
    if (is_sum_or_product_sign(c)) {
      spaced.push_back(u' ');
      spaced.push_back(c);
      spaced.push_back(u' ');
    } else {
      spaced.push_back(c);
    }
  }
  return join_exponent_signs(spaced);
}

// The last blank at or before `pos`, or npos.
size_t blank_at_or_before(const text& w, size_t pos) {
  for (size_t i = pos + 1; i-- > 0;) {
    if (w[i] == u' ') return i;
  }
  return text::npos;
}

// The "(" that the ")" at `close` closes, or npos.
size_t matching_open(const text& w, size_t close) {
  int depth = 0;
  for (size_t i = close + 1; i-- > 0;) {
    if (w[i] == u')') ++depth;
    if (w[i] == u'(' && --depth == 0) return i;
  }
  return text::npos;
}

}  // namespace

text document_class::update_power_sign(const text& t) {
  const text w = chain_working_text(t);
  const size_t p = w.rfind(u'^');
  // Only the "^" just keyed, with a base before it.
  if (p == text::npos || p + 2 != w.size() || p < 2) return t;
  // An exponent in parentheses is a group already.
  if (w[p - 2] == u')') return t;
  // s: the blank in front of the exponent b, which must itself follow a "^".
  const size_t s = blank_at_or_before(w, p - 2);
  if (s == text::npos || s < 3 || w[s - 1] != u'^') return t;
  const text_view exponent = text_view(w).substr(s + 1, p - 1 - (s + 1));
  if (contains_char(exponent, u'!')) return t;

  const size_t blank_before_power = p - 1;
  text grouped;
  if (w[s - 3] == u')') {
    // The base is a parenthesised group, perhaps a function's or a root's.
    size_t start = matching_open(w, s - 3);
    if (start == text::npos) return t;
    const text_view name = start >= 3 ? text_view(w).substr(start - 3, 3) : text_view();
    if (is_function_name(name)) {
      start -= 3;
    } else if (start >= 1 && w[start - 1] == u'√') {
      start -= 1;
    }
    grouped = w.substr(0, start) + u" (" + w.substr(start, blank_before_power - start) + u")" + w.substr(p);
  } else {
    // W begins with a blank, so the base always has one in front of it.
    const size_t r = blank_at_or_before(w, s - 3);
    const size_t head = r == text::npos ? 0 : r + 1;
    grouped = w.substr(0, head) + u"(" + w.substr(head, blank_before_power - head) + u")" + w.substr(p);
  }
  return chain_result_text(grouped);
}

}  // namespace korvane
