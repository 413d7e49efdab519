// Drop-down lists: the closed box is a button showing the selected item;
// its list is the app's own list box (role "listbox"), drawn in the top
// layer under the box, as wide as the box, with rows as high as the box,
// scrolling when it has more items than rows.
#include <algorithm>
#include <cstdlib>

#include "platform/web/css.h"
#include "platform/web/dom.h"
#include "platform/web/web_toolkit.h"

using emscripten::val;

namespace korvane {

element_id web_toolkit::add_dropdown(const dropdown_spec& spec) {
  element e;
  e.what = element::kind::dropdown;
  e.node = make_node("button", "key dropdown");
  e.node.set("type", std::string("button"));
  e.node.call<void>("setAttribute", std::string("aria-haspopup"), std::string("listbox"));
  e.node.call<void>("setAttribute", std::string("aria-expanded"), std::string("false"));
  e.label_node = make_node("span", "label");
  e.node.call<void>("appendChild", e.label_node);
  e.name = spec.name;
  e.items = spec.items;
  e.visible_rows = std::max(1, spec.visible_rows);
  e.face_color = spec.face_color;
  e.style = spec.style;
  e.enabled = spec.enabled;
  e.visible = spec.visible;
  e.place = spec.place;
  set_css(e.node, initial_css(e, spec.place) + "border:" + css_px(std::max(0, spec.border)) + " solid " +
                      css_color(spec.border_color) + ";");
  if (!e.enabled) e.node.set("disabled", true);

  e.list_node = make_node("div", "list");
  e.list_node.call<void>("setAttribute", std::string("role"), std::string("listbox"));
  // An open list holds the focus, its highlighted row named by
  // aria-activedescendant, as a list box does.
  e.list_node.call<void>("setAttribute", std::string("tabindex"), std::string("0"));
  if (!e.name.empty()) e.list_node.call<void>("setAttribute", std::string("aria-label"), to_utf8(e.name));
  show_node(e.list_node, false);
  const element_id id = add(std::move(e));
  element& added = elements_.at(id);
  if (const std::string caption = node_id_of(spec.labelled_by); !caption.empty()) {
    // Named by its caption, then by the item it shows; its list by the caption.
    const std::string shown = "korvane-" + std::to_string(id) + "-value";
    added.label_node.set("id", shown);
    added.node.call<void>("setAttribute", std::string("aria-labelledby"), caption + " " + shown);
    added.list_node.call<void>("removeAttribute", std::string("aria-label"));
    added.list_node.call<void>("setAttribute", std::string("aria-labelledby"), caption);
  }
  added.list_node.call<void>("setAttribute", std::string("data-list"), std::to_string(id));
  lists_.call<void>("appendChild", added.list_node);
  set_selected_index(id, spec.selected);
  return id;
}

web_toolkit::element* web_toolkit::live_dropdown(element_id id) {
  element* e = live(id);
  return e && e->what == element::kind::dropdown ? e : nullptr;
}

void web_toolkit::notify(element_id id, tap_handler element::*which) {
  element* e = live(id);
  if (!e) return;
  const tap_handler fn = e->*which;  // a copy: the handler may remove the element
  if (fn) fn({id, e->name, e->label});
}

void web_toolkit::open_list(element_id id) {
  element* e = live_dropdown(id);
  if (!e || e->open) return;
  e->open = true;
  open_lists_.push_back(id);

  // The rows, built anew at each opening from the items.
  val list = e->list_node;
  list.set("textContent", std::string());
  const val box = e->node.call<val>("getBoundingClientRect");
  const int row_height = std::max(1, box["height"].as<int>());
  for (size_t i = 0; i < e->items.size(); ++i) {
    val option = make_node("div", "option");
    option.call<void>("setAttribute", std::string("role"), std::string("option"));
    option.call<void>("setAttribute", std::string("data-index"), std::to_string(i));
    option.set("id", "korvane-" + std::to_string(id) + "-option-" + std::to_string(i));
    option.call<void>("setAttribute", std::string("aria-selected"),
                      std::string(static_cast<int>(i) == e->selected ? "true" : "false"));
    option.set("textContent", to_utf8(e->items[i].label));
    option["style"].set("height", css_px(row_height));
    list.call<void>("appendChild", option);
  }
  style_text(list, e->style, true);
  list["style"].set("backgroundColor", css_color(e->face_color));

  // Under the box when it fits, else as low as the screen allows.
  const int rows = std::min<int>(e->visible_rows, std::max<size_t>(1, e->items.size()));
  const int height = rows * row_height;
  const int screen_height = this->screen_height();
  int top = box["bottom"].as<int>();
  if (top + height > screen_height) top = std::max(0, screen_height - height);
  place_node(list, {box["left"].as<int>(), top, box["width"].as<int>(), height});
  show_node(list, true);
  if (e->selected >= 0) {
    list.set("scrollTop", std::max(0, (e->selected - rows / 2) * row_height));
  }
  e->node.call<void>("setAttribute", std::string("aria-expanded"), std::string("true"));
  e->highlighted = -1;
  if (e->selected >= 0) highlight(*e, e->selected);
  val options = val::object();
  options.set("preventScroll", true);
  list.call<void>("focus", options);
  notify(id, &element::list_open);
}

void web_toolkit::close_list(element_id id) {
  element* e = live_dropdown(id);
  if (!e || !e->open) return;
  e->open = false;
  open_lists_.erase(std::find(open_lists_.begin(), open_lists_.end(), id));
  // The focus goes back from the list to its box.
  const bool focused = document_["activeElement"].strictlyEquals(e->list_node);
  show_node(e->list_node, false);
  if (focused) {
    val options = val::object();
    options.set("preventScroll", true);
    e->node.call<void>("focus", options);
  }
  e->node.call<void>("setAttribute", std::string("aria-expanded"), std::string("false"));
  notify(id, &element::list_close);
}

bool web_toolkit::list_open(element_id id) const {
  const element* e = live(id);
  return e && e->what == element::kind::dropdown && e->open;
}

int web_toolkit::selected_index(element_id id) const {
  const element* e = live(id);
  return e && e->what == element::kind::dropdown ? e->selected : -1;
}

void web_toolkit::set_selected_index(element_id id, int index) {
  element* e = live_dropdown(id);
  if (!e) return;
  e->selected = index >= 0 && index < static_cast<int>(e->items.size()) ? index : -1;
  e->label = e->selected >= 0 ? e->items[e->selected].label : text();
  e->label_node.set("textContent", to_utf8(e->label));
}

void web_toolkit::on_list_open(element_id id, tap_handler fn) {
  if (element* e = live_dropdown(id)) e->list_open = std::move(fn);
}

void web_toolkit::on_list_close(element_id id, tap_handler fn) {
  if (element* e = live_dropdown(id)) e->list_close = std::move(fn);
}

void web_toolkit::on_list_change(element_id id, tap_handler fn) {
  if (element* e = live_dropdown(id)) e->list_change = std::move(fn);
}

void web_toolkit::close_lists_except(element_id except) {
  // Mostly none is open: every pointer that goes down asks.
  if (open_lists_.empty()) return;
  // A copy: closing takes each off the list.
  const std::vector<element_id> open = open_lists_;
  for (const element_id id : open) {
    if (id != except) close_list(id);
  }
}

void web_toolkit::list_click(val event) {
  // A tap on a row of an open list chooses it and closes the list.
  const val target = event["target"];
  if (target.isNull() || target.isUndefined() || target["nodeType"].as<int>() != 1) return;
  const val option = target.call<val>("closest", std::string("[data-index]"));
  const val list = target.call<val>("closest", std::string("[data-list]"));
  if (option.isNull() || list.isNull()) return;
  const element_id id = static_cast<element_id>(
      std::strtol(list.call<std::string>("getAttribute", std::string("data-list")).c_str(), nullptr, 10));
  const int index = static_cast<int>(
      std::strtol(option.call<std::string>("getAttribute", std::string("data-index")).c_str(), nullptr, 10));
  choose(id, index);
}

void web_toolkit::choose(element_id id, int index) {
  element* e = live_dropdown(id);
  if (!e || !e->open || index < 0 || index >= static_cast<int>(e->items.size())) return;
  if (index != e->selected) {
    set_selected_index(id, index);
    notify(id, &element::list_change);
  }
  close_list(id);
}

bool web_toolkit::list_key(const std::string& key) {
  // The newest element of those open (there is mostly one at most).
  const auto newest = std::max_element(open_lists_.begin(), open_lists_.end());
  const element_id id = newest == open_lists_.end() ? 0 : *newest;
  element* e = live_dropdown(id);
  if (!e) return false;
  const int count = static_cast<int>(e->items.size());
  if (key == "ArrowDown" || key == "ArrowUp") {
    // The highlighted row moves; it becomes the choice only on Enter.
    const int step = key == "ArrowDown" ? 1 : -1;
    const int next = e->highlighted < 0 ? (step > 0 ? 0 : count - 1) : e->highlighted + step;
    if (next >= 0 && next < count) highlight(*e, next);
    return true;
  }
  if (key == "Enter" || key == " ") {
    if (e->highlighted >= 0) {
      choose(id, e->highlighted);
    } else {
      close_list(id);
    }
    return true;
  }
  if (key == "Escape" || key == "Tab") {
    close_list(id);
    return true;
  }
  return false;
}

void web_toolkit::highlight(element& e, int index) {
  const val options = e.list_node["children"];
  if (e.highlighted >= 0 && e.highlighted < options["length"].as<int>()) {
    options[e.highlighted]["classList"].call<void>("remove", std::string("active"));
  }
  e.highlighted = index;
  if (index < 0 || index >= options["length"].as<int>()) return;
  val option = options[index];
  option["classList"].call<void>("add", std::string("active"));
  e.list_node.call<void>("setAttribute", std::string("aria-activedescendant"), option["id"]);
  val where = val::object();
  where.set("block", std::string("nearest"));
  option.call<void>("scrollIntoView", where);
}

}  // namespace korvane
