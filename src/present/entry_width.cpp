#include "present/entry_width.h"

#include <algorithm>
#include <vector>

#include "core/text_scan.h"

namespace korvane {

namespace {

size_t digit_run_end(const text& t, size_t from) {
  while (from < t.size() && is_digit(t[from])) ++from;
  return from;
}

// Digits "/" digits and nothing else.
bool is_plain_fraction(const text& t) {
  const size_t slash = digit_run_end(t, 0);
  if (slash == 0 || slash >= t.size() || t[slash] != u'/') return false;
  const size_t end = digit_run_end(t, slash + 1);
  return end > slash + 1 && end == t.size();
}

bool is_narrow(char16_t c) {
  return c == u' ' || c == u'(' || c == u')' || c == u'.' || c == u'\u2032' || c == u'\u2033';
}

// What each token of a text adds to its width: a digit run (with "/" and
// a second run, a stacked fraction) its longer part, any other character
// one cell, a narrow one also a narrow count; "_", "!" and an inner "^"
// nothing. Both are noted at the token's first position.
struct token_widths {
  std::vector<int> cells;
  std::vector<int> narrow;
};

token_widths widths_of(const text& t) {
  const size_t n = t.size();
  token_widths w{std::vector<int>(n, 0), std::vector<int>(n, 0)};
  for (size_t i = 0; i < n;) {
    if (!is_digit(t[i])) {
      const char16_t c = t[i];
      if (!(c == u'_' || c == u'!' || (c == u'^' && i + 1 < n))) {
        w.cells[i] = 1;
        w.narrow[i] = is_narrow(c) ? 1 : 0;
      }
      ++i;
      continue;
    }
    const size_t num_end = digit_run_end(t, i);
    const size_t den_end = num_end < n && t[num_end] == u'/' ? digit_run_end(t, num_end + 1) : num_end;
    if (den_end > num_end + 1) {
      w.cells[i] = static_cast<int>(std::max(num_end - i, den_end - num_end - 1));
      i = den_end;
    } else {
      w.cells[i] = static_cast<int>(num_end - i);
      i = num_end;
    }
  }
  return w;
}

}  // namespace

int entry_width(const text& t) {
  const token_widths w = widths_of(t);
  int length = 0;
  int narrow = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    length += w.cells[i];
    narrow += w.narrow[i];
  }
  return length - narrow / 2;
}

text shortened_entry(const text& entry, int limit) {
  // Every cut is made just after an operator, a parenthesis, π or "_", where
  // a token of the whole text begins; so the width of what is left is the
  // sum of its tokens' widths, and the sums from the end give each cut's
  // width at once. One pass however long the entry.
  const size_t n = entry.size();
  const token_widths w = widths_of(entry);
  std::vector<int> cells_after(n + 1, 0), narrow_after(n + 1, 0);
  for (size_t i = n; i-- > 0;) {
    cells_after[i] = cells_after[i + 1] + w.cells[i];
    narrow_after[i] = narrow_after[i + 1] + w.narrow[i];
  }
  const auto width_from = [&](size_t start) { return cells_after[start] - narrow_after[start] / 2; };

  size_t start = 0;
  while (width_from(start) > limit) {
    const size_t group_end = entry.find_first_of(u"()+-\u00d7\u00f7^\u03c0_", start);
    if (group_end == text::npos) break;
    start = group_end + 1;
  }
  text t = entry.substr(start);
  bool shortened = start > 0;
  // No group is left to drop: the last characters that fit, unless the
  // rest is a plain fraction, which is never cut.
  if (width_from(start) > limit && !is_plain_fraction(t) && limit >= 0 &&
      t.size() > static_cast<size_t>(limit)) {
    t.erase(0, t.size() - limit);
    shortened = true;
  }
  return shortened ? u".." + t : t;
}

}  // namespace korvane
