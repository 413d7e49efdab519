// Keys enabled and disabled by one tap go to the page together: a tap
// changes the state of a score of keys, each a write across into the page,
// so they wait in a list and go in one call at the end of the running
// script (a microtask), before anything is drawn, or at once when something
// asks for the page's own state of a key (focus, Tab).
#include <emscripten.h>

#include "platform/web/web_toolkit.h"

using emscripten::val;

namespace korvane {

namespace {

// clang-format off
EM_JS(void, korvane_flush_states_soon, (), {
  queueMicrotask(() => _korvane_flush_states());
});

EM_JS(void, korvane_write_states, (const emscripten::EM_VAL* nodes, const unsigned char* disabled, int count), {
  for (let i = 0; i < count; ++i) Emval.toValue(HEAPU32[(nodes >> 2) + i]).disabled = HEAPU8[disabled + i] !== 0;
});
// clang-format on

}  // namespace

void web_toolkit::write_state_later(element& e) {
  if (pending_nodes_.empty()) korvane_flush_states_soon();
  pending_nodes_.push_back(e.node);
  pending_handles_.push_back(e.node.as_handle());
  pending_disabled_.push_back(e.enabled ? 0 : 1);
}

void web_toolkit::flush_states() {
  if (pending_nodes_.empty()) return;
  korvane_write_states(pending_handles_.data(), pending_disabled_.data(),
                       static_cast<int>(pending_handles_.size()));
  pending_nodes_.clear();
  pending_handles_.clear();
  pending_disabled_.clear();
}

}  // namespace korvane

extern "C" EMSCRIPTEN_KEEPALIVE void korvane_flush_states() {
  if (korvane::web_toolkit* tk = korvane::web_toolkit::current()) tk->flush_states();
}
