// The table of matching parentheses of a text.
#include <vector>

#include "core/document_class.h"
#include "eval/error_texts.h"

namespace korvane {

bool document_class::update_array(const text& t) {
  ma_parentheses.clear();
  // The places of the parentheses, in lists kept from one table to the next
  // (an evaluation makes several; nothing runs on a second thread).
  static std::vector<int> opens;
  static std::vector<int> closes;
  static std::vector<bool> paired;
  // Each ")" takes the nearest unpaired "(" before it: while every ")" has
  // one, the unpaired ones before it are a stack, the nearest on top. They
  // are counted in the same scan: an unmatched entry is refused, and then
  // nothing is listed.
  size_t open_count = 0;
  size_t close_count = 0;
  opens.clear();
  bool orphan = false;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == u'(') {
      ++open_count;
      if (!orphan) opens.push_back(static_cast<int>(i));
    } else if (t[i] == u')') {
      ++close_count;
      if (orphan) continue;
      if (opens.empty()) {
        orphan = true;
      } else {
        ma_parentheses.push_back({opens.back(), static_cast<int>(i)});
        opens.pop_back();
      }
    }
  }
  if (open_count != close_count) {
    ma_parentheses.clear();
    mg_result = text(error_text::kUnmatchedParentheses);
    show_results(mg_result, 1);
    return false;
  }
  if (!orphan) return true;
  // A ")" with none before it takes the first unpaired "(" after it, which
  // a later ")" then cannot take: the pairs are chosen one ")" after another.
  ma_parentheses.clear();
  opens.clear();
  closes.clear();
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == u'(') opens.push_back(static_cast<int>(i));
    if (t[i] == u')') closes.push_back(static_cast<int>(i));
  }
  paired.assign(opens.size(), false);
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
