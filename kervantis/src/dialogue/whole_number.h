// Whole numbers held in single-precision reals, as the dialogue's exact
// tests use them. Past whole_number_bound (and when not finite) a value
// counts as the bound where a storage need is worked out; ranks never use
// the bound: they compare the magnitudes themselves (rank_magnitude).
#pragma once

#include <cmath>
#include <cstdint>

#include "kervantis/exact_tests.h"

namespace kervantis {

// The whole part of v, truncated toward zero.
inline std::int64_t whole_part(float v) {
  if (!(std::fabs(v) < 1.0e15f)) return v < 0.0f ? -whole_number_bound : whole_number_bound;
  return static_cast<std::int64_t>(v);
}

// The magnitude of v truncated to a whole number.
inline std::int64_t whole_magnitude(float v) {
  std::int64_t w = whole_part(v);
  return w < 0 ? -w : w;
}

// The magnitude of v truncated to a whole number, exactly as a real, however
// large; a value that is not a number ranks with the infinities.
inline float rank_magnitude(float v) {
  if (std::isnan(v)) return INFINITY;
  return std::trunc(std::fabs(v));
}

// A count that may exceed 32 bits, as shown in a report (the field then
// fills with asterisks).
inline std::int32_t reported_count(std::int64_t count) {
  return count > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(count);
}

}  // namespace kervantis
