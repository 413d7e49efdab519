// Text operations of the page builders.
#pragma once

#include "core/text_scan.h"

namespace korvane {

// Leading and trailing white space removed, and the white space after every
// "<br>", so no line of a page starts with a blank.
inline text trim_page_lines(const text& t) {
  const text s = trim_white_space(t);
  text out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (s.compare(i, 4, u"<br>") == 0) {
      out += u"<br>";
      i += 4;
      while (i < s.size() && is_white_space(s[i])) ++i;
    } else {
      out += s[i++];
    }
  }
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
