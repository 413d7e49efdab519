// Screen elements of the headless toolkit: every element is kept with its
// name, geometry, label, style and state, so tests read the screen as data.
#include "platform/headless/headless_toolkit.h"

namespace korvane {

// Looks the id up and gives null for one never handed out or already removed, which is what turns
// the setters below into no-ops on a stale id. The pointer stays good while other elements come
// and go, since a std::map never moves its nodes, but it dies with its own element; look the id up
// again after running any handler.
headless_element* headless_toolkit::live(element_id id) {
  auto it = elements_.find(id);
  return it == elements_.end() ? nullptr : &it->second;
}

const headless_element* headless_toolkit::element(element_id id) const {
  auto it = elements_.find(id);
  return it == elements_.end() ? nullptr : &it->second;
}

// Ids start at 1 and are never reused, so 0 can stand for no element, as in `focused` and
// `labelled_by`, and a stale id never reaches a newer element. The id is copied out first because
// `e` is moved into the map.
element_id headless_toolkit::add(headless_element e) {
  e.id = next_id_++;
  const element_id id = e.id;
  elements_.emplace(id, std::move(e));
  return id;
}

element_id headless_toolkit::add_button(const button_spec& spec) {
  headless_element e;
  e.what = headless_element::kind::button;
  e.name = spec.name;
  e.label = spec.label;
  e.accessible_name = spec.accessible_name;
  e.icon = spec.icon;
  e.place = spec.place;
  e.face_color = spec.face_color;
  e.style = spec.style;
  e.turned = spec.turned;
  e.enabled = spec.enabled;
  e.visible = spec.visible;
  e.border_color = spec.border_color;
  e.border = spec.border;
  e.pressed_border_color = spec.pressed_border_color;
  e.pressed_border = spec.pressed_border;
  return add(std::move(e));
}

// The value is kept in `label`, so set_label() changes it and a tap event carries it just as it
// carries a button's label.
element_id headless_toolkit::add_field(const field_spec& spec) {
  headless_element e;
  e.what = headless_element::kind::field;
  e.name = spec.name;
  e.label = spec.value;
  e.place = spec.place;
  e.style = spec.style;
  e.rich = spec.rich;
  e.visible = spec.visible;
  return add(std::move(e));
}

element_id headless_toolkit::add_rectangle(const rect& place, const text& color) {
  headless_element e;
  e.what = headless_element::kind::rectangle;
  e.place = place;
  e.face_color = color;
  return add(std::move(e));
}

// End points go into `points` as x1, y1, x2, y2, and the last two slots stay 0. `place` is left at
// its default, so set_place() on a line does not move what `points` records.
element_id headless_toolkit::add_line(int x1, int y1, int x2, int y2, int thickness, const text& color) {
  headless_element e;
  e.what = headless_element::kind::line;
  e.points[0] = x1, e.points[1] = y1, e.points[2] = x2, e.points[3] = y2;
  e.thickness = thickness;
  e.face_color = color;
  return add(std::move(e));
}

element_id headless_toolkit::add_triangle(int x1, int y1, int x2, int y2, int x3, int y3, const text& color) {
  headless_element e;
  e.what = headless_element::kind::triangle;
  e.points[0] = x1, e.points[1] = y1, e.points[2] = x2, e.points[3] = y2, e.points[4] = x3, e.points[5] = y3;
  e.face_color = color;
  return add(std::move(e));
}

// Erasing the element destroys its handlers with it. A drop-down removed while open sends no close
// notification.
void headless_toolkit::remove(element_id id) { elements_.erase(id); }

void headless_toolkit::set_label(element_id id, const text& label) {
  if (auto* e = live(id)) e->label = label;
}
void headless_toolkit::set_enabled(element_id id, bool enabled) {
  if (auto* e = live(id)) {
    e->enabled = enabled;
    ++e->enabled_sets;
  }
  // Comes after the new state is stored, so a close handler that inspects the element already
  // finds it disabled. For anything but an open drop-down the call does nothing.
  if (!enabled) close_list(id);
}
void headless_toolkit::set_visible(element_id id, bool visible) {
  if (auto* e = live(id)) e->visible = visible;
  if (!visible) close_list(id);
}
void headless_toolkit::set_place(element_id id, const rect& place) {
  if (auto* e = live(id)) e->place = place;
}
void headless_toolkit::set_style(element_id id, const text_style& style) {
  if (auto* e = live(id)) e->style = style;
}
void headless_toolkit::set_face(element_id id, const text& face_color) {
  if (auto* e = live(id)) e->face_color = face_color;
}
void headless_toolkit::set_icon(element_id id, pictogram icon) {
  if (auto* e = live(id)) e->icon = icon;
}
void headless_toolkit::set_accessible_name(element_id id, const text& name) {
  if (auto* e = live(id)) e->accessible_name = name;
}
// Other kinds of element are left untouched, even when the id is live.
void headless_toolkit::describe_view(element_id view, const text& name, const text& words, bool focus_stop) {
  if (auto* e = live(view); e && e->what == headless_element::kind::html_view) {
    e->spoken_name = name;
    e->spoken_words = words;
    e->focus_stop = focus_stop;
  }
}
// An id of another kind, or one that is gone, leaves `focused` at its previous value.
void headless_toolkit::focus(element_id id) {
  const auto* e = live(id);
  if (e && (e->what == headless_element::kind::button || e->what == headless_element::kind::dropdown)) {
    focused = id;
  }
}
// tap() sets `pressed` on a button and never clears it afterwards, so a test can tell from the
// flag whether the app released the key.
void headless_toolkit::release(element_id id) {
  if (auto* e = live(id)) e->pressed = false;
}
// Replaces the previous handler; an empty function detaches it. For a field the handler also
// decides whether tap() reacts to it at all.
void headless_toolkit::on_tap(element_id id, tap_handler fn) {
  if (auto* e = live(id)) e->tap = std::move(fn);
}
void headless_toolkit::on_touch_end(element_id id, tap_handler fn) {
  if (auto* e = live(id)) e->touch_end = std::move(fn);
}
void headless_toolkit::on_touch_begin(element_id id, tap_handler fn) {
  if (auto* e = live(id)) e->touch_begin = std::move(fn);
}

element_id headless_toolkit::add_html_view(const text& name) {
  headless_element e;
  e.what = headless_element::kind::html_view;
  e.name = name;
  // A view starts hidden and detached; attach_view() shows it and gives it its place.
  e.visible = false;
  return add(std::move(e));
}

// Counts every load, even of an identical page, so tests can spot needless reloads.
void headless_toolkit::load_html(element_id view, const text& page) {
  if (auto* e = live(view)) {
    e->page = page;
    ++e->loads;
  }
}

// Calling this on a view that is already attached just moves it to the new viewport.
void headless_toolkit::attach_view(element_id view, const rect& viewport) {
  if (auto* e = live(view)) {
    e->attached = true;
    e->visible = true;
    e->place = viewport;
  }
}

// Page, handlers and place survive, so attaching the view again needs no new load_html().
void headless_toolkit::detach_view(element_id view) {
  if (auto* e = live(view)) {
    e->attached = false;
    e->visible = false;
  }
}

bool headless_toolkit::view_attached(element_id view) const {
  const auto* e = element(view);
  return e && e->attached;
}

// The pointers lead into the map itself: each shows later changes to its element and dangles once
// that element is removed.
std::vector<const headless_element*> headless_toolkit::elements() const {
  std::vector<const headless_element*> out;
  out.reserve(elements_.size());
  for (const auto& [id, e] : elements_) out.push_back(&e);
  return out;
}

// Walks from the highest id down, so when elements 3 and 9 share a name, 9 is returned.
const headless_element* headless_toolkit::find_by_name(const text& name) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    if (it->second.name == name) return &it->second;
  }
  return nullptr;
}

const headless_element* headless_toolkit::find_by_label(const text& label) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    const auto& e = it->second;
    // Disabled buttons match too; tapping one found this way then returns false.
    if (e.what == headless_element::kind::button && e.visible && e.label == label) return &e;
  }
  return nullptr;
}

bool headless_toolkit::tap(element_id id) {
  // Runs before the lookup because a close handler may remove the tapped element. It also means
  // that a tap on an id that is not live, or on an element that does not react, still closes the
  // open lists.
  close_open_lists(id);
  auto* e = live(id);
  if (!e) return false;
  if (e->what == headless_element::kind::dropdown) return tap_dropdown(id);
  // What makes an element react differs by kind: a button must be visible and enabled, a field
  // visible with a tap handler, and a view only attached. Rectangles, lines and triangles satisfy
  // none of these and return false.
  const bool button_ok = e->what == headless_element::kind::button && e->visible && e->enabled;
  const bool field_ok = e->what == headless_element::kind::field && e->visible && e->tap;
  const bool view_ok = e->what == headless_element::kind::html_view && e->attached;
  if (!button_ok && !field_ok && !view_ok) return false;
  const tap_event ev{e->id, e->name, e->label};
  e->pressed = e->what == headless_element::kind::button;
  // Copies: a handler may rebuild the screen and remove this very element.
  const tap_handler begin = e->touch_begin;
  const tap_handler tap = e->tap;
  if (begin) begin(ev);
  if (tap) tap(ev);
  // Looks the element up afresh because the two handlers above may have removed it, in which case
  // its touch end is dropped. Reading the handler only now also means that one installed during
  // the tap is the one that runs.
  if (auto* still = live(id); still && still->touch_end) {
    const tap_handler end = still->touch_end;
    end(ev);
  }
  return static_cast<bool>(begin) || static_cast<bool>(tap);
}

}  // namespace korvane
