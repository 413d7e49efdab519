// Product settings: texts of the maker that ship with the app and are not
// the user's settings.
#pragma once

#include "core/text.h"

namespace korvane::product {

// The maker's web site, the base of the addresses the About page opens, and
// the rights holder named in the legal notice.
inline const text maker_site = u"https://korvane.app";
inline const text rights_holder = u"\u00a9 2026 Korvane";

// The two signature lines under every e-mail the app writes.
inline const text email_signature_address = maker_site;
inline const text email_signature_slogan = u"Korvane \u2014 lengths and areas, exactly.";

}  // namespace korvane::product
