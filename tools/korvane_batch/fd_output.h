// Standard output with a buffer of its own: a run's lines reach the file in
// few large writes. (The C++ library's file buffer writes every piece of a
// kilobyte or more straight through, which a line with a result page is.)
#pragma once

#include <streambuf>
#include <vector>

namespace korvane::batch {

class fd_output : public std::streambuf {
 public:
  explicit fd_output(int fd, size_t buffer_bytes = 64 * 1024);
  ~fd_output() override;
  fd_output(const fd_output&) = delete;
  fd_output& operator=(const fd_output&) = delete;

 protected:
  int_type overflow(int_type c) override;
  // Writes what is buffered; -1 when the file takes not all of it.
  int sync() override;

 private:
  bool write_buffered();
  int fd_;
  std::vector<char> buffer_;
};

}  // namespace korvane::batch
