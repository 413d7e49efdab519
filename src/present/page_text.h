// Text operations of the page builders.
#pragma once

#include "core/text_scan.h"

namespace korvane {

// Leading and trailing white space removed, and the white space after every
// "<br>", so no line of a page starts with a blank.
inline text trim_page_lines(const text& t) {
  const text s = trim_white_space(t);
  constexpr text_view kBreak = u"<br>";
  text out;
  out.reserve(s.size());
  // The text up to each "<br>" and the "<br>" are copied whole.
  size_t copied = 0;
  for (size_t i = s.find(kBreak); i != text::npos; i = s.find(kBreak, i)) {
    i += kBreak.size();
    out.append(s, copied, i - copied);
    while (i < s.size() && is_white_space(s[i])) ++i;
    copied = i;
  }
  out.append(s, copied, text::npos);
  return out;
}

// An entry text made safe to stand inside a page: the keypad never writes
// "<" or ">", but an entry read from a damaged file or a tool may, and it
// must never become markup beside the app's own fragments.
inline text without_markup(const text& t) {
  if (!contains_any_of(t, u"<>")) return t;
  text out;
  for (char16_t c : t) {
    if (c == u'<') {
      out += u"&lt;";
    } else if (c == u'>') {
      out += u"&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace korvane
