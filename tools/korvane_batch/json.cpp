#include "json.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvane::batch {

namespace {

// A byte that a JSON string cannot hold as it is: a quote, a backslash or
// a control character.
constexpr bool needs_escape(unsigned char b) { return b < 0x20 || b == '"' || b == '\\' || b == 0x7F; }

// Writes the escape of `b` at `out` and returns the end of what it wrote:
// at most 6 bytes.
char* write_escape(char* out, unsigned char b) {
  static const char kHex[] = "0123456789abcdef";
  *out++ = '\\';
  // Quotes come by the dozen in a page's attributes: they are told apart
  // first, by a branch that is easily foreseen.
  if (b == '"' || b == '\\') {
    *out++ = static_cast<char>(b);
    return out;
  }
  switch (b) {
    case '\n':
      *out++ = 'n';
      break;
    case '\r':
      *out++ = 'r';
      break;
    case '\t':
      *out++ = 't';
      break;
    case '\b':
      *out++ = 'b';
      break;
    case '\f':
      *out++ = 'f';
      break;
    default:
      *out++ = 'u';
      *out++ = '0';
      *out++ = '0';
      *out++ = kHex[b >> 4];
      *out++ = kHex[b & 0xF];
  }
  return out;
}

constexpr size_t kLongestEscape = 6;

// An ASCII character that a JSON string holds as it is.
constexpr bool is_plain(char16_t c) { return c < 0x80 && !needs_escape(static_cast<unsigned char>(c)); }

// Writes the code unit at `in` (with the low surrogate after it, for a
// pair) that is not plain: its escape or its UTF-8 bytes. Returns the end
// of what it wrote and moves `in` past what it read.
char* write_special(const char16_t*& in, const char16_t* end, char* out) {
  unsigned long cp = *in++;
  if (cp < 0x80) return write_escape(out, static_cast<unsigned char>(cp));
  if (cp >= 0xD800 && cp <= 0xDFFF) {
    if (cp <= 0xDBFF && in < end && *in >= 0xDC00 && *in <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (*in++ - 0xDC00);
    } else {
      cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
    }
  }
  if (cp < 0x800) {
    *out++ = static_cast<char>(0xC0 | (cp >> 6));
  } else if (cp < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (cp >> 12));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (cp >> 18));
    *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  }
  *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  return out;
}

// The units of [in, end) as the inside of a string literal. The pages are
// mostly plain runs broken by the quotes of their attributes, so on x86
// the units go eight at a time, each block stored whole (with 8 or more
// units left, their room of 6 bytes each lies ahead of `out`), and the
// unit that ends a run is written in the same loop.
char* write_literal_body(const char16_t* in, const char16_t* end, char* out) {
#if defined(__SSE2__)
  const __m128i below_space = _mm_set1_epi16(0x1F);
  const __m128i del = _mm_set1_epi16(0x7F);
  const __m128i quote = _mm_set1_epi16('"');
  const __m128i backslash = _mm_set1_epi16('\\');
  while (end - in >= 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    // Compared as signed, units from 0x8000 up are below the space too.
    const __m128i in_range = _mm_and_si128(_mm_cmpgt_epi16(units, below_space), _mm_cmplt_epi16(units, del));
    const __m128i escaped = _mm_or_si128(_mm_cmpeq_epi16(units, quote), _mm_cmpeq_epi16(units, backslash));
    const unsigned plain = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(escaped, in_range)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
    if (plain == 0xFFFF) {
      in += 8;
      out += 8;
      continue;
    }
    const unsigned run = __builtin_ctz(~plain) / 2;
    in += run;
    out += run;
    if (*in == u'"') {  // the usual one, in the page's attributes
      *out++ = '\\';
      *out++ = '"';
      ++in;
    } else {
      out = write_special(in, end, out);
    }
  }
#endif
  while (in < end) {
    if (is_plain(*in)) {
      *out++ = static_cast<char>(*in++);
    } else {
      out = write_special(in, end, out);
    }
  }
  return out;
}

}  // namespace

char* json_object::room(size_t bytes) {
  if (body_.size() - size_ < bytes) body_.resize(std::max(2 * body_.size(), size_ + bytes));
  return body_.data() + size_;
}

void json_object::append(std::string_view bytes) {
  std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
  size_ += bytes.size();
}

// The string literal of UTF-8 bytes, the runs between escapes copied whole.
void json_object::append_json_string(std::string_view utf8) {
  char* const start = room(2 + kLongestEscape * utf8.size());
  char* out = start;
  *out++ = '"';
  size_t run = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (!needs_escape(b)) continue;
    out = std::copy(utf8.data() + run, utf8.data() + i, out);
    out = write_escape(out, b);
    run = i + 1;
  }
  out = std::copy(utf8.data() + run, utf8.data() + utf8.size(), out);
  *out++ = '"';
  size_ += out - start;
}

void json_object::key(std::string_view k) {
  // Keys are the tool's own names, letters and underscores: nothing to
  // escape.
  char* out = room(k.size() + 6);
  if (size_ > 1) {
    *out++ = ',';
    *out++ = ' ';
  }
  *out++ = '"';
  out = std::copy(k.begin(), k.end(), out);
  *out++ = '"';
  *out++ = ':';
  *out++ = ' ';
  size_ = static_cast<size_t>(out - body_.data());
}

json_object& json_object::add(std::string_view k, std::string_view utf8_value) {
  key(k);
  append_json_string(utf8_value);
  return *this;
}

json_object& json_object::add(std::string_view k, const text& value) {
  // The literal is written in one pass into room for the longest it can
  // be: a code unit takes at most 6 bytes (an escape), a surrogate pair 4,
  // the rest of UTF-8 at most 3.
  key(k);
  char* const start = room(2 + kLongestEscape * value.size());
  char* out = start;
  *out++ = '"';
  out = write_literal_body(value.data(), value.data() + value.size(), out);
  *out++ = '"';
  size_ += out - start;
  return *this;
}

json_object& json_object::add(std::string_view k, int value) {
  key(k);
  append(std::to_string(value));
  return *this;
}

json_object& json_object::add_bool(std::string_view k, bool value) {
  key(k);
  append(value ? "true" : "false");
  return *this;
}

json_object& json_object::add_null(std::string_view k) {
  key(k);
  append("null");
  return *this;
}

}  // namespace korvane::batch
