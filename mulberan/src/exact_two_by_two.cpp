// exact_two_by_two: the exact test of a 2 x 2 table by a direct pass over its
// first cell, with no table of log factorials.
#include <algorithm>
#include <cmath>

#include "exact_table_network.h"

namespace mulberan::exact_network {

// The tables of the margins differ in x = x(1, 1) only; P(x + 1) / P(x) =
// (R1 - x)(C1 - x) / ((x + 1)(N - R1 - C1 + x + 1)), so the log of each
// table's probability relative to the observed one is a running sum of logs
// of ratios of size one (exact to some 1e-18 a step, where differences of
// log factorials of 10^6 would keep only 1e-12). The distribution is
// unimodal: past the mode, once a term falls below 1e-40 of the observed
// table's (the sum is at least 1), the rest cannot show. Each step adds to a
// bound on the running sum's rounding (two logs of whole numbers below
// 2^128, a difference and a sum, each within a unit in the last place); a
// table within that bound of the critical ratio is undecided, its mass kept
// apart.
Outcome two_by_two_sum(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d,
                       Real tolerance, const onecommand::Deadline& deadline) {
  Outcome outcome;
  const Real r1 = static_cast<Real>(a + b);
  const Real c1 = static_cast<Real>(a + c);
  const Real n = static_cast<Real>(a + b + c + d);
  const std::int64_t low = std::max<std::int64_t>(0, a - d);
  const std::int64_t high = a + std::min(b, c);
  const std::int64_t mode = static_cast<std::int64_t>(std::floor((r1 + 1) * (c1 + 1) / (n + 2)));
  const Real critical = std::log1p(tolerance);
  const Real negligible = std::log(Real(1e-40));
  Real sum = 1;  // the observed table
  Real undecided = 0;
  std::uint64_t ticks = 0;
  for (const int direction : {+1, -1}) {
    Real log_ratio = 0;
    Real rounding = 0;
    for (std::int64_t x = a; direction > 0 ? x < high : x > low; x += direction) {
      if ((++ticks & 65535) == 0 && deadline.passed()) {
        outcome.stop = ExactTableStop::time;
        return outcome;
      }
      // From x to x + direction.
      const Real from = static_cast<Real>(direction > 0 ? x : x - 1);
      const Real step =
          std::log((r1 - from) * (c1 - from)) - std::log((from + 1) * (n - r1 - c1 + from + 1));
      log_ratio += direction > 0 ? step : -step;
      rounding += std::ldexp(Real(1), -52) + std::ldexp(std::fabs(log_ratio), -62);
      if (log_ratio <= critical - rounding) {
        sum += std::exp(log_ratio);
      } else if (log_ratio <= critical + rounding) {
        undecided += std::exp(log_ratio);
      }
      const bool falling = direction > 0 ? x + 1 > mode : x - 1 < mode;
      if (falling && log_ratio < negligible) break;
    }
  }
  outcome.sum = sum;
  outcome.undecided = undecided;
  return outcome;
}

}  // namespace mulberan::exact_network
