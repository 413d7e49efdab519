#include "eval/operator_spacing.h"

#include "core/text_scan.h"

namespace korvane {

text space_operators(text_view t) {
  text out;
  out.reserve(t.size() * 2);
  for (char16_t c : t) {
    if (is_operator_sign(c)) {
      out.push_back(u' ');
      out.push_back(c);
      out.push_back(u' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

text join_exponent_signs(text_view t) {
  text out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    out.push_back(t[i]);
    if (t[i] != u'e' && t[i] != u'E') continue;
    const size_t sign = skip_white_space(t, i + 1);
    if (sign >= t.size() || (t[sign] != u'-' && t[sign] != u'+')) continue;
    const size_t digits = skip_white_space(t, sign + 1);
    if (digits >= t.size() || !is_digit(t[digits])) continue;
    if (t[sign] == u'-') out.push_back(u'-');
    i = digits - 1;
  }
  return out;
}

text join_power_minus(text_view t) {
  text out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    out.push_back(t[i]);
    if (t[i] != u'^') continue;
    const size_t sign = skip_white_space(t, i + 1);
    if (sign >= t.size() || t[sign] != u'-') continue;
    out.append(u" -");
    i = skip_white_space(t, sign + 1) - 1;
  }
  return out;
}

text space_operators_of(text_view t) {
  return join_power_minus(fold_white_space(join_exponent_signs(space_operators(t))));
}

}  // namespace korvane
