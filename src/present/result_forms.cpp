#include "present/result_forms.h"

#include "core/text_scan.h"

namespace korvane {

text side_form(const text& form) {
  return u" &nbsp;&nbsp;&nbsp;&nbsp;<div class=\"result2\">(" + form + u")</div>";
}

text shown_result_form(const text& F, const text& D, const result_format& format,
                       const text& denominator_fragment) {
  if (D.empty()) return F.empty() || !format.exact ? text(u"0") : F;

  const bool stacked = !denominator_fragment.empty() && contains(F, denominator_fragment);
  const bool point = contains_char(D, u'.');
  // Any value other than 1, 2 and 3 reads as "Fractions + Decimals".
  const int output = format.output_format;
  if (stacked) {
    if (output == 2) return D;
    if (output == 3) return point || format.exact ? F : D;
    if (output == 1) return format.leading_form == 0 && format.exact ? F : D;
    if (format.leading_form == 0) return format.exact ? F + side_form(D) : D;
    return format.exact ? D + side_form(F) : D;
  }
  if (point) {
    if (output == 3) return format.exact && !F.empty() ? F : D;
    if (output == 1 || output == 2) return D;
    return format.exact && !F.empty() && F != D ? D + side_form(F) : D;
  }
  return D;
}

}  // namespace korvane
