// The HTML fragments from which value texts and the display form are
// built. Result texts are parsed back (e-mail text, continuing from a
// result), so every fragment here is fixed text, class names in double
// quotes included.
#include "core/document_class.h"
#include "core/fragment_rows.h"

namespace korvane {

namespace {

constexpr int kFragmentStyles = 3;

// Row and text; rows not listed are empty.
struct fragment_text {
  int row;
  const char16_t* html;
};

constexpr fragment_text kFragments[] = {
    {fragment_row::fraction_open, u"<div class=\"fraction\"><div class=\"numerator\">"},
    {fragment_row::numerator_close, u"</div>"},
    {fragment_row::divider, u"<div class=\"divider\">/</div>"},
    {fragment_row::denominator_open, u"<div class=\"denominator\">"},
    {fragment_row::fraction_close, u"</div></div>"},
    {fragment_row::whole_open, u"<div class=\"wholenumber\">"},
    {fragment_row::whole_close, u"</div>"},
    {fragment_row::sup_open, u"<sup>"},
    {fragment_row::sup_close, u"</sup>"},
    {fragment_row::original_open, u"<div class=\"original\">"},
    {fragment_row::original_close, u"</div><br>"},
    {fragment_row::result_open, u"<div class=\"result\">"},
    {fragment_row::result_close, u"</div><br>"},
};

}  // namespace

void document_class::fill_fragment_table() {
  // Only one style is ever in force (column 2); the other two columns hold
  // the same texts so that any column gives well-formed pages.
  ma_mg_resFormat.assign(fragment_row::count, std::vector<text>(kFragmentStyles));
  for (const auto& f : kFragments) {
    for (auto& style : ma_mg_resFormat[f.row]) style = f.html;
  }
}

const text& document_class::fragment(int row) const {
  static const text kNone;
  if (row < 0 || row >= static_cast<int>(ma_mg_resFormat.size())) return kNone;
  const auto& styles = ma_mg_resFormat[row];
  if (mg_resFormat < 0 || mg_resFormat >= static_cast<int>(styles.size())) return kNone;
  return styles[mg_resFormat];
}

void document_class::append_stacked_fraction(text& out, text_view numerator, text_view denominator) const {
  out.append(fragment(fragment_row::fraction_open))
      .append(numerator)
      .append(fragment(fragment_row::numerator_close))
      .append(fragment(fragment_row::divider))
      .append(fragment(fragment_row::denominator_open))
      .append(denominator)
      .append(fragment(fragment_row::fraction_close));
}

}  // namespace korvane
