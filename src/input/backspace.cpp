// Backspace while an expression is being keyed: it deletes the last item
// (a function with its parenthesis, a whole unit mark, a whole fraction or
// mixed number keyed through the panel, else one character), respaces the
// text and works the entry flags out again from what is left.
#include "core/document_class.h"
#include "core/function_names.h"
#include "core/text_scan.h"
#include "eval/operator_spacing.h"
#include "input/last_key.h"

namespace korvane {

namespace {

// What a deletion removed, as far as the counters care.
enum class deleted_item { other, open_paren, close_paren, division, power };

struct deletion {
  text rest;
  deleted_item item = deleted_item::other;
};

bool is_fraction_mark(char16_t c) { return c == u'/' || c == u'_'; }

bool ends_number(char16_t c) { return contains_char(u"()+-×÷^π!", c); }

// Deleting back over a digit: a number holding a fraction bar or a
// whole-part separator goes whole, back to the operator before it. The
// first character is never examined.
text delete_from_digit(const text& t) {
  const size_t n = t.size();
  size_t f = text::npos;  // distances from the end
  size_t o = text::npos;
  for (size_t i = n - 1; i >= 1; --i) {
    const size_t distance = n - 1 - i;
    if (f == text::npos && is_fraction_mark(t[i])) f = distance;
    if (o == text::npos && ends_number(t[i])) o = distance;
  }
  if (f == text::npos) return t.substr(0, n - 1);
  if (o == text::npos) return {};
  if (o > f) return t.substr(0, n - o);
  return t.substr(0, n - 1);
}

deletion delete_last_item(const text& t) {
  const size_t n = t.size();
  const char16_t c = t.back();
  if (c == u'(') {
    if (n - 1 > 2) {
      const text_view name = text_view(t).substr(n - 4, 3);
      if (is_function_name(name)) return {t.substr(0, n - 4), deleted_item::open_paren};
    }
    if (n - 1 > 0 && t[n - 2] == u'√') return {t.substr(0, n - 2), deleted_item::open_paren};
    return {t.substr(0, n - 1), deleted_item::open_paren};
  }
  if (c == u'!') {
    const size_t previous = n >= 2 ? t.rfind(u'!', n - 2) : text::npos;
    return {t.substr(0, previous == text::npos ? n - 1 : previous), deleted_item::other};
  }
  if (is_digit(c)) return {delete_from_digit(t), deleted_item::other};
  deleted_item item = deleted_item::other;
  if (c == u')') item = deleted_item::close_paren;
  if (c == u'÷') item = deleted_item::division;
  if (c == u'^') item = deleted_item::power;
  return {t.substr(0, n - 1), item};
}

// The spacing the keys would have written: a blank on each side of every
// operator and "=", exponent notation whole, the minus of an exponent
// against its digits, no blank at the end.
text respaced(const text& t) {
  text out = space_operators_of(replace_all(remove_white_space(t), u"=", u" = "));
  while (!out.empty() && is_white_space(out.back())) out.pop_back();
  return out;
}

}  // namespace

void document_class::press_backspace(const text& noted) {
  if (mg_equal) {
    backspace_after_result();
    return;
  }
  if (noted.empty()) {
    settle_after_deletion(noted, true);
    return;
  }
  const deletion d = delete_last_item(noted);
  switch (d.item) {
    case deleted_item::close_paren:
      ++mg_left;
      break;
    case deleted_item::open_paren:
      --mg_left;
      break;
    case deleted_item::division:
      mg_division = false;
      break;
    case deleted_item::power:
      mg_power = false;
      break;
    case deleted_item::other:
      break;
  }
  settle_after_deletion(d.rest, false);
}

void document_class::settle_after_deletion(const text& remaining, bool nothing_deleted) {
  mg_text = respaced(remaining);
  derive_entry_flags();
  if (nothing_deleted) {
    mg_text = kEmptyEntry;
    mg_LastKey = last_key::empty;
  } else {
    mg_LastKey = update_last_key();
  }
}

void document_class::derive_entry_flags() {
  const text e = update_string_format1(mg_text, true, false);
  // The last token: the number being keyed, from the last blank on, and
  // of a measure only what follows its last unit mark.
  size_t start = e.size();
  if (!e.empty() && e.back() != u')' && e.back() != u'(') {
    const size_t blank = e.rfind(u' ');
    start = blank == text::npos ? 0 : blank;
  }
  text_view token = text_view(e).substr(start);
  const bool measure = contains_char(token, u'!');
  if (measure) token = token.substr(token.rfind(u'!'));

  mg_period = mg_slash = mg_underline = false;
  if (contains_char(token, u'.')) mg_period = mg_underline = mg_slash = true;
  if (contains_char(token, u'_')) {
    mg_period = mg_underline = true;
    mg_slash = false;
  }
  if (contains_char(token, u'/')) mg_period = mg_underline = mg_slash = true;
  if (contains_char(token, u'÷')) mg_division = true;
  if (contains_char(token, u'^')) mg_slash = mg_underline = mg_power = mg_period = true;

  // With the operator in front of the last number: a "÷" or an exponent's
  // "^" (not the power of a unit) still governs it.
  if (measure || start == 0 || e.find(u' ') == text::npos) return;
  const size_t before = e.rfind(u' ', start - 1);
  const size_t wide_start = before == text::npos ? 0 : before;
  const text_view wide = text_view(e).substr(wide_start);
  if (contains_char(wide, u'÷')) mg_division = true;
  const bool unit_power = before != text::npos && before > 0 && e[before - 1] == u'!';
  if (contains_char(wide, u'^')) {
    // A unit's power is a whole number, but no exponent of a number.
    mg_slash = mg_underline = mg_period = true;
    if (!unit_power) mg_power = true;
  }
}

}  // namespace korvane
