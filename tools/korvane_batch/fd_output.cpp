#include "fd_output.h"

#include <unistd.h>

#include <cerrno>

namespace korvane::batch {

fd_output::fd_output(int fd, size_t buffer_bytes) : fd_(fd), buffer_(buffer_bytes) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

fd_output::~fd_output() { write_buffered(); }

bool fd_output::write_buffered() {
  const char* from = pbase();
  const char* const to = pptr();
  while (from < to) {
    const ssize_t written = ::write(fd_, from, static_cast<size_t>(to - from));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // What cannot be written is dropped: the stream reports the failure.
      setp(buffer_.data(), buffer_.data() + buffer_.size());
      return false;
    }
    from += written;
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return true;
}

fd_output::int_type fd_output::overflow(int_type c) {
  if (!write_buffered()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int fd_output::sync() { return write_buffered() ? 0 : -1; }

}  // namespace korvane::batch
