// Drop-down lists of the headless toolkit: the list's state is kept as data
// and opens, closes and changes with the same notifications as on a screen.
#include "platform/headless/headless_toolkit.h"

namespace korvane {

element_id headless_toolkit::add_dropdown(const dropdown_spec& spec) {
  headless_element e;
  e.what = headless_element::kind::dropdown;
  e.name = spec.name;
  e.place = spec.place;
  e.items = spec.items;
  // An index outside the items becomes -1, no selection: with three items 0 to 2 are kept and 3
  // turns into -1, and an empty list always gives -1.
  e.selected = spec.selected >= 0 && spec.selected < static_cast<int>(spec.items.size()) ? spec.selected : -1;
  e.label = e.selected >= 0 ? e.items[e.selected].label : text();
  e.visible_rows = spec.visible_rows;
  e.face_color = spec.face_color;
  e.border_color = spec.border_color;
  e.border = spec.border;
  e.style = spec.style;
  e.enabled = spec.enabled;
  e.visible = spec.visible;
  e.labelled_by = spec.labelled_by;
  return add(std::move(e));
}

headless_element* headless_toolkit::live_dropdown(element_id id) {
  auto* e = live(id);
  return e && e->what == headless_element::kind::dropdown ? e : nullptr;
}

// `which` is a pointer to member that picks the handler to run, such as list_open or list_change.
// The event carries the element's label, which for a drop-down is that of the selected item, or
// empty text for none.
void headless_toolkit::notify(element_id id, tap_handler headless_element::*which) {
  auto* e = live(id);
  if (!e) return;
  const tap_handler fn = e->*which;  // a copy: the handler may remove the element
  if (fn) fn({e->id, e->name, e->label});
}

// Only a real change from closed to open notifies. The flag is set before the handler runs, so a
// handler that calls open_list() again returns at once instead of recursing. Visibility and
// enabled state are not checked here but in tap_dropdown().
void headless_toolkit::open_list(element_id id) {
  auto* e = live_dropdown(id);
  if (!e || e->open) return;
  e->open = true;
  notify(id, &headless_element::list_open);
}

void headless_toolkit::close_list(element_id id) {
  auto* e = live_dropdown(id);
  if (!e || !e->open) return;
  e->open = false;
  notify(id, &headless_element::list_close);
}

bool headless_toolkit::list_open(element_id id) const {
  const auto* e = element(id);
  return e && e->what == headless_element::kind::dropdown && e->open;
}

int headless_toolkit::selected_index(element_id id) const {
  const auto* e = element(id);
  return e && e->what == headless_element::kind::dropdown ? e->selected : -1;
}

// Keeps `label` in step with `selected`, as events report the label. It never notifies; choose()
// sends the change notification itself.
void headless_toolkit::set_selected_index(element_id id, int index) {
  auto* e = live_dropdown(id);
  if (!e) return;
  e->selected = index >= 0 && index < static_cast<int>(e->items.size()) ? index : -1;
  e->label = e->selected >= 0 ? e->items[e->selected].label : text();
}

void headless_toolkit::on_list_open(element_id id, tap_handler fn) {
  if (auto* e = live_dropdown(id)) e->list_open = std::move(fn);
}

void headless_toolkit::on_list_close(element_id id, tap_handler fn) {
  if (auto* e = live_dropdown(id)) e->list_close = std::move(fn);
}

void headless_toolkit::on_list_change(element_id id, tap_handler fn) {
  if (auto* e = live_dropdown(id)) e->list_change = std::move(fn);
}

void headless_toolkit::close_open_lists(element_id except) {
  // Ids are collected first because a close handler may add or remove elements, which could
  // invalidate an iterator over the map. close_list() then looks each id up again and skips those
  // already gone or closed.
  std::vector<element_id> open;
  for (const auto& [id, e] : elements_) {
    if (id != except && e.what == headless_element::kind::dropdown && e.open) open.push_back(id);
  }
  for (element_id id : open) close_list(id);
}

bool headless_toolkit::tap_dropdown(element_id id) {
  auto* e = live_dropdown(id);
  if (!e || !e->visible || !e->enabled) return false;
  if (e->open) {
    close_list(id);
  } else {
    open_list(id);
  }
  return true;
}

bool headless_toolkit::choose(element_id id, int index) {
  auto* e = live_dropdown(id);
  if (!e || !e->open || index < 0 || index >= static_cast<int>(e->items.size())) return false;
  // Choosing the item already selected closes the list without a change notification. Otherwise
  // the change is announced while the list is still open, and the close follows.
  if (e->selected != index) {
    set_selected_index(id, index);
    notify(id, &headless_element::list_change);
  }
  // Goes by id rather than through `e`, which the change handler may have left dangling; if the
  // list is gone or already closed, nothing happens.
  close_list(id);
  return true;
}

}  // namespace korvane
