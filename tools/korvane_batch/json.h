// One JSON object per output line, keys in the order they are added.
#pragma once

#include <string>
#include <string_view>

#include "core/text.h"

namespace korvane::batch {

// Values are written as JSON string literals: control characters, quotes
// and backslashes escaped, the rest UTF-8.
class json_object {
 public:
  json_object& add(std::string_view key, std::string_view utf8_value);
  json_object& add(std::string_view key, const text& value);
  json_object& add(std::string_view key, int value);
  json_object& add_bool(std::string_view key, bool value);
  json_object& add_null(std::string_view key);
  std::string str() const { return body_ + "}"; }

 private:
  void key(std::string_view k);
  std::string body_ = "{";
};

}  // namespace korvane::batch
