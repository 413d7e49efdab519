// The web app: the calculator on the page's screen element. Creation reads
// the browser's facts and the stored settings; entering the main scene
// builds the screen and attaches the lifecycle handlers, whose exit writes
// the settings when the page is hidden or left.
#include <emscripten/bind.h>

#include "core/document_class.h"
#include "platform/web/running_app.h"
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

// The page asks this before it lets a new release take over: with nothing
// keyed (the entry is "0") a reload loses nothing, as the settings and the
// history are written when the page is left.
bool entry_is_empty() { return app && app->mg_text == u"0"; }

EMSCRIPTEN_BINDINGS(korvane_page) { emscripten::function("entry_is_empty", &entry_is_empty); }

}  // namespace

document_class* running_app() { return app; }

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
