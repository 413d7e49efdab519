// Texts of one value, with or without a unit: the fraction text (a mixed
// number with a stacked fraction), the decimal text, and each of them
// rounded to the user's settings. Unit marks and powers stay in the entry
// notation; the display form turns them into HTML later.
#include <cmath>

#include "core/decimal_rounding.h"
#include "core/document_class.h"
#include "core/fragment_rows.h"
#include "core/number_text.h"
#include "core/text_scan.h"

namespace korvane {

namespace {

// Integers longer than 15 characters are written in exponent notation.
text integer_text(double a) {
  const text t = number_text(a);
  return t.size() > 15 ? exponent_text(a) : t;
}

}  // namespace

namespace {

// The unit of a value written after its number, as display_variable gives
// it, appended to `out`.
void append_variable(text& out, const text& symbol, int power, text_view default_text, bool powerOne) {
  // powerOne: an area counted as the square of a length, shown in an area
  // unit, takes the unit's symbol without a power.
  if (powerOne) power = 1;
  if (power >= 1) out.append(u"!").append(symbol).append(u"!");
  if (power > 1) {
    out.push_back(u'^');
    append_number_text(out, power);
  }
  if (power < 1) out.append(default_text);
}

}  // namespace

text document_class::display_variable(const text& symbol, int power, const text& default_text,
                                      bool powerOne) {
  text out;
  append_variable(out, symbol, power, default_text, powerOne);
  return out;
}

text document_class::display_value1(const fraction& value, int power, const text& symbol, bool showZero,
                                    bool zeroAsFraction, bool oneBeforeSymbol, bool powerOne) {
  const double a = value.numerator;
  const double b = value.denominator;
  // The text is written into one buffer, sign first.
  text out;
  const auto sign = [&] {
    if (a < 0) out.append(m_minus).push_back(u' ');
  };

  if (a == 0) {
    if (showZero && zeroAsFraction) append_stacked_fraction(out, u"0", number_text(b));
    if (showZero && !zeroAsFraction) out = u"0";
    return out;
  }
  if ((a == 1 || a == -1) && b == 1) {
    sign();
    if (oneBeforeSymbol && power != 0) out.push_back(u'1');
    append_variable(out, symbol, power, u"1", powerOne);
    return out;
  }
  sign();
  const double n = std::abs(a);
  // A stacked fraction is some 120 code units of markup around its digits,
  // a whole part some 30: room for both at once.
  if (b != 1) out.reserve(out.size() + 200);
  if (b == 1) {
    // The length test counts the sign, as the number is written with it.
    const text digits = number_text(n);
    const size_t signed_length = a < 0 ? number_text(a).size() : digits.size();
    out.append(signed_length > 15 ? exponent_text(n) : digits);
  } else if (n > b) {
    const double r = std::fmod(n, b);
    if (r != 0) {
      out.append(fragment(fragment_row::whole_open));
      append_number_text(out, round_half_up((n - r) / b));
      out.append(fragment(fragment_row::whole_close));
      append_stacked_fraction(out, number_text(r), number_text(b));
    } else {
      append_number_text(out, n / b);  // a value not in lowest terms
    }
  } else {
    append_stacked_fraction(out, number_text(n), number_text(b));
  }
  append_variable(out, symbol, power, u"", powerOne);
  return out;
}

text document_class::decimal_text(const fraction& value) {
  const double a = value.numerator;
  const double b = value.denominator;
  if (a == 0) return u"0";
  if (b == 1) return integer_text(a);

  m_value_quotient = ml_round_check(std::abs(a), b);
  m_value_of = value;
  m_value_unshortened.clear();
  append_number_text(m_value_unshortened, m_value_quotient);
  const text& t = m_value_unshortened;
  mg_value.clear();
  if (a < 0) mg_value.append(m_minus).push_back(u' ');
  // A long quotient keeps at most 16 characters; with its point beyond the
  // 15th it has too many whole digits to show decimals and is written in
  // exponent notation.
  const size_t point = t.find(u'.');
  if (std::abs(a) > b && t.size() > 16 && point != text::npos && point > 0 && !contains_char(t, u'e') &&
      !contains_char(t, u'E')) {
    if (point < 15) {
      mg_value.append(t, 0, 16);
    } else if (point == 15) {
      mg_value.append(t, 0, 15);
    } else {
      mg_value.append(exponent_text(text_number(t)));
    }
  } else {
    mg_value.append(t);
  }
  return mg_value;
}

text document_class::rounded_decimal_text(const fraction& value) {
  if (value.denominator == 1 || value.numerator == 0) return {};
  const bool known = m_value_of.numerator == value.numerator && m_value_of.denominator == value.denominator;
  const bool negative = value.numerator < 0;
  if (known && !negative && mg_value == m_value_unshortened) {
    // The decimal shown is the quotient's whole text, which reads back as
    // the quotient: nothing to read again, nothing was cut.
    const double y = rounded_quotient(value.numerator, value.denominator, places_of_scale(mg_DP_round));
    if (y == m_value_quotient) return {};
    return y == 0 ? text(u"0") : number_text(y);
  }
  const text shown = remove_white_space(mg_value);
  const double x = text_number(shown);
  // The value itself is rounded, not its 8-place decimal (rounding that
  // again would round twice). A decimal cut to its first 16 characters has
  // no places left to round beyond what it shows, so it is rounded as shown.
  const text unshortened =
      known ? m_value_unshortened : number_text(ml_round_check(std::abs(value.numerator), value.denominator));
  const bool shortened = shown.size() != unshortened.size() + (negative ? 1 : 0) ||
                         (negative && shown[0] != u'-') ||
                         text_view(shown).substr(negative ? 1 : 0) != unshortened;
  const double y = shortened
                       ? m_DP_round(x)
                       : rounded_quotient(value.numerator, value.denominator, places_of_scale(mg_DP_round));
  if (y == x) return {};
  return y == 0 ? text(u"0") : number_text(y);
}

namespace {

// Whether fraction rounding leaves the value as it is without a look at
// its texts.
bool rounds_to_itself(const fraction& value, double step) {
  return step == 0 || value.denominator == step || value.denominator == 1 || value.numerator == 0;
}

}  // namespace

text document_class::rounded_fraction_text(const fraction& value, fraction& rounded) {
  if (rounds_to_itself(value, mg_RF_round)) return {};
  return rounded_fraction_text(value, rounded, display_value1(value, 0, u"", true, true, false, false));
}

text document_class::rounded_fraction_text(const fraction& value, fraction& rounded, const text& exact) {
  if (rounds_to_itself(value, mg_RF_round)) return {};
  const fraction r = m_RF_round_check(value);
  const text near = display_value1(r, 0, u"", true, true, false, false);
  if (same_text(near, exact)) return {};
  rounded = r;
  return near;
}

}  // namespace korvane
