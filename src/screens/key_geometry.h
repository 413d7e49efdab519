// Where a keypad key stands and how large it is. Keys snap to a grid of
// standard cells with 2-pixel gaps; a key asking for more than a cell spans
// whole cells, and the last column reaches the right edge of the screen.
#pragma once

#include "platform/toolkit.h"

namespace korvane {

struct key_grid {
  int left = 0;        // x of column 0
  int top = 0;         // y of row 0
  int cell_width = 0;  // the standard cell, scaled
  int cell_height = 0;
  int columns = 0;
  int right_edge = 0;  // x just past the usable area
};

// The box of the key at a row and column that asks for `width` × `height`
// pixels (its record's size, scaled).
rect key_box(const key_grid& grid, int row, int column, int width, int height);

}  // namespace korvane
