/*
 * Turns a pictogram into fixed English wording through one stateless switch, so the result does
 * not follow the language chosen in the settings.
 */
#include "screens/pictogram_names.h"

namespace korvane {

text accessible_name_of(pictogram icon) {
  switch (icon) {
    case pictogram::backspace:
      return u"Backspace";
    case pictogram::keyboard_switch:
      return u"Switch keyboard";
    case pictogram::back:
      return u"Back";
    case pictogram::forward:
      return u"Forward";
    case pictogram::undo:
      return u"Undo";
    case pictogram::history:
      return u"History";
    case pictogram::email:
      return u"E-mail";
    case pictogram::show:
      return u"Show keypad";
    case pictogram::hide:
      return u"Hide keypad";
    case pictogram::clear_history:
      return u"Clear history";
    case pictogram::us_metric:
      return u"US/Metric";
    case pictogram::convert_circle:
      return u"Convert";
    // Listed by name instead of a default label, so compilers that check enum switches can warn
    // when a new pictogram lacks a case.
    case pictogram::none:
      break;
  }
  // Reached for none and for values outside the cases above: the name is empty.
  return {};
}

}  // namespace korvane
