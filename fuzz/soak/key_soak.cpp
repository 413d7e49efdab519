// Random key sessions at native speed, on the key fuzzer's checks: taps
// of the shown keypad and the toolbar with "=" frequent, now and then a
// turn of the device or a save and restart. Run as
//   build/native/bin/key-soak TAPS [SEED]
// It stops at the first broken promise, naming it, and leaves the session's
// bytes in key-soak-failed, a seed for the fuzzer to replay.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <vector>

#include "key_session.h"

namespace {

std::vector<uint8_t> session;

void keep_failed_session(int) {
  std::ofstream("key-soak-failed", std::ios::binary)
      .write(reinterpret_cast<const char*>(session.data()), static_cast<std::streamsize>(session.size()));
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGABRT, keep_failed_session);
  const long long taps = argc > 1 ? std::atoll(argv[1]) : 1000000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoll(argv[2])) : 1;
  constexpr size_t kSessionTaps = 2000;
  constexpr uint8_t kEquals = 39;  // the "=" cell of every keyboard
  std::mt19937 random(seed);
  session.resize(kSessionTaps);
  long long done = 0;
  long long sessions = 0;
  while (done < taps) {
    for (uint8_t& b : session) {
      const unsigned roll = random() % 1000;
      if (roll < 150) {
        b = kEquals;
      } else if (roll < 850) {
        b = static_cast<uint8_t>(random() % 40);
      } else if (roll < 996) {
        b = static_cast<uint8_t>(40 + random() % 15);
      } else if (roll < 998) {
        b = 0xFF;  // turn
      } else {
        b = 0xFE;  // save and restart
      }
    }
    key_session::tap_session(session.data(), session.size());
    done += static_cast<long long>(session.size());
    ++sessions;
  }
  std::printf("key-soak: %lld taps in %lld sessions, seed %u: every check held\n", done, sessions, seed);
  return 0;
}
