// The operator passes over an evaluation text, the sign distribution over
// parentheses and the collection of like terms.
#include "core/document_class.h"
#include "core/number_text.h"
#include "core/text_scan.h"
#include "eval/error_texts.h"
#include "eval/limits.h"
#include "eval/operator_spacing.h"
#include "eval/term_text.h"

namespace korvane {

namespace {

// The first place where any of the operators stands, and which one.
// Nothing before `from` is looked at.
size_t first_operator(const text& t, size_t from, const std::vector<text>& operators, text& which) {
  if (operators.empty()) return text::npos;
  // One scan for the first character any operator begins with.
  text firsts;
  for (const text& op : operators) {
    if (!op.empty()) firsts.push_back(op[0]);
  }
  for (size_t at = t.find_first_of(firsts, from); at != text::npos; at = t.find_first_of(firsts, at + 1)) {
    for (const text& op : operators) {
      if (!op.empty() && t.compare(at, op.size(), op) == 0) {
        which = op;
        return at;
      }
    }
  }
  return text::npos;
}

// True when the text, spaces ignored, is exactly "-".
bool is_lone_minus(text_view t) {
  const size_t sign = skip_white_space(t, 0);
  return sign < t.size() && t[sign] == u'-' && skip_white_space(t, sign + 1) == t.size();
}

// An operand of a pass: where it stands and how it is written.
struct operand {
  size_t start = 0;
  size_t end = 0;
  size_t group_start = 0;      // the "(" of a group operand
  bool group = false;          // "(…)"
  bool negated_group = false;  // "-(…)", only as an exponent
  bool negated = false;        // a leading minus of the text binds to it
};

}  // namespace

text document_class::process(const std::vector<text>& operators, const text& input) {
  if (input.empty()) return text(error_text::kEmptyProcess);
  text t = input;
  text op;
  bool respaced = false;  // t is its own respace_operators
  size_t kept = 0;        // no operator of the pass stands before this place
  for (size_t at = first_operator(t, 0, operators, op); at != text::npos;
       at = first_operator(t, kept, operators, op)) {
    const bool power = op == u"^";

    // 1. The left operand: the word before the operator, or the group that
    // word closes; a lone leading minus binds to it (not to a power's base).
    operand left;
    left.end = (at > 0 && t[at - 1] == u' ') ? at - 1 : at;
    const size_t space = left.end == 0 ? text::npos : t.rfind(u' ', left.end - 1);
    left.start = space == text::npos ? 0 : space + 1;
    if (left.end > left.start && t[left.end - 1] == u')') {
      const size_t open = t.rfind(u'(', left.end - 1);
      if (open == text::npos) return text(error_text::kMissingLeft);
      left.start = left.group_start = open;
      left.group = true;
    }
    if (!power && is_lone_minus(text_view(t).substr(0, left.start))) {
      left.negated = true;
      left.start = 0;
    }

    // 2. The right operand: the word after the operator, or a group.
    operand right;
    right.start = at + op.size();
    if (right.start < t.size() && t[right.start] == u' ') ++right.start;
    right.group = t.compare(right.start, 1, u"(") == 0;
    right.negated_group = power && t.compare(right.start, 2, u"-(") == 0;
    if (right.group || right.negated_group) {
      const size_t close = t.find(u')', right.start);
      if (close == text::npos) return text(error_text::kMissingRight);
      right.end = close + 1;
      right.group_start = right.start + (right.negated_group ? 1 : 0);
    } else {
      right.end = std::min(t.find(u' ', right.start), t.size());
    }
    if (power && right.end == right.start) return text(error_text::kMissingPower);

    // 3.–4. Both operands as term lists.
    ma_array0.clear();
    ma_array1.clear();
    ma_array2.clear();
    const auto read_operand = [&](const operand& o, int which) -> text {
      if (!o.group && !o.negated_group) return fill_array(t.substr(o.start, o.end - o.start), which);
      text inside = simplify1(t.substr(o.group_start + 1, o.end - o.group_start - 2));
      if (error_text::is_error(inside)) return inside;
      if (o.negated_group) inside = simplify0(u"- (" + inside + u")");
      text read = fill_array(inside, which);
      if (o.negated && !error_text::is_error(read)) {
        for (term& x : ma_array1) x.numerator = -x.numerator;
      }
      return read;
    };
    if (text read = read_operand(left, 1); error_text::is_error(read)) return read;
    if (text read = read_operand(right, 2); error_text::is_error(read)) return read;
    const text left_text = t.substr(left.start, left.end - left.start);
    const text right_text = t.substr(right.start, right.end - right.start);

    if (power && !left.group && !right.group && !right.negated_group && contains_char(left_text, u'x')) {
      // 5. A power of a unit: the power applies to the unit ("5x ^ 2" is
      // five square units) and is written with "|". It must be a whole
      // number above 0 (a negative power of a unit has no value here).
      if (contains_char(right_text, u'x') || ma_array2[0].denominator != 1) {
        return text(error_text::kIncorrectPower);
      }
      const double n = ma_array2[0].numerator;
      if (n <= 0 || to_int32(n) == 0) return text(error_text::kIncorrectPower);
      if (n > kMaxUnitPower) return text(error_text::kOutOfRange);
      t = respaced ? respace_splice(t, left.end, right.start, u"|", kept)
                   : respace_operators(t.substr(0, left.end) + u"|" + t.substr(right.start));
    } else {
      // 6. Power checks, then 7.–8. the operation and its place in the text.
      if (power) {
        const bool positive = ma_array2[0].numerator > 0;
        if (ma_array2.size() != 1 || ((left_text == u"0" || contains_char(left_text, u'x')) && !positive)) {
          return text(error_text::kIncorrectPower);
        }
      }
      text result = process_operation(op);
      if (error_text::is_error(result)) return result;
      const bool whole = left.start == 0 && right.end == t.size();
      if ((left.group || right.group || right.negated_group) && !whole && contains_any_of(result, u"+-×÷^")) {
        result = u"(" + result + u")";
      }
      t = respaced ? respace_splice(t, left.start, right.end, result, kept)
                   : respace_operators(t.substr(0, left.start) + result + t.substr(right.end));
    }
    // 9. The text is spaced again for the next operator (above): in full
    // the first time, then only around each change.
    respaced = true;
  }
  return t;
}

text document_class::simplify0(const text& input) {
  text t = input;
  for (size_t close = t.find(u')'); close != text::npos; close = t.find(u')', close)) {
    const size_t open = t.rfind(u'(', close);
    if (open == text::npos) return {};
    const text inside = t.substr(open + 1, close - open - 1);
    if (open >= 2 && t[open - 2] == u'-') {
      // A minus before the group goes into it: every sign in it turns over,
      // but for the sign of an exponent, which belongs to its number.
      const size_t first = skip_white_space(inside, 0);
      text turned = (first < inside.size() && inside[first] == u'-') ? inside : u"+ " + inside;
      for (size_t i = 0; i < turned.size(); ++i) {
        char16_t& c = turned[i];
        if ((c == u'+' || c == u'-') && is_exponent_sign(turned, i)) continue;
        if (c == u'+') {
          c = u'-';
        } else if (c == u'-') {
          c = u'+';
        }
      }
      t = t.substr(0, open - 2) + turned + t.substr(close + 1);
      close = open - 2 + turned.size();
    } else {
      // At the start, after "+", or after anything else: the parentheses go.
      t = t.substr(0, open) + inside + t.substr(close + 1);
      close = open + inside.size();
    }
  }
  return t;
}

}  // namespace korvane
