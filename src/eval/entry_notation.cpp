// The evaluation form of an entry text: operators spaced, exponent
// notation kept whole, function names in upper case, every implied product
// written out as " × ", and (for evaluation) π as a decimal.
#include "core/document_class.h"
#include "core/function_names.h"
#include "core/text_scan.h"
#include "eval/operator_spacing.h"

namespace korvane {

namespace {

constexpr text_view kTimes = u" × ";

bool is_pi(char16_t c) { return c == u'π'; }
bool is_close(char16_t c) { return c == u')'; }
bool is_x(char16_t c) { return c == u'x'; }

// Characters that begin a factor written straight after a number or a π:
// the root sign, the power bar, and the letters of "SIN", "COS", "TAN".
bool starts_named_factor(char16_t c) {
  switch (c) {
    case u'√':
    case u'|':
    case u'S':
    case u'I':
    case u'N':
    case u'C':
    case u'O':
    case u'T':
    case u'A':
      return true;
    default:
      return false;
  }
}

// Characters after which an opening parenthesis is a product.
bool ends_factor_before_paren(char16_t c) {
  return is_digit(c) || c == u'!' || is_lower_letter(c) || is_pi(c);
}

// Characters that begin a factor after a closing parenthesis.
bool begins_factor_after_paren(char16_t c) {
  return is_digit(c) || c == u'!' || is_lower_letter(c) || is_pi(c) || c == u'√';
}

// What may follow the number in "unit mark, number": the number then
// stands alone as a new factor (a following "!" would make it part of the
// same measure).
bool ends_number_after_mark(text_view t, size_t pos) {
  if (pos >= t.size()) return true;
  const char16_t c = t[pos];
  return c == u'(' || c == u')' || is_ascii_letter(c) || is_operator_sign(c) || c == u'√' || is_pi(c) ||
         c == u' ';
}

// Returns whether the text holds a call.
bool with_function_names(text& t, bool upper) {
  bool any = false;
  for (size_t i = 0; i < t.size(); ++i) {
    // Every name begins with "s", "c" or "t" in either case.
    const char16_t lower = t[i] | 0x20;
    if (lower != u's' && lower != u'c' && lower != u't') continue;
    if (!function_call_at(t, i)) continue;
    for (size_t k = 0; k < kFunctionNameLength; ++k) {
      t[i + k] = upper ? to_upper_ascii(t[i + k]) : to_lower_ascii(t[i + k]);
    }
    any = true;
    i += kFunctionNameLength;
  }
  return any;
}

bool begins_function_call(text_view t, size_t pos) {
  return pos + kFunctionNameLength < t.size() && t[pos + kFunctionNameLength] == u'(' &&
         is_evaluation_function_name(t.substr(pos, kFunctionNameLength));
}

// A unit mark followed by a number that stands alone is a product.
text separate_numbers_after_marks(text_view t) {
  text out;
  out.reserve(t.size() + 8);
  size_t done = 0;
  size_t length = 0;
  for (size_t mark = find_unit_mark(t, 0, length); mark != text_view::npos;
       mark = find_unit_mark(t, done, length)) {
    const size_t number = mark + length;
    const size_t number_end = skip_while(t, number, is_number_char);
    out.append(t.substr(done, number - done));
    if (number_end > number && ends_number_after_mark(t, number_end)) out.append(kTimes);
    done = number;
  }
  out.append(t.substr(done));
  return out;
}

}  // namespace

text document_class::update_string_format1(const text& input, bool display, bool units) {
  text t = space_operators_of(input);
  // The joints put in below neither make nor break a call, so the calls
  // named in upper case here are the ones the display form names again.
  const bool calls = with_function_names(t, true);
  // Which characters the rules look for are there at all: a rule whose
  // character is missing puts nothing in, and is not run. (The joints put
  // in bring none of these characters.)
  bool pi = false, named = false, x = false, open = false, close = false, mark = false;
  for (char16_t c : t) {
    pi = pi || is_pi(c);
    named = named || starts_named_factor(c);
    x = x || is_x(c);
    open = open || c == u'(';
    close = close || is_close(c);
    mark = mark || c == u'!';
  }
  const auto digit = [](char16_t c) { return is_digit(c); };
  if (pi) insert_between(t, kTimes, digit, [](text_view s, size_t i) { return is_pi(s[i]); });
  if (display) {
    if (pi && named) {
      insert_between(
          t, kTimes, [](char16_t c) { return is_pi(c); },
          [](text_view s, size_t i) { return starts_named_factor(s[i]); });
    }
  } else if (pi) {
    t = replace_all(t, u"π", M_STPI);
  }
  if (named)
    insert_between(t, kTimes, digit, [](text_view s, size_t i) { return starts_named_factor(s[i]); });
  if (x)
    insert_between(
        t, kTimes, [](char16_t c) { return is_x(c); }, [](text_view s, size_t i) { return is_digit(s[i]); });
  if (units && mark) t = separate_numbers_after_marks(t);
  if (open) {
    insert_between(
        t, kTimes, [](char16_t c) { return ends_factor_before_paren(c); },
        [](text_view s, size_t i) { return s[i] == u'('; });
  }
  if (close) {
    const auto closes = [](char16_t c) { return is_close(c); };
    insert_between(t, kTimes, closes, [](text_view s, size_t i) { return begins_factor_after_paren(s[i]); });
    insert_between(t, kTimes, closes, [](text_view s, size_t i) { return begins_function_call(s, i); });
    if (open) insert_between(t, kTimes, closes, [](text_view s, size_t i) { return s[i] == u'('; });
  }
  if (display && calls) with_function_names(t, false);
  const size_t start = skip_white_space(t, 0);
  const size_t end = run_start(t, t.size(), is_white_space);
  if (start >= end) return {};
  t.erase(end);
  t.erase(0, start);
  return t;
}

}  // namespace korvane
