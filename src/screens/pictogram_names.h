// The spoken name of each pictogram, for keys that show no text.
#pragma once

#include "core/text.h"
#include "platform/toolkit.h"

namespace korvane {

text accessible_name_of(pictogram icon);

}  // namespace korvane
