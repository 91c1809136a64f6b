// Observations filled from a list of values, the first at index 1.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "kervantis/kervantis.h"

namespace kervantis::testing {

inline Observations observations_of(std::initializer_list<float> values) {
  Observations a;
  std::int32_t i = 0;
  for (float v : values) a(++i) = v;
  return a;
}

}  // namespace kervantis::testing
