/*
 * Plain substring searches turn the operating-system description and the language code into small
 * numbers and a model identifier. The functions share no state and can be called in any order.
 * Text that matches nothing yields a fallback value rather than an error.
 */
#include "core/device_facts.h"

#include <array>

#include "core/number_text.h"

namespace korvane {

// The order decides when several names occur: a text holding both "iPad" and "iPhone" gives 2.
int device_kind(const text& os) {
  if (os.find(u"iPad") != text::npos) return 2;
  if (os.find(u"iPod") != text::npos) return 1;
  if (os.find(u"iPhone") != text::npos) return 0;
  return 3;
}

namespace {

// Folds ASCII letters only; other characters compare exactly.
char16_t lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

size_t find_ignoring_case(const text& hay, text_view needle) {
  if (needle.size() > hay.size()) return text::npos;
  for (size_t i = 0; i + needle.size() <= hay.size(); ++i) {
    size_t k = 0;
    while (k < needle.size() && lower(hay[i + k]) == lower(needle[k])) ++k;
    if (k == needle.size()) return i;
  }
  return text::npos;
}

}  // namespace

phone_model phone_model_of(const text& os) {
  phone_model model;
  model.identifier = os;
  // The last occurrence counts, so "iPhone OS 16.0 iPhone10,3" leaves "iPhone10,3", then "10,3",
  // then "10.3". Without a match past index 0, the identifier stays the whole description.
  const size_t last = os.rfind(u"iPhone");
  if (last != text::npos && last > 0) {
    text id = os.substr(last);
    const size_t word = find_ignoring_case(id, u"iphone");
    if (word != text::npos) id.erase(word, 6);
    const size_t comma = id.find(u',');
    if (comma != text::npos) id[comma] = u'.';
    model.identifier = id;
  }
  const double n = text_number(model.identifier);
  model.number = (n == n) ? n : 0;  // NaN: not a number
  return model;
}

int os_major_version(const text& os) {
  const size_t at = os.find(u" OS ");
  if (at == text::npos) return 0;
  // Skips the four characters of " OS ": "iPhone OS 16.4" gives 16.
  const size_t start = at + 4;
  if (start >= os.size()) return 0;
  const size_t point = os.find(u'.', start);
  // Up to the next point when one follows at least one character later,
  // otherwise exactly one character.
  const text digits =
      (point != text::npos && point > start) ? os.substr(start, point - start) : os.substr(start, 1);
  return text_int(digits);
}

int language_index(const text& code) {
  // A code's position is its language index, so reordering would change what a stored mg_language
  // means.
  static const std::array<const char16_t*, 19> kCodes = {u"cs", u"en", u"ru", u"de", u"fr", u"es", u"pt",
                                                         u"da", u"nl", u"it", u"fi", u"el", u"tr", u"ja",
                                                         u"ko", u"no", u"sv", u"zh", u"pl"};
  // A region suffix is dropped: "de-AT" matches "de" and gives 3.
  const text two = code.substr(0, 2);
  if (two == u"cz") return 0;
  for (size_t i = 0; i < kCodes.size(); ++i) {
    if (two == kCodes[i]) return static_cast<int>(i);
  }
  return 1;
}

}  // namespace korvane
