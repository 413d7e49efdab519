// One row of a layout table: a place, a size and a font size. In the design
// table a width of -1 stands for the whole width the screen allows.
#pragma once

namespace korvane {

struct layout_row {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int font = 0;
};

inline constexpr int kFullWidth = -1;

}  // namespace korvane
