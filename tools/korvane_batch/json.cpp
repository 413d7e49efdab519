#include "json.h"

namespace korvane::batch {

std::string json_string(std::string_view utf8) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (b < 0x20 || b == 0x7F) {
          out += "\\u00";
          out += kHex[b >> 4];
          out += kHex[b & 0xF];
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

void json_object::key(std::string_view k) {
  if (body_.size() > 1) body_ += ", ";
  body_ += json_string(k);
  body_ += ": ";
}

json_object& json_object::add(std::string_view k, std::string_view utf8_value) {
  key(k);
  body_ += json_string(utf8_value);
  return *this;
}

json_object& json_object::add(std::string_view k, const text& value) { return add(k, to_utf8(value)); }

json_object& json_object::add(std::string_view k, int value) {
  key(k);
  body_ += std::to_string(value);
  return *this;
}

json_object& json_object::add_bool(std::string_view k, bool value) {
  key(k);
  body_ += value ? "true" : "false";
  return *this;
}

json_object& json_object::add_null(std::string_view k) {
  key(k);
  body_ += "null";
  return *this;
}

}  // namespace korvane::batch
