// A result page or the history log as plain text, and the mailto URL that
// carries it to the mail client.
#pragma once

#include "core/text.h"

namespace korvane {

// The page's HTML as plain text: entities made characters, a mixed number's
// whole part followed by a blank, every "<br>" a line end (CR LF), every
// tag removed (a stacked fraction then reads numerator "/" denominator,
// since its hidden divider holds the slash), and "↑" written "^".
text plain_text_of_page(const text& html);

// The text percent-encoded as a URI component, as encodeURIComponent does:
// UTF-8, everything but letters, digits and - _ . ! ~ * ' ( ) encoded.
text uri_component(const text& t);

// The new-message URL for a plain-text body: no recipient, the subject
// "Korvane".
text mailto_url(const text& body);

// The plain text that the e-mail key sends for a page: an empty first line,
// the page, an empty line and the two signature lines.
text email_body(const text& page_html);

}  // namespace korvane
