// Layout requests. Each request carries a time stamp queued in mga_stack;
// an attempt runs only when its stamp heads the queue and no other attempt
// holds the screen, so layouts happen one at a time and in request order.
// Refused attempts are retried on a 50 ms timer, never by blocking.
#include "core/document_class.h"
#include "platform/toolkit.h"

namespace korvane {

namespace {

constexpr int kRetryMs = 50;
constexpr int kSettleMs = 10;
constexpr int kSmallestScreen = 100;  // a screen this size or smaller is not laid out yet

}  // namespace

void document_class::listen_to_resize() {
  if (!platform.has_resize_handler()) platform.on_resize([this] { handleResize(); });
}

int document_class::processResize(double stamp) {
  if (mg_resizing) return -1;
  if (mga_stack.empty() || mga_stack.front() != stamp) return 0;
  mg_resizing = true;
  platform.on_resize(nullptr);

  const int full_width = platform.screen_width();
  const int full_height = platform.screen_height();
  int width = full_width;
  int height = full_height;
  if (width <= kSmallestScreen || height <= kSmallestScreen) {
    listen_to_resize();
    mg_resizing = false;
    return -2;
  }
  mg_orientation = width > height ? 1 : 0;
  if (mg_device == 0 && is_safe_area(width, height)) {
    if (mg_orientation == 0) {
      mg_LEFT = 0;
      mg_TOP = mg_marginTop;
      height -= mg_marginTop + mg_marginBottom;
    } else {
      mg_LEFT = mg_marginTop;
      mg_TOP = 0;
      width -= 2 * mg_marginTop;
      height -= 42;  // the home indicator, not the bottom margin
    }
  }
  m_full_width = full_width;
  m_full_height = full_height;

  if (!mg_done || width != mg_screen_width || height != mg_screen_height) {
    const bool first_build = !mg_done;
    if (m_scene == 0) {
      mg_equation = mg_text;
      mg_isfraction = m_isfraction;
      if (mg_done || main_screen_built()) clear_screen(true);
      mg_screen_width = width;
      mg_screen_height = height;
      resize_elements();
      init_app(first_build);
    } else {
      if (mg_done) clear_screen2();
      mg_screen_width = width;
      mg_screen_height = height;
      resize_elements2();
      init_app2();
    }
  }
  listen_to_resize();
  return 1;  // mg_resizing stays set: the caller clears it
}

void document_class::handleResize() {
  platform.on_resize(nullptr);
  const double stamp = platform.now_ms();
  mga_stack.push_back(stamp);
  attempt_resize(stamp);
}

void document_class::attempt_resize(double stamp) {
  if (processResize(stamp) <= 0) {
    after(kRetryMs, [this, stamp] { attempt_resize(stamp); });
    return;
  }
  after(kSettleMs, [this] {
    mg_resizing = false;
    if (!mga_stack.empty()) mga_stack.erase(mga_stack.begin());
    listen_to_resize();
  });
}

}  // namespace korvane
