// The result texts of a plain number: the working line of equal forms on
// the result page, the fraction and decimal forms, their rounded forms, and
// the shown result chosen by the output format.
#include <cmath>

#include "core/document_class.h"
#include "core/fragment_rows.h"
#include "core/number_text.h"
#include "core/text_scan.h"
#include "present/result_forms.h"

namespace korvane {

namespace {

text without_leading_blanks(const text& t) {
  size_t start = 0;
  while (start < t.size() && t[start] == u' ') ++start;
  return t.substr(start);
}

// The place of the "/" when `t` is digits, "/", digits, else npos.
size_t whole_fraction_bar(text_view t) {
  const size_t bar = skip_digits(t, 0);
  if (bar == 0 || bar >= t.size() || t[bar] != u'/') return text_view::npos;
  return bar + 1 < t.size() && skip_digits(t, bar + 1) == t.size() ? bar : text_view::npos;
}

}  // namespace

void document_class::write_plain_result(const text& reduction, const text& angle_line) {
  const double n = ma_array0.empty() ? 0 : ma_array0[0].numerator;
  const double d = ma_array0.empty() ? 1 : ma_array0[0].denominator;
  const fraction v{n, d};
  const double magnitude = std::fabs(n);
  // A result below 1e-6 is offered as a decimal only.
  if (is_below_a_millionth(v)) m_show_fraction = false;

  // The working line starts with the value as the reduction wrote it. A
  // fraction of whole numbers, the usual value, is its stacked fraction, as
  // the display form writes it.
  if (const size_t bar = whole_fraction_bar(reduction); bar != text_view::npos) {
    mg_text_webview.clear();
    const text_view r(reduction);
    append_stacked_fraction(mg_text_webview, r.substr(0, bar), r.substr(bar + 1));
  } else {
    mg_text_webview = without_leading_blanks(update_string_format(reduction));
  }
  mg_text2 += u" = ";
  const text_view expression = text_view(mg_text2).substr(0, mg_text2.size() - 3);
  // The line is written into one buffer with room for all its forms, kept
  // from one result to the next (nothing here runs on a second thread).
  static text kept_line;
  text& line = kept_line;
  line.clear();
  line.reserve(4 * mg_text_webview.size() + 256);
  if (m_show_fraction) line = mg_text_webview;
  bool entry_is_result = same_text(line, expression);
  const auto add = [&](text_view joint, text_view form) {
    if (!line.empty()) line.append(joint);
    line.append(form);
  };
  // The fraction form F and the decimal form D: a mixed number or a proper
  // fraction (the same text as the exact one of the rounding line), or an
  // integer. A whole value and 0 have no fraction text of their own, and no
  // rounding reads one. Each form refers to the text it is.
  static const text kZero = u"0";
  static const text kNone;
  const bool fraction_value = n != 0 && d != 1;
  const text exact = fraction_value ? display_value1(v, 0, u"", true, true, false, false) : text();
  const text* F = &kNone;
  if (fraction_value && magnitude != d) {
    F = &exact;
    if (m_show_fraction && !same_text(line, exact)) add(u" = ", exact);
  }

  // The decimal form (an integer's fraction form too). A quotient with more
  // whole digits than a real keeps exactly (its point at the 15th place or
  // later) loses its last digits, and with them the exact forms.
  const text decimal = decimal_text(v);
  const text* D = &decimal;
  if (d == 1) F = &decimal;
  if (n == 0) F = &kZero;
  if (fraction_value && magnitude > d) {
    // The quotient as decimal_text wrote it before cutting it.
    const text& quotient = m_value_unshortened;
    const size_t point = quotient.find(u'.');
    if (quotient.size() > 16 && point != text::npos && point >= 14 && !contains_any_of(quotient, u"eE")) {
      m_show_fraction = false;
      line.clear();
    }
  }
  if (fraction_value) {
    if (!same_text(expression, decimal)) add(u" = ", decimal);
  } else if (!m_show_fraction) {
    add(u" = ", decimal);
  }

  // Fraction rounding: the value over the rounding step (1/2 over eighths
  // reads 4/8), beside the exact fraction.
  fraction rounded;
  const text rounded_text = rounded_fraction_text(v, rounded, exact);
  if (!rounded_text.empty()) {
    F = &rounded_text;
    // Beside the exact fraction, or, for a value that is not exact, beside
    // its decimal: the rounded fraction says what it approximates.
    const auto approximates = [&](const text& form) {
      add(u"<br>", form);
      line.append(u" ≈ ").append(rounded_text);
    };
    if (m_show_fraction) {
      approximates(exact);
    } else if (!same_text(mg_value, rounded_text)) {
      approximates(mg_value);
    }
    reduce(rounded);
    if (rounded.denominator != 1 && m_show_fraction) {
      const text lowest_text = display_value1(rounded, 0, u"", true, true, false, false);
      if (!same_text(lowest_text, rounded_text)) line.append(u" = ").append(lowest_text);
    }
  }

  // Decimal rounding to the chosen places.
  const text rounded_decimal = rounded_decimal_text(v);
  if (!rounded_decimal.empty()) {
    D = &rounded_decimal;
    add(u"<br>", mg_value);
    line.append(u" ≈ ").append(rounded_decimal);
  }

  // A value that is not exact has no fraction form; a fraction rounded to
  // the step stays, as the approximation it says it is.
  if (!m_show_fraction && rounded_text.empty() && d != 1) F = &kNone;

  // A value whose every form equals the entry ("1.5e-7" when fractions are
  // not offered) still reads on the page.
  if (line.empty()) {
    line = *D;
    entry_is_result = same_text(line, expression);
  }
  // The page keeps its buffer from one result to the next.
  mg_result.clear();
  mg_result.append(angle_line);
  if (!entry_is_result) mg_result.append(m_original_txt);
  mg_result.append(line).append(u"<br>");

  // A form that only repeats the entry is not shown again, unless no other
  // form is left to show.
  if (same_text(expression, *D) && !F->empty() && m_show_fraction) D = &kNone;
  if (same_text(expression, *F) && !D->empty()) F = &kNone;
  mg_text_webview =
      shown_result_form(*F, *D, result_format{mg_fraction_decimal, mg_res_format, m_show_fraction},
                        fragment(fragment_row::denominator_open));
}

}  // namespace korvane
