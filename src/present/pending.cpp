// Placeholder definitions of operations this folder has not built yet,
// so the tree links while the subsystems are written. Each one moves out
// of here when its real definition lands; the file goes when it is empty.
#include "core/document_class.h"

namespace korvane {

text document_class::display_variable(const text& symbol, int power, const text& default_text, bool powerOne) { return {}; }
text document_class::display_value1(const fraction& value, int power, const text& symbol, bool showZero, bool zeroAsFraction, bool oneBeforeSymbol, bool powerOne) { return {}; }

}  // namespace korvane
