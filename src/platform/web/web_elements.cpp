// Screen elements on the DOM: push buttons, display-only fields and shapes,
// each an absolutely placed node in the elements layer, newest on top.
// Texts always go in as text (escaped where a new element's markup holds
// them); only the app's own icon markup, rich field texts and shape drawings
// (numbers only) go in as markup.
#include <emscripten.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "platform/web/css.h"
#include "platform/web/dom.h"
#include "platform/web/pictograms.h"
#include "platform/web/web_toolkit.h"

using emscripten::val;

namespace korvane {

web_toolkit::element* web_toolkit::live(element_id id) {
  auto it = elements_.find(id);
  return it == elements_.end() ? nullptr : &it->second;
}

const web_toolkit::element* web_toolkit::live(element_id id) const {
  auto it = elements_.find(id);
  return it == elements_.end() ? nullptr : &it->second;
}

element_id web_toolkit::add(element e) {
  // Elements keep their creation order in the layer.
  show_waiting();
  const element_id id = next_id_++;
  e.node.call<void>("setAttribute", std::string("data-id"), std::to_string(id));
  if (!e.name.empty()) e.node.call<void>("setAttribute", std::string("data-name"), to_utf8(e.name));
  layer_.call<void>("appendChild", e.node);
  elements_.emplace(id, std::move(e));
  return id;
}

namespace {

// The waiting elements enter the page at the end of the running script.
EM_JS(void, korvane_show_waiting_soon, (), { queueMicrotask(Module["korvane_show_waiting"]); });

}  // namespace

web_toolkit::element& web_toolkit::add_waiting(element::kind what) {
  const element_id id = next_id_++;
  if (waiting_.empty()) korvane_show_waiting_soon();
  waiting_.push_back(id);
  element& e = elements_[id];
  e.what = what;
  e.waiting = true;
  return e;
}

void web_toolkit::append_markup(element_id id, const element& e, std::string& out) {
  const char* tag = e.what == element::kind::button ? "button" : "div";
  // ` name="value"`, the value escaped.
  const auto attribute = [&](const char* name, const std::string& value) {
    out.append(" ").append(name).append("=\"").append(markup_attribute(value)).append("\"");
  };
  out.append("<").append(tag);
  attribute("data-id", std::to_string(id));
  if (!e.name.empty()) attribute("data-name", to_utf8(e.name));
  const bool key = e.what == element::kind::button;
  const std::string label = to_utf8(e.label);
  if (key) {
    // As show_label writes them.
    const text spoken = spoken_name(e);
    out.append(" type=\"button\" class=\"key\"");
    attribute("data-label", label);
    if (e.icon != pictogram::none) out.append(" data-icon=\"true\"");
    if (!spoken.empty()) attribute("aria-label", to_utf8(spoken));
    if (!e.enabled) out.append(" disabled");
  } else {
    out.append(e.what == element::kind::field ? (e.tap ? " class=\"field tappable\"" : " class=\"field\"")
                                              : " class=\"shape\"");
  }
  // The style: the place (digits only, nothing to escape), the look, whether
  // it shows, a key's frame.
  out.append(" style=\"").append(css_place(e.place));
  if (key || e.what == element::kind::field) {
    out.append(look_markup(e));
  } else {
    out.append(e.what == element::kind::shape ? "background-color:" : "color:")
        .append(css_color(e.face_color))
        .append(";");
  }
  if (!e.visible) out.append("display:none;");
  if (key) out.append(markup_attribute(e.frame_css));
  out.append("\">");
  if (key) {
    out.append(e.turned ? "<span class=\"label turned\">" : "<span class=\"label\">")
        .append(e.icon != pictogram::none ? std::string(pictogram_svg(e.icon)) : markup_text(label))
        .append("</span>");
  } else if (e.what == element::kind::field) {
    // Rich text is the app's own constant markup; every other text is text.
    out.append(e.rich ? label : markup_text(label));
  } else if (e.what == element::kind::drawing) {
    out.append(e.drawing);
  }
  out.append("</").append(tag).append(">");
}

const std::string& web_toolkit::look_markup(const element& e) {
  for (const look& known : looks_) {
    const element& s = *known.sample;
    if (s.what == e.what && s.style == e.style &&
        (s.what != element::kind::button || s.face_color == e.face_color)) {
      return known.markup;
    }
  }
  looks_.push_back({&e, markup_attribute(look_css(e))});
  return looks_.back().markup;
}

namespace {

// clang-format off
// Puts markup for `count` elements at the end of the layer and hands back
// each new node and its first child (a button's label) as value handles,
// two for each element in `nodes`: one call for a whole screen, where
// finding the nodes one by one took three calls for each. The markup comes
// with its length and is decoded in one piece: looking for its end byte by
// byte took a millisecond of the start.
EM_JS(void, korvane_insert_markup, (emscripten::EM_VAL layer_handle, const char* markup, int length, int count,
                                     emscripten::EM_VAL* nodes), {
  const layer = Emval.toValue(layer_handle);
  layer.insertAdjacentHTML("beforeend", new TextDecoder().decode(HEAPU8.subarray(markup, markup + length)));
  const children = layer.children;
  for (let i = 0, at = children.length - count; i < count; ++i, ++at) {
    const node = children[at];
    HEAP32[(nodes >> 2) + 2 * i] = Emval.toHandle(node);
    HEAP32[(nodes >> 2) + 2 * i + 1] = Emval.toHandle(node.firstElementChild);
  }
});

// clang-format on

}  // namespace

void web_toolkit::show_waiting() {
  if (waiting_.empty()) return;
  std::vector<element_id> ids;
  ids.swap(waiting_);
  std::string markup;
  for (const element_id id : ids) append_markup(id, elements_.at(id), markup);
  looks_.clear();
  // The new nodes are the layer's last children, in the order of `ids`.
  std::vector<emscripten::EM_VAL> nodes(2 * ids.size());
  korvane_insert_markup(layer_.as_handle(), markup.data(), static_cast<int>(markup.size()),
                        static_cast<int>(ids.size()), nodes.data());
  for (size_t i = 0; i < ids.size(); ++i) {
    element& e = elements_.at(ids[i]);
    e.node = val::take_ownership(nodes[2 * i]);
    val first_child = val::take_ownership(nodes[2 * i + 1]);
    e.waiting = false;
    e.spoken = !spoken_name(e).empty();
    if (e.what == element::kind::button) e.label_node = std::move(first_child);
  }
}

val& web_toolkit::dom(element& e) {
  if (e.waiting) show_waiting();
  return e.node;
}

text web_toolkit::spoken_name(const element& e) {
  if (!e.accessible_name.empty()) return e.accessible_name;
  return e.icon != pictogram::none ? e.label : text();
}

val web_toolkit::make_node(const char* tag, const char* css_class) {
  val node = document_.call<val>("createElement", std::string(tag));
  node.set("className", std::string(css_class));
  return node;
}

void web_toolkit::show_label(element& e) {
  if (e.waiting) return;
  // The label as the tap handler will get it, also under an icon: the page's
  // tests find keys by it, as the headless toolkit's find_by_label does.
  e.node.call<void>("setAttribute", std::string("data-label"), to_utf8(e.label));
  if (e.icon != pictogram::none) {
    e.label_node.set("innerHTML", std::string(pictogram_svg(e.icon)));
    e.node.call<void>("setAttribute", std::string("data-icon"), std::string("true"));
  } else {
    e.node.call<void>("removeAttribute", std::string("data-icon"));
    e.label_node.set("textContent", to_utf8(e.label));
  }
  const text spoken = spoken_name(e);
  if (!spoken.empty()) {
    e.node.call<void>("setAttribute", std::string("aria-label"), to_utf8(spoken));
  } else if (e.spoken) {
    e.node.call<void>("removeAttribute", std::string("aria-label"));
  }
  e.spoken = !spoken.empty();
}

void web_toolkit::show_field_text(element& e) {
  if (e.waiting) return;
  // Rich text is the app's own constant markup; every other text is text.
  e.node.set(e.rich ? "innerHTML" : "textContent", to_utf8(e.label));
}

void web_toolkit::show_style(element& e) {
  if (e.waiting) return;
  if (e.what == element::kind::button || e.what == element::kind::dropdown) {
    style_key_text(e.node, e.style);
    e.node["style"].set("justifyContent", css_justify(e.style.align));
  } else {
    style_text(e.node, e.style, e.enabled);
    e.node["style"].set("textAlign", css_text_align(e.style.align));
  }
}

std::string web_toolkit::initial_css(const element& e, const rect& place) {
  std::string css = css_place(place) + look_css(e);
  if (!e.visible) css += "display:none;";
  return css;
}

std::string web_toolkit::look_css(const element& e) {
  if (e.what == element::kind::button || e.what == element::kind::dropdown) {
    return css_key_text(e.style) + "justify-content:" + css_justify(e.style.align) + ";" +
           css_face(e.face_color);
  }
  if (e.what == element::kind::field) {
    return css_text(e.style, true) + "text-align:" + css_text_align(e.style.align) + ";";
  }
  return {};
}

void web_toolkit::show_face(element& e) {
  // A flat face: opaque when up or disabled, 95 % opaque when pressed (the
  // stylesheet switches between the two by the "down" class and hover).
  if (e.waiting) return;
  val style = e.node["style"];
  style.call<void>("setProperty", std::string("--face"), css_color(e.face_color));
  style.call<void>("setProperty", std::string("--face-down"), css_color(e.face_color, 0.95));
  const bool dark = dark_ring_on(e.face_color);
  style.call<void>("setProperty", std::string("--ring"), std::string(dark ? "#000" : "#fff"));
  style.call<void>("setProperty", std::string("--ring-halo"), std::string(dark ? "#fff" : "#000"));
}

element_id web_toolkit::add_button(const button_spec& spec) {
  element& e = add_waiting(element::kind::button);
  e.name = spec.name;
  e.label = spec.label;
  e.accessible_name = spec.accessible_name;
  e.icon = spec.icon;
  e.face_color = spec.face_color;
  e.style = spec.style;
  e.enabled = spec.enabled;
  e.visible = spec.visible;
  e.place = spec.place;
  e.turned = spec.turned;
  e.frame_css = css_frame(spec);
  return waiting_.back();
}

element_id web_toolkit::add_field(const field_spec& spec) {
  element& e = add_waiting(element::kind::field);
  e.name = spec.name;
  e.label = spec.value;
  e.style = spec.style;
  e.visible = spec.visible;
  e.rich = spec.rich;
  e.place = spec.place;
  return waiting_.back();
}

element_id web_toolkit::add_rectangle(const rect& place, const text& color) {
  element& e = add_waiting(element::kind::shape);
  e.face_color = color;
  e.place = place;
  return waiting_.back();
}

namespace {

// A drawing in an SVG of its own, placed over the bounding box of its points
// widened by `margin`, so that a thick line's ends are not cut off.
struct drawing_box {
  rect place;
  int x0, y0;  // the point that becomes (0, 0) inside the SVG
};

drawing_box box_around(std::initializer_list<std::pair<int, int>> points, int margin) {
  int left = points.begin()->first, right = left, top = points.begin()->second, bottom = top;
  for (auto [x, y] : points) {
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  left -= margin, top -= margin, right += margin, bottom += margin;
  return {{left, top, right - left, bottom - top}, left, top};
}

// The SVG of a drawing over its box; `shape` is drawn in currentColor, the
// colour of the box, so that set_face recolours it.
std::string svg_markup(const rect& r, const std::string& shape) {
  return "<svg width=\"" + std::to_string(r.width) + "\" height=\"" + std::to_string(r.height) +
         "\" aria-hidden=\"true\">" + shape + "</svg>";
}

}  // namespace

element_id web_toolkit::add_drawing(const rect& box, const std::string& shape, const text& color) {
  element& e = add_waiting(element::kind::drawing);
  e.face_color = color;
  e.place = box;
  e.drawing = svg_markup(box, shape);
  return waiting_.back();
}

element_id web_toolkit::add_line(int x1, int y1, int x2, int y2, int thickness, const text& color) {
  const drawing_box box = box_around({{x1, y1}, {x2, y2}}, thickness / 2 + 1);
  const auto x = [&](int v) { return std::to_string(v - box.x0); };
  const auto y = [&](int v) { return std::to_string(v - box.y0); };
  return add_drawing(box.place,
                     "<line x1=\"" + x(x1) + "\" y1=\"" + y(y1) + "\" x2=\"" + x(x2) + "\" y2=\"" + y(y2) +
                         "\" stroke=\"currentColor\" stroke-width=\"" + std::to_string(thickness) + "\"/>",
                     color);
}

element_id web_toolkit::add_triangle(int x1, int y1, int x2, int y2, int x3, int y3, const text& color) {
  const drawing_box box = box_around({{x1, y1}, {x2, y2}, {x3, y3}}, 0);
  const auto point = [&](int x, int y) {
    return std::to_string(x - box.x0) + "," + std::to_string(y - box.y0) + " ";
  };
  return add_drawing(
      box.place,
      "<polygon points=\"" + point(x1, y1) + point(x2, y2) + point(x3, y3) + "\" fill=\"currentColor\"/>",
      color);
}

void web_toolkit::remove(element_id id) {
  auto it = elements_.find(id);
  if (it == elements_.end()) return;
  if (it->second.waiting) {
    waiting_.erase(std::find(waiting_.begin(), waiting_.end(), id));
  } else {
    it->second.node.call<void>("remove");
  }
  if (it->second.what == element::kind::dropdown) {
    it->second.list_node.call<void>("remove");
    open_lists_.erase(std::remove(open_lists_.begin(), open_lists_.end(), id), open_lists_.end());
  }
  elements_.erase(it);
  if (pressed_ == id) pressed_ = 0;
}

void web_toolkit::set_label(element_id id, const text& label) {
  element* e = live(id);
  if (!e || e->label == label) return;
  e->label = label;
  if (e->what == element::kind::button) show_label(*e);
  if (e->what == element::kind::field) show_field_text(*e);
}

void web_toolkit::set_enabled(element_id id, bool enabled) {
  element* e = live(id);
  if (!e || (e->what != element::kind::button && e->what != element::kind::dropdown) ||
      e->enabled == enabled) {
    return;
  }
  e->enabled = enabled;
  // The style sheet gives a disabled key its other colour.
  if (!e->waiting) write_state_later(id);
  if (!enabled) close_list(id);
}

void web_toolkit::set_visible(element_id id, bool visible) {
  element* e = live(id);
  if (!e || e->visible == visible) return;
  e->visible = visible;
  if (e->what != element::kind::html_view && !e->waiting) show_node(e->node, visible);
  if (!visible) close_list(id);
}

void web_toolkit::set_place(element_id id, const rect& place) {
  element* e = live(id);
  if (!e) return;
  // Screens place some keys again on every tap, mostly where they are.
  const rect& was = e->place;
  if (was.x == place.x && was.y == place.y && was.width == place.width && was.height == place.height) return;
  e->place = place;
  if (!e->waiting) place_node(e->node, place);
}

void web_toolkit::set_style(element_id id, const text_style& style) {
  element* e = live(id);
  if (!e || e->what == element::kind::shape || e->what == element::kind::drawing ||
      e->what == element::kind::html_view) {
    return;
  }
  if (e->style == style) return;
  e->style = style;
  show_style(*e);
}

void web_toolkit::set_face(element_id id, const text& face_color) {
  element* e = live(id);
  if (!e || e->face_color == face_color) return;
  e->face_color = face_color;
  if (e->what == element::kind::button || e->what == element::kind::dropdown) show_face(*e);
  if (e->waiting) return;
  if (e->what == element::kind::shape) e->node["style"].set("backgroundColor", css_color(face_color));
  if (e->what == element::kind::drawing) e->node["style"].set("color", css_color(face_color));
}

void web_toolkit::set_icon(element_id id, pictogram icon) {
  element* e = live(id);
  if (!e || e->what != element::kind::button || e->icon == icon) return;
  e->icon = icon;
  show_label(*e);
}

void web_toolkit::set_accessible_name(element_id id, const text& name) {
  element* e = live(id);
  if (!e || e->what != element::kind::button || e->accessible_name == name) return;
  e->accessible_name = name;
  show_label(*e);
}

void web_toolkit::release(element_id id) {
  // Only the look: the touch itself still ends as it would.
  if (element* e = live(id); e && e->what == element::kind::button) release_look(*e);
}

void web_toolkit::on_tap(element_id id, tap_handler fn) {
  element* e = live(id);
  if (!e) return;
  e->tap = std::move(fn);
  // A field takes taps only while it has a handler; otherwise they pass on.
  // A waiting field gets its class with its markup.
  if (e->what == element::kind::field && !e->waiting) {
    e->node["classList"].call<void>("toggle", std::string("tappable"), static_cast<bool>(e->tap));
  }
}

void web_toolkit::on_touch_end(element_id id, tap_handler fn) {
  if (element* e = live(id)) e->touch_end = std::move(fn);
}

void web_toolkit::on_touch_begin(element_id id, tap_handler fn) {
  if (element* e = live(id)) e->touch_begin = std::move(fn);
}

}  // namespace korvane
