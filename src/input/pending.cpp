// Placeholder definitions of operations this folder has not built yet,
// so the tree links while the subsystems are written. Each one moves out
// of here when its real definition lands; the file goes when it is empty.
#include "core/document_class.h"
#include "platform/toolkit.h"

namespace korvane {

void document_class::show_fraction(bool all_fields) {}
void document_class::clear_fraction() {}

}  // namespace korvane
