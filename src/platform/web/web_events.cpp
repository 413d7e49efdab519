// Browser events into the toolkit. The listeners are functions of the
// module's object (made below) that the toolkit hands to addEventListener;
// each forwards to the page's one toolkit.
//
// A tap is a pointer (touch, pen or mouse) that goes down on a button and
// comes up over the same button; the end of every touch that began on a
// button reaches its touch-end handler, over it or not. One pointer is
// followed at a time, as the app takes touches as single points.
#include <emscripten.h>
#include <emscripten/val.h>

#include "platform/web/dom.h"
#include "platform/web/web_toolkit.h"

using emscripten::val;

namespace korvane {

bool web_toolkit::takes_taps(const element& e) {
  switch (e.what) {
    case element::kind::button:
    case element::kind::dropdown:
      return e.enabled && e.visible;
    case element::kind::field:
      return e.visible && e.tap;
    default:
      return false;
  }
}

bool web_toolkit::pointer_down(element_id id, double pointer, bool primary, int mouse_button) {
  if (pressed_) {
    // A second finger is ignored. A new primary pointer, though, means that
    // no pointer is down any more: the end of the last touch was lost (the
    // window lost it), and that touch ends here without a tap.
    if (!primary) return false;
    const element_id stale = pressed_;
    pressed_ = 0;
    finish_touch(stale, false);
  }
  if (mouse_button != 0) return false;
  // A touch anywhere but on an open list's own box closes that list; the
  // touch then goes on to what it landed on.
  close_lists_except(id);
  element* e = live(id);
  if (!e || !takes_taps(*e)) return false;
  pressed_ = id;
  pressed_pointer_ = pointer;
  // The element's place is where the page shows it (the screen is fixed at
  // the viewport's corner, the layer at the screen's), so the lift needs no
  // layout of the page to tell a tap: reading the node's box here would
  // force one whenever the last tap's changes were not yet laid out.
  pressed_box_[0] = e->place.x;
  pressed_box_[1] = e->place.y;
  pressed_box_[2] = e->place.x + e->place.width;
  pressed_box_[3] = e->place.y + e->place.height;
  if (const tap_handler begin = e->touch_begin) begin({id, e->name, e->label});
  return true;
}

bool web_toolkit::show_pressed(element_id id) {
  // The pressed look comes with the first frame after the pointer went
  // down, where a class set at once would have shown it too; a tap that
  // ends before that frame never writes it, nor its removal.
  element* e = live(id);
  if (pressed_ != id || !e || e->waiting) return false;
  e->pressed_look = true;
  return true;
}

void web_toolkit::pointer_up(double pointer, double x, double y) {
  if (!pressed_ || pointer != pressed_pointer_) return;
  const element_id id = pressed_;
  pressed_ = 0;
  const bool over =
      x >= pressed_box_[0] && x < pressed_box_[2] && y >= pressed_box_[1] && y < pressed_box_[3];
  finish_touch(id, over);
}

void web_toolkit::pointer_cancel(double pointer) {
  if (!pressed_ || pointer != pressed_pointer_) return;
  const element_id id = pressed_;
  pressed_ = 0;
  finish_touch(id, false);
}

void web_toolkit::release_look(element& e) {
  if (!e.pressed_look) return;
  e.pressed_look = false;
  e.node["classList"].call<void>("remove", std::string("down"));
}

void web_toolkit::finish_touch(element_id id, bool over) {
  element* e = live(id);
  if (!e) return;
  release_look(*e);
  const tap_event ev{id, e->name, e->label};
  over = over && takes_taps(*e);
  if (over && e->what == element::kind::dropdown) {
    if (e->open) {
      close_list(id);
    } else {
      open_list(id);
    }
  }
  e = live(id);
  const tap_handler tap = (e && over) ? e->tap : nullptr;
  if (tap) tap(ev);
  // The tap may have rebuilt the screen and removed this very button.
  if (element* still = live(id)) {
    if (const tap_handler end = still->touch_end) end(ev);
  }
}

void web_toolkit::keyboard_click(element_id id) {
  // A click without a pointer sequence: the keyboard (Enter or Space on a
  // focused key) or an assistive technology pressed the button. Pointer
  // clicks were handled as taps already; the listener passes only these.
  close_lists_except(id);
  element* e = live(id);
  if (!e || !takes_taps(*e)) return;
  if (const tap_handler begin = e->touch_begin) begin({id, e->name, e->label});
  finish_touch(id, true);
}

void web_toolkit::view_click(val event) {
  // The listener sits on the view's document: find the iframe it belongs to.
  const val document = event["target"]["ownerDocument"];
  if (document.isNull() || document.isUndefined()) return;
  const element_id id = node_id(document["defaultView"]["frameElement"]);
  close_lists_except(id);
  element* e = live(id);
  if (!e || e->what != element::kind::html_view || !e->attached) return;
  const tap_event ev{id, e->name, e->label};
  if (const tap_handler begin = e->touch_begin) begin(ev);
  if (const tap_handler tap = e->tap) tap(ev);
  if (element* still = live(id)) {
    if (const tap_handler end = still->touch_end) end(ev);
  }
}

void web_toolkit::key_down(val event) {
  // While a list is open, the keys move through it (web_lists.cpp).
  if (list_key(event["key"].as<std::string>())) {
    event.call<void>("preventDefault");
    return;
  }
  if (tab_key(event)) return;
  if (!key_) return;
  if (event["ctrlKey"].as<bool>() || event["metaKey"].as<bool>() || event["altKey"].as<bool>()) return;
  if (event["isComposing"].as<bool>()) return;
  const std::string key = event["key"].as<std::string>();
  // Enter and Space on a focused key press that key (keyboard_click).
  val target = event["target"];
  if ((key == "Enter" || key == " ") && target["tagName"].isString() &&
      target["tagName"].as<std::string>() == "BUTTON") {
    return;
  }
  const text name = from_utf8(key);
  // Characters and the editing keys belong to the calculator; browser keys
  // (F5, Tab, arrows) keep their meaning.
  if (name.size() == 1 || key == "Backspace" || key == "Enter" || key == "Delete" || key == "Escape") {
    event.call<void>("preventDefault");
  }
  if (const auto fn = key_) fn(name);
}

// The pointer listeners are the page's own functions: they read the few
// fields of the event that a tap needs and pass them as numbers, so that a
// tap crosses into the module once per event and the events that are not
// taps (the click that follows a tap, pointers of no key) need not cross.
// The pressed look is set in the frame after the pointer went down, if it
// is still down then (show_pressed). A touch that a key took ends without
// the browser's tap gesture.
// clang-format off
EM_JS(void, korvane_listen_to_taps, (emscripten::EM_VAL layer_handle), {
  const layer = Emval.toValue(layer_handle);
  const keyOf = (target) => (target && target.nodeType === 1 ? target.closest("[data-id]") : null);
  const idOf = (key) => (key ? Number(key.getAttribute("data-id")) || 0 : 0);
  // Whether the touch now down went down on a key that took it.
  let touchTaken = false;
  layer.addEventListener("pointerdown", function tapDown(event) {
    const key = keyOf(event.target);
    const id = idOf(key);
    const button = event.pointerType === "mouse" ? event.button : 0;
    touchTaken = false;
    if (!_korvane_pointer_down(id, event.pointerId, event.isPrimary ? 1 : 0, button)) return;
    touchTaken = event.pointerType === "touch";
    // No focus ring, no text selection, no emulated mouse events.
    event.preventDefault();
    requestAnimationFrame(function pressedLook() {
      if (_korvane_show_pressed(id)) key.classList.add("down");
    });
  });
  addEventListener("pointerup", function tapUp(event) {
    _korvane_pointer_up(event.pointerId, event.clientX, event.clientY);
  });
  // A touch a key took was handled when it lifted: the tap gesture the
  // browser would make of it, its hit test and its click, are not needed,
  // and that click would land on whatever the tap put under the finger.
  layer.addEventListener("touchend", function touchDone(event) {
    if (touchTaken && event.cancelable) event.preventDefault();
    touchTaken = false;
  });
  addEventListener("pointercancel", function tapCancel(event) {
    _korvane_pointer_cancel(event.pointerId);
  });
  layer.addEventListener("click", function keyClick(event) {
    if (event.detail === 0) _korvane_keyboard_click(idOf(keyOf(event.target)));
  });
});
// clang-format on

void web_toolkit::listen_to_taps() { korvane_listen_to_taps(layer_.as_handle()); }

namespace {

// The listeners that forward an event, in the order of their names in
// korvane_make_doors.
enum class door : int {
  view_click,
  list_click,
  keydown,
  copy,
  paste,
  pageshow,
  pagehide,
  visibilitychange,
  resize,
  storage,
  resize_frame,
};

// clang-format off
// The listeners, made once as functions of the module's object
// (Module.korvane_keydown and the others) so that every addEventListener
// is handed the same function: each passes its event as a value handle
// through one door of the module (korvane_event). Registering them with
// embind instead cost the start a registration and a generated invoker
// each. A context menu's default is prevented right here, and the shown
// screen's waiting elements are put in the page through a door of their
// own.
EM_JS(void, korvane_make_doors, (), {
  const forwarding = ["korvane_view_click", "korvane_list_click", "korvane_keydown", "korvane_copy", "korvane_paste",
                      "korvane_pageshow", "korvane_pagehide", "korvane_visibilitychange", "korvane_resize",
                      "korvane_storage", "korvane_resize_frame"];
  forwarding.forEach((name, which) => {
    Module[name] = (event) => _korvane_event(which, Emval.toHandle(event));
  });
  Module["korvane_prevent"] = (event) => event.preventDefault();
  Module["korvane_show_waiting"] = () => _korvane_show_waiting();
});
// clang-format on

}  // namespace

void web_toolkit::make_doors() { korvane_make_doors(); }

}  // namespace korvane

// The tap listeners' doors into the module (korvane_listen_to_taps), and
// the other listeners' (korvane_make_doors).
extern "C" {

EMSCRIPTEN_KEEPALIVE void korvane_event(int which, emscripten::EM_VAL event_handle) {
  using korvane::web_toolkit;
  const val event = val::take_ownership(event_handle);
  web_toolkit* tk = web_toolkit::current();
  if (!tk) return;
  switch (static_cast<korvane::door>(which)) {
    case korvane::door::view_click:
      return tk->view_click(event);
    case korvane::door::list_click:
      return tk->list_click(event);
    case korvane::door::keydown:
      return tk->key_down(event);
    case korvane::door::copy:
      return tk->copy_event(event);
    case korvane::door::paste:
      return tk->paste_event(event);
    case korvane::door::pageshow:
      return tk->page_shown();
    case korvane::door::pagehide:
      return tk->page_hidden();
    case korvane::door::visibilitychange:
      return tk->visibility_changed();
    case korvane::door::resize:
      return tk->size_changed();
    case korvane::door::storage:
      return tk->storage_changed(event);
    case korvane::door::resize_frame:
      // requestAnimationFrame passes the frame's time, which is not needed.
      return tk->frame_for_resize();
  }
}

EMSCRIPTEN_KEEPALIVE void korvane_show_waiting() {
  if (korvane::web_toolkit* tk = korvane::web_toolkit::current()) tk->show_waiting();
}

EMSCRIPTEN_KEEPALIVE int korvane_pointer_down(int id, double pointer, int primary, int mouse_button) {
  korvane::web_toolkit* tk = korvane::web_toolkit::current();
  if (!tk) return 0;
  const korvane::web_toolkit::handling_scope handling(*tk);
  return tk->pointer_down(id, pointer, primary != 0, mouse_button) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int korvane_show_pressed(int id) {
  korvane::web_toolkit* tk = korvane::web_toolkit::current();
  return tk && tk->show_pressed(id) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void korvane_pointer_up(double pointer, double x, double y) {
  if (korvane::web_toolkit* tk = korvane::web_toolkit::current()) {
    const korvane::web_toolkit::handling_scope handling(*tk);
    tk->pointer_up(pointer, x, y);
  }
}

EMSCRIPTEN_KEEPALIVE void korvane_pointer_cancel(double pointer) {
  if (korvane::web_toolkit* tk = korvane::web_toolkit::current()) {
    const korvane::web_toolkit::handling_scope handling(*tk);
    tk->pointer_cancel(pointer);
  }
}

EMSCRIPTEN_KEEPALIVE void korvane_keyboard_click(int id) {
  if (korvane::web_toolkit* tk = korvane::web_toolkit::current()) {
    const korvane::web_toolkit::handling_scope handling(*tk);
    tk->keyboard_click(id);
  }
}

}  // extern "C"
