#include "present/far_part.h"

#include <cstdint>

namespace korvane {

namespace {

// The near part's distinct element shapes, each as a 32-bit hash (FNV-1a) of
// its tags; a line of more is left whole.
constexpr int kMostShapes = 16;

// Where the far part begins and ends (before the first element of a shape
// the near part lacks, or at the line's end); an empty part for a line left
// whole. Read through a plain pointer: the line is read once, character by
// character.
struct far_span {
  size_t start = 0;
  size_t end = 0;
};

far_span find_far_part(const text& markup, size_t near_chars) {
  const char16_t* const t = markup.data();
  const size_t size = markup.size();
  uint32_t near_shapes[kMostShapes];
  int near_count = 0;
  uint32_t shape = 0;
  int depth = 0;
  size_t chars = 0;
  far_span far;
  size_t far_chars = 0;   // characters before the far part
  size_t item = 0;        // where the element being read began
  size_t item_chars = 0;  // and the characters before it
  for (size_t i = 0; i < size && !far.end; ++i) {
    if (t[i] == u'<') {
      // (t[size] is the string's terminating null.) A tag that is never
      // closed, "<br>" above all, leaves every later blank inside an element.
      const bool closing = t[i + 1] == u'/';
      if (!closing && depth == 0) {
        shape = 2166136261u;
        item = i;
        item_chars = chars;
        if (!far.start && chars >= near_chars) {
          far.start = i;
          far_chars = chars;
        }
      }
      for (; i < size && t[i] != u'>'; ++i) shape = (shape ^ t[i]) * 16777619u;
      depth += closing ? -1 : 1;
      if (i == size || depth < 0) return {};
      if (depth > 0) continue;
      int known = 0;
      while (known < near_count && near_shapes[known] != shape) ++known;
      if (known < near_count) continue;
      if (far.start) {
        far.end = item;
        chars = item_chars;
      } else if (near_count == kMostShapes) {
        return {};
      } else {
        near_shapes[near_count++] = shape;
      }
      continue;
    }
    ++chars;
  }
  if (!far.end) {
    if (depth != 0) return {};
    far.end = size;
  }
  // A far part shorter than the near one is not worth its span.
  return far.start && chars - far_chars >= near_chars ? far : far_span{};
}

}  // namespace

void append_with_far_part_apart(text& out, const text& line, size_t near_chars) {
  const far_span far = find_far_part(line, near_chars);
  if (!far.start) {
    out += line;
    return;
  }
  out.append(line, 0, far.start).append(kFarPartOpen).append(line, far.start, far.end - far.start);
  out.append(u"</span>").append(line, far.end, text::npos);
}

}  // namespace korvane
