#include "present/log_markup.h"

#include "core/text_scan.h"

namespace korvane {

namespace {

// Every tag the result pages hold: the fragments, the unit and angle
// blocks, line breaks.
constexpr text_view kAppTags[] = {
    u"<br>",
    u"<sup>",
    u"</sup>",
    u"</div>",
    u"<div class=\"fraction\">",
    u"<div class=\"numerator\">",
    u"<div class=\"divider\">",
    u"<div class=\"denominator\">",
    u"<div class=\"wholenumber\">",
    u"<div class=\"unit\">",
    u"<div class=\"result2\">",
    u"<div class=\"raddeg\">",
    u"<div class=\"original\">",
    u"<div class=\"result\">",
};

size_t app_tag_length(text_view t, size_t at) {
  for (text_view tag : kAppTags) {
    if (t.compare(at, tag.size(), tag) == 0) return tag.size();
  }
  return 0;
}

}  // namespace

text with_app_markup_only(text_view log) {
  text out;
  out.reserve(log.size());
  size_t i = 0;
  while (i < log.size()) {
    const size_t lt = log.find(u'<', i);
    if (lt == text_view::npos) {
      out.append(log.substr(i));
      break;
    }
    out.append(log.substr(i, lt - i));
    if (const size_t n = app_tag_length(log, lt)) {
      out.append(log.substr(lt, n));
      i = lt + n;
      continue;
    }
    // Another tag goes whole, up to its ">"; a "<" that closes nothing
    // goes alone.
    const size_t gt = log.find(u'>', lt + 1);
    const size_t next_lt = log.find(u'<', lt + 1);
    i = gt != text_view::npos && gt < next_lt ? gt + 1 : lt + 1;
  }
  return out;
}

text page_for_log(text_view page) {
  text out;
  out.reserve(page.size());
  for (size_t i = 0; i < page.size(); ++i) {
    const char16_t c = page[i];
    if (c == u'_') {
      out.push_back(u' ');
    } else if (c == u';') {
      // A reference: "&", then "#" and digits or letters, then this ";".
      size_t start = out.size();
      while (start > 0 && (is_ascii_letter(out[start - 1]) || is_digit(out[start - 1]))) --start;
      if (start > 0 && out[start - 1] == u'#') --start;
      const bool reference = start > 0 && start < out.size() && out[start - 1] == u'&';
      if (!reference) out.push_back(u',');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace korvane
