// Whether a real typed as degrees of freedom holds a whole number.
#pragma once

#include <cstdint>

namespace mulberan {

// A real that holds a whole number a 32-bit integer can take.
inline bool is_whole_number(float d) {
  return d >= -2147483648.0f && d < 2147483648.0f &&
         d == static_cast<float>(static_cast<std::int32_t>(d));
}

}  // namespace mulberan
