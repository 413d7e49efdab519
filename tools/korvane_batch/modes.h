// The ways korvane-batch reads its input. Each mode reads standard input
// to its end, writes one JSON object per line and returns the exit status;
// it stops with kOutputFailed as soon as its output cannot be written (a
// full device, a closed pipe: the line being written, or the buffered
// lines at the next flush), since nothing after it would reach anyone.
#pragma once

#include <iostream>

#include "options.h"

namespace korvane::batch {

// Longest input line a mode takes, in bytes.
constexpr size_t kMaxLineBytes = 4096;

constexpr int kOutputFailed = 1;

using mode_runner = int (*)(const options& opts, std::istream& in, std::ostream& out);

// One entry text per line, each evaluated as "=" evaluates a keyed entry.
int run_entry_mode(const options& opts, std::istream& in, std::ostream& out);

// Key names per line, each tapped as a person taps it (key_mode.cpp).
int run_key_mode(const options& opts, std::istream& in, std::ostream& out);

}  // namespace korvane::batch
