#include "present/plain_text.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/text_scan.h"
#include "store/product_settings.h"

namespace korvane {

namespace {

// The entities a page may hold and the characters they stand for.
constexpr std::pair<text_view, text_view> kEntities[] = {
    {u"&#8209;", u"-"}, {u"&#8734;", u"\u221e"}, {u"&#177;", u"\u00b1"}, {u"&#8746;", u"\u222a"},
    {u"&nbsp;", u" "},  {u"&#62;", u">"},        {u"&#60;", u"<"}};
constexpr text_view kWholeNumberOpen = u"<div class=\"wholenumber\">";
constexpr text_view kDivClose = u"</div>";
constexpr text_view kBreak = u"<br>";

// Position of `what` in `t` from `from`, ASCII letters compared without
// regard to case; npos when there is none.
size_t find_ignoring_case(text_view t, text_view what, size_t from) {
  for (size_t i = from; i + what.size() <= t.size(); ++i) {
    if (starts_with_ignoring_case(t, i, what)) return i;
  }
  return text::npos;
}

text replace_all_ignoring_case(text_view t, text_view from, text_view to) {
  text out;
  size_t at = 0;
  for (size_t hit; (hit = find_ignoring_case(t, from, at)) != text::npos; at = hit + from.size()) {
    out.append(t.substr(at, hit - at));
    out.append(to);
  }
  out.append(t.substr(at));
  return out;
}

bool is_line_terminator(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

// Every whole-number block, with the shortest content that closes it on the
// same line, becomes its content and one blank.
text unwrap_whole_numbers(const text& t) {
  text out;
  size_t at = 0;
  size_t from = 0;
  for (size_t open; (open = find_ignoring_case(t, kWholeNumberOpen, from)) != text::npos;) {
    const size_t content = open + kWholeNumberOpen.size();
    const size_t close = find_ignoring_case(t, kDivClose, content);
    bool same_line = close != text::npos;
    for (size_t i = content; same_line && i < close; ++i) same_line = !is_line_terminator(t[i]);
    if (!same_line) {
      from = open + 1;
      continue;
    }
    out.append(t, at, open - at);
    out.append(t, content, close - content);
    out += u' ';
    at = from = close + kDivClose.size();
  }
  out.append(t, at, text::npos);
  return out;
}

// Everything from a "<" to the nearest ">" after it goes.
text remove_tags(const text& t) {
  text out;
  size_t at = 0;
  for (size_t open; (open = t.find(u'<', at)) != text::npos;) {
    const size_t close = t.find(u'>', open + 1);
    if (close == text::npos) break;
    out.append(t, at, open - at);
    at = close + 1;
  }
  out.append(t, at, text::npos);
  return out;
}

void append_percent_byte(text& out, unsigned byte) {
  static const char16_t kHex[] = u"0123456789ABCDEF";
  out += u'%';
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

// The ">" of the tag at `at` when it has a shape the app writes, "</div>"
// or "<div class=\"NAME\">" with a name of letters and digits, else npos.
// Such a tag holds no "&" and no second "<", so it is taken whole.
size_t app_tag_end(text_view t, size_t at) {
  constexpr text_view kClassOpen = u"<div class=\"";
  const auto starts_here = [&](text_view what) {
    return t.size() - at >= what.size() && std::equal(what.begin(), what.end(), t.begin() + at);
  };
  if (starts_here(kDivClose)) return at + kDivClose.size() - 1;
  if (!starts_here(kClassOpen)) return text::npos;
  size_t k = at + kClassOpen.size();
  while (k < t.size() && (is_ascii_letter(t[k]) || is_digit(t[k]))) ++k;
  return k + 1 < t.size() && t[k] == u'"' && t[k + 1] == u'>' ? k + 1 : text::npos;
}

bool equals_ignoring_case(text_view t, text_view what) {
  return t.size() == what.size() && starts_with_ignoring_case(t, 0, what);
}

// The conversion as one left-to-right scan. It gives the text of
// plain_text_by_steps whenever it returns true; it refuses (false) the
// pages on which a step could act on what an earlier step made: an entity
// that becomes "<" or ">", a tag holding "&" or a second "<", a "<"
// without a ">". The app never writes such pages.
bool plain_text_in_one_pass(text_view t, text& out) {
  out.clear();
  out.reserve(t.size());
  size_t whole_number_end = text::npos;  // the "</div>" closing a whole part
  bool bare_ampersand = false;
  for (size_t i = 0; i < t.size();) {
    // The characters between markup and arrows are copied as one run.
    size_t run_end = i;
    while (run_end < t.size() && t[run_end] != u'&' && t[run_end] != u'<' && t[run_end] != u'\u2191')
      ++run_end;
    out.append(t.data() + i, run_end - i);
    if (run_end == t.size()) break;
    i = run_end;
    const char16_t c = t[i];
    if (c == u'\u2191') {
      out += u'^';
      ++i;
      continue;
    }
    if (c == u'&') {
      const auto* entity = std::find_if(std::begin(kEntities), std::end(kEntities), [&](const auto& e) {
        return starts_with_ignoring_case(t, i, e.first);
      });
      if (entity == std::end(kEntities)) {
        out += c;
        bare_ampersand = true;
        ++i;
        continue;
      }
      if (entity->second == u"<" || entity->second == u">") return false;
      out += entity->second;
      i += entity->first.size();
      continue;
    }
    if (c == u'<') {
      if (i == whole_number_end) {
        out += u' ';
        i += kDivClose.size();
        whole_number_end = text::npos;
        continue;
      }
      // The tag ends at the nearest ">"; one without it, or holding "&" or
      // "<" before it, is refused. The app's own shapes are known whole.
      size_t close = app_tag_end(t, i);
      if (close == text::npos) close = i + 1;
      while (close < t.size() && t[close] != u'>') {
        if (t[close] == u'&' || t[close] == u'<') return false;
        ++close;
      }
      if (close == t.size()) return false;
      const text_view tag = t.substr(i, close + 1 - i);
      if (equals_ignoring_case(tag, kBreak)) {
        out += u"\r\n";
      } else if (whole_number_end == text::npos && equals_ignoring_case(tag, kWholeNumberOpen)) {
        // A whole part keeps its content and a blank when it closes on the
        // same line; otherwise the tag just goes, like any other.
        const size_t end = find_ignoring_case(t, kDivClose, close + 1);
        bool same_line = end != text::npos;
        for (size_t k = close + 1; same_line && k < end; ++k) same_line = !is_line_terminator(t[k]);
        if (same_line) whole_number_end = end;
      }
      i = close + 1;
    }
  }
  // Removing tags may join the pieces of an entity around them; the steps
  // replace those last, so the scan does the same.
  if (bare_ampersand) {
    out = replace_all_ignoring_case(replace_all_ignoring_case(out, u"&#8209;", u"-"), u"&nbsp;", u" ");
  }
  return true;
}

}  // namespace

text plain_text_by_steps(const text& html) {
  text t = html;
  for (const auto& [entity, character] : kEntities) t = replace_all_ignoring_case(t, entity, character);
  t = unwrap_whole_numbers(t);
  t = replace_all_ignoring_case(t, u"<br>", u"\r\n");
  t = remove_tags(t);
  t = replace_all_ignoring_case(t, u"&#8209;", u"-");
  t = replace_all_ignoring_case(t, u"&nbsp;", u" ");
  return replace_all_ignoring_case(t, u"\u2191", u"^");
}

text plain_text_of_page(const text& html) {
  text out;
  if (plain_text_in_one_pass(html, out)) return out;
  return plain_text_by_steps(html);
}

text uri_component(const text& t) {
  // A lone surrogate has no UTF-8 form; to_utf8 writes U+FFFD for it, so
  // the message still opens.
  static const std::string_view kUnreserved = "-_.!~*'()";
  text out;
  for (const char byte : to_utf8(t)) {
    const auto b = static_cast<unsigned char>(byte);
    const bool letter_or_digit = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9');
    if (letter_or_digit || kUnreserved.find(byte) != std::string_view::npos) {
      out += static_cast<char16_t>(b);
    } else {
      append_percent_byte(out, b);
    }
  }
  return out;
}

text mailto_url(const text& body) {
  // No recipient: the user picks one in the mail client. "mailto:" is
  // followed directly by the query; a blank there would reach the mail
  // client as a recipient " ".
  return u"mailto:?subject=Korvane&body=" + uri_component(body);
}

text email_body(const text& page_html) {
  const text signed_page = page_html + u"<br><br>" + product::email_signature_address + u"<br>" +
                           product::email_signature_slogan + u"<br>";
  return plain_text_of_page(u"<br>" + signed_page);
}

}  // namespace korvane
