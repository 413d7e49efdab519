// The items of the six drop-downs of the settings page. The language names
// and the number choices are constant; the unit-system, result-form and
// symbol items are composed in the current language each time the scene is
// built.
#include "core/document_class.h"
#include "core/text_scan.h"

namespace korvane {

namespace {

const char16_t* const kLanguageNames[] = {
    u"Čeština", u"English",        u"Русский",  u"Deutsch",  u"Français", u"Español", u"Português",
    u"Dansk",   u"Nederlands",     u"Italiano", u"Suomi",    u"Ελληνικά", u"Türkçe",  u"日本語 ",
    u"한국어 ", u"Norsk (bokmål)", u"Svenska",  u"简体中文", u"Polski",
};

const char16_t* const kFractionSteps[] = {u"-",    u"1/2",  u"1/4",  u"1/8",   u"1/12",
                                          u"1/16", u"1/32", u"1/64", u"1/128", u"1/256"};

const char16_t* const kSymbolItems[] = {u"′ and ″", u"ft and in"};

text number(int i) { return ascii(std::to_string(i)); }

// Replaces the first " and " (any letter case) by the language's word.
text with_and_word(const text& item, const text& word) {
  const text_view joint = u" and ";
  for (size_t at = 0; at + joint.size() <= item.size(); ++at) {
    if (starts_with_ignoring_case(item, at, joint)) {
      return item.substr(0, at) + u" " + word + u" " + item.substr(at + joint.size());
    }
  }
  return item;
}

}  // namespace

void document_class::fill_settings_options() {
  mg_lang_data.clear();
  for (int i = 0; i < static_cast<int>(std::size(kLanguageNames)); ++i) {
    mg_lang_data.push_back({kLanguageNames[i], number(i)});
  }
  mg_dp_data.clear();
  for (int i = 0; i <= 8; ++i) mg_dp_data.push_back({number(i), number(i)});
  mg_rf_data.clear();
  for (int i = 0; i < static_cast<int>(std::size(kFractionSteps)); ++i) {
    mg_rf_data.push_back({kFractionSteps[i], number(i)});
  }
  // Catalogue rows: 18 "and", 19 Auto, 20 US, 21 Metric, 22 Fractions, 23 Decimals.
  mg_sys_data = {{message(19), u"0"}, {message(20), u"1"}, {message(21), u"2"}};
  mg_fraction_decimal_data = {{message(22) + u"+ " + message(23), u"0"},
                              {message(19), u"1"},
                              {message(23), u"2"},
                              {message(22), u"3"}};
  mg_symbol_data.clear();
  for (int i = 0; i < 2; ++i)
    mg_symbol_data.push_back({with_and_word(kSymbolItems[i], message(18)), number(i)});
}

}  // namespace korvane
