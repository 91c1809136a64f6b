// The deviance x ln(x/m) + m - x: Loader (2000), "Fast and accurate
// computation of binomial probabilities", the function bd0.
#include <cmath>

#include "double_parts.h"

namespace probability::double_precision {
namespace {

struct Bd0 {
  static constexpr double near = 0.1;  // |x - m| < near (x + m): the series
  static constexpr int max_terms = 1000;
};

}  // namespace

// Near m the plain formula cancels; there the series in v = (x - m)/(x + m),
// (x - m) v + 2x (v^3/3 + v^5/5 + ...), keeps every digit.
double binomial_deviance(double x, double m) { return binomial_deviance(x, m, x - m); }

double binomial_deviance(double x, double m, double x_minus_m) {
  using K = Bd0;
  if (std::fabs(x_minus_m) < K::near * (x + m)) {
    const double v = x_minus_m / (x + m);
    const double v2 = v * v;
    double sum = x_minus_m * v;
    double term = 2.0 * x * v;
    for (int j = 1; j < K::max_terms; ++j) {
      term = term * v2;
      const double next = sum + term / (2 * j + 1);
      if (next == sum) break;
      sum = next;
    }
    return sum;
  }
  if (x == 0.0) return m;
  return x * std::log(x / m) + m - x;
}

}  // namespace probability::double_precision
