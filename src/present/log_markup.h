// The markup of the history log as the app writes it: line breaks,
// exponents and the divisions of the result fragments, nothing else.
#pragma once

#include "core/text.h"

namespace korvane {

// The log with every tag the app does not write removed: a log read from a
// stored file is shown as a page, and a tampered one must not bring frames,
// images, links or styles into it. A "<" that opens no tag goes too, so no
// text after it can become one.
text with_app_markup_only(text_view log);

// A result page as the log keeps it. The stored file ends the log's record
// at its first ";" and finds its key by the last "_" before that, so
// neither may stand in the log: a "_" (the joint of a mixed number that no
// display rule turned into blocks) becomes a blank, the ";" that closes a
// character reference goes ("&#60" reads as "&#60;"), and any other ";"
// becomes ",".
text page_for_log(text_view page);

}  // namespace korvane
