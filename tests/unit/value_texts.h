// Values and expected value texts written short. fr(n, d) is n/d.
// Expected value texts written short: "[w]" is the whole-number block of w
// and "{n/d}" the fraction block of n over d, as the fragment table writes
// them; everything else stands as it is.
#pragma once

#include "core/document_class.h"

namespace korvane::testing {

inline fraction fr(double n, double d = 1) {
  fraction f;
  f.numerator = n;
  f.denominator = d;
  return f;
}

inline text expand_blocks(const document_class& d, const text& shorthand) {
  text out;
  for (size_t i = 0; i < shorthand.size(); ++i) {
    const char16_t c = shorthand[i];
    if (c == u'[') {
      const size_t close = shorthand.find(u']', i);
      out += d.fragment(10) + shorthand.substr(i + 1, close - i - 1) + d.fragment(11);
      i = close;
    } else if (c == u'{') {
      const size_t slash = shorthand.find(u'/', i);
      const size_t close = shorthand.find(u'}', i);
      out += d.fragment(4) + shorthand.substr(i + 1, slash - i - 1) + d.fragment(5) + d.fragment(6) +
             d.fragment(7) + shorthand.substr(slash + 1, close - slash - 1) + d.fragment(8);
      i = close;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace korvane::testing
