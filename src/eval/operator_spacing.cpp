#include "eval/operator_spacing.h"

#include <algorithm>
#include <cstdint>

#include "core/text_scan.h"

namespace korvane {

namespace {

// The end of "spaces, sign, spaces, digit" after an "e" at `e`: the place
// of the digit, or npos when the sign does not belong to exponent notation.
size_t exponent_digits(text_view t, size_t e) {
  const size_t sign = skip_white_space(t, e + 1);
  if (sign >= t.size() || (t[sign] != u'-' && t[sign] != u'+')) return text_view::npos;
  const size_t digit = skip_white_space(t, sign + 1);
  return digit < t.size() && is_digit(t[digit]) ? digit : text_view::npos;
}

// The ASCII characters that some spacing rule looks at: white space, "+",
// "-", "^", "e" and "E", one bit each (below 64, and from 64).
constexpr uint64_t bit(int c) { return uint64_t{1} << (c % 64); }
constexpr uint64_t kLookedAtBelow64 =
    bit('\t') | bit('\n') | bit('\v') | bit('\f') | bit('\r') | bit(' ') | bit('+') | bit('-');
constexpr uint64_t kLookedAtFrom64 = bit('^') | bit('e') | bit('E');

// Characters no spacing rule looks at: neither white space nor an operator
// sign nor an "e" or "E".
bool passes_through(char16_t c) {
  if (c < 64) return ((kLookedAtBelow64 >> c) & 1) == 0;
  if (c < 128) return ((kLookedAtFrom64 >> (c - 64)) & 1) == 0;
  return !is_white_space(c) && !is_operator_sign(c);
}

text spaced(text_view t, bool drop_white_space) {
  // A character writes at most three ("+" becomes " + "), so the text is
  // written through a pointer into room made once and kept from one call to
  // the next (nothing here runs on a second thread).
  static text room;
  if (room.size() < 3 * t.size()) room.assign(3 * t.size(), u' ');
  char16_t* const first = &room[0];
  char16_t* o = first;
  // After "^ -" the exponent follows at once: white space is dropped, and
  // so is the space an operator would put before itself.
  bool attached = false;
  const auto space = [&]() {
    if (!attached && (o == first || o[-1] != u' ')) *o++ = u' ';
  };
  const auto last_but_spaces = [&]() {
    for (const char16_t* p = o; p > first; --p) {
      if (p[-1] != u' ') return p[-1];
    }
    return char16_t{0};
  };
  for (size_t i = 0; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (passes_through(c)) {
      // Digits and the like pass through as a run (mostly a few characters,
      // copied one by one as they are tested).
      attached = false;
      *o++ = c;
      while (i + 1 < t.size() && passes_through(t[i + 1])) *o++ = t[++i];
      continue;
    }
    if (is_white_space(c)) {
      if (!drop_white_space) space();
      continue;
    }
    if (c == u'-' && last_but_spaces() == u'^') {
      while (o[-1] == u' ') --o;
      *o++ = u' ';
      *o++ = u'-';
      attached = true;
    } else if (is_operator_sign(c)) {
      space();
      attached = false;
      *o++ = c;
      space();
    } else {
      attached = false;
      *o++ = c;
      const size_t digit = exponent_digits(t, i);
      if (digit == text_view::npos) continue;
      if (t[skip_white_space(t, i + 1)] == u'-') *o++ = u'-';
      i = digit - 1;
    }
  }
  return text(first, o);
}

}  // namespace

text space_operators(text_view t) {
  text out;
  out.reserve(t.size() * 2);
  for (char16_t c : t) {
    if (is_operator_sign(c)) {
      out.push_back(u' ');
      out.push_back(c);
      out.push_back(u' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

text join_exponent_signs(text_view t) {
  text out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    out.push_back(t[i]);
    if (t[i] != u'e' && t[i] != u'E') continue;
    const size_t digit = exponent_digits(t, i);
    if (digit == text_view::npos) continue;
    if (t[skip_white_space(t, i + 1)] == u'-') out.push_back(u'-');
    i = digit - 1;
  }
  return out;
}

text space_operators_of(text_view t) { return spaced(t, false); }
text respace_operators(text_view t) { return spaced(t, true); }

text respace_splice(text_view t, size_t from, size_t to, text_view replacement, size_t& kept) {
  from = std::min(from, t.size());
  to = std::min(std::max(to, from), t.size());
  // Spacing runs left to right and looks back only at the last character
  // written and ahead only a few characters from an "e". Right after a
  // character that passes through, every rule starts afresh, so the text up
  // to such a character before the change, and from such a character after
  // it, is written the same as before.
  const size_t head = run_start(t, from, [](char16_t c) { return !passes_through(c); });
  size_t tail = to;
  while (tail < t.size() && !passes_through(t[tail])) ++tail;
  if (tail < t.size()) ++tail;
  text middle(t.substr(head, from - head));
  middle.append(replacement);
  middle.append(t.substr(to, tail - to));
  kept = head;
  text out(t.substr(0, head));
  out.append(spaced(middle, true));
  out.append(t.substr(tail));
  return out;
}

}  // namespace korvane
