// Square roots, sines, cosines and tangents whose argument has already
// been reduced to one term, replaced in the text by their values.
#include <cmath>

#include "core/document_class.h"
#include "core/function_names.h"
#include "core/number_text.h"
#include "core/text_scan.h"
#include "eval/error_texts.h"
#include "eval/term_text.h"

namespace korvane {

namespace {

constexpr text_view kRoot = u"√";
bool is_root_or_function(text_view name) { return name == kRoot || is_evaluation_function_name(name); }

// Whether a reduced argument is more than one term: it holds an operator
// after its first character. The sign of an exponent ("1.3e+21", which is
// how a value of 1e21 or more reads back) belongs to the number.
bool holds_operator(text_view argument) {
  for (size_t i = 1; i < argument.size(); ++i) {
    const char16_t c = argument[i];
    const bool sign = c == u'+' || c == u'-';
    if (is_exponent_sign(argument, i)) continue;
    if (sign || c == u'×' || c == u'÷' || c == u'^') return true;
  }
  return false;
}

}  // namespace

text document_class::process_functions(const text& input) {
  text t = input;
  size_t from = 0;
  for (size_t close = t.find(u')'); close != text::npos; close = t.find(u')', from)) {
    from = close + 1;
    // 1.–2. Only a group written straight after a function name is a call.
    const size_t open = t.rfind(u'(', close);
    if (open == text::npos || open == 0 || t[open - 1] == u' ') continue;
    const size_t space = t.rfind(u' ', open - 1);
    const size_t name_start = space == text::npos ? 0 : space + 1;
    const text name = t.substr(name_start, open - name_start);
    if (!is_root_or_function(name)) continue;

    // 3.–4. The argument: one term, its coefficient and its unit part.
    const text argument = remove_white_space(text_view(t).substr(open + 1, close - open - 1));
    if (holds_operator(argument)) {
      return text(error_text::kNotSingleArgument);
    }
    const term_reading r = read_term(argument);
    const size_t x = argument.find(u'x');
    text unit = x == text::npos ? text() : argument.substr(x, argument.find(u'|', x) - x);
    fraction value = prepare3(r.coefficient, r.has_x);
    if (const text_view failure = reading_error(value); !failure.empty()) return text(failure);

    // 5.–6. The value by name; only the root takes a unit.
    if (r.power != 0 && name != kRoot) return text(error_text::kFunctionOfUnit);
    if (name == kRoot) {
      if (value.numerator < 0) return text(error_text::kNegativeRoot);
      if (value.numerator != 0) {
        const int power = std::abs(r.power);
        const int half = power / 2;
        if (2 * half != power) return text(error_text::kOddUnitRoot);
        value = square_root(value);
        if (half >= 2 && !unit.empty()) unit += u"|" + number_text(half);
      }
    } else {
      double angle = text_number(convert_fraction(value));
      if (!mg_radians) angle = angle * M_PI / 180;
      if (name == u"TAN" && m_round_check(std::cos(angle)) == 0) return text(error_text::kTanUndefined);
      const double exact = name == u"TAN"   ? std::tan(angle)
                           : name == u"SIN" ? std::sin(angle)
                                            : std::cos(angle);
      const double result = m_round_check(exact);
      if (!std::isfinite(result)) return text(error_text::kOutOfRange);
      // The 8-place value is the function's value only where rounding moved
      // it by no more than a real's last digits (sin 30° is 1/2, tan 45°
      // is 1); elsewhere it is a close decimal and no fraction.
      if (std::fabs(result - exact) > 1e-12) m_show_fraction = false;
      value = convert_decimal(number_text(result));
    }
    if (out_of_range(value)) return text(error_text::kOutOfRange);

    // 7.–8. The call gives way to its value; a root with a unit that is
    // raised to a power stays one operand. Then scan again from the start.
    text replacement = display_valuef(value, 0, true) + unit;
    const size_t after = skip_white_space(t, close + 1);
    if (name == kRoot && !unit.empty() && after < t.size() && t[after] == u'^') {
      replacement = u"(" + replacement + u")";
    }
    t = t.substr(0, name_start) + replacement + t.substr(close + 1);
    from = 0;
  }
  return t;
}

text document_class::display_valuef(const fraction& value, int power, bool parentheses) {
  if (value.numerator == 0) return u"0";
  const double size = std::fabs(value.numerator);
  text coefficient = number_text(size);
  if (value.denominator != 1) coefficient += u"/" + number_text(value.denominator);
  text mark = power >= 2 ? u"x|" + number_text(power) : (power == 1 ? u"x" : u"");
  const text body = (!mark.empty() && size == 1 && value.denominator == 1) ? mark : coefficient + mark;
  if (value.numerator > 0) return body;
  return parentheses ? u"( - " + body + u")" : u" - " + body;
}

}  // namespace korvane
