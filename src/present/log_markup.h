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

}  // namespace korvane
