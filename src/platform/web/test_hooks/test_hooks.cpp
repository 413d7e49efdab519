// Test hooks, linked only into the browser-test module: the page's own
// number conversion and a few state fields, for the browser tests to
// compare with what the browser and the page show.
#include <emscripten/bind.h>

#include "core/document_class.h"
#include "core/number_text.h"
#include "platform/web/running_app.h"
#include "platform/web/web_toolkit.h"

using emscripten::val;

namespace korvane {
namespace {

std::string test_number_text(double x) { return to_utf8(number_text(x)); }
std::string test_exponent_text(double x) { return to_utf8(exponent_text(x)); }

val test_state() {
  val state = val::object();
  const document_class* app = running_app();
  if (!app) return state;
  state.set("language", app->mg_language);
  state.set("decimal_places", app->mg_DP_max);
  state.set("keyboard", app->mg_current_keyboard);
  state.set("entry", to_utf8(app->mg_text));
  state.set("history_count", app->mg_history_count);
  return state;
}

// The markup the toolkit last wrote into a view's body.
std::string test_view_body(const std::string& name) {
  const web_toolkit* tk = web_toolkit::current();
  return tk ? tk->view_body(from_utf8(name)) : std::string();
}

EMSCRIPTEN_BINDINGS(korvane_test_hooks) {
  emscripten::function("test_view_body", &test_view_body);
  emscripten::function("test_number_text", &test_number_text);
  emscripten::function("test_exponent_text", &test_exponent_text);
  emscripten::function("test_state", &test_state);
}

}  // namespace
}  // namespace korvane
