// Scaling from the design size to the usable area, and the safe-area
// margins of notched phones. Every scaled value is the exact rational
// product of the design value and the factor, truncated toward zero, so that
// 410 × W / 410 gives W and never W − 1.
#include <cstdint>

#include "core/document_class.h"

namespace korvane {

namespace {

// The design size: 410 × 640 upright, 640 × 410 sideways.
constexpr int64_t kNarrow = 410;
constexpr int64_t kWide = 640;

int scaled(int64_t value, int64_t numerator, int64_t denominator) {
  return static_cast<int>(value * numerator / denominator);  // truncates toward zero
}

}  // namespace

int document_class::recalculate(int value, int mode, bool portrait) {
  const int64_t w = mg_screen_width;
  const int64_t h = mg_screen_height;
  // Design width and height the factors divide by.
  const bool upright = portrait && mg_orientation == 0;
  const int64_t dw = upright ? kNarrow : kWide;
  const int64_t dh = upright ? kWide : kNarrow;
  switch (mode) {
    case 0:
      return scaled(value, h, dh);
    case 1:
      return scaled(value, w, dw);
    case 2:  // (w / dw + h / dh) / 2
      return scaled(value, w * dh + h * dw, 2 * dw * dh);
    default:
      return value;
  }
}

namespace {

// Scales the rows of one scene for the current orientation.
void scale_rows(document_class& app, const std::vector<layout_row>& design, std::vector<layout_row>& live) {
  live.resize(design.size());
  for (size_t k = 0; k < design.size(); ++k) {
    const layout_row& d = design[k];
    layout_row& row = live[k];
    row.x = app.mg_LEFT + app.recalculate(d.x, 1, true);
    row.y = app.mg_TOP + app.recalculate(d.y, 0, true);
    row.width = d.width == kFullWidth ? app.m_full_width - 2 * row.x : app.recalculate(d.width, 1, true);
    row.height = app.recalculate(d.height, 0, true);
    row.font = app.recalculate(d.font, 2, false);
  }
}

}  // namespace

void document_class::resize_elements() {
  mgl_style0_size = recalculate(mg_style0_size, 2, false);
  mgl_style1_size = recalculate(mg_style1_size, 2, false);
  mgl_btns_clear_size = recalculate(mg_btns_clear_size, 2, false);
  scale_rows(*this, mga_scene[0][mg_orientation], mgla_scene[0][mg_orientation]);
}

void document_class::resize_elements2() {
  scale_rows(*this, mga_scene[1][mg_orientation], mgla_scene[1][mg_orientation]);
}

bool document_class::is_safe_area(int width, int height) {
  if (mg_device != 0) return false;
  mg_marginTop = 0;
  mg_marginBottom = 0;
  auto screen_is = [&](int a, int b) { return (width == a && height == b) || (width == b && height == a); };
  int top = 0;
  if (mg_number == 11.8 || mgDevice == u"11.8") {
    top = 88;
  } else if (mg_number > 11 || mgDevice == u"10.3" || mgDevice == u"10.6") {
    top = 132;
  } else if (screen_is(2436, 1125) || screen_is(2688, 1242)) {
    top = 132;
  } else if (screen_is(1792, 828)) {
    top = 88;
  } else if ((width > 1920 && height > 1080) || (width > 1080 && height > 1920)) {
    top = 132;
  } else {
    return false;
  }
  mg_marginTop = top;
  mg_marginBottom = 68;
  return true;
}

}  // namespace korvane
