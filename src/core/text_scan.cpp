#include "core/text_scan.h"

#include <cstdint>
#include <cstring>

namespace korvane {

bool is_other_white_space(char16_t c) {
  switch (c) {
    case u'\u00A0':
    case u'\u1680':
    case u'\u2028':
    case u'\u2029':
    case u'\u202F':
    case u'\u205F':
    case u'\u3000':
    case u'\uFEFF':
      return true;
    default:
      return c >= u'\u2000' && c <= u'\u200A';
  }
}

size_t skip_digits(text_view t, size_t pos) { return skip_while(t, pos, is_digit); }
size_t skip_white_space(text_view t, size_t pos) { return skip_while(t, pos, is_white_space); }

size_t unit_mark_length(text_view t, size_t pos) {
  if (pos >= t.size() || t[pos] != u'!') return 0;
  size_t i = pos + 1;
  if (i < t.size() && (t[i] == u'′' || t[i] == u'″')) {
    ++i;
  } else {
    const size_t letters_start = i;
    int points = 0;
    while (i < t.size() && (is_ascii_letter(t[i]) || (t[i] == u'.' && points == 0))) {
      if (t[i] == u'.') ++points;
      ++i;
    }
    bool has_letter = false;
    for (size_t k = letters_start; k < i; ++k) has_letter = has_letter || is_ascii_letter(t[k]);
    if (!has_letter) return 0;
    // A power sign may only follow letters alone ("m²", not "sq.m²").
    if (i < t.size() && (t[i] == u'²' || t[i] == u'³') && points == 0) ++i;
  }
  if (i >= t.size() || t[i] != u'!') return 0;
  return i + 1 - pos;
}

size_t find_unit_mark(text_view t, size_t from, size_t& length) {
  for (size_t i = from; i < t.size(); ++i) {
    if (t[i] != u'!') continue;
    length = unit_mark_length(t, i);
    if (length > 0) return i;
  }
  length = 0;
  return text_view::npos;
}

text_view unit_mark_symbol(text_view mark) {
  if (mark.size() < 2) return {};
  return mark.substr(1, mark.size() - 2);
}

bool unit_mark_is_lower_case(text_view mark) {
  for (char16_t c : mark) {
    if (is_upper_letter(c)) return false;
  }
  return true;
}

size_t find_char(text_view t, char16_t c, size_t from) {
  // memchr finds one byte of the code unit; a hit is a match only where the
  // whole unit is `c` (the byte may belong to another unit, either half).
  const char* bytes = reinterpret_cast<const char*>(t.data());
  const size_t size = t.size() * sizeof(char16_t);
  const char first = *reinterpret_cast<const char*>(&c);
  for (size_t at = from * sizeof(char16_t); at < size;) {
    const void* hit = std::memchr(bytes + at, first, size - at);
    if (!hit) return text_view::npos;
    const size_t offset = static_cast<size_t>(static_cast<const char*>(hit) - bytes);
    if (offset % sizeof(char16_t) == 0 && t[offset / sizeof(char16_t)] == c) return offset / sizeof(char16_t);
    at = offset + 1;
  }
  return text_view::npos;
}

size_t find_text(text_view t, text_view what, size_t from) {
  if (what.empty()) return from <= t.size() ? from : text_view::npos;
  // Each place where the first character stands is compared from its last
  // character first: texts of tags share long beginnings.
  const size_t last = what.size() - 1;
  for (size_t at = find_char(t, what[0], from); at != text_view::npos; at = find_char(t, what[0], at + 1)) {
    if (at + last >= t.size()) return text_view::npos;  // no later place leaves room either
    if (t[at + last] == what[last] && t.compare(at, what.size(), what) == 0) return at;
  }
  return text_view::npos;
}

bool contains(text_view t, text_view what) { return find_text(t, what) != text_view::npos; }
bool contains_char(text_view t, char16_t c) { return find_char(t, c) != text_view::npos; }
bool same_text(text_view a, text_view b) {
  // A form is often compared with itself (a rounded form that is its exact one).
  if (a.size() != b.size()) return false;
  return a.data() == b.data() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}
bool contains_any_of(text_view t, text_view chars) {
  // A mask of the characters' low six bits rules out most characters of
  // `t` with one test (the operators and parentheses looked for share their
  // low bits with few digits), so the list is compared only on a likely
  // match.
  uint64_t mask = 0;
  for (char16_t k : chars) mask |= uint64_t{1} << (k & 63);
  for (char16_t c : t) {
    if (((mask >> (c & 63)) & 1) == 0) continue;
    for (char16_t k : chars) {
      if (c == k) return true;
    }
  }
  return false;
}

bool starts_with_ignoring_case(text_view t, size_t pos, text_view prefix) {
  if (pos > t.size() || t.size() - pos < prefix.size()) return false;
  for (size_t k = 0; k < prefix.size(); ++k) {
    if (to_upper_ascii(t[pos + k]) != to_upper_ascii(prefix[k])) return false;
  }
  return true;
}

text replace_all(text_view t, text_view from, text_view to) {
  if (from.empty()) return text(t);
  text out;
  out.reserve(t.size());
  size_t i = 0;
  for (size_t hit = t.find(from); hit != text_view::npos; hit = t.find(from, i)) {
    out.append(t.substr(i, hit - i));
    out.append(to);
    i = hit + from.size();
  }
  out.append(t.substr(i));
  return out;
}

text fold_white_space(text_view t) {
  text out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size();) {
    if (is_white_space(t[i])) {
      out.push_back(u' ');
      i = skip_white_space(t, i);
    } else {
      out.push_back(t[i++]);
    }
  }
  return out;
}

text remove_white_space(text_view t) {
  text out;
  out.reserve(t.size());
  for (char16_t c : t) {
    if (!is_white_space(c)) out.push_back(c);
  }
  return out;
}

text trim_white_space(text_view t) {
  const size_t start = skip_white_space(t, 0);
  const size_t end = run_start(t, t.size(), is_white_space);
  if (start >= end) return {};
  return text(t.substr(start, end - start));
}

}  // namespace korvane
