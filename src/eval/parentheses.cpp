// The table of matching parentheses of a text.
#include <vector>

#include "core/document_class.h"
#include "eval/error_texts.h"

namespace korvane {

bool document_class::update_array(const text& t) {
  ma_parentheses.clear();
  // Counted first, so each list is allocated once.
  size_t open_count = 0;
  size_t close_count = 0;
  for (char16_t c : t) {
    open_count += c == u'(' ? 1 : 0;
    close_count += c == u')' ? 1 : 0;
  }
  if (open_count != close_count) {
    mg_result = text(error_text::kUnmatchedParentheses);
    show_results(mg_result, 1);
    return false;
  }
  if (open_count == 0) return true;
  std::vector<int> opens;
  std::vector<int> closes;
  opens.reserve(open_count);
  closes.reserve(close_count);
  ma_parentheses.reserve(close_count);
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == u'(') opens.push_back(static_cast<int>(i));
    if (t[i] == u')') closes.push_back(static_cast<int>(i));
  }
  // Each ")" takes the nearest unpaired "(" before it; one with none
  // before it takes the first unpaired "(" after it.
  std::vector<bool> paired(opens.size(), false);
  for (int right : closes) {
    int chosen = -1;
    for (size_t k = 0; k < opens.size() && opens[k] < right; ++k) {
      if (!paired[k]) chosen = static_cast<int>(k);
    }
    for (size_t k = 0; chosen < 0 && k < opens.size(); ++k) {
      if (!paired[k]) chosen = static_cast<int>(k);
    }
    paired[chosen] = true;
    ma_parentheses.push_back({opens[chosen], right});
  }
  return true;
}

}  // namespace korvane
