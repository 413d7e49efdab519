#include "json.h"

namespace korvane::batch {

namespace {

// A byte that a JSON string cannot hold as it is: a quote, a backslash or
// a control character.
bool needs_escape(unsigned char b) { return b < 0x20 || b == '"' || b == '\\' || b == 0x7F; }

void append_escape(std::string& out, unsigned char b) {
  static const char kHex[] = "0123456789abcdef";
  switch (b) {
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
      out += "\\u00";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
  }
}

// The string literal of UTF-8 bytes at the end of `out`, the runs between
// escapes copied whole.
void append_json_string(std::string& out, std::string_view utf8) {
  out += '"';
  size_t run = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (!needs_escape(b)) continue;
    out.append(utf8.substr(run, i - run));
    append_escape(out, b);
    run = i + 1;
  }
  out.append(utf8.substr(run));
  out += '"';
}

}  // namespace

void json_object::key(std::string_view k) {
  if (body_.size() > 1) body_ += ", ";
  append_json_string(body_, k);
  body_ += ": ";
}

json_object& json_object::add(std::string_view k, std::string_view utf8_value) {
  key(k);
  append_json_string(body_, utf8_value);
  return *this;
}

json_object& json_object::add(std::string_view k, const text& value) {
  // Escapes are of ASCII characters, which are one byte in UTF-8 too: the
  // text between them goes to UTF-8 straight into the line.
  key(k);
  body_ += '"';
  size_t run = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] >= 0x80 || !needs_escape(static_cast<unsigned char>(value[i]))) continue;
    append_utf8(body_, text_view(value).substr(run, i - run));
    append_escape(body_, static_cast<unsigned char>(value[i]));
    run = i + 1;
  }
  append_utf8(body_, text_view(value).substr(run));
  body_ += '"';
  return *this;
}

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
