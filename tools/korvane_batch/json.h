// One JSON object per output line, keys in the order they are added.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "core/text.h"

namespace korvane::batch {

// Values are written as JSON string literals: control characters, quotes
// and backslashes escaped, the rest UTF-8. An object may be cleared and
// filled again: a run writes all its lines through one buffer.
class json_object {
 public:
  json_object() { clear(); }
  json_object& add(std::string_view key, std::string_view utf8_value);
  json_object& add(std::string_view key, const text& value);
  json_object& add(std::string_view key, int value);
  json_object& add_bool(std::string_view key, bool value);
  json_object& add_null(std::string_view key);
  std::string str() const { return std::string(body_.data(), size_) + "}"; }
  // The object and a line end onto `out`.
  void write_line(std::ostream& out) const {
    out.write(body_.data(), static_cast<std::streamsize>(size_));
    out.write("}\n", 2);
  }
  // Empties the object, keeping its buffer.
  void clear() {
    size_ = 0;
    append("{");
  }

 private:
  void key(std::string_view k);
  // Room for `bytes` more at the end; the buffer only grows.
  char* room(size_t bytes);
  void append(std::string_view bytes);
  void append_json_string(std::string_view utf8);
  std::string body_;  // the object so far is its first size_ bytes
  size_t size_ = 0;
};

}  // namespace korvane::batch
