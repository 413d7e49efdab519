// Placeholder definitions of operations this folder has not built yet,
// so the tree links while the subsystems are written. Each one moves out
// of here when its real definition lands; the file goes when it is empty.
#include "core/document_class.h"

namespace korvane {

void document_class::btn_infoClick() {}
void document_class::enter_settings_scene() {}
void document_class::init_app2() {}
void document_class::clear_screen2() {}

}  // namespace korvane
