// The HTML fragments from which value texts and the display form are
// built. Result texts are parsed back (e-mail text, continuing from a
// result), so every fragment here is fixed text, class names in double
// quotes included.
#include "core/document_class.h"

namespace korvane {

namespace {

constexpr int kFragmentRows = 24;
constexpr int kFragmentStyles = 3;

// Row number and text; rows not listed are empty.
struct fragment_row {
  int row;
  const char16_t* html;
};

constexpr fragment_row kFragments[] = {
    {4, u"<div class=\"fraction\"><div class=\"numerator\">"},  // opens a fraction and its numerator
    {5, u"</div>"},                                             // closes the numerator
    {6, u"<div class=\"divider\">/</div>"},                     // the slash, hidden by the style sheet
    {7, u"<div class=\"denominator\">"},                        // opens the denominator
    {8, u"</div></div>"},                                       // closes the denominator and the fraction
    {10, u"<div class=\"wholenumber\">"},                       // opens the whole part of a mixed number
    {11, u"</div>"},                                            // closes it
    {12, u"<sup>"},                                             // opens an exponent
    {13, u"</sup>"},                                            // closes it
    {16, u"<div class=\"original\">"},                          // opens the expression line
    {17, u"</div><br>"},                                        // closes it
    {18, u"<div class=\"result\">"},                            // opens the result line
    {19, u"</div><br>"},                                        // closes it
};

}  // namespace

void document_class::fill_fragment_table() {
  // Only one style is ever in force (column 2); the other two columns hold
  // the same texts so that any column gives well-formed pages.
  ma_mg_resFormat.assign(kFragmentRows, std::vector<text>(kFragmentStyles));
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

}  // namespace korvane
