// Tearing the main screen down before a rebuild or a change of scene.
#include "core/document_class.h"
#include "platform/toolkit.h"

namespace korvane {

bool document_class::main_screen_built() const { return btn_info != 0 || !ma_btns.empty(); }

}  // namespace korvane
