#include "present/plain_text.h"

#include <algorithm>
#include <iterator>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// `t` holds `what` at `at`, ASCII letters compared without regard to case.
// Equal units are passed first, so the app's own lower-case markup costs
// one comparison a unit.
bool holds_ignoring_case(text_view t, size_t at, text_view what) {
  if (at > t.size() || t.size() - at < what.size()) return false;
  for (size_t k = 0; k < what.size(); ++k) {
    const char16_t a = t[at + k];
    const char16_t b = what[k];
    if (a != b && to_upper_ascii(a) != to_upper_ascii(b)) return false;
  }
  return true;
}

bool equals_ignoring_case(text_view t, text_view what) {
  return t.size() == what.size() && holds_ignoring_case(t, 0, what);
}

// Most tags of the whole-number block's length are "<div class=\"denominator\">":
// the first letter of the name, "w" in either case or not, tells them apart
// before the whole tag is compared.
bool is_whole_number_open(text_view tag) {
  constexpr size_t kName = 12;  // after "<div class=\""
  return tag.size() == kWholeNumberOpen.size() && (tag[kName] | 0x20) == u'w' &&
         holds_ignoring_case(tag, 0, kWholeNumberOpen);
}

// The first "</div>" in any letter case at or after `from`, or npos. Only a
// "<" can start one, so the search goes from "<" to "<".
size_t find_div_close(text_view t, size_t from) {
  for (size_t at = find_char(t, u'<', from); at != text::npos; at = find_char(t, u'<', at + 1)) {
    if (holds_ignoring_case(t, at, kDivClose)) return at;
  }
  return text::npos;
}

// How many units [in, end) starts with before the first `a`, `b` or `c`
// (all of them when there is none). When `out` is given, those units are
// copied to it: on x86 eight at a time, each block stored whole, as `out`
// never runs ahead of `in` in the text it converts.
size_t run_before(const char16_t* in, const char16_t* end, char16_t a, char16_t b, char16_t c,
                  char16_t* out) {
  size_t n = 0;
#if defined(__SSE2__)
  const __m128i wa = _mm_set1_epi16(static_cast<short>(a));
  const __m128i wb = _mm_set1_epi16(static_cast<short>(b));
  const __m128i wc = _mm_set1_epi16(static_cast<short>(c));
  while (end - (in + n) >= 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + n));
    if (out) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n), units);
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, wa), _mm_cmpeq_epi16(units, wb)),
                                     _mm_cmpeq_epi16(units, wc));
    const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(hit));
    if (hits != 0) return n + __builtin_ctz(hits) / 2;
    n += 8;
  }
#endif
  for (; in + n < end && in[n] != a && in[n] != b && in[n] != c; ++n) {
    if (out) out[n] = in[n];
  }
  return n;
}

// The conversion as one left-to-right scan. It gives the text of
// plain_text_by_steps whenever it returns true; it refuses (false) the
// pages on which a step could act on what an earlier step made: an entity
// that becomes "<" or ">", a tag holding "&" or a second "<", a "<"
// without a ">". The app never writes such pages.
bool plain_text_in_one_pass(text_view t, text& out) {
  // Every step writes at most what it reads, so the text fits in the
  // page's length and is written in place, then cut to what was written.
  out.assign(t.size(), u'\0');
  char16_t* const start = out.data();
  char16_t* o = start;
  size_t whole_number_end = text::npos;  // the "</div>" closing a whole part
  bool bare_ampersand = false;
  for (size_t i = 0; i < t.size();) {
    // The characters between markup and arrows are copied as one run.
    const size_t run = run_before(t.data() + i, t.data() + t.size(), u'&', u'<', u'\u2191', o);
    o += run;
    i += run;
    if (i == t.size()) break;
    const char16_t c = t[i];
    if (c == u'\u2191') {
      *o++ = u'^';
      ++i;
      continue;
    }
    if (c == u'&') {
      const auto* entity = std::find_if(std::begin(kEntities), std::end(kEntities),
                                        [&](const auto& e) { return holds_ignoring_case(t, i, e.first); });
      if (entity == std::end(kEntities)) {
        *o++ = c;
        bare_ampersand = true;
        ++i;
        continue;
      }
      if (entity->second == u"<" || entity->second == u">") return false;
      o = std::copy(entity->second.begin(), entity->second.end(), o);
      i += entity->first.size();
      continue;
    }
    // A "<".
    if (i == whole_number_end) {
      *o++ = u' ';
      i += kDivClose.size();
      whole_number_end = text::npos;
      continue;
    }
    // The tag ends at the nearest ">"; one without it, or holding "&" or
    // "<" before it, is refused.
    const size_t close = i + 1 + run_before(t.data() + i + 1, t.data() + t.size(), u'>', u'&', u'<', nullptr);
    if (close == t.size() || t[close] != u'>') return false;
    const text_view tag = t.substr(i, close + 1 - i);
    if (equals_ignoring_case(tag, kBreak)) {
      *o++ = u'\r';
      *o++ = u'\n';
    } else if (whole_number_end == text::npos && is_whole_number_open(tag)) {
      // A whole part keeps its content and a blank when it closes on the
      // same line; otherwise the tag just goes, like any other.
      const size_t end = find_div_close(t, close + 1);
      bool same_line = end != text::npos;
      for (size_t k = close + 1; same_line && k < end; ++k) same_line = !is_line_terminator(t[k]);
      if (same_line) whole_number_end = end;
    }
    i = close + 1;
  }
  out.resize(static_cast<size_t>(o - start));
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
