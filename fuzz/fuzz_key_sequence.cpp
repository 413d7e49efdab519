// Arbitrary key sessions, each byte one tap (fuzz/key_session.h). Findings:
// a crash, a hang, a sanitizer report or a broken promise of the keypad.
#include <cstddef>
#include <cstdint>

#include "key_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  key_session::tap_session(data, size);
  return 0;
}
