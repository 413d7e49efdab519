// Pages in words for screen readers, the live announcements and the
// spoken names of keys, views and settings.
#include "present/spoken_text.h"

#include "app_fixture.h"

namespace korvane {
namespace {

using testing::app_test;

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique in the list.
struct words_case {
  const char* name;
  const char16_t* html;
  const char16_t* words;
};

class spoken_words_test : public ::testing::TestWithParam<words_case> {};

TEST_P(spoken_words_test, reads_the_page) {
  // Names are given in the singular and the reader forms the plural itself. Two symbols can share
  // one name, as ′ and ft do, so both styles of writing a length sound the same.
  const std::vector<unit_name> units = {{u"′", u"Foot"},
                                        {u"″", u"Inch"},
                                        {u"ft", u"Foot"},
                                        {u"yd", u"Yard"},
                                        {u"sq.ft", u"Square Foot"},
                                        {u"m²", u"Square Meter"},
                                        {u"NM", u"Nautical Mile"}};
  // Both sides are turned into UTF-8 so that a failure prints readable text.
  EXPECT_EQ(to_utf8(spoken_words(GetParam().html, units)), to_utf8(GetParam().words));
}

// These have to be macros: the parts are joined as adjacent string literals at compile time, so
// every argument must be a u"" literal. MIXED puts a whole number before the fraction, which is
// then read with "and".
#define MIXED(w, n, d) \
  u"<div class=\"wholenumber\">" w u"</div><div class=\"fraction\"><div class=\"numerator\">" n \
  u"</div><div class=\"divider\">/</div><div class=\"denominator\">" d u"</div></div>"
#define FRACTION(n, d) \
  u"<div class=\"fraction\"><div class=\"numerator\">" n u"</div><div class=\"divider\">/</div>" \
  u"<div class=\"denominator\">" d u"</div></div>"

// The cases fix the rules of reading. A value of 1 or a proper fraction takes the singular, so 1/2
// is "inch" while 3/2 is "inches". A power of 3 is "cubed", a power of 10 is spelled out. The plus
// sign in 1e+21 belongs to the exponent and is not read as "plus", and a line break ends a
// sentence.
INSTANTIATE_TEST_SUITE_P(
    pages, spoken_words_test,
    ::testing::Values(
        words_case{"mixed_number_with_and", MIXED(u"3", u"1", u"2") u"<div class=\"unit\">″</div>",
                   u"3 and 1/2 inches"},
        words_case{"one_and_proper_fractions_are_singular",
                   u"1″ + " FRACTION(u"1", u"2") u"″ + " FRACTION(u"3", u"2") u"″",
                   u"1 inch plus 1/2 inch plus 3/2 inches"},
        words_case{"composite_form", u"2yd 2′ 1″", u"2 yards 2 feet 1 inch"},
        words_case{"area_units_by_name", u"12sq.ft = 1.11m²", u"12 square feet equals 1.11 square meters"},
        words_case{"signs_as_words", u"7 ÷ 2 × 4 - 1 = 13", u"7 divided by 2 times 4 minus 1 equals 13"},
        words_case{"superscripts_are_powers", u"2<sup>3</sup> + 2<sup>10</sup>",
                   u"2 cubed plus 2 to the power of 10"},
        words_case{"negative_value_and_a_two_word_unit", u"&#8209;5NM", u"minus 5 nautical miles"},
        words_case{"errors_are_spoken_not_spelled", u"ERROR: DIVISION BY ZERO", u"error: division by zero"},
        words_case{"exponent_notation", u"1e+21", u"1 times 10 to the power of 21"},
        words_case{"functions_and_parentheses", u"sin(30) = 0.5",
                   u"sine open parenthesis 30 close parenthesis equals 0.5"},
        words_case{"lines_are_sentences", u"7/2 = 3.5<br>3.5 ≈ 4", u"7/2 equals 3.5. 3.5 is about 4"}),
    [](const auto& info) { return info.param.name; });

// The flag asks for the singular. Names come back in lower case, and in a name of two words only
// the last one changes: "Square Inch" gives "square inches". Foot has its irregular plural.
TEST(spoken_unit_test, plurals) {
  EXPECT_EQ(spoken_unit(u"Foot", false), u"feet");
  EXPECT_EQ(spoken_unit(u"Square Inch", false), u"square inches");
  EXPECT_EQ(spoken_unit(u"Nautical Mile", true), u"nautical mile");
  EXPECT_EQ(spoken_unit(u"Acre", false), u"acres");
}

class screen_reader_test : public app_test {
 protected:
  // Looks the element up on every call, so words are read from the view as it stands after the
  // latest keys. The result is null for an unknown name.
  const headless_element* view(const char16_t* name) { return tk->find_by_name(name); }
};

TEST_F(screen_reader_test, hears_a_feet_and_inch_sum_in_words) {
  auto& a = open_main();
  // 5 ft 3 1/2 in + 2 ft 10 in =, the half keyed in the fraction panel.
  ASSERT_TRUE(keys(u"5 ft 3 0|0 1 fraction_0_2 2 m_fr_ok in + 2 ft 10 in"));
  EXPECT_EQ(to_utf8(view(u"m_text_webview")->spoken_words), "5 feet 3 and 1/2 inches plus 2 feet 10 inches");
  EXPECT_TRUE(tk->announcements.empty()) << "nothing is announced while keying";
  ASSERT_TRUE(keys(u"="));
  ASSERT_EQ(tk->announcements.size(), 1u);
  // The sum is 63 1/2 + 34 = 97 1/2 inches. Two yards take 72 and two feet 24, which leaves 1 1/2.
  // The half is read as 4/8 because English devices round to eighths and the fraction is not
  // reduced.
  EXPECT_EQ(to_utf8(tk->announcements.back()), "equals 2 yards 2 feet 1 and 4/8 inches");
  EXPECT_EQ(view(u"m_text_webview")->spoken_name, u"Entry");
  // The page reads the entry and the result together, while the announcement above held the result
  // alone.
  EXPECT_EQ(to_utf8(view(u"m_text_webview")->spoken_words),
            "5 feet 3 and 1/2 inches plus 2 feet 10 inches equals 2 yards 2 feet 1 and 4/8 inches");

  // A conversion is announced; a rebuild showing the same result is not.
  ASSERT_TRUE(keys(u"in"));
  ASSERT_EQ(tk->announcements.size(), 2u);
  EXPECT_EQ(to_utf8(tk->announcements.back()), "equals 97 and 4/8 inches");
  tk->resize(844, 390);
  tk->run_timers();
  // The count is checked after the timers have run, since the rebuild happens there. A third
  // announcement would mean that turning the device repeats the result.
  EXPECT_EQ(tk->announcements.size(), 2u);
  EXPECT_EQ(a.mg_keyboard, true);
}

TEST_F(screen_reader_test, errors_are_announced_and_the_result_page_is_named) {
  open_main(0);
  ASSERT_TRUE(keys(u"5 ÷ 0 ="));
  // This has to stop the test, because back() on an empty list is undefined.
  ASSERT_FALSE(tk->announcements.empty());
  EXPECT_EQ(to_utf8(tk->announcements.back()), "error: division by zero");
  EXPECT_EQ(view(u"result_webview")->spoken_name, u"Result");
  EXPECT_EQ(to_utf8(view(u"result_webview")->spoken_words), "error: division by zero");
}

// A key whose label is already speakable, such as 7, has an empty name. Signs and abbreviations
// get a full one.
TEST_F(screen_reader_test, keys_are_named_by_what_they_do) {
  auto& a = open_main(1);
  const struct {
    const char16_t* label;
    const char16_t* name;
  } cases[] = {{u"C", u"Clear"},     {u"-", u"Minus"},        {u"0|0", u"Fraction"},
               {u"fur", u"Furlong"}, {u"lnk", u"Link"},       {u"ft", u"Foot"},
               {u"in", u"Inch"},     {u"bksp", u"Backspace"}, {u"7", u""}};
  for (const auto& c : cases) {
    ASSERT_NE(keypad_key(c.label), nullptr) << to_utf8(c.label);
    EXPECT_EQ(to_utf8(keypad_key(c.label)->accessible_name), to_utf8(c.name)) << to_utf8(c.label);
  }
  // The area keyboard names its units; the functions keyboard its angle key with its state.
  ASSERT_TRUE(tap(u"u"));
  EXPECT_EQ(keypad_key(u"sq.ft")->accessible_name, u"Square Foot");
  ASSERT_TRUE(tap(u"u"));
  // Label and name say different things: the label is the unit a tap switches to, the name is the
  // unit in force. So "rad" is named degrees, and after the tap "deg" is named radians.
  EXPECT_EQ(keypad_key(u"rad")->accessible_name, u"Angle unit: degrees");
  ASSERT_TRUE(tap(u"rad"));
  EXPECT_TRUE(a.mg_radians);
  EXPECT_EQ(keypad_key(u"deg")->accessible_name, u"Angle unit: radians");
}

}  // namespace
}  // namespace korvane
