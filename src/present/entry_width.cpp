#include "present/entry_width.h"

#include "core/text_scan.h"

namespace korvane {

namespace {

size_t digit_run_end(const text& t, size_t from) {
  while (from < t.size() && is_digit(t[from])) ++from;
  return from;
}

// Digits "/" digits and nothing else.
bool is_plain_fraction(const text& t) {
  const size_t slash = digit_run_end(t, 0);
  if (slash == 0 || slash >= t.size() || t[slash] != u'/') return false;
  const size_t end = digit_run_end(t, slash + 1);
  return end > slash + 1 && end == t.size();
}

bool is_narrow(char16_t c) {
  return c == u' ' || c == u'(' || c == u')' || c == u'.' || c == u'\u2032' || c == u'\u2033';
}

}  // namespace

int entry_width(const text& t) {
  // Each fraction stands as the longer of its numerator and denominator.
  text stacked;
  for (size_t i = 0; i < t.size();) {
    if (!is_digit(t[i])) {
      stacked += t[i++];
      continue;
    }
    const size_t num_end = digit_run_end(t, i);
    const size_t den_end = num_end < t.size() && t[num_end] == u'/' ? digit_run_end(t, num_end + 1) : num_end;
    if (den_end > num_end + 1) {
      const size_t num_len = num_end - i;
      const size_t den_len = den_end - num_end - 1;
      stacked += num_len >= den_len ? t.substr(i, num_len) : t.substr(num_end + 1, den_len);
      i = den_end;
    } else {
      stacked.append(t, i, num_end - i);
      i = num_end;
    }
  }
  int length = 0;
  int narrow = 0;
  for (size_t i = 0; i < stacked.size(); ++i) {
    const char16_t c = stacked[i];
    if (c == u'_' || c == u'!' || (c == u'^' && i + 1 < stacked.size())) continue;
    ++length;
    if (is_narrow(c)) ++narrow;
  }
  return length - narrow / 2;
}

text shortened_entry(const text& entry, int limit) {
  text t = entry;
  bool shortened = false;
  while (entry_width(t) > limit) {
    const size_t group_end = t.find_first_of(u"()+-\u00d7\u00f7^\u03c0_");
    if (group_end != text::npos) {
      t.erase(0, group_end + 1);
    } else if (!is_plain_fraction(t) && limit >= 0 && t.size() > static_cast<size_t>(limit)) {
      t.erase(0, t.size() - limit);
    } else {
      break;
    }
    shortened = true;
  }
  return shortened ? u".." + t : t;
}

}  // namespace korvane
