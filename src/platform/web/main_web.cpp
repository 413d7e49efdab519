// The web app: the calculator on the page's screen element. Creation reads
// the browser's facts and the stored settings; entering the main scene
// builds the screen and attaches the lifecycle handlers, whose exit writes
// the settings when the page is hidden or left.
#include <emscripten.h>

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

// The page asks the module's object (Module.entry_is_empty) before it lets a
// new release take over: with nothing keyed (the entry is "0") a reload
// loses nothing, as the settings and the history are written when the page
// is left.
// clang-format off
EM_JS(void, korvane_offer_entry_check, (), {
  Module["entry_is_empty"] = () => _korvane_entry_is_empty() !== 0;
});
// clang-format on

// The browser compiles each function of the module at its first call: the
// start does what the first frame needs, and the rest while the page is
// idle after that frame, before a person can have tapped (korvane_idle_start):
// the live region and the entry display's words, which the start leaves
// waiting, then the tap's largest functions, which take some milliseconds
// to compile and are called once with nothing to do (rehearse_key_tap).
// Browsers without idle callbacks take the next task after that frame.
// clang-format off
EM_JS(void, korvane_finish_after_first_frame, (), {
  requestAnimationFrame(() => {
    const finish = () => _korvane_idle_start();
    if (self.requestIdleCallback) requestIdleCallback(finish);
    else setTimeout(finish);
  });
});
// clang-format on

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
  calculator.m_display_words_wait = true;
  calculator.enter_main_scene();
  tk.announce_activation();
  korvane_offer_entry_check();
  korvane_finish_after_first_frame();
  return 0;
}

EMSCRIPTEN_KEEPALIVE extern "C" int korvane_entry_is_empty() {
  const korvane::document_class* calculator = korvane::running_app();
  return calculator && calculator->mg_text == u"0" ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE extern "C" void korvane_idle_start() {
  if (korvane::web_toolkit* tk = korvane::web_toolkit::current()) tk->add_live_region();
  if (korvane::document_class* calculator = korvane::running_app()) {
    calculator->describe_display();
    calculator->rehearse_key_tap();
  }
}
