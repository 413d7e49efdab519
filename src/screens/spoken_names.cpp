// What screen readers hear: the names of keys whose labels do not say what
// they do, the views' names and words, and the live announcements. The
// words are English: the message catalogue has none of these.
#include "core/document_class.h"
#include "platform/toolkit.h"

namespace korvane {

namespace {

struct spoken_label {
  const char16_t* label;
  const char16_t* name;
};

// Keys named by what they do rather than by their glyph.
constexpr spoken_label kKeyNames[] = {
    {u"C", u"Clear"},
    {u"0|0", u"Fraction"},
    {u"-", u"Minus"},
    {u"+", u"Plus"},
    {u"×", u"Times"},
    {u"÷", u"Divided by"},
    {u"=", u"Equals"},
    {u"^", u"Power"},
    {u"√", u"Square root"},
    {u"π", u"Pi"},
    {u".", u"Point"},
    {u"(", u"Open parenthesis"},
    {u")", u"Close parenthesis"},
    {u"sin", u"Sine"},
    {u"cos", u"Cosine"},
    {u"tan", u"Tangent"},
};

}  // namespace

text document_class::key_accessible_name(int cell) const {
  const key_record& key = shown_key(cell);
  if (key.type == key_type::angle) {
    // The key shows the mode a tap switches to; its name says the mode in force.
    return mg_radians ? u"Angle unit: radians" : u"Angle unit: degrees";
  }
  if (key.type == key_type::unit) {
    // By the catalogue's name: the feet and inch keys whichever symbol they show.
    const int kind = mg_current_keyboard == 2 ? 1 : 0;
    const text shown = key.label == u"′" ? text(u"ft") : key.label == u"″" ? text(u"in") : key.label;
    if (kind < static_cast<int>(mga_units.size())) {
      for (const unit_record& unit : mga_units[kind]) {
        if (unit.short_ == shown) return unit.label;
      }
    }
    return {};
  }
  for (const spoken_label& s : kKeyNames) {
    if (key.label == s.label) return s.name;
  }
  return {};
}

void document_class::describe_page(element_id view, const text& name, const text& words, bool focus_stop) {
  if (view != 0) platform.describe_view(view, name, words, focus_stop);
}

void document_class::announce(const text& words) { platform.announce(words); }

}  // namespace korvane
