// log_factorials: the table of log k!, k = 0..n, that the exact test of a
// table reads all its probabilities from.
#include <cmath>

#include "exact_table_network.h"

namespace mulberan::exact_network {

// Each entry from the extended-precision log gamma function, log k! =
// lgamma(k + 1), good to a few units in the last place of its own value.
std::vector<Real> log_factorials(std::int64_t n) {
  std::vector<Real> table(static_cast<std::size_t>(n) + 1);
  for (std::int64_t k = 0; k <= n; ++k) {
    table[static_cast<std::size_t>(k)] = k < 2 ? Real(0) : std::lgamma(static_cast<Real>(k + 1));
  }
  return table;
}

}  // namespace mulberan::exact_network
