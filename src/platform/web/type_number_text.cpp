// The module's only formatted printing. Built without run-time type
// information, embind names a type it cannot find by the type's number,
// written with sprintf("%p") (which the compiler turns into the integer-only
// siprintf) for its error messages; nothing else of the module prints with a
// format. This definition takes the C library's place at the link, so the
// module carries none of its printf (2 KB compressed). It writes "%p" as the
// C library does: the number's hexadecimal digits, as many as a pointer
// has, after "0x" unless it is 0. Any other format writes nothing.
#include <cstdarg>
#include <cstdint>
#include <cstring>

extern "C" int siprintf(char* out, const char* format, ...) {
  if (std::strcmp(format, "%p") != 0) {
    *out = '\0';
    return 0;
  }
  va_list arguments;
  va_start(arguments, format);
  const auto number = reinterpret_cast<uintptr_t>(va_arg(arguments, void*));
  va_end(arguments);
  char* at = out;
  if (number != 0) {
    *at++ = '0';
    *at++ = 'x';
  }
  for (int shift = 4 * (2 * static_cast<int>(sizeof number) - 1); shift >= 0; shift -= 4) {
    *at++ = "0123456789abcdef"[(number >> shift) & 15];
  }
  *at = '\0';
  return static_cast<int>(at - out);
}
