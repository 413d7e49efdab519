// Operations around the unit catalogue: exact unit sizes for conversions,
// the unit kind of a result, and the foot and inch marks of stored entries.
#include <algorithm>
#include <cstdlib>

#include "core/document_class.h"
#include "core/number_text.h"
#include "core/text_scan.h"
#include "eval/limits.h"

namespace korvane {

document_class::unit_size document_class::exact_unit_size(int kind, int row, int k) {
  if (!m_unit_mantissas_read) read_unit_mantissas();
  const unit_record& u = mga_units[kind][row];
  // A result to a high power asks for the sizes of every power up to its
  // own, of every row, and each is k - 1 products: they are kept.
  const size_t rows = mga_units[0].size();
  const size_t slot = (static_cast<size_t>(kind) * rows + static_cast<size_t>(row)) * (kMaxUnitPower + 1) +
                      static_cast<size_t>(k);
  const bool memo = k >= 0 && k <= kMaxUnitPower && kind >= 0 && kind < 2 && static_cast<size_t>(row) < rows;
  if (memo && slot < m_unit_sizes.size() && m_unit_sizes[slot].known) {
    if (m_unit_sizes[slot].inexact) m_show_fraction = false;
    return m_unit_sizes[slot].size;
  }
  const bool shown_exact = m_show_fraction;
  m_show_fraction = true;
  const fraction& f = u.mantissa;
  unit_size size;
  if (memo && k >= 2) {
    // The same products in the same order: the size to the power below,
    // times the unit once more.
    size.mantissa = multiplication(exact_unit_size(kind, row, k - 1).mantissa, f, true);
  } else {
    size.mantissa = f;
    for (int i = 1; i < k; ++i) size.mantissa = multiplication(size.mantissa, f, true);
  }
  size.exponent = u.power * k;
  const bool inexact = !m_show_fraction;
  m_show_fraction = shown_exact && !inexact;
  if (memo) {
    if (m_unit_sizes.size() <= slot) m_unit_sizes.resize(2 * rows * (kMaxUnitPower + 1));
    m_unit_sizes[slot] = {size, inexact, true};
  }
  return size;
}

fraction document_class::size_ratio(const unit_size& a, const unit_size& b) {
  fraction ratio = division(a.mantissa, b.mantissa, true);
  const int n = a.exponent - b.exponent;
  if (n == 0) return ratio;
  fraction scale;
  scale.numerator = 1;
  for (int i = 0; i < std::abs(n); ++i) scale.numerator = round_half_up(scale.numerator * 10);
  if (n > 0) return multiplication(ratio, scale, true);
  return division(ratio, scale, true);
}

fraction document_class::unit_ratio(int kind_a, int row_a, int power_a, int kind_b, int row_b, int power_b) {
  const auto ratio = [&] {
    return size_ratio(exact_unit_size(kind_a, row_a, power_a), exact_unit_size(kind_b, row_b, power_b));
  };
  const auto in_range = [](int kind, int row, int power) {
    return kind >= 0 && kind < 2 && row >= 0 && row < 64 && power >= 0 && power <= kMaxUnitPower;
  };
  if (!in_range(kind_a, row_a, power_a) || !in_range(kind_b, row_b, power_b)) return ratio();
  const auto unit_key = [](int kind, int row, int power) {
    return static_cast<uint64_t>((kind * 64 + row) * 128 + power);
  };
  const uint64_t key = unit_key(kind_a, row_a, power_a) << 16 | unit_key(kind_b, row_b, power_b);
  const auto place = [&] {
    return std::lower_bound(m_unit_ratios.begin(), m_unit_ratios.end(), key,
                            [](const unit_ratio_memo& m, uint64_t k) { return m.key < k; });
  };
  const auto found = place();
  if (found != m_unit_ratios.end() && found->key == key) {
    // Working the ratio out only ever clears m_show_fraction, and it does
    // so for these units every time: a kept ratio does the same.
    if (found->inexact) m_show_fraction = false;
    return found->ratio;
  }
  const bool shown_exact = m_show_fraction;
  m_show_fraction = true;
  const fraction r = ratio();
  const bool inexact = !m_show_fraction;
  m_show_fraction = shown_exact && !inexact;
  m_unit_ratios.insert(place(), unit_ratio_memo{key, r, inexact});
  return r;
}

int document_class::get_result_type() {
  if (mg_avg_type > mg_combined_types) return mg_avg_type;
  int n = mg_combined_types + 1;
  if (static_cast<int>(ma_array0.size()) < n) n = static_cast<int>(ma_array0.size());
  if (n <= 1) return -1;
  // Only powers 1 and 2 are looked at: the lowest non-zero one decides
  // whether the result is a length (or area) of the working kind or the
  // square of a working length.
  for (int p = 1; p < n; ++p) {
    if (ma_array0[p].numerator == 0) continue;
    if (p > 1 && mg_avg_type >= 0) return p - 1;
    break;
  }
  return mg_avg_type;
}

namespace {

// Every occurrence of `from` (ASCII letters matched without regard to case)
// replaced by `to`, taken from the left without overlap.
text replace_all_ignoring_case(text_view t, text_view from, text_view to) {
  text out;
  out.reserve(t.size());
  size_t i = 0;
  while (i < t.size()) {
    if (starts_with_ignoring_case(t, i, from)) {
      out.append(to);
      i += from.size();
    } else {
      out.push_back(t[i++]);
    }
  }
  return out;
}

text marks_for_symbol_setting(const text& t, int prime_symbol) {
  if (prime_symbol == 0) {
    return replace_all_ignoring_case(replace_all_ignoring_case(t, u"!in!", u"!″!"), u"!ft!", u"!′!");
  }
  return replace_all(replace_all(t, u"!″!", u"!in!"), u"!′!", u"!ft!");
}

}  // namespace

void document_class::update_history_units() {
  // Only the entry texts are rewritten: the HTML log keeps the symbols its
  // results were written with.
  mg_text = marks_for_symbol_setting(mg_text, mg_prime_symbol);
  for (history& h : ma_mg_history) h.mg_text = marks_for_symbol_setting(h.mg_text, mg_prime_symbol);
}

}  // namespace korvane
