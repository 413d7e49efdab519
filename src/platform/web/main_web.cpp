// The web app: the calculator on the page's screen element. Creation reads
// the browser's facts and the stored settings; entering the main scene
// builds the screen and attaches the lifecycle handlers, whose exit writes
// the settings when the page is hidden or left.
#include <emscripten/bind.h>

#include "core/document_class.h"
#include "core/number_text.h"
#include "platform/web/web_toolkit.h"

using emscripten::val;

namespace korvane {
namespace {

document_class* app = nullptr;

val screen_element() {
  const val document = val::global("document");
  val screen = document.call<val>("getElementById", std::string("screen"));
  if (screen.isNull()) {
    screen = document.call<val>("createElement", std::string("div"));
    screen.set("id", std::string("screen"));
    document["body"].call<void>("appendChild", screen);
  }
  return screen;
}

// Test hooks: the page's own number conversion and a few state fields, for
// the browser tests to compare with what the browser and the page show.
std::string test_number_text(double x) { return to_utf8(number_text(x)); }
std::string test_exponent_text(double x) { return to_utf8(exponent_text(x)); }

val test_state() {
  val state = val::object();
  if (!app) return state;
  state.set("language", app->mg_language);
  state.set("decimal_places", app->mg_DP_max);
  state.set("keyboard", app->mg_current_keyboard);
  state.set("entry", to_utf8(app->mg_text));
  state.set("history_count", app->mg_history_count);
  return state;
}

EMSCRIPTEN_BINDINGS(korvane_test_hooks) {
  emscripten::function("test_number_text", &test_number_text);
  emscripten::function("test_exponent_text", &test_exponent_text);
  emscripten::function("test_state", &test_state);
}

}  // namespace
}  // namespace korvane

int main() {
  using namespace korvane;
  // Both live as long as the page: the runtime is never shut down.
  static web_toolkit tk(screen_element());
  static document_class calculator(tk);
  app = &calculator;
  // The first build of the main screen attaches the lifecycle handlers; the
  // page is already showing, so the app is active from the start.
  calculator.enter_main_scene();
  tk.announce_activation();
  return 0;
}
