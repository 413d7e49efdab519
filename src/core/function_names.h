// The angle functions: their names as the entry and its display write them
// ("sin") and as the evaluation form writes them ("SIN"). Each name is three
// letters and is followed by its "(" in a text.
#pragma once

#include "core/text.h"
#include "core/text_scan.h"

namespace korvane {

inline constexpr text_view kFunctionNames[] = {u"sin", u"cos", u"tan"};
inline constexpr size_t kFunctionNameLength = 3;

// A name as the entry writes it: lower case.
inline bool is_function_name(text_view name) {
  for (text_view f : kFunctionNames) {
    if (name == f) return true;
  }
  return false;
}

// A name as the evaluation form writes it: upper case.
inline bool is_evaluation_function_name(text_view name) {
  if (name.size() != kFunctionNameLength) return false;
  for (text_view f : kFunctionNames) {
    bool same = true;
    for (size_t i = 0; i < kFunctionNameLength && same; ++i) same = name[i] == to_upper_ascii(f[i]);
    if (same) return true;
  }
  return false;
}

// Whether a name in either case begins at `pos`. Every name begins with
// "s", "c" or "t", so other places need no comparing.
inline bool function_name_at(text_view t, size_t pos) {
  const char16_t first = to_lower_ascii(t[pos]);
  if (first != u's' && first != u'c' && first != u't') return false;
  if (t.size() - pos < kFunctionNameLength) return false;
  // The names are written in lower case.
  for (text_view f : kFunctionNames) {
    size_t k = 0;
    while (k < kFunctionNameLength && to_lower_ascii(t[pos + k]) == f[k]) ++k;
    if (k == kFunctionNameLength) return true;
  }
  return false;
}

// Whether a call, a name in either case and its "(", begins at `pos`.
inline bool function_call_at(text_view t, size_t pos) {
  return function_name_at(t, pos) && pos + kFunctionNameLength < t.size() &&
         t[pos + kFunctionNameLength] == u'(';
}

}  // namespace korvane
