// The evaluation form of an entry text: operators spaced, exponent
// notation kept whole, function names in upper case, every implied product
// written out as " × ", and (for evaluation) π as a decimal.
#include <array>

#include "core/document_class.h"
#include "core/function_names.h"
#include "core/text_scan.h"
#include "eval/operator_spacing.h"

namespace korvane {

namespace {

constexpr text_view kTimes = u" × ";

constexpr bool is_pi(char16_t c) { return c == u'π'; }
constexpr bool is_close(char16_t c) { return c == u')'; }
constexpr bool is_x(char16_t c) { return c == u'x'; }

// Characters that begin a factor written straight after a number or a π:
// the root sign, the power bar, and the letters of "SIN", "COS", "TAN".
constexpr bool starts_named_factor(char16_t c) {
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

// Returns whether the text holds a call. A call is a name and its "(",
// so only the places before a "(" are looked at.
bool with_function_names(text& t, bool upper) {
  bool any = false;
  for (size_t open = find_char(t, u'('); open != text::npos; open = find_char(t, u'(', open + 1)) {
    if (open < kFunctionNameLength) continue;
    const size_t i = open - kFunctionNameLength;
    if (!function_name_at(t, i)) continue;
    for (size_t k = 0; k < kFunctionNameLength; ++k) {
      t[i + k] = upper ? to_upper_ascii(t[i + k]) : to_lower_ascii(t[i + k]);
    }
    any = true;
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

// The implied products written out as " × ", in one pass: after a digit
// before a named factor (`named`), after an "x" before a digit (`x`),
// before a "(" (`open`) and after a ")" (`close`). The joint holds only
// blanks and "×", which no test of another product looks at on either
// side, and no two of the tests match the same place, so one pass gives
// what these products put in one after another give.
void insert_products(text& t, bool named, bool x, bool open, bool close) {
  if (!named && !x && !open && !close) return;
  insert_between(
      t, kTimes, [](char16_t) { return true; },
      [=](text_view s, size_t i) {
        // Each test looks first at the character it needs on one side: a
        // ")" before, a "(" after, a digit or an "x" before; no two of these
        // meet at one place but ")" before "(", which the ")" test decides.
        const char16_t before = s[i - 1], c = s[i];
        if (close && is_close(before)) {
          return begins_factor_after_paren(c) || begins_function_call(s, i) || (open && c == u'(');
        }
        if (c == u'(') return open && ends_factor_before_paren(before);
        if (is_digit(before)) return named && starts_named_factor(c);
        return x && is_x(before) && is_digit(c);
      });
}

}  // namespace

text document_class::update_string_format1(const text& input, bool display, bool units) {
  text t = space_operators_of(input);
  // Which characters the rules look for are there at all: a rule whose
  // character is missing puts nothing in, and is not run. (The joints put
  // in bring none of these characters.)
  // One flag for each character looked for, read from a table of the ASCII
  // characters (π and the root sign are the others); and one for the first
  // letters of the function names, in either case.
  enum : unsigned {
    x_bit = 1,
    open_bit = 2,
    close_bit = 4,
    mark_bit = 8,
    named_bit = 16,
    pi_bit = 32,
    name_start_bit = 64
  };
  static constexpr auto kFlags = [] {
    std::array<unsigned char, 128> flags{};
    flags['x'] = x_bit;
    flags['('] = open_bit;
    flags[')'] = close_bit;
    flags['!'] = mark_bit;
    for (char16_t c = 0; c < 128; ++c) {
      if (starts_named_factor(c)) flags[c] |= named_bit;
    }
    for (text_view name : kFunctionNames) {
      flags[name[0]] |= name_start_bit;
      flags[name[0] - u'a' + u'A'] |= name_start_bit;
    }
    return flags;
  }();
  unsigned found = 0;
  for (char16_t c : t) {
    if (c < 128) {
      found |= kFlags[c];
    } else {
      if (is_pi(c)) found |= pi_bit;
      if (starts_named_factor(c)) found |= named_bit;
    }
  }
  // The joints put in below neither make nor break a call, so the calls
  // named in upper case here are the ones the display form names again.
  // Naming a call in upper case writes letters of named factors and takes
  // away none that a rule looks for.
  const bool calls = (found & open_bit) && (found & name_start_bit) && with_function_names(t, true);
  if (calls) found |= named_bit;
  const bool pi = found & pi_bit, named = found & named_bit;
  const bool x = found & x_bit, open = found & open_bit, close = found & close_bit, mark = found & mark_bit;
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
  // A number standing alone after a unit mark becomes a factor of its own
  // after the products of named factors and of "x", before those of
  // parentheses.
  const bool marks_apart = units && mark;
  insert_products(t, named, x, open && !marks_apart, close && !marks_apart);
  if (marks_apart) {
    t = separate_numbers_after_marks(t);
    insert_products(t, false, false, open, close);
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
