// A result page or the history log as plain text, and the mailto URL that
// carries it to the mail client.
#pragma once

#include "core/text.h"

namespace korvane {

// The page's HTML as plain text: entities made characters, a mixed number's
// whole part followed by a blank, every "<br>" a line end (CR LF), every
// tag removed (a stacked fraction then reads numerator "/" denominator,
// since its hidden divider holds the slash), and "↑" written "^".
// One scan of the page; the few pages it cannot read so are converted by
// plain_text_by_steps.
text plain_text_of_page(const text& html);
// The same conversion as a sequence of rewriting steps over the whole text,
// in this order: the entities, the whole parts, the line ends, the tags,
// then once more "&#8209;" and "&nbsp;" (removing a tag may join one), and
// "↑". It defines the result; the tests compare the scan with it.
text plain_text_by_steps(const text& html);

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
