// Facts read from the platform's texts at creation: device kind, phone
// model, operating-system major version and the language index.
#pragma once

#include "core/text.h"

namespace korvane {

struct phone_model {
  text identifier;    // "10.3" for a description ending in iPhone10,3
  double number = 0;  // the same identifier as a number, 0 when it is none
};

int device_kind(const text& os_description);  // 0 iPhone, 1 iPod, 2 iPad, 3 other
phone_model phone_model_of(const text& os_description);
int os_major_version(const text& os_description);  // 0 when none is written
int language_index(const text& language_code);     // 0..18, English (1) when unknown

}  // namespace korvane
