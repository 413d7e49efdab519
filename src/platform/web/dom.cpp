#include "platform/web/dom.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/web/css.h"

namespace korvane {

namespace {

// clang-format off
// A node's place and its display, each in one call, where embind took two
// or five: the screens place and show nodes on every build and many taps.
EM_JS(void, korvane_place_node, (emscripten::EM_VAL node_handle, int x, int y, int width, int height), {
  const style = Emval.toValue(node_handle).style;
  style.left = x + "px";
  style.top = y + "px";
  style.width = width + "px";
  style.height = height + "px";
});

EM_JS(void, korvane_show_node, (emscripten::EM_VAL node_handle, int visible), {
  Emval.toValue(node_handle).style.display = visible ? "" : "none";
});
// clang-format on

}  // namespace

void place_node(const emscripten::val& node, const rect& r) {
  korvane_place_node(node.as_handle(), r.x, r.y, r.width < 0 ? 0 : r.width, r.height < 0 ? 0 : r.height);
}

void set_css(const emscripten::val& node, const std::string& declarations) {
  node["style"].set("cssText", declarations);
}

void style_text(const emscripten::val& node, const text_style& style, bool enabled) {
  emscripten::val css = node["style"];
  css.set("fontFamily", css_font_family(style.font));
  css.set("fontSize", css_px(style.size));
  css.set("fontWeight", std::string(style.bold ? "700" : "400"));
  css.set("color", css_color(enabled ? style.color : style.disabled_color));
}

void style_key_text(const emscripten::val& node, const text_style& style) {
  emscripten::val css = node["style"];
  css.set("fontFamily", css_font_family(style.font));
  css.set("fontSize", css_px(style.size));
  css.set("fontWeight", std::string(style.bold ? "700" : "400"));
  css.call<void>("setProperty", std::string("--ink"), css_color(style.color));
  css.call<void>("setProperty", std::string("--ink-off"), css_color(style.disabled_color));
}

element_id node_id(const emscripten::val& node) {
  if (node.isNull() || node.isUndefined()) return 0;
  const emscripten::val id = node.call<emscripten::val>("getAttribute", std::string("data-id"));
  if (!id.isString()) return 0;
  return static_cast<element_id>(std::strtol(id.as<std::string>().c_str(), nullptr, 10));
}

namespace {

// The runs between the characters that need an entity are copied whole: a
// screen's markup is some 25 KB, and copied a character at a time it took
// half a millisecond of the start.
std::string escaped(const std::string& raw, bool quotes) {
  const char* special = quotes ? "&<>\"" : "&<>";
  std::string out;
  out.reserve(raw.size());
  size_t from = 0;
  for (size_t at = raw.find_first_of(special); at != std::string::npos;
       at = raw.find_first_of(special, from)) {
    out.append(raw, from, at - from);
    switch (raw[at]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += "&quot;";
    }
    from = at + 1;
  }
  out.append(raw, from, std::string::npos);
  return out;
}

}  // namespace

std::string markup_text(const std::string& text) { return escaped(text, false); }

std::string markup_attribute(const std::string& value) { return escaped(value, true); }

void show_node(const emscripten::val& node, bool visible) {
  korvane_show_node(node.as_handle(), visible ? 1 : 0);
}

}  // namespace korvane
