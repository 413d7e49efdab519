// One JSON object per output line, keys in the order they are added.
#pragma once

#include <string>
#include <string_view>

#include "core/text.h"

namespace korvane::batch {

// The text as a JSON string literal, quotes included. Control characters,
// quotes and backslashes are escaped; the rest stays UTF-8.
std::string json_string(std::string_view utf8);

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
