// The calculator the page runs, for the page's few calls into it.
#pragma once

namespace korvane {

class document_class;

// The page's calculator once main has created it, else null.
document_class* running_app();

}  // namespace korvane
