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
  out.reserve(page.size() + 16);
  // The text between two "_" or ";" is copied a run at a time.
  const auto next_special = [page](size_t from) {
    return skip_while(page, from, [](char16_t c) { return c != u'_' && c != u';'; });
  };
  size_t copied = 0;
  for (size_t i = next_special(0); i < page.size(); i = next_special(i + 1)) {
    out.append(page.substr(copied, i - copied));
    copied = i + 1;
    if (page[i] == u'_') {
      out.push_back(u' ');
      continue;
    }
    // A reference: "&", then "#" and digits or letters, then this ";".
    size_t start = out.size();
    while (start > 0 && (is_ascii_letter(out[start - 1]) || is_digit(out[start - 1]))) --start;
    if (start > 0 && out[start - 1] == u'#') --start;
    const bool reference = start > 0 && start < out.size() && out[start - 1] == u'&';
    if (!reference) out.push_back(u',');
  }
  out.append(page.substr(copied));
  return out;
}

}  // namespace korvane
