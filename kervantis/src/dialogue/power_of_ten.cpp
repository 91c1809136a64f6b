// power_of_ten: 10 raised to a whole power in single precision, the factor
// that scales the data to whole numbers.
#include "kervantis/observations.h"

namespace kervantis {

float power_of_ten(std::int32_t k) {
  float result = 1.0f;
  float base = 10.0f;
  std::int64_t e = k < 0 ? -static_cast<std::int64_t>(k) : k;
  while (e > 0) {
    if (e % 2 != 0) result = result * base;
    base = base * base;
    e /= 2;
  }
  return k < 0 ? 1.0f / result : result;
}

}  // namespace kervantis
