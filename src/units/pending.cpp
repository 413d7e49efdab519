// Placeholder definitions of operations this folder has not built yet,
// so the tree links while the subsystems are written. Each one moves out
// of here when its real definition lands; the file goes when it is empty.
#include "core/document_class.h"

namespace korvane {

void document_class::fill_unit_tables() {}
int document_class::get_result_type() { return 0; }
void document_class::update_history_units() {}
text document_class::update_complex_units(const text& t) { return {}; }
text document_class::update_units(const text& t) { return {}; }
text document_class::recalculate_units(fraction& value, int power, int system, int mode) { return {}; }
void document_class::convert2system(int system) {}
void document_class::circle_conversion(int system) {}
void document_class::convert2unit(int row) {}
void document_class::update_results() {}

}  // namespace korvane
