// Product settings: texts of the maker that ship with the app and are not
// the user's settings.
#pragma once

#include "core/text.h"

namespace korvane::product {

// The two signature lines under every e-mail the app writes.
inline const text email_signature_address = u"https://korvane.app";
inline const text email_signature_slogan = u"Korvane \u2014 lengths and areas, exactly.";

}  // namespace korvane::product
