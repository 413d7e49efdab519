// Units inside an expression. Before evaluation every unit-tagged number
// ("5!′!", "12!sq.ft!") becomes an exact multiple of the variable x, one
// working unit chosen for the whole expression, so the evaluator works on
// polynomials in x with exact fractions.
//
// Both rewrites are single left-to-right scans of the text. They give the
// same text as matching each unit (and each ordered pair of units) in turn:
// a scan sees every place where such a match could start, and where one
// rewrite changes the context of the next (a unit mark directly before a
// number) the scan applies the rewrites in that same order.
#include <cmath>

#include "core/document_class.h"
#include "core/number_text.h"
#include "core/text_scan.h"

namespace korvane {

namespace {

// A unit-tagged number in a text: number characters, a unit mark, and any
// powers "^", "-"…, one digit written after the mark.
struct tagged_number {
  size_t begin = 0;       // first number character
  size_t mark_begin = 0;  // the opening "!"
  size_t mark_end = 0;    // one past the closing "!"
  size_t end = 0;         // one past the last power
};

// The tagged number whose number starts at `pos`; false when none does.
bool read_tagged_number(text_view t, size_t pos, tagged_number& out) {
  const size_t number_end = skip_while(t, pos, is_number_char);
  if (number_end == pos) return false;
  const size_t mark = unit_mark_length(t, number_end);
  if (mark == 0) return false;
  out.begin = pos;
  out.mark_begin = number_end;
  out.mark_end = number_end + mark;
  size_t end = out.mark_end;
  while (end < t.size() && t[end] == u'^') {
    const size_t digit = skip_while(t, end + 1, [](char16_t c) { return c == u'-'; });
    if (digit >= t.size() || !is_digit(t[digit])) break;
    end = digit + 1;
  }
  out.end = end;
  return true;
}

// The catalogue row whose symbol is exactly `symbol` (letter case counts):
// true with its kind and row.
bool find_unit_in_order(const std::vector<std::vector<document_class::unit_record>>& units, text_view symbol,
                        int& kind, int& row) {
  for (size_t k = 0; k < units.size(); ++k) {
    for (size_t r = 0; r < units[k].size(); ++r) {
      if (units[k][r].short2 == symbol) {
        kind = static_cast<int>(k);
        row = static_cast<int>(r);
        return true;
      }
    }
  }
  return false;
}

// The same, remembering where each symbol was found: a slot, chosen by the
// symbol's characters, holds the kind and row last found for a symbol of
// that slot. A slot is believed only when that row still has the symbol
// (the inch and foot change theirs with the prime setting); no two rows
// share a symbol, so that row is the one the search in order finds.
bool find_unit(const std::vector<std::vector<document_class::unit_record>>& units, text_view symbol,
               int& kind, int& row) {
  struct found {
    int kind = -1, row = -1;
  };
  static found slots[64];
  unsigned hash = static_cast<unsigned>(symbol.size());
  for (char16_t c : symbol) hash = hash * 31 + c;
  found& slot = slots[hash % 64];
  if (slot.kind >= 0 && static_cast<size_t>(slot.kind) < units.size() &&
      static_cast<size_t>(slot.row) < units[slot.kind].size() &&
      units[slot.kind][slot.row].short2 == symbol) {
    kind = slot.kind;
    row = slot.row;
    return true;
  }
  if (!find_unit_in_order(units, symbol, kind, row)) return false;
  slot = {kind, row};
  return true;
}

int kind_of_mark(const document_class& d, text_view t, const tagged_number& n) {
  int kind = -1;
  int row = -1;
  find_unit(d.mga_units, t.substr(n.mark_begin + 1, n.mark_end - n.mark_begin - 2), kind, row);
  return kind;
}

}  // namespace

text document_class::update_complex_units(const text& t) {
  // Runs of two or more tagged numbers written side by side are one
  // measure: the run is put in parentheses, and " + " goes between two
  // neighbours whose units are of one kind ("5!′!3!sq.in!" is no measure).
  // A text without a unit mark holds no tagged number.
  if (!contains_char(t, u'!')) return t;
  text out;
  out.reserve(t.size() + 16);
  size_t i = 0;
  while (i < t.size()) {
    tagged_number first;
    if (!is_number_char(t[i]) || !read_tagged_number(t, i, first)) {
      // A number run that starts no tagged number: no start inside it can.
      // Other characters start none either, and are copied as a run.
      const size_t end = is_number_char(t[i])
                             ? skip_while(t, i, is_number_char)
                             : skip_while(t, i, [](char16_t c) { return !is_number_char(c); });
      out.append(t, i, end - i);
      i = end;
      continue;
    }
    // The run keeps its storage from one to the next (nothing here runs on
    // a second thread).
    static std::vector<tagged_number> run;
    run.assign(1, first);
    tagged_number next;
    while (read_tagged_number(t, run.back().end, next)) run.push_back(next);
    if (run.size() == 1) {
      // A lone tagged number: a run may still start inside its mark or
      // its powers ("^2" before "!ft!7!in!" is a number of its own).
      out.append(t, first.begin, first.mark_begin - first.begin);
      i = first.mark_begin;
      continue;
    }
    out.push_back(u'(');
    for (size_t k = 0; k < run.size(); ++k) {
      if (k > 0) {
        const int before = kind_of_mark(*this, t, run[k - 1]);
        if (before >= 0 && before == kind_of_mark(*this, t, run[k])) out.append(u" + ");
      }
      out.append(t, run[k].begin, run[k].end - run[k].begin);
    }
    out.push_back(u')');
    i = run.back().end;
  }
  return out;
}

namespace {

// What a tagged number with a given unit becomes: the text written after
// its number, "x^p" when the ratio to the working unit is 1, else
// " × (R x^p)", or " ÷ (R x^p)" after a "÷".
struct unit_rewrite {
  text ratio;  // R, empty when the ratio is 1
  int power = 1;
  bool ratio_form() const { return !ratio.empty(); }
  void append_to(text& out, bool by_quotient) const {
    if (ratio_form()) out.append(by_quotient ? u" ÷ (" : u" × (").append(ratio);
    out.push_back(u'x');
    if (power > 1) {
      out.push_back(u'^');
      append_number_text(out, power);
    }
    if (ratio_form()) out.push_back(u')');
  }
};

// The working unit and the rewrites chosen for one set of units present
// (and whether a root is there). The choice reads only the catalogue's
// sizes and systems, which are the same in every calculator, so an
// expression with the same units takes the kept plan instead of going over
// every catalogue row and writing the ratio texts again.
struct unit_plan {
  uint64_t present = 0;  // bit first_row[kind] + row for each unit present
  bool root = false;
  bool is_metric = false, is_us = false;
  int avg_type = -1, avg_unit = -1;
  bool inexact = false;  // a ratio cleared m_show_fraction when worked out
  std::vector<unit_rewrite> rewrites;
  uint8_t rewrite_of[64] = {};  // by catalogue bit, the unit's rewrite
};

bool is_product_context(char16_t c) {
  return c == u' ' || c == u'(' || c == u')' || c == u'+' || c == u'-' || c == u'×';
}

// The plan for a set of units, kept (first_row[k]: the catalogue bit of kind
// k's first row). A few sets at a time: the slot after the last one filled
// is filled next once they are all in use (nothing here runs on a second
// thread).
const unit_plan& plan_units(document_class& d, uint64_t present, bool root,
                            const std::vector<size_t>& first_row) {
  static unit_plan plans[16];
  static size_t made_count = 0;
  constexpr size_t slots = sizeof plans / sizeof plans[0];
  const size_t made = made_count < slots ? made_count : slots;
  for (size_t k = 0; k < made; ++k) {
    const unit_plan& kept = plans[k];
    if (kept.present == present && kept.root == root) return kept;
  }
  unit_plan& plan = plans[made_count++ % slots];
  const auto& mga_units = d.mga_units;
  plan.present = present;
  plan.root = root;
  plan.is_metric = plan.is_us = false;
  plan.avg_type = plan.avg_unit = -1;
  plan.rewrites.clear();
  const auto is_present = [&](size_t k, size_t r) { return (present >> (first_row[k] + r) & 1) != 0; };

  int count = 0;
  int kinds_with_units = 0;
  double total = 0;
  for (size_t k = 0; k < mga_units.size(); ++k) {
    double sum = 0;
    bool any = false;
    for (size_t r = 0; r < mga_units[k].size(); ++r) {
      if (!is_present(k, r)) continue;
      const document_class::unit_record& u = mga_units[k][r];
      ++count;
      sum += u.coef2;
      any = true;
      if (u.metric == -1) plan.is_us = true;
      if (u.metric == 1) plan.is_metric = true;
    }
    if (!any) continue;
    ++kinds_with_units;
    total += sum;
    plan.avg_type = static_cast<int>(k);
  }

  // Lengths and areas together, or a root that may turn an area into a
  // length: everything is counted in a length unit.
  const bool combined = kinds_with_units > 1 || root;
  if (combined) plan.avg_type = 0;

  // The working unit is the unit of the expression's systems nearest to
  // the average size. Every result is exact whichever unit is chosen; a
  // unit near the sizes in use keeps numerators and denominators small.
  const double average = total / count;
  const std::vector<document_class::unit_record>& table = mga_units[plan.avg_type];
  double best_distance = 0;
  for (size_t r = 0; r < table.size(); ++r) {
    if (table[r].metric == 1 && !plan.is_metric) continue;
    if (table[r].metric == -1 && !plan.is_us) continue;
    const double distance = std::abs(table[r].coef2 - average);
    if (plan.avg_unit < 0 || distance < best_distance) {
      plan.avg_unit = static_cast<int>(r);
      best_distance = distance;
    }
  }

  // The rewrite of each present unit. An area unit is x² in a combined
  // expression (x a length) and x otherwise (x an area).
  // Kept for the present units only, by their place in the table.
  const bool shown_exact = d.m_show_fraction;
  d.m_show_fraction = true;
  for (size_t k = 0; k < mga_units.size(); ++k) {
    const int p = combined ? static_cast<int>(k) + 1 : 1;
    for (size_t r = 0; r < mga_units[k].size(); ++r) {
      if (!is_present(k, r)) continue;
      fraction ratio;
      ratio.numerator = 1;
      if (static_cast<int>(k) != plan.avg_type || static_cast<int>(r) != plan.avg_unit) {
        ratio = d.unit_ratio(static_cast<int>(k), static_cast<int>(r), 1, plan.avg_type, plan.avg_unit, p);
      }
      plan.rewrite_of[first_row[k] + r] = static_cast<uint8_t>(plan.rewrites.size());
      unit_rewrite& w = plan.rewrites.emplace_back();
      w.power = p;
      if (ratio.numerator == 1 && ratio.denominator == 1) continue;
      append_number_text(w.ratio, ratio.numerator);
      if (ratio.denominator != 1) {
        w.ratio.push_back(u'/');
        append_number_text(w.ratio, ratio.denominator);
      }
    }
  }
  plan.inexact = !d.m_show_fraction;
  d.m_show_fraction = shown_exact;
  return plan;
}

}  // namespace

text document_class::update_units(const text& t) {
  mg_is_metric = false;
  mg_is_us = false;
  mg_avg_unit = -1;
  // A text without a unit mark holds no unit.
  if (!contains_char(t, u'!')) return t;
  const bool root = contains_char(t, u'√');

  // Presence: a unit counts once when its mark occurs anywhere. A mark is
  // the text between one "!" and the next, so every "!" is tried.
  // Each mark found is kept for the rewriting scan below, which visits
  // the same "!" in the same order.
  struct found_mark {
    size_t open, close;
    int kind, row;
  };
  // The working tables keep their storage from one evaluation to the next
  // (nothing here runs on a second thread).
  static std::vector<found_mark> marks;
  marks.clear();
  // Every unit has a place in one table of all kinds: kind k's rows start
  // at first_row[k].
  static std::vector<size_t> first_row;
  first_row.assign(mga_units.size() + 1, 0);
  for (size_t k = 0; k < mga_units.size(); ++k) first_row[k + 1] = first_row[k] + mga_units[k].size();
  // Whether each unit is present, as one bit per catalogue row (the
  // catalogue has 36).
  uint64_t present = 0;
  const bool fits = first_row.back() <= 64;
  // The "!" after each "!" closes its mark and is tried next.
  for (size_t i = find_char(t, u'!'), close; i != text::npos; i = close) {
    close = find_char(t, u'!', i + 1);
    if (close == text::npos) break;
    // Every catalogue symbol makes a unit mark, so text between two "!"
    // that makes none (" + 12", between two marks) is no symbol.
    int kind, row;
    if (unit_mark_length(t, i) == close + 1 - i &&
        find_unit(mga_units, text_view(t).substr(i + 1, close - i - 1), kind, row)) {
      if (fits) present |= uint64_t{1} << (first_row[kind] + row);
      marks.push_back({i, close, kind, row});
    }
  }
  if (marks.empty()) return t;
  if (!fits) return t;  // never: the catalogue's rows are a fixed table

  const unit_plan& plan = plan_units(*this, present, root, first_row);
  mg_is_metric = plan.is_metric;
  mg_is_us = plan.is_us;
  mg_avg_type = plan.avg_type;
  mg_avg_unit = plan.avg_unit;
  if (plan.inexact) m_show_fraction = false;

  // The rewriting scan. A tagged number is rewritten when the character
  // before its number is the start, a blank, a parenthesis or an operator
  // ("÷" takes the quotient form). Units are rewritten kind by kind, row
  // by row, the quotient forms of a unit before its products; so when the
  // character before is the closing "!" of a tagged number rewritten
  // earlier in that order, the number sees the end of that rewrite: ")"
  // for a ratio form, "x" or a power digit (no match) for a ratio of 1.
  struct done {
    size_t mark_end = text::npos;
    int kind = -1, row = -1;
    bool rewritten = false, by_quotient = false, ratio_form = false;
  } last;
  text out;
  out.reserve(t.size() * 2);
  size_t copied = 0;
  for (const found_mark& m : marks) {
    const size_t i = m.open, close = m.close;
    const int kind = m.kind, row = m.row;
    const size_t begin = run_start(t, i, is_number_char);
    if (begin == i) continue;  // a mark without a number stays
    const unit_rewrite& w = plan.rewrites[plan.rewrite_of[first_row[kind] + row]];

    bool at_start = begin == 0;
    char16_t before = at_start ? 0 : t[begin - 1];
    if (!at_start && before == u'!' && last.mark_end == begin && last.rewritten &&
        (last.kind < kind || (last.kind == kind && last.row < row) ||
         (last.kind == kind && last.row == row && last.by_quotient))) {
      before = last.ratio_form ? u')' : u'x';
    }
    done now;
    now.mark_end = close + 1;
    now.kind = kind;
    now.row = row;
    now.ratio_form = w.ratio_form();
    if (now.ratio_form) {
      now.by_quotient = !at_start && before == u'÷';
      now.rewritten = now.by_quotient || at_start || is_product_context(before);
    } else {
      now.rewritten = at_start || before == u'÷' || is_product_context(before);
    }
    if (now.rewritten) {
      out.append(t, copied, i - copied);
      w.append_to(out, now.by_quotient);
      copied = close + 1;
    }
    last = now;
  }
  out.append(t, copied, text::npos);
  return out;
}

}  // namespace korvane
