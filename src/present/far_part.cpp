#include "present/far_part.h"

#include <cstdint>

namespace korvane {

namespace {

// The distinct element shapes laid out, each as a 32-bit hash (FNV-1a) of
// its tags; a line of more before its first far part is left whole, and one
// of more after it holds no further far part.
constexpr int kMostShapes = 16;

// A far part: from an element's "<" to the "<" of the element after it
// (or the line's end).
struct far_span {
  size_t start = 0;
  size_t end = 0;
};

// A line's far parts in order; none for a line left whole. Each ends before
// the first element of a shape that nothing laid out before it has; that
// element is laid out, and the next far part may begin after it. Each new
// shape ends a part, so there are at most kMostShapes of them.
struct far_spans {
  far_span part[kMostShapes];
  int count = 0;
};

// Read through a plain pointer: the line is read once, character by
// character, and may be part of a longer text (the characters up to `size`
// and the one after them are read).
far_spans find_far_parts(const char16_t* const t, const size_t size, size_t near_chars) {
  uint32_t shapes[kMostShapes];
  int shape_count = 0;
  uint32_t shape = 0;
  int depth = 0;
  size_t chars = 0;
  far_spans far;
  bool in_part = false;   // a far part has begun and not yet ended
  bool parted = false;    // since the near part, a far part may begin
  far_span part;          // the far part being read
  size_t part_chars = 0;  // the characters before it
  size_t item = 0;        // where the element being read began
  size_t item_chars = 0;  // and the characters before it
  // A far part shorter than the near one is not worth its span.
  const auto end_part = [&](size_t end, size_t end_chars) {
    part.end = end;
    if (end_chars - part_chars >= near_chars) far.part[far.count++] = part;
    in_part = false;
  };
  for (size_t i = 0; i < size; ++i) {
    if (t[i] == u'<') {
      // (t[size] is the string's terminating null, or the character after
      // the line.) A tag that is never closed, "<br>" above all, leaves every
      // later blank inside an element.
      const bool closing = t[i + 1] == u'/';
      if (!closing && depth == 0) {
        shape = 2166136261u;
        item = i;
        item_chars = chars;
        if (!parted && chars >= near_chars) parted = true;
        if (parted && !in_part && shape_count <= kMostShapes) {
          in_part = true;
          part.start = i;
          part_chars = chars;
        }
      }
      for (; i < size && t[i] != u'>'; ++i) shape = (shape ^ t[i]) * 16777619u;
      depth += closing ? -1 : 1;
      if (i == size || depth < 0) return {};
      if (depth > 0) continue;
      int known = 0;
      while (known < shape_count && shapes[known] != shape) ++known;
      if (known < shape_count) continue;
      // A shape first seen: the element is laid out, as the skipped parts add
      // nothing to the line's height and must not hold its tallest element.
      if (in_part) end_part(item, item_chars);
      if (shape_count < kMostShapes) {
        shapes[shape_count++] = shape;
      } else if (!parted) {
        return {};
      } else {
        shape_count = kMostShapes + 1;  // no further far part
      }
      continue;
    }
    ++chars;
  }
  if (depth != 0) return {};
  if (in_part) end_part(size, chars);
  return far;
}

void append_with_far_parts_apart(text& out, const char16_t* line, size_t size, size_t near_chars) {
  const far_spans far = find_far_parts(line, size, near_chars);
  size_t copied = 0;
  for (int k = 0; k < far.count; ++k) {
    const far_span& part = far.part[k];
    out.append(line + copied, part.start - copied).append(kFarPartOpen);
    out.append(line + part.start, part.end - part.start).append(u"</span>");
    copied = part.end;
  }
  out.append(line + copied, size - copied);
}

}  // namespace

size_t near_line_chars(int view_width, double font_px) {
  if (view_width <= 0) return text::npos / 4;
  return static_cast<size_t>(3.0 * view_width / (0.35 * font_px));
}

void append_with_far_parts_apart(text& out, const text& line, size_t near_chars) {
  append_with_far_parts_apart(out, line.data(), line.size(), near_chars);
}

void append_lines_with_far_parts_apart(text& out, const text& page, size_t near_chars) {
  constexpr text_view kBreak = u"<br>";
  out.reserve(out.size() + page.size() + 256);
  size_t line = 0;
  for (size_t br = page.find(kBreak.data(), 0, kBreak.size()); br != text::npos;
       br = page.find(kBreak.data(), line, kBreak.size())) {
    append_with_far_parts_apart(out, page.data() + line, br - line, near_chars);
    out.append(kBreak);
    line = br + kBreak.size();
  }
  append_with_far_parts_apart(out, page.data() + line, page.size() - line, near_chars);
}

}  // namespace korvane
