// What the entry text ends in, as the key handler's mg_LastKey code. The
// availability of every key follows from it, so a text loaded from the
// history or left by a deletion is classified the same way a keyed one is.
#include "core/document_class.h"
#include "core/function_names.h"
#include "core/text_scan.h"
#include "input/last_key.h"

namespace korvane {

int document_class::update_last_key() {
  const text s = remove_white_space(mg_text);
  if (s.empty() || s == u"0") {
    mg_text = kEmptyEntry;
    return last_key::empty;
  }
  const char16_t c = s.back();
  switch (c) {
    case u'+':
    case u'-':
    case u'×':
    case u'÷':
      return last_key::op;
    case u'!':
    case u'x':
    case u'X':
    case u'y':
    case u'Y':
      return last_key::unit;
    case u'.':
      return last_key::point;
    case u'/':
      return last_key::slash;
    case u'_':
      return last_key::underline;
    case u'(':
      return last_key::open_paren;
    case u')':
      return last_key::close_paren;
    case u'^':
      return s.size() >= 2 && s[s.size() - 2] == u'!' ? last_key::unit_power : last_key::power;
    case u'=':
      return last_key::result;
    case u'√':
      return last_key::root;
    case u'π':
      return last_key::pi;
    default:
      break;
  }
  if (s.size() >= 3) {
    const text_view tail = text_view(s).substr(s.size() - 3);
    if (is_function_name(tail)) return last_key::function;
  }
  return last_key::digit;
}

}  // namespace korvane
