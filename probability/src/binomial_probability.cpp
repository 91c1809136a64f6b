// binomial_probability: a binomial probability in double precision at any
// number of trials.
//   Loader, C. (2000), "Fast and accurate computation of binomial
//   probabilities": the saddle-point form, Stirling's errors and the
//   deviances of x and n - x from their means in place of ln n! - ln x! -
//   ln (n - x)!, so that nothing is lost to cancelling logarithms.
#include <cmath>
#include <limits>
#include <numbers>

#include "double_parts.h"
#include "probability/double_precision.h"

namespace probability::double_precision {

double binomial_probability(double x, double n, double p) {
  if (!(p > 0.0 && p < 1.0) || !(x >= 0.0 && x <= n) || x != std::floor(x) || n != std::floor(n)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  const double q = 1.0 - p;
  if (x == 0.0) return std::exp(n * std::log1p(-p));
  if (x == n) return std::exp(n * std::log(p));
  const double y = n - x;
  const double lc = stirling_error(n) - stirling_error(x) - stirling_error(y) -
                    binomial_deviance(x, n * p) - binomial_deviance(y, n * q);
  const double lf = std::log(2.0 * std::numbers::pi) + std::log(x) + std::log1p(-x / n);
  return std::exp(lc - 0.5 * lf);
}

}  // namespace probability::double_precision
