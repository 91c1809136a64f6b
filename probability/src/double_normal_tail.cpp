// The standard normal tail in double precision: erfc(x / sqrt 2) / 2, by the
// standard library's complementary error function (about 1 ulp), each tail
// as itself.
#include <cmath>

#include "probability/double_precision.h"

namespace probability::double_precision {

double normal_tail(double x, bool upper) {
  constexpr double one_over_root_two = 0.70710678118654752440;
  const double w = x * one_over_root_two;
  return 0.5 * std::erfc(upper ? w : -w);
}

}  // namespace probability::double_precision
