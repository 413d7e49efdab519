// The result texts of a plain number: the working line of equal forms on
// the result page, the fraction and decimal forms, their rounded forms, and
// the shown result chosen by the output format.
#include <cmath>

#include "core/document_class.h"
#include "core/number_text.h"
#include "core/text_scan.h"
#include "present/result_forms.h"

namespace korvane {

namespace {

// An integer as a number text, in exponent notation when that is longer
// than 15 characters.
text whole_number_text(double n) {
  const text t = number_text(n);
  return t.size() > 15 ? exponent_text(n) : t;
}

text without_leading_blanks(const text& t) {
  size_t start = 0;
  while (start < t.size() && t[start] == u' ') ++start;
  return t.substr(start);
}

}  // namespace

void document_class::write_plain_result(const text& reduction, const text& angle_line) {
  const double n = ma_array0.empty() ? 0 : ma_array0[0].numerator;
  const double d = ma_array0.empty() ? 1 : ma_array0[0].denominator;
  const fraction v{n, d};
  const double magnitude = std::fabs(n);
  const text sign = n < 0 ? m_minus + u" " : text();

  // The working line starts with the value as the reduction wrote it.
  mg_text_webview = without_leading_blanks(update_string_format(reduction));
  mg_text2 += u" = ";
  const text expression = mg_text2.substr(0, mg_text2.size() - 3);
  text line = m_show_fraction ? mg_text_webview : text();
  const bool entry_is_result = line == expression;
  const auto add = [&line](text_view joint, const text& form) {
    if (!line.empty()) line.append(joint);
    line += form;
  };
  const auto fraction_block = [this](double numerator, double denominator) {
    return fragment(4) + number_text(numerator) + fragment(5) + fragment(6) + fragment(7) +
           number_text(denominator) + fragment(8);
  };

  // The fraction form: a mixed number, a proper fraction or an integer.
  text F;
  if (n != 0 && d != 1 && magnitude != d) {
    if (magnitude > d) {
      const double rest = std::fmod(magnitude, d);
      const double whole = round_half_up((magnitude - rest) / d);
      F = sign + fragment(10) + number_text(whole) + fragment(11) + fraction_block(rest, d);
    } else {
      F = sign + fraction_block(magnitude, d);
    }
    if (m_show_fraction && line != F) add(u" = ", F);
  }
  if (d == 1) F = whole_number_text(n);
  if (n == 0) F = u"0";

  // The decimal form. A quotient too long to stay exact loses its last
  // digits, and with them the exact forms.
  text D;
  if (d != 1 && n != 0) {
    text value = number_text(ml_round_check(magnitude, d));
    const size_t point = value.find(u'.');
    if (magnitude > d && value.size() > 16 && point != text::npos && point > 0 &&
        !contains_any_of(value, u"eE")) {
      if (point >= 14) {
        m_show_fraction = false;
        line.clear();
      }
      if (point < 15) {
        value.resize(16);
      } else if (point == 15) {
        value.resize(15);
      } else {
        value = exponent_text(text_number(value));
      }
    }
    mg_value = sign + value;
    D = mg_value;
    if (expression != D) add(u" = ", D);
  } else {
    D = d == 1 ? whole_number_text(n) : text(u"0");
    if (!m_show_fraction) add(u" = ", D);
  }

  // Fraction rounding: the value over the rounding step (1/2 over eighths
  // reads 4/8), beside the exact fraction.
  const text exact = display_value1(v, 0, u"", true, true, false, false);
  if (mg_RF_round != 0 && d != 1 && d != mg_RF_round && n != 0) {
    const fraction rounded = m_RF_round_check(v);
    const text rounded_text = display_value1(rounded, 0, u"", true, true, false, false);
    if (rounded_text != exact) {
      F = rounded_text;
      if (m_show_fraction) add(u"<br>", exact + u" ≈ " + rounded_text);
      fraction lowest = rounded;
      reduce(lowest);
      const text lowest_text = display_value1(lowest, 0, u"", true, true, false, false);
      if (lowest_text != rounded_text && lowest.denominator != 1 && m_show_fraction)
        line += u" = " + lowest_text;
    }
  }

  // Decimal rounding to the chosen places.
  if (d != 1 && n != 0) {
    const double x = text_number(remove_white_space(mg_value));
    const double y = m_DP_round(x);
    if (y != x) {
      D = y == 0 ? text(u"0") : number_text(y);
      add(u"<br>", mg_value + u" ≈ " + D);
    }
  }

  mg_result = angle_line + (entry_is_result ? text() : m_original_txt) + line + u"<br>";

  // A form that only repeats the entry is not shown again.
  if (expression == D) D.clear();
  if (expression == F && !D.empty()) F.clear();
  mg_text_webview = shown_result_form(
      F, D, result_format{mg_fraction_decimal, mg_res_format, m_show_fraction}, fragment(7));
}

}  // namespace korvane
