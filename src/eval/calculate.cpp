// The evaluation driver: from the entry text to the result texts, the
// result page and the history. Every failure stops the evaluation with an
// "ERROR" text on the result page and leaves the history as it was.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "core/document_class.h"
#include "core/function_names.h"
#include "core/text_scan.h"
#include "eval/error_texts.h"
#include "eval/term_passes.h"
#include "present/page_text.h"

namespace korvane {

namespace {

using error_text::is_error;
using error_text::kMissingLeft;
using error_text::kMissingRight;
using error_text::kMoreThanOneEquals;
using error_text::kNoData;
using error_text::kOutOfRange;

// "3 1/2" is the mixed number 3_1/2: a run of digits, white space and more
// digits gets "_" in place of the white space. All other white space goes.
text join_mixed_numbers_without_white_space(const text& t) {
  text out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size();) {
    if (!is_digit(t[i])) {
      if (!is_white_space(t[i])) out += t[i];
      ++i;
      continue;
    }
    const size_t digits_end = skip_digits(t, i);
    const size_t blanks_end = skip_white_space(t, digits_end);
    const size_t next_end = skip_digits(t, blanks_end);
    out.append(t, i, digits_end - i);
    if (blanks_end > digits_end && next_end > blanks_end) {
      out += u'_';
      out.append(t, blanks_end, next_end - blanks_end);
      i = next_end;
    } else {
      i = digits_end;
    }
  }
  return out;
}

bool holds_digit_or_letter(const text& t) {
  for (char16_t c : t) {
    if (is_digit(c) || is_ascii_letter(c)) return true;
  }
  return false;
}

bool holds_function(const text& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (function_name_at(t, i)) return true;
  }
  return false;
}

// The entry is a calculation (not a single value) when it holds an
// operator or a parenthesis; a minus counts only after the first character,
// so a negative value alone is no calculation.
bool is_calculation(const text& entry) {
  if (contains_any_of(entry, u"()+×÷^")) return true;
  return entry.size() > 1 && contains_char(text_view(entry).substr(1), u'-');
}

// The system a result with units is shown in first, 0 US or 1 metric.
// "Auto" shows a single value in the other system (a length keyed in feet
// reads in metres) and a calculation in the system of its units.
int shown_system(int unit_system, bool calculation, bool us_units, bool metric_units) {
  if (unit_system == 1 || unit_system == 2) return unit_system - 1;
  if (us_units && !metric_units) return calculation ? 0 : 1;
  if (metric_units && !us_units) return calculation ? 1 : 0;
  return 0;
}

const paren_pair* pair_closing_at(const std::vector<paren_pair>& pairs, size_t right) {
  for (const auto& p : pairs) {
    if (p.right == static_cast<int>(right)) return &p;
  }
  return nullptr;
}

const paren_pair* pair_opening_at(const std::vector<paren_pair>& pairs, size_t left) {
  for (const auto& p : pairs) {
    if (p.left == static_cast<int>(left)) return &p;
  }
  return nullptr;
}

// A group's "(" moved back over the function or root whose argument it is,
// so that sin(30) ^ 2 keeps sin(30) as its base.
size_t start_of_call(const text& t, size_t open) {
  if (open >= 1 && t[open - 1] == u'√') return open - 1;
  if (open >= kFunctionNameLength &&
      is_evaluation_function_name(text_view(t).substr(open - kFunctionNameLength, kFunctionNameLength))) {
    return open - kFunctionNameLength;
  }
  return open;
}

}  // namespace

text document_class::group_power_chains() {
  text& t = m_parts;
  for (size_t from = 0;;) {
    size_t caret = find_char(t, u'^', from);
    if (caret == text::npos) return {};

    // The base: a parenthesised group (with its function) or the number
    // before the "^".
    size_t base_end = caret;
    while (base_end > 0 && t[base_end - 1] == u' ') --base_end;
    size_t base_start = base_end;
    if (base_end > 0 && t[base_end - 1] == u')') {
      const paren_pair* group = pair_closing_at(ma_parentheses, base_end - 1);
      if (!group || group->left > group->right) return text(kMissingLeft);
      base_start = start_of_call(t, group->left);
    } else {
      while (base_start > 0 && t[base_start - 1] != u' ' && t[base_start - 1] != u'(') --base_start;
    }

    for (;;) {
      // The exponent: a group, possibly negated, or the number after the
      // "^" up to a blank or to a ")" that closes a group around the power.
      const size_t exponent_start = skip_while(t, caret + 1, [](char16_t c) { return c == u' '; });
      size_t exponent_end = exponent_start;
      const size_t open =
          exponent_start < t.size() && t[exponent_start] == u'-' ? exponent_start + 1 : exponent_start;
      if (open < t.size() && t[open] == u'(') {
        const paren_pair* group = pair_opening_at(ma_parentheses, open);
        if (!group || group->right < group->left) return text(kMissingRight);
        exponent_end = group->right + 1;
      } else {
        exponent_end = skip_while(t, exponent_start, [](char16_t c) { return c != u' ' && c != u')'; });
      }

      size_t next = exponent_end < t.size() && t[exponent_end] == u' ' ? exponent_end + 1 : exponent_end;
      if (next >= t.size() || t[next] != u'^') {
        from = std::max(exponent_end, caret + 1);
        break;
      }
      // Another power follows: the power before it becomes one group, the
      // base of the next.
      const paren_pair* around = base_start > 0 ? pair_opening_at(ma_parentheses, base_start - 1) : nullptr;
      if (around && around->right == static_cast<int>(exponent_end)) {
        --base_start;
      } else {
        t.insert(exponent_end, u")");
        t.insert(base_start, u"(");
        next += 2;
        update_array(t);
      }
      caret = next;
    }
  }
}

text document_class::reduce_group(const text& part, bool whole) {
  return reduce_group_with(*this, part, whole, nullptr);
}

void document_class::calculate() {
  // 1. A fresh result state.
  m_show_fraction = true;
  mg_avg_unit = -1;
  m_res_fr.clear();
  m_res_dec.clear();
  m_res_round_fr.clear();
  m_res_round_dec.clear();
  reset_convert_cycle();
  mg_result_type = -1;
  mg_result.clear();
  mg_value.clear();
  m_original_txt.clear();
  ma_data.clear();
  ml_fraction1 = fraction{0, 1};
  ml_fraction2 = fraction{0, 1};

  const auto stop = [this](text_view message) {
    mg_result = text(message);
    show_results(mg_result, 1);
  };

  // 2.–4. The working text: one expression, mixed numbers joined, no blanks.
  if (contains_char(mg_text, u'=')) {
    m_parts = mg_text;
    return stop(kMoreThanOneEquals);
  }
  m_parts = join_mixed_numbers_without_white_space(mg_text);
  if (m_parts.empty()) return stop(u"0");

  // 5.–6. Units become multiples of x; then the evaluation form.
  m_parts = update_complex_units(m_parts);
  m_parts = update_units(m_parts);
  m_parts = update_string_format1(m_parts, false, false);
  if (!holds_digit_or_letter(m_parts)) return stop(kNoData);

  // 7. Chains of powers are evaluated from the left.
  const size_t first_caret = find_char(m_parts, u'^');
  // The parenthesis table of m_parts, once made, is kept up to date by
  // every step that changes m_parts.
  bool paired = false;
  if (first_caret != text::npos && find_char(m_parts, u'^', first_caret + 1) != text::npos) {
    if (!update_array(m_parts)) return;
    paired = true;
    const text error = group_power_chains();
    if (!error.empty()) return stop(error);
  }

  // 8. Display forms of the entry.
  const text display = update_string_format1(mg_text, true, true);
  mg_text2 = update_string_format(without_markup(display));
  // No display rule reads past the end of a text into " = ", so the echo
  // with it is the display form with it appended.
  m_original_txt = mg_text2 + u" = ";
  mg_text += u" = ";
  mg_text_webview.clear();

  // 9. Which form leads.
  const bool operation = contains_any_of(mg_text, u"()+-×÷^");
  mg_res_format =
      (contains_char(mg_text, u'/') && operation) || (contains_char(mg_text, u'.') && !operation) ? 0 : 1;

  // 10. Groups innermost first (each ")" in turn closes the next group to
  // reduce), then the whole text. The table lists the pairs in the order of
  // their ")", and each reduction is written inside its group with the
  // search going on after the group's ")": so the k-th ")" found is the k-th
  // pair's. The table keeps the places of the text as it came; a reduction
  // moves everything after its group by its change in length, and the
  // changes are added up in the order of the groups' ends, so that a place
  // of the text as it came is now moved by the changes of the groups that
  // end before it.
  if (!paired && !update_array(m_parts)) return;
  reduced_groups groups;
  struct change_up_to {
    int end;    // the ")" of a reduced group, in the text as it came
    int moved;  // the change in length of all groups up to this one
  };
  static std::vector<change_up_to> changes;
  changes.clear();
  const auto moved_before = [](int place) {
    const auto after = std::upper_bound(changes.begin(), changes.end(), place,
                                        [](int p, const change_up_to& c) { return p <= c.end; });
    return after == changes.begin() ? 0 : std::prev(after)->moved;
  };
  int moved = 0;
  size_t next_pair = 0;
  for (size_t from = 0;;) {
    const size_t right = find_char(m_parts, u')', from);
    if (right == text::npos) break;
    const paren_pair* group = next_pair < ma_parentheses.size() ? &ma_parentheses[next_pair++] : nullptr;
    if (!group || group->right + moved != static_cast<int>(right) || group->left > group->right)
      return stop(kMissingLeft);
    const size_t left = static_cast<size_t>(group->left + moved_before(group->left));
    // One buffer for every group's text (nothing here runs on a second thread).
    static text inside;
    inside.assign(m_parts, left + 1, right - left - 1);
    const text reduced = reduce_group_with(*this, inside, false, &groups);
    if (is_error(reduced)) return stop(u"<br>" + reduced);
    m_parts.replace(left + 1, inside.size(), reduced);
    const int shift = static_cast<int>(reduced.size()) - static_cast<int>(inside.size());
    moved += shift;
    changes.push_back({group->right, moved});
    from = right + shift + 1;
  }
  text whole = reduce_group_with(*this, m_parts, true, &groups);
  if (is_error(whole)) return stop(u"<br>" + whole);
  m_parts = std::move(whole);

  // 11. The value: the terms collected by the last pass.
  ma_array0 = ma_data;

  // 12.–13. The unit system to show, and the angle line of an entry with
  // an angle.
  m_show_sys = shown_system(mg_unit_system, is_calculation(mg_text), mg_is_us, mg_is_metric);
  const text angle_line = holds_function(mg_text) ? text(u"<div class=\"raddeg\">") +
                                                        (mg_radians ? u"RAD ON" : u"DEG ON") + u"</div><br>"
                                                  : text();

  // 14.–16. The result texts.
  if (mg_avg_unit >= 0) {
    mg_result_type = get_result_type();
    convert2system(m_show_sys);
    if (is_error(mg_result)) {
      mg_text_webview.clear();
      return stop(mg_result);
    }
    if (mg_result.empty()) mg_result = angle_line + mg_text2 + u"<br>";
  } else {
    // A quotient past the largest real has no decimal to show.
    if (!ma_array0.empty() && !std::isfinite(ma_array0[0].numerator / ma_array0[0].denominator))
      return stop(u"<br>" + text(kOutOfRange));
    // The value as the reduction writes it heads the working line; a result
    // with units is written by the conversion instead. The last pass of
    // every reduction writes the terms it collects, so m_parts is already
    // that text of ma_array0.
    write_plain_result(replace_all(m_parts, u"|", u" ^ "), angle_line);
  }

  // 17.–18. The toolbar, then the history.
  update_show_hide_button();
  record_calculation();
}

}  // namespace korvane
