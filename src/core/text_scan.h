// Small scanners over entry and reduction texts. Every pattern rule of the
// calculator (the normalisations of the entry, the term reader, the unit
// matcher, the display form) is built from these, so each character class
// and each run is defined once, here.
//
// Positions are indexes of 16-bit code units; a scanner given a position at
// or past the end returns that position (an empty run) and never reads out
// of range.
#pragma once

#include <cstddef>
#include <utility>

#include "core/text.h"

namespace korvane {

// ---------------------------------------------------------------------
// Character classes.
// ---------------------------------------------------------------------
// (Inline: the scanners call these once per character.)
inline bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool is_lower_letter(char16_t c) { return c >= u'a' && c <= u'z'; }
inline bool is_upper_letter(char16_t c) { return c >= u'A' && c <= u'Z'; }
inline bool is_ascii_letter(char16_t c) { return is_lower_letter(c) || is_upper_letter(c); }
// White space as a web page's scripts count it: the ASCII blanks, the
// no-break space and the Unicode space separators.
bool is_other_white_space(char16_t c);
inline bool is_white_space(char16_t c) {
  if (c == u' ') return true;
  if (c < u'\t' || (c > u'\r' && c < u'\u00A0')) return false;
  return c <= u'\r' || is_other_white_space(c);
}
// A character of a number as the keypad writes it: digits, ".", "_", "/".
inline bool is_number_char(char16_t c) { return is_digit(c) || c == u'.' || c == u'_' || c == u'/'; }
// One of the operator signs "+", "-", "×", "÷", "^".
inline bool is_operator_sign(char16_t c) {
  return c == u'+' || c == u'-' || c == u'×' || c == u'÷' || c == u'^';
}
// Whether t[pos] is the sign of an exponent ("1e+21", "1.5e-7"): a "+" or
// "-" right after an "e" or "E" that follows a digit or a point. Such a sign
// belongs to its number and is no operator.
inline bool is_exponent_sign(text_view t, size_t pos) {
  return pos >= 2 && pos < t.size() && (t[pos] == u'+' || t[pos] == u'-') &&
         (t[pos - 1] == u'e' || t[pos - 1] == u'E') && (is_digit(t[pos - 2]) || t[pos - 2] == u'.');
}
inline char16_t to_upper_ascii(char16_t c) { return is_lower_letter(c) ? c - u'a' + u'A' : c; }
inline char16_t to_lower_ascii(char16_t c) { return is_upper_letter(c) ? c - u'A' + u'a' : c; }

// ---------------------------------------------------------------------
// Runs. skip_* returns the end of the run that starts at `pos`;
// run_start_* walks back from `end` and returns where the run begins.
// ---------------------------------------------------------------------
template <typename Pred>
size_t skip_while(text_view t, size_t pos, Pred in_run) {
  while (pos < t.size() && in_run(t[pos])) ++pos;
  return pos;
}
template <typename Pred>
size_t run_start(text_view t, size_t end, Pred in_run) {
  if (end > t.size()) end = t.size();
  while (end > 0 && in_run(t[end - 1])) --end;
  return end;
}
size_t skip_digits(text_view t, size_t pos);
size_t skip_white_space(text_view t, size_t pos);

// ---------------------------------------------------------------------
// Unit marks: "!" + unit symbol + "!", written after a number.
//
// THE one definition of a unit mark, used by every rule that matches one
// (units in expressions, the evaluation form, the display form). Between
// the two "!" stands one of:
//   - letters of either case with at most one "." among them ("ft", "sq.ft");
//   - letters followed by "²" or "³" ("m²", "cm³");
//   - "′" (feet) or "″" (inches).
// ---------------------------------------------------------------------
// Length of the unit mark that starts at `pos` (the "!" included at both
// ends), or 0 when none starts there.
size_t unit_mark_length(text_view t, size_t pos);
// The first unit mark at or after `from`: its start, or npos; its length
// goes to `length`.
size_t find_unit_mark(text_view t, size_t from, size_t& length);
// The unit symbol of a mark (the text between its "!").
text_view unit_mark_symbol(text_view mark);
// True when no letter of the mark's symbol is upper case.
bool unit_mark_is_lower_case(text_view mark);

// ---------------------------------------------------------------------
// Searching.
// ---------------------------------------------------------------------
// The first `c` at or after `from`, or npos. Searched a machine word at a
// time (texts such as a result page run to thousands of code units).
size_t find_char(text_view t, char16_t c, size_t from = 0);
// The first `what` at or after `from`, or npos.
size_t find_text(text_view t, text_view what, size_t from = 0);
bool contains(text_view t, text_view what);
bool contains_char(text_view t, char16_t c);
// True when any character of `chars` occurs in `t`.
bool contains_any_of(text_view t, text_view chars);
// Whether two texts are the same, compared a block at a time (result forms
// are long and share long beginnings, which a comparison code unit by
// code unit walks through).
bool same_text(text_view a, text_view b);
// True when `t` at `pos` begins with `prefix`, ASCII letters compared
// without regard to case.
bool starts_with_ignoring_case(text_view t, size_t pos, text_view prefix);

// ---------------------------------------------------------------------
// Rewriting. Each returns a new text; matches do not overlap and are
// taken from the left.
// ---------------------------------------------------------------------
text replace_all(text_view t, text_view from, text_view to);
// Every run of white space becomes one space.
text fold_white_space(text_view t);
text remove_white_space(text_view t);
text trim_white_space(text_view t);
// Puts `joint` into every place between two characters where the one
// before satisfies `before(c)` and the text from the place on satisfies
// `after(t, place)`. The tests see the original text, so a joint never
// makes another match. The text is rewritten only when a joint goes in.
template <typename Before, typename After>
void insert_between(text& t, text_view joint, Before before, After after) {
  const text_view original(t);
  size_t i = 1;
  while (i < original.size() && !(before(original[i - 1]) && after(original, i))) ++i;
  if (i >= original.size()) return;
  text out;
  out.reserve(t.size() + 8 * joint.size());
  // The text between joints is copied a run at a time.
  size_t copied = 0;
  for (; i < original.size(); ++i) {
    if (before(original[i - 1]) && after(original, i)) {
      out.append(original.substr(copied, i - copied)).append(joint);
      copied = i;
    }
  }
  out.append(original.substr(copied));
  t = std::move(out);
}

}  // namespace korvane
