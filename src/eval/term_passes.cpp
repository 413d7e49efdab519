#include "eval/term_passes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <forward_list>
#include <utility>
#include <vector>

#include "core/document_class.h"
#include "core/number_text.h"
#include "core/text_scan.h"
#include "eval/error_texts.h"
#include "eval/limits.h"
#include "eval/operator_spacing.h"
#include "eval/term_lists.h"
#include "eval/term_text.h"

namespace korvane {

namespace {

// One word of the text, or one parenthesised sum.
struct item {
  char16_t op = 0;             // "+", "-", "×", "÷" or "^"; 0 for an operand
  bool group = false;          // "(…)": `body` is its inside
  bool negated_group = false;  // "-(…)", an exponent
  // The word, or the group's inside, as the text holds it: a view of the
  // group's text, or of a text the passes wrote (term_passes::keep).
  text_view body;
  bool known = false;  // `terms` is the operand as the passes would read it
  // A result of an operation whose text is not needed yet: `body` is
  // empty and stands for write_polynomial(terms) (see body_of).
  bool unwritten = false;
  polynomial terms;
  const polynomial* reduced = nullptr;  // a group reduced before: the terms it reads back as
};

// The term list an operand reads back as, when it is known without reading.
const polynomial* known_terms(const item& it) {
  if (it.reduced) return it.reduced;
  return it.known ? &it.terms : nullptr;
}

// True when the operand's text holds the unit variable.
bool has_unit(const item& it) {
  if (!it.unwritten) return contains_char(it.body, u'x');
  for (size_t k = 1; k < it.terms.size(); ++k) {
    if (it.terms[k].numerator != 0) return true;
  }
  return false;
}

// The characters of the texts the evaluation writes: numbers (with "_",
// "/", "." and exponents), the unit variable and its powers, operators,
// parentheses and single blanks.
bool is_evaluation_char(char16_t c) {
  // The ASCII ones from a table: this test runs on every character of
  // every group.
  static constexpr auto kAscii = [] {
    std::array<bool, 128> table{};
    for (char16_t d = u'0'; d <= u'9'; ++d) table[d] = true;
    for (char16_t k : u"./_x|eE ()+-^") table[k] = true;
    table[0] = false;  // the literal's terminator
    return table;
  }();
  if (c < 128) return kAscii[c];
  return c == u'×' || c == u'÷';
}

// A group's inside as the passes take it: characters of the evaluation,
// a sum (an operator or group inside would be taken first) and spaced as
// a pass spaces it, which respace_operators leaves as it is. A single word
// of characters that no spacing rule looks at is left so at once.
bool is_spaced_sum(text_view inside) {
  if (inside.empty()) return false;
  // Per ASCII character: whether a sum may hold it, and whether a spacing
  // rule looks at it. "×" and "÷", the only other characters of the
  // evaluation, are products.
  enum : unsigned char { in_sum = 1, spaced_by_rule = 2 };
  static constexpr auto kSumChars = [] {
    std::array<unsigned char, 128> table{};
    for (char16_t d = u'0'; d <= u'9'; ++d) table[d] = in_sum;
    for (char16_t k : u"./_x|)") table[k] = in_sum;
    for (char16_t k : u" eE+-") table[k] = in_sum | spaced_by_rule;
    table[0] = 0;  // the literals' terminator
    return table;
  }();
  unsigned char seen = 0;
  for (char16_t c : inside) {
    if (c >= 128 || (kSumChars[c] & in_sum) == 0) return false;
    seen |= kSumChars[c];
  }
  return (seen & spaced_by_rule) == 0 || respace_operators(inside) == inside;
}

bool is_pass_operator(char16_t c, bool power) { return power ? c == u'^' : (c == u'×' || c == u'÷'); }

// The words of a single-spaced text: operators, operands and groups. False
// for any other shape, and for any text that the spacing of an operator
// pass would write otherwise (a pass spaces its whole text again, so the
// list must already be that text): no two operands side by side, a minus
// against an operand only as an exponent, no word ending in an exponent's
// "e", a group's inside spaced as a pass spaces it.
bool split_items(text_view t, std::vector<item>& items) {
  items.reserve(items.size() + t.size() / 4 + 1);
  const auto after_power = [&]() { return !items.empty() && items.back().op == u'^'; };
  const auto after_operand = [&]() { return !items.empty() && items.back().op == 0; };
  size_t i = t.size() > 0 && t[0] == u' ' ? 1 : 0;
  while (i < t.size()) {
    item it;
    const bool negated = t[i] == u'-' && i + 1 < t.size() && t[i + 1] == u'(';
    if (t[i] == u'(' || negated) {
      const size_t open = i + (negated ? 1 : 0);
      const size_t close = t.find(u')', open);
      if (close == text_view::npos || after_operand() || (negated && !after_power())) return false;
      const text_view inside = t.substr(open + 1, close - open - 1);
      if (!is_spaced_sum(inside)) return false;
      it.group = !negated;
      it.negated_group = negated;
      it.body = inside;
      i = close + 1;
    } else {
      size_t end = i;
      while (end < t.size() && t[end] != u' ') ++end;
      const text_view word = t.substr(i, end - i);
      if (word.empty()) return false;
      if (word.size() == 1 && is_operator_sign(word[0])) {
        it.op = word[0];
      } else {
        if (after_operand() || (word[0] == u'-' && !after_power())) return false;
        if (word.back() == u'e' || word.back() == u'E') return false;
        // A word holds no operator but an attached minus or the sign of
        // an exponent, and no parenthesis.
        for (size_t k = 0; k < word.size(); ++k) {
          const char16_t c = word[k];
          if (!is_evaluation_char(c)) return false;
          if (c == u'(' || c == u')' || c == u'×' || c == u'÷' || c == u'^' || c == u'+') return false;
          if (c == u'-' && k > 0 && word[k - 1] != u'e' && word[k - 1] != u'E') return false;
          // The sign of an exponent is followed by its digits, else the
          // spacing takes it for an operator ("1.5e-" is "1.5e - ").
          if (c == u'-' && k > 0 && (k + 1 == word.size() || !is_digit(word[k + 1]))) return false;
        }
        it.body = word;
      }
      i = end;
    }
    items.push_back(std::move(it));
    if (i == t.size()) break;
    if (t[i] != u' ' || i + 1 == t.size() || t[i + 1] == u' ') return false;
    ++i;
  }
  return true;
}

// One word of the sum that simplify1 reads once simplify0 has taken the
// parentheses away: "+" or "-", or a term, either known (the value its text
// reads as, without its sign) or to be read from its text.
struct sum_word {
  char16_t op = 0;
  text_view body;
  bool known = false;
  fraction value;
  int power = 0;
};

// The lists a reduction works in, kept from one group to the next so that
// their storage is allocated once, not for every group and pass.
struct pass_lists {
  std::vector<item> items, done, replacement;
  std::vector<sum_word> words;
  polynomial sums;                  // a group's inside collected, before it is read back
  std::forward_list<text> written;  // the texts the passes write, which items view
  // The storage of the term lists of items that are gone, for the items of
  // results that come next.
  std::array<polynomial, 32> spare_terms;
  size_t spare_count = 0;
  bool in_use = false;
};

class term_passes {
 public:
  // The passes work in `lists`, which they leave empty again.
  term_passes(document_class& d, const reduced_groups* groups, pass_lists& lists)
      : d_(d), groups_(groups), lists_(lists) {
    lists_.in_use = true;
  }
  ~term_passes() {
    for (std::vector<item>* v : {&lists_.items, &lists_.done, &lists_.replacement}) {
      for (item& it : *v) give_back(it);
      v->clear();
    }
    lists_.words.clear();
    lists_.sums.clear();
    lists_.written.clear();
    lists_.in_use = false;
  }
  term_passes(const term_passes&) = delete;
  term_passes& operator=(const term_passes&) = delete;

  bool run(const text& t, bool whole, text& result) {
    if (!split_items(t, items_) || items_.empty()) return false;
    if (groups_) {
      for (item& it : items_) {
        if (it.group || it.negated_group) it.reduced = groups_->terms_of(it.body);
      }
    }
    if (!pass(true) || !pass(false)) {
      // An operation that failed fails the same way in the text passes,
      // which reach it with the same operands: its error is the result,
      // and the work up to it is not done a second time.
      if (failure_.empty()) return false;
      result = failure_;
      return true;
    }
    if (collect_sum(result)) return true;
    // The text after the products: as it was when no operator was taken,
    // else spaced as a pass spaces it (a blank before a leading sign).
    text after_products;
    if (taken_ == 0) after_products = t;
    for (size_t k = 0; k < items_.size() && taken_ > 0; ++k) {
      item& it = items_[k];
      if (it.negated_group) return false;
      if (k > 0 || it.op != 0) after_products.push_back(u' ');
      if (it.op != 0) {
        after_products.push_back(it.op);
      } else if (it.group) {
        after_products += u'(';
        after_products += body_of(it);
        after_products += u')';
      } else {
        after_products += body_of(it);
      }
    }
    text r = d_.simplify0(after_products);
    if (whole && r.empty()) r = u"0";
    r = d_.simplify1(r);
    if (whole && r.empty()) r = u"0";
    result = std::move(r);
    return true;
  }

 private:
  // The operand's term list as process reads it; false when reading fails.
  // `negated`: a leading minus of the text binds to it.
  bool read(const item& it, bool negated, polynomial& list) {
    list.clear();
    size_t count = 0;
    const polynomial* known = known_terms(it);
    if (!it.group && !it.negated_group && known) {
      list = *known;
      if (negated) {
        for (term& x : list) x.numerator = -x.numerator;
      }
      return true;
    }
    if (!it.group && !it.negated_group) {
      // A word is read with the minus in front of it.
      const text failure = negated ? collect_terms(d_, text(u"- ").append(it.body), list, count)
                                   : collect_terms(d_, it.body, list, count);
      if (!failure.empty()) return false;
      if (count >= 2) list[0].init = true;
      return true;
    }
    if (known) {
      list = *known;
      if (it.negated_group) turn_written_signs(list);
    } else {
      // The group's inside collected (simplify1), then its text read.
      if (it.body.empty()) return false;
      polynomial& sums = lists_.sums;
      sums.clear();
      if (!collect_terms(d_, it.body, sums, count).empty()) return false;
      if (all_read_back_unchanged(sums)) {
        read_back_into(sums, list);
        if (it.negated_group) turn_written_signs(list);
      } else {
        text written = write_polynomial(sums);
        if (it.negated_group) written = d_.simplify0(u"- (" + written + u")");
        if (!collect_terms(d_, written, list, count).empty()) return false;
        if (count >= 2) list[0].init = true;
      }
    }
    if (negated) {
      for (term& x : list) x.numerator = -x.numerator;
    }
    return true;
  }

  // The words of an operand's text, with the values of its terms when the
  // operand knows them: one written term per non-zero term, highest power
  // first. False for a body that the text passes would read otherwise than
  // word by word (exponent notation, whose signs simplify0 may turn).
  static bool append_words(const item& it, std::vector<sum_word>& words) {
    if (it.unwritten) {
      append_written_words(it.terms, words);
      return true;
    }
    const text_view body = it.body;
    const size_t first = words.size();
    for (size_t i = 0; i < body.size();) {
      size_t end = body.find(u' ', i);
      if (end == text_view::npos) end = body.size();
      sum_word w;
      const text_view word = body.substr(i, end - i);
      if (word == u"+" || word == u"-") {
        w.op = word[0];
      } else {
        for (char16_t c : word) {
          if (c == u'e' || c == u'E' || c == u'+' || c == u'-') return false;
        }
        if (word.empty() || word.back() == u'|') return false;
        w.body = word;
      }
      words.push_back(w);
      i = end + 1;
    }
    const polynomial* known = known_terms(it);
    if (!known) return true;
    // The known terms, highest power first, given to the written terms.
    const polynomial& terms = *known;
    size_t next = terms.size();
    for (size_t k = first; k < words.size(); ++k) {
      if (words[k].op != 0) continue;
      while (next > 0 && terms[next - 1].numerator == 0) --next;
      if (next == 0) return true;  // "0": read from its text
      --next;
      words[k].known = true;
      words[k].value = fraction{std::fabs(terms[next].numerator), terms[next].denominator};
      words[k].power = static_cast<int>(next);
    }
    return true;
  }

  // The words write_polynomial(terms) would give, each known: a sign
  // before every term but a first positive one, and the term without its
  // sign. The terms read back unchanged and one at least is not 0, so the
  // text has no exponent notation and is not "0".
  static void append_written_words(const polynomial& terms, std::vector<sum_word>& words) {
    bool first = true;
    for (size_t k = terms.size(); k-- > 0;) {
      const term& t = terms[k];
      if (t.numerator == 0) continue;
      if (t.numerator < 0 || !first) {
        sum_word sign;
        sign.op = t.numerator < 0 ? u'-' : u'+';
        words.push_back(sign);
      }
      first = false;
      sum_word w;
      w.known = true;
      w.value = fraction{std::fabs(t.numerator), t.denominator};
      w.power = static_cast<int>(k);
      words.push_back(w);
    }
  }

  // simplify0 and then simplify1 of the text the items make, worked on
  // the items: a group after "-" turns the sign of every term in it, the
  // others lose their parentheses, and the terms are summed into ma_data
  // as collect_terms sums them, in the same order. A known term is not read
  // again. False, with the result state as it was, for anything the text
  // passes read otherwise, for a failure and for a value out of range; the
  // text then goes through simplify0 and simplify1 themselves.
  bool collect_sum(text& result) {
    std::vector<sum_word>& words = lists_.words;
    words.clear();
    for (size_t k = 0; k < items_.size(); ++k) {
      const item& it = items_[k];
      if (it.negated_group) return false;
      if (it.op != 0) {
        if (it.op != u'+' && it.op != u'-') return false;
        // A "-" before a group goes into it.
        if (it.op == u'-' && k + 1 < items_.size() && items_[k + 1].group) continue;
        sum_word w;
        w.op = it.op;
        words.push_back(w);
        continue;
      }
      const size_t first = words.size();
      if (!append_words(it, words)) return false;
      if (it.group && k > 0 && items_[k - 1].op == u'-') {
        // Every sign in the group turns over, with a "+" before its first
        // term unless it begins with a "-".
        if (first == words.size() || words[first].op != u'-') {
          sum_word plus;
          plus.op = u'+';
          words.insert(words.begin() + static_cast<std::ptrdiff_t>(first), plus);
        }
        for (size_t j = first; j < words.size(); ++j) {
          if (words[j].op != 0) words[j].op = words[j].op == u'+' ? u'-' : u'+';
        }
      }
    }

    int highest = 0;
    for (const sum_word& w : words) {
      if (w.op == 0) highest = std::max(highest, w.known ? w.power : d_.max_power(w.body));
    }
    if (highest > kMaxUnitPower) return false;
    const bool shown_exact = d_.m_show_fraction;
    // Written straight into ma_data: a refusal here goes on to simplify1,
    // which writes it again.
    polynomial& sums = d_.ma_data;
    reset_terms(sums, static_cast<size_t>(highest) + 1);
    bool negative = false;
    for (const sum_word& w : words) {
      if (w.op != 0) {
        negative = w.op == u'-';
        continue;
      }
      fraction value = w.value;
      int power = w.power;
      if (!w.known) {
        const term_reading r = read_term(w.body);
        value = d_.prepare3(r.coefficient, r.has_x);
        power = r.power;
        if (!reading_error(value).empty() || power < 0 || power > highest) {
          d_.m_show_fraction = shown_exact;
          return false;
        }
      }
      if (negative) value.numerator = -value.numerator;
      term& slot = sums[static_cast<size_t>(power)];
      const fraction sum = d_.summa(value_of(slot), value, true);
      if (out_of_range(sum)) {
        d_.m_show_fraction = shown_exact;
        return false;
      }
      assign(slot, sum);
      slot.init = true;
    }
    result = write_polynomial(d_.ma_data);
    return true;
  }

  // The items an operation's result `p`, whose terms all read back
  // unchanged, stands for in the text, each known and unwritten: a group
  // when it is a group's result written with a sign or an operator
  // (`as_group`), else its words, a sign and a term each, or "0". False
  // when the text passes would not take those words in that place: more
  // than one word but at the start of the text, a minus and a word, or the
  // whole text.
  bool replace_by_terms(const polynomial& p, bool as_group, bool at_start, bool whole,
                        std::vector<item>& replacement) {
    size_t written = 0;
    bool first_negative = false;
    for (size_t k = p.size(); k-- > 0;) {
      if (p[k].numerator == 0) continue;
      if (written == 0) first_negative = p[k].numerator < 0;
      ++written;
    }
    if (as_group && (written >= 2 || first_negative)) {
      item group;
      group.group = true;
      group.known = true;
      group.unwritten = true;
      group.terms = spare_terms();
      read_back_into(p, group.terms);
      replacement.push_back(std::move(group));
      return true;
    }
    if (written == 0) {
      item zero;
      zero.body = u"0";
      replacement.push_back(std::move(zero));
      return true;
    }
    const bool minus_and_word = written == 1 && first_negative && at_start;
    if (written >= 2 || first_negative) {
      if (!minus_and_word && !whole) return false;
    }
    bool first = true;
    for (size_t k = p.size(); k-- > 0;) {
      const term& t = p[k];
      if (t.numerator == 0) continue;
      if (t.numerator < 0 || !first) {
        item sign;
        sign.op = t.numerator < 0 ? u'-' : u'+';
        replacement.push_back(std::move(sign));
      }
      first = false;
      item word;
      word.known = true;
      word.unwritten = true;
      word.terms = spare_terms();
      reset_terms(word.terms, k + 1);
      assign(word.terms[k], fraction{std::fabs(t.numerator), t.denominator});
      word.terms[k].init = true;
      replacement.push_back(std::move(word));
    }
    return true;
  }

  // "- (…)" read back: the sign of every written term turned ("0" when none
  // is written).
  static void turn_written_signs(polynomial& list) {
    bool any = false;
    for (term& x : list) {
      if (x.numerator != 0) {
        x.numerator = -x.numerator;
        any = true;
      }
    }
    if (!any) list[0].numerator = -list[0].numerator;
  }

  // One pass: every operator of the pass from the left, as process does.
  bool pass(bool power) {
    bool any = false;
    for (const item& it : items_) any = any || is_pass_operator(it.op, power);
    if (!any) return true;
    // One sweep: what is done moves to `done`, so the left operand of the
    // next operator is the last item there.
    std::vector<item>& done = lists_.done;
    for (item& it : done) give_back(it);
    done.clear();
    for (size_t k = 0; k < items_.size(); ++k) {
      if (!is_pass_operator(items_[k].op, power)) {
        done.push_back(std::move(items_[k]));
        continue;
      }
      if (done.empty() || k + 1 >= items_.size()) return false;
      item left = std::move(done.back());
      done.pop_back();
      item& right = items_[k + 1];
      if (left.op != 0 || right.op != 0 || left.negated_group) return false;
      if (right.negated_group && !power) return false;
      const bool negated = !power && done.size() == 1 && done[0].op == u'-';
      if (negated) done.pop_back();
      const bool at_start = done.empty();
      const bool whole = at_start && k + 2 == items_.size();
      d_.ma_array0.clear();
      if (!read(left, negated, d_.ma_array1) || !read(right, false, d_.ma_array2)) return false;

      std::vector<item>& replacement = lists_.replacement;
      replacement.clear();
      if (power && !left.group && !right.group && !right.negated_group && has_unit(left)) {
        // A power of a unit: "5x ^ 2" is the word "5x|2". A word that has
        // a power already ("9.9e27x|31", written by an earlier product that
        // does not read back unchanged) goes to the text passes, which
        // multiply the powers.
        if (has_unit(right) || d_.ma_array2[0].denominator != 1) return false;
        if (contains_char(body_of(left), u'|')) return false;
        const double n = d_.ma_array2[0].numerator;
        if (n <= 0 || to_int32(n) == 0 || n > kMaxUnitPower) return false;
        item word;
        word.body = keep(text(body_of(left)).append(u"|").append(body_of(right)));
        replacement.push_back(std::move(word));
      } else {
        if (power) {
          const bool positive = d_.ma_array2[0].numerator > 0;
          const bool zero_base = !left.group && !left.unwritten && left.body == u"0";
          if (d_.ma_array2.size() != 1 || ((zero_base || has_unit(left)) && !positive)) {
            return false;
          }
        }
        if (text failure = apply_operation(d_, text_view(&items_[k].op, 1)); !failure.empty()) {
          if (error_text::is_error(failure)) failure_ = std::move(failure);
          return false;
        }
        const bool with_group = left.group || right.group || right.negated_group;
        if (all_read_back_unchanged(d_.ma_array0)) {
          // Whole numbers below 10^15 are written without exponents, so
          // the text's words follow from the terms, and it is written only
          // where it is read.
          if (!replace_by_terms(d_.ma_array0, with_group && !whole, at_start, whole, replacement))
            return false;
        } else {
          // As the text passes hold it once spaced: a value of 1e21 or more
          // is written "1.2e+21", and the spacing drops the "+".
          text written = write_polynomial(d_.ma_array0);
          if (contains_char(written, u'e')) written = join_exponent_signs(written);
          if (with_group && !whole && contains_any_of(written, u"+-×÷^")) {
            item group;
            group.group = true;
            group.body = keep(std::move(written));
            replacement.push_back(std::move(group));
          } else {
            // Written into the text as it is: one word, or at the start of
            // the text a minus and one word, or the whole text.
            if (!split_items(keep(std::move(written)), replacement)) return false;
            const bool one_word = replacement.size() == 1;
            const bool minus_and_word = replacement.size() == 2 && replacement[0].op == u'-' && at_start;
            if (!one_word && !minus_and_word && !whole) return false;
          }
        }
      }
      for (item& r : replacement) done.push_back(std::move(r));
      give_back(left);
      ++k;  // the right operand is taken
      ++taken_;
    }
    items_.swap(done);
    return true;
  }

  // A term list for a new item, in the storage of one that is gone.
  polynomial spare_terms() {
    polynomial p;
    if (lists_.spare_count > 0) p.swap(lists_.spare_terms[--lists_.spare_count]);
    return p;
  }

  // The storage of a gone item's term list, kept for a new one (a few).
  void give_back(item& it) {
    if (it.terms.capacity() > 0 && lists_.spare_count < lists_.spare_terms.size()) {
      lists_.spare_terms[lists_.spare_count++].swap(it.terms);
    }
  }

  // A text the passes wrote, kept while the reduction runs: items view it.
  text_view keep(text written) { return lists_.written.emplace_front(std::move(written)); }

  // The operand's text; an unwritten one is written now.
  text_view body_of(item& it) {
    if (it.unwritten) {
      it.body = keep(write_polynomial(it.terms));
      it.unwritten = false;
    }
    return it.body;
  }

  document_class& d_;
  const reduced_groups* groups_;
  pass_lists& lists_;
  std::vector<item>& items_ = lists_.items;
  int taken_ = 0;  // operators worked out
  text failure_;   // the error of the operation that failed
};

}  // namespace

bool reduce_on_term_lists(document_class& d, const text& t, bool whole, text& result,
                          const reduced_groups* groups) {
  // The lists are kept from one reduction to the next. No step of the
  // passes starts another reduction; were one to, that one would go to the
  // text passes.
  static pass_lists kept;
  if (kept.in_use) return false;
  const bool shown_exact = d.m_show_fraction;
  term_passes passes(d, groups, kept);
  if (passes.run(t, whole, result)) return true;
  // Whatever a step read or worked out is forgotten: the text passes
  // start again from `t`.
  d.m_show_fraction = shown_exact;
  return false;
}

namespace {

std::vector<reduced_groups::reduction>& spare_reductions() {
  static std::vector<reduced_groups::reduction> spare;
  return spare;
}

}  // namespace

reduced_groups::reduced_groups() { reductions_.swap(spare_reductions()); }

reduced_groups::~reduced_groups() { reductions_.swap(spare_reductions()); }

const reduced_groups::reduction* reduced_groups::reduction_of(const text& inside) const {
  for (size_t k = 0; k < count_; ++k) {
    if (reductions_[k].inside == inside) return &reductions_[k];
  }
  return nullptr;
}

const polynomial* reduced_groups::terms_of(text_view reduced) const {
  for (size_t k = 0; k < count_; ++k) {
    const reduction& r = reductions_[k];
    if (r.reads_back && r.reduced == reduced) return &r.read_back;
  }
  return nullptr;
}

const reduced_groups::reduction& reduced_groups::add(const text& inside, const text& reduced,
                                                     const polynomial& collected) {
  if (const reduction* known = reduction_of(inside)) return *known;
  // A record of an earlier evaluation is written over in the storage it has.
  if (count_ == reductions_.size()) reductions_.emplace_back();
  reduction& r = reductions_[count_++];
  r.inside = inside;
  r.reduced = reduced;
  r.collected = collected;
  r.reads_back = all_read_back_unchanged(collected);
  if (r.reads_back) read_back_into(collected, r.read_back);
  return r;
}

void reduced_groups::add(const reduction& made) {
  if (reduction_of(made.inside)) return;
  if (count_ == reductions_.size()) reductions_.emplace_back();
  reductions_[count_++] = made;
}

namespace {

// The reductions of unit multiples, kept from one evaluation to the next.
// An innermost group that holds the unit variable is a unit's multiple as
// the units step writes it ("50/33x", a foot in links): the same few come
// back in entry after entry, and each reduces to the same text and terms
// every time, clearing m_show_fraction every time or never (a reduction
// depends on its text alone, and only ever clears the flag). A few are kept,
// the slot after the last one filled being filled next once all are in use
// (nothing here runs on a second thread).
struct kept_multiple {
  reduced_groups::reduction made;
  bool clears_exactness = false;
};
constexpr size_t kKeptMultiples = 16;
kept_multiple kept_multiples[kKeptMultiples];
size_t kept_multiples_made = 0;

bool is_unit_multiple(text_view part) {
  if (part.size() > 32) return false;
  bool unit = false;
  for (char16_t c : part) {
    if (c == u'(') return false;
    unit = unit || c == u'x';
  }
  return unit;
}

const kept_multiple* kept_multiple_of(const text& part) {
  const size_t made = std::min(kept_multiples_made, kKeptMultiples);
  for (size_t k = 0; k < made; ++k) {
    if (kept_multiples[k].made.inside == part) return &kept_multiples[k];
  }
  return nullptr;
}

bool holds_call(text_view t) {
  for (size_t open = t.find(u'('); open != text_view::npos; open = t.find(u'(', open + 1)) {
    if (open > 0 && t[open - 1] != u' ') return true;
  }
  return false;
}

}  // namespace

text reduce_group_with(document_class& d, const text& part, bool whole, reduced_groups* groups) {
  // Functions, powers, products and quotients, signs over parentheses, like
  // terms: each pass works on what the one before left, and the first error
  // ends the reduction.
  const bool multiple = groups && !whole && is_unit_multiple(part);
  if (groups && !whole) {
    if (const reduced_groups::reduction* r = groups->reduction_of(part)) {
      d.ma_data = r->collected;
      return r->reduced;
    }
    if (const kept_multiple* kept = multiple ? kept_multiple_of(part) : nullptr) {
      if (kept->clears_exactness) d.m_show_fraction = false;
      d.ma_data = kept->made.collected;
      groups->add(kept->made);
      return kept->made.reduced;
    }
  }
  // A call is a name or root written straight before its "(", so a part
  // whose every "(" starts it or follows a blank is its own
  // process_functions and is not copied.
  const bool calls = holds_call(part);
  text processed = calls ? d.process_functions(part) : text();
  if (whole && (calls ? processed : part).empty()) processed = u"0";
  const text& t = calls || (whole && part.empty()) ? processed : part;
  if (error_text::is_error(t)) return t;
  // A unit multiple is reduced from an exact state, so that its record
  // says whether it clears the flag.
  const bool shown_exact = d.m_show_fraction;
  if (multiple) d.m_show_fraction = true;
  text reduced;
  if (!reduce_on_term_lists(d, t, whole, reduced, groups)) reduced = reduce_by_text_passes(d, t, whole);
  if (!multiple) {
    if (groups && !whole && !error_text::is_error(reduced)) groups->add(part, reduced, d.ma_data);
    return reduced;
  }
  const bool clears = !d.m_show_fraction;
  d.m_show_fraction = shown_exact && !clears;
  if (error_text::is_error(reduced)) return reduced;
  kept_multiple& kept = kept_multiples[kept_multiples_made++ % kKeptMultiples];
  kept.made = groups->add(part, reduced, d.ma_data);
  kept.clears_exactness = clears;
  return reduced;
}

text reduce_by_text_passes(document_class& d, const text& t, bool whole) {
  text r = t;
  const auto took = [&](text next) {
    r = whole && next.empty() ? text(u"0") : std::move(next);
    return !error_text::is_error(r);
  };
  if (took(d.process({u"^"}, r)) && took(d.process({u"×", u"÷"}, r)) && took(d.simplify0(r)))
    took(d.simplify1(r));
  return r;
}

}  // namespace korvane
