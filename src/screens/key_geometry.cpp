/*
 * Turns a key's requested size into whole cells plus the gaps they swallow, and stretches the
 * rightmost keys to the edge.
 */
#include "screens/key_geometry.h"

namespace korvane {

namespace {

constexpr int kGap = 2;
constexpr int kSlack = 10;  // a key this much wider or taller than a cell takes two

}  // namespace

rect key_box(const key_grid& grid, int row, int column, int width, int height) {
  const int w = grid.cell_width;
  const int h = grid.cell_height;
  rect box;
  box.x = grid.left + (w + kGap) * column;
  box.y = grid.top + (h + kGap) * row;
  const bool last = column == grid.columns - 1;
  const bool wide_next_to_last = column == grid.columns - 2 && width > w + kSlack;
  if (last || wide_next_to_last) {
    box.width = grid.right_edge - box.x;
  } else {
    // Unscaled cells of width 0 must not divide. With cells of 60, a request of 130 gives 2 cells,
    // 122 wide.
    const int cells = w > 0 ? width / w : 1;
    if (cells > 1) {
      box.width = cells * w + kGap * (cells - 1);
    } else {
      // Here 75 over 60 still takes two cells.
      box.width = width > w + kSlack ? 2 * w + kGap : w;
    }
  }
  box.height = height > h + kSlack ? 2 * h + kGap : h;
  return box;
}

}  // namespace korvane
