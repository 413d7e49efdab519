// Browser events into the toolkit. The listeners are functions of this
// module (registered below) that the toolkit hands to addEventListener; each
// forwards to the page's one toolkit.
//
// A tap is a pointer (touch, pen or mouse) that goes down on a button and
// comes up over the same button; the end of every touch that began on a
// button reaches its touch-end handler, over it or not. One pointer is
// followed at a time, as the app takes touches as single points.
#include <emscripten/bind.h>

#include "platform/web/dom.h"
#include "platform/web/web_toolkit.h"

using emscripten::val;

namespace korvane {

element_id web_toolkit::element_of(val event) const {
  val target = event["target"];
  // Only elements (node type 1) have closest(); text nodes and documents are no keys.
  if (target.isNull() || target.isUndefined() || target["nodeType"].as<int>() != 1) return 0;
  return node_id(target.call<val>("closest", std::string("[data-id]")));
}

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

void web_toolkit::pointer_down(val event) {
  if (pressed_) {
    // A second finger is ignored. A new primary pointer, though, means that
    // no pointer is down any more: the end of the last touch was lost (the
    // window lost it), and that touch ends here without a tap.
    if (!event["isPrimary"].as<bool>()) return;
    const element_id stale = pressed_;
    pressed_ = 0;
    finish_touch(stale, false);
  }
  if (event["pointerType"].as<std::string>() == "mouse" && event["button"].as<int>() != 0) return;
  const element_id id = element_of(event);
  // A touch anywhere but on an open list's own box closes that list; the
  // touch then goes on to what it landed on.
  close_lists_except(id);
  element* e = live(id);
  if (!e || !takes_taps(*e)) return;
  // No focus ring, no text selection, no emulated mouse events.
  event.call<void>("preventDefault");
  pressed_ = id;
  pressed_pointer_ = event["pointerId"].as<double>();
  // Read now, while the page's layout is still clean from the browser's hit
  // test of this touch: a hit test when the pointer lifts would force a new
  // style calculation and layout for the key's pressed look.
  const val box = e->node.call<val>("getBoundingClientRect");
  pressed_box_[0] = box["left"].as<double>();
  pressed_box_[1] = box["top"].as<double>();
  pressed_box_[2] = box["right"].as<double>();
  pressed_box_[3] = box["bottom"].as<double>();
  e->node["classList"].call<void>("add", std::string("down"));
  if (const tap_handler begin = e->touch_begin) begin({id, e->name, e->label});
}

void web_toolkit::pointer_up(val event) {
  if (!pressed_ || event["pointerId"].as<double>() != pressed_pointer_) return;
  const element_id id = pressed_;
  pressed_ = 0;
  const double x = event["clientX"].as<double>();
  const double y = event["clientY"].as<double>();
  const bool over =
      x >= pressed_box_[0] && x < pressed_box_[2] && y >= pressed_box_[1] && y < pressed_box_[3];
  finish_touch(id, over);
}

void web_toolkit::pointer_cancel(val event) {
  if (!pressed_ || event["pointerId"].as<double>() != pressed_pointer_) return;
  const element_id id = pressed_;
  pressed_ = 0;
  finish_touch(id, false);
}

void web_toolkit::finish_touch(element_id id, bool over) {
  element* e = live(id);
  if (!e) return;
  e->node["classList"].call<void>("remove", std::string("down"));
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

void web_toolkit::keyboard_click(val event) {
  // A click without a pointer sequence: the keyboard (Enter or Space on a
  // focused key) or an assistive technology pressed the button. Pointer
  // clicks (detail 1 and up) were handled as taps already.
  if (event["detail"].as<int>() != 0) return;
  const element_id id = element_of(event);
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

namespace {

template <void (web_toolkit::*handler)(val)>
void forward(val event) {
  if (web_toolkit* tk = web_toolkit::current()) (tk->*handler)(event);
}

template <void (web_toolkit::*handler)()>
void forward_plain(val) {
  if (web_toolkit* tk = web_toolkit::current()) (tk->*handler)();
}

void prevent(val event) { event.call<void>("preventDefault"); }

void show_waiting() {
  if (web_toolkit* tk = web_toolkit::current()) tk->show_waiting();
}

}  // namespace

EMSCRIPTEN_BINDINGS(korvane_events) {
  emscripten::function("korvane_pointerdown", &forward<&web_toolkit::pointer_down>);
  emscripten::function("korvane_pointerup", &forward<&web_toolkit::pointer_up>);
  emscripten::function("korvane_pointercancel", &forward<&web_toolkit::pointer_cancel>);
  emscripten::function("korvane_click", &forward<&web_toolkit::keyboard_click>);
  emscripten::function("korvane_view_click", &forward<&web_toolkit::view_click>);
  emscripten::function("korvane_list_click", &forward<&web_toolkit::list_click>);
  emscripten::function("korvane_keydown", &forward<&web_toolkit::key_down>);
  emscripten::function("korvane_copy", &forward<&web_toolkit::copy_event>);
  emscripten::function("korvane_paste", &forward<&web_toolkit::paste_event>);
  emscripten::function("korvane_pageshow", &forward_plain<&web_toolkit::page_shown>);
  emscripten::function("korvane_pagehide", &forward_plain<&web_toolkit::page_hidden>);
  emscripten::function("korvane_visibilitychange", &forward_plain<&web_toolkit::visibility_changed>);
  emscripten::function("korvane_resize", &forward_plain<&web_toolkit::size_changed>);
  emscripten::function("korvane_storage", &forward<&web_toolkit::storage_changed>);
  // requestAnimationFrame passes the frame's time, which is not needed.
  emscripten::function("korvane_resize_frame", &forward_plain<&web_toolkit::frame_for_resize>);
  emscripten::function("korvane_prevent", &prevent);
  emscripten::function("korvane_show_waiting", &show_waiting);
}

}  // namespace korvane
