// Placeholder definitions of operations this folder has not built yet,
// so the tree links while the subsystems are written. Each one moves out
// of here when its real definition lands; the file goes when it is empty.
#include "core/document_class.h"

namespace korvane {

void document_class::calculate() {}
text document_class::process(const std::vector<text>& operators, const text& t) { return {}; }
text document_class::fill_array(const text& t, int which) { return {}; }
text document_class::process_operation(const text& op) { return {}; }
text document_class::fill_from_array0() { return {}; }
text document_class::simplify0(const text& t) { return {}; }
text document_class::simplify1(const text& t) { return {}; }
fraction document_class::prepare3(const text& t, bool has_x) { return {}; }
int document_class::max_power(const text& t) { return 0; }
text document_class::display_value3(const fraction& value, int power, bool first) { return {}; }
text document_class::process_functions(const text& t) { return {}; }
text document_class::display_valuef(const fraction& value, int power, bool parentheses) { return {}; }

}  // namespace korvane
