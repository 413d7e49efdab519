// Keys enabled and disabled by one tap go to the page together: a tap
// changes the state of a score of keys, each a write across into the page,
// so they wait in a list and go in one call, before anything is drawn: at
// the end of a pointer's event, which the module handles in one call from
// the page, at the end of the running script (a microtask) for any other
// change, or at once when something asks for the page's own state of a key
// (focus, Tab).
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

void web_toolkit::write_state_later(element_id id) {
  // Inside a pointer's event the states go at its end (handling_scope);
  // elsewhere at the end of the running script.
  if (pending_states_.empty() && handling_ == 0) korvane_flush_states_soon();
  pending_states_.push_back(id);
}

web_toolkit::handling_scope::handling_scope(web_toolkit& tk) : tk_(tk) { ++tk_.handling_; }

web_toolkit::handling_scope::~handling_scope() {
  if (--tk_.handling_ == 0) tk_.flush_states();
}

void web_toolkit::flush_states() {
  if (pending_states_.empty()) return;
  // The last state of each element, read now: an element removed meanwhile
  // has no node to write to.
  std::vector<emscripten::EM_VAL> nodes;
  std::vector<unsigned char> disabled;
  for (const element_id id : pending_states_) {
    if (const element* e = live(id); e && !e->waiting) {
      nodes.push_back(e->node.as_handle());
      disabled.push_back(e->enabled ? 0 : 1);
    }
  }
  pending_states_.clear();
  korvane_write_states(nodes.data(), disabled.data(), static_cast<int>(nodes.size()));
}

}  // namespace korvane

extern "C" EMSCRIPTEN_KEEPALIVE void korvane_flush_states() {
  if (korvane::web_toolkit* tk = korvane::web_toolkit::current()) tk->flush_states();
}
