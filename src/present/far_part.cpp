#include "present/far_part.h"

#include <cstdint>

namespace korvane {

namespace {

// The near part's distinct element shapes, each as a 32-bit hash (FNV-1a) of
// its tags; a line of more is left whole.
constexpr int kMostShapes = 16;

// Where the far part begins, or 0 for a line left whole. Read through a
// plain pointer: the line is read once, character by character.
size_t far_part_start(const text& markup, size_t near_chars) {
  const char16_t* const t = markup.data();
  const size_t size = markup.size();
  uint32_t near_shapes[kMostShapes];
  int near_count = 0;
  uint32_t shape = 0;
  int depth = 0;
  size_t chars = 0;
  size_t split = 0;
  for (size_t i = 0; i < size; ++i) {
    if (t[i] == u'<') {
      // (t[size] is the string's terminating null.) A tag that is never
      // closed, "<br>" above all, leaves every later blank inside an element.
      const bool closing = t[i + 1] == u'/';
      if (!closing && depth == 0) {
        shape = 2166136261u;
        if (!split && chars >= near_chars) split = i;
      }
      for (; i < size && t[i] != u'>'; ++i) shape = (shape ^ t[i]) * 16777619u;
      depth += closing ? -1 : 1;
      if (i == size || depth < 0) return 0;
      if (depth > 0) continue;
      int known = 0;
      while (known < near_count && near_shapes[known] != shape) ++known;
      if (known < near_count) continue;
      // A far element of a shape the near part lacks, or too many shapes.
      if (split || near_count == kMostShapes) return 0;
      near_shapes[near_count++] = shape;
      continue;
    }
    ++chars;
  }
  return depth == 0 && chars > 2 * near_chars ? split : 0;
}

}  // namespace

void append_with_far_part_apart(text& out, const text& line, size_t near_chars) {
  const size_t split = far_part_start(line, near_chars);
  if (!split) {
    out += line;
    return;
  }
  out.append(line, 0, split).append(kFarPartOpen).append(line, split, text::npos).append(u"</span>");
}

}  // namespace korvane
