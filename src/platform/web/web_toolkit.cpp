// The web toolkit's outside world: storage in localStorage, the browser's
// device facts, the clock, timers, URL opening and the page lifecycle.
#include "platform/web/web_toolkit.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cstdlib>

using emscripten::val;

namespace korvane {

namespace {

web_toolkit* instance = nullptr;

// The texts the page hands the module (korvane_page_text).
enum class page_text_kind { stored_file = 0, user_agent = 1, language = 2 };

// clang-format off
// A text of the page as UTF-8 bytes in a new block of the module's memory
// (the caller frees it) and their count in `length`, in one call; 0 when
// there is none. localStorage may refuse both reading (storage disabled,
// private mode) and writing (quota): it throws then, and the throw must not
// cross the wasm frames, so the calls are wrapped here in JavaScript.
// The item is read and written whole, as bytes with a length: a NUL in it
// is one more character, not its end.
EM_JS(char*, korvane_page_text, (int kind, int* length), {
  let value;
  if (kind === 0) {
    try {
      value = window.localStorage.getItem("korvane_dat.txt");
    } catch (e) {
      return 0;
    }
  } else {
    value = kind === 1 ? navigator.userAgent : navigator.language;
  }
  if (kind === 0) Module.korvaneKnownFile = value;
  if (typeof value !== "string") return 0;
  const encoded = new TextEncoder().encode(value);
  const bytes = _malloc(encoded.length + 1);
  HEAPU8.set(encoded, bytes);
  HEAP32[length >> 2] = encoded.length;
  return bytes;
});

EM_JS(int, korvane_storage_write, (const char* bytes, int length), {
  try {
    const value = new TextDecoder().decode(HEAPU8.slice(bytes, bytes + length));
    window.localStorage.setItem("korvane_dat.txt", value);
    Module.korvaneKnownFile = value;
    return 1;
  } catch (e) {
    return 0;
  }
});

// The screen's three layers (see the constructor) as value handles in
// `layers`, found in the page's shell or, when it lacks one, made anew.
EM_JS(void, korvane_find_layers, (emscripten::EM_VAL screen_handle, emscripten::EM_VAL* layers), {
  const screen = Emval.toValue(screen_handle);
  const names = ["elements", "views", "lists"];
  let found = names.map((name) => screen.querySelector(":scope > ." + name));
  if (found.includes(null)) {
    screen.textContent = "";
    found = names.map((name) => {
      const node = document.createElement("div");
      node.className = name;
      screen.appendChild(node);
      return node;
    });
  }
  found.forEach((node, i) => (HEAP32[(layers >> 2) + i] = Emval.toHandle(node)));
});

EM_JS(int, korvane_inner_width, (), { return innerWidth; });
EM_JS(int, korvane_inner_height, (), { return innerHeight; });
EM_JS(int, korvane_has_body, (), { return document.body ? 1 : 0; });
EM_JS(int, korvane_page_visible, (), { return document.visibilityState === "visible" ? 1 : 0; });

// The page's listeners, each a function of the module's object (web_events.cpp),
// attached in one call rather than two dozen: the layers' own, the
// window's and the document's.
EM_JS(void, korvane_listen_to_page, (emscripten::EM_VAL layer_handle, emscripten::EM_VAL lists_handle), {
  const listen = (target, type, handler) => target.addEventListener(type, Module[handler]);
  const layer = Emval.toValue(layer_handle);
  const lists = Emval.toValue(lists_handle);
  listen(layer, "contextmenu", "korvane_prevent");
  listen(lists, "click", "korvane_list_click");
  listen(lists, "contextmenu", "korvane_prevent");
  listen(window, "keydown", "korvane_keydown");
  listen(window, "pageshow", "korvane_pageshow");
  listen(window, "pagehide", "korvane_pagehide");
  listen(window, "resize", "korvane_resize");
  listen(window, "orientationchange", "korvane_resize");
  listen(document, "visibilitychange", "korvane_visibilitychange");
  listen(document, "copy", "korvane_copy");
  listen(document, "paste", "korvane_paste");
});

// Another tab's writes of the stored file: their listener costs the start a
// millisecond, so it comes once the first frame is there and the page is
// idle (browsers without idle callbacks: the next task after that frame).
// A write in between, which no event told, is told then: the item is not
// what this page last read or wrote (korvaneKnownFile, kept by the two
// functions above).
EM_JS(void, korvane_listen_to_storage_later, (), {
  requestAnimationFrame(() => {
    const listen = () => {
      addEventListener("storage", Module["korvane_storage"]);
      let now;
      try {
        now = localStorage.getItem("korvane_dat.txt");
      } catch (e) {
        return;
      }
      if (now !== Module.korvaneKnownFile) Module["korvane_storage"]({ key: "korvane_dat.txt" });
    };
    if (self.requestIdleCallback) requestIdleCallback(listen);
    else setTimeout(listen);
  });
});

// clang-format on

void run_timer(void* user_data) {
  auto* fn = static_cast<std::function<void()>*>(user_data);
  (*fn)();
  delete fn;
}

bool starts_with(const text& t, text_view prefix) { return t.compare(0, prefix.size(), prefix) == 0; }

std::optional<std::string> page_text(page_text_kind kind) {
  int length = 0;
  char* bytes = korvane_page_text(static_cast<int>(kind), &length);
  if (!bytes) return std::nullopt;
  std::string content(bytes, static_cast<size_t>(length));
  std::free(bytes);
  return content;
}

}  // namespace

web_toolkit* web_toolkit::current() { return instance; }

web_toolkit::web_toolkit(val screen)
    : document_(val::global("document")),
      screen_(screen),
      layer_(val::undefined()),
      views_(val::undefined()),
      lists_(val::undefined()) {
  instance = this;
  // Three layers: the elements in creation order; above them the HTML
  // views, which always draw over the rest of the screen; and above all an
  // open drop-down list. The page's shell holds them already (see
  // index.html), made while the module was still on its way; a screen
  // without them gets new ones. The start asks the page in a few calls of
  // its own, where embind took a dozen, each compiled on its first use.
  emscripten::EM_VAL layers[3];
  korvane_find_layers(screen_.as_handle(), layers);
  layer_ = val::take_ownership(layers[0]);
  views_ = val::take_ownership(layers[1]);
  lists_ = val::take_ownership(layers[2]);

  make_doors();
  listen_to_taps();
  korvane_listen_to_page(layer_.as_handle(), lists_.as_handle());
  korvane_listen_to_storage_later();
  laid_out_width_ = screen_width();
  laid_out_height_ = screen_height();
}

web_toolkit::~web_toolkit() {
  if (instance == this) instance = nullptr;
}

std::optional<std::string> web_toolkit::read_file() { return page_text(page_text_kind::stored_file); }

bool web_toolkit::write_file(std::string_view bytes) {
  return korvane_storage_write(bytes.data(), static_cast<int>(bytes.size())) != 0;
}

void web_toolkit::storage_changed(val event) {
  // Another tab of the app wrote the item (or the whole storage was
  // cleared, which names no key).
  const val key = event["key"];
  if (!key.isNull() && !(key.isString() && key.as<std::string>() == "korvane_dat.txt")) return;
  if (const auto fn = file_changed_) fn();
}

text web_toolkit::os_description() { return from_utf8(page_text(page_text_kind::user_agent).value_or("")); }

text web_toolkit::language_code() { return from_utf8(page_text(page_text_kind::language).value_or("")); }

int web_toolkit::screen_width() { return korvane_inner_width(); }

int web_toolkit::screen_height() { return korvane_inner_height(); }

bool web_toolkit::surface_attached() { return korvane_has_body() != 0; }

double web_toolkit::now_ms() { return emscripten_date_now(); }

void web_toolkit::set_timeout(int ms, std::function<void()> fn) {
  emscripten_set_timeout(run_timer, ms < 0 ? 0 : ms, new std::function<void()>(std::move(fn)));
}

void web_toolkit::open_url(const text& url) {
  // Only the kinds of address the app opens: its web pages and mail.
  if (!starts_with(url, u"https:") && !starts_with(url, u"http:") && !starts_with(url, u"mailto:")) return;
  val::global("window").call<val>("open", to_utf8(url), std::string("_blank"), std::string("noopener"));
}

// Handlers are copied before they run: one may replace itself.
void web_toolkit::page_shown() {
  if (const auto fn = activate_) fn();
  // The exit let go of the resize handler; a size that changed meanwhile
  // (the phone turned while the page was hidden) is still a change.
  if (screen_width() != laid_out_width_ || screen_height() != laid_out_height_) size_changed();
}

void web_toolkit::page_hidden() {
  if (const auto fn = exit_) fn();
}

void web_toolkit::visibility_changed() {
  // A phone may end a hidden page without any further notice, so hiding is
  // the app's exit; showing it again is an activation.
  if (korvane_page_visible()) {
    page_shown();
  } else {
    page_hidden();
  }
}

void web_toolkit::announce_activation() {
  if (korvane_page_visible()) page_shown();
}

void web_toolkit::size_changed() {
  // A rotation sends resize and orientationchange together; one layout a
  // frame is enough, and it reads the size the frame will be drawn at.
  if (resize_frame_pending_) return;
  resize_frame_pending_ = true;
  val::global("window").call<val>("requestAnimationFrame", val::module_property("korvane_resize_frame"));
}

void web_toolkit::frame_for_resize() {
  resize_frame_pending_ = false;
  if (!resize_) return;
  laid_out_width_ = screen_width();
  laid_out_height_ = screen_height();
  if (const auto fn = resize_) fn();
}

}  // namespace korvane
