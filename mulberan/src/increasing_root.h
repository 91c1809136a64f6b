// The root of an increasing smooth function of the log odds ratio u, by
// Newton's method safeguarded by bisection inside a bracket found by
// doubling steps from u = 0. Internal to the program's library.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

#include "onecommand/deadline.h"

namespace mulberan {

// f(u) gives {value, slope}. The root, to a few units in the last place of
// u (so psi = e^u to about 1e-14 relative); -infinity or infinity when the
// root lies beyond |u| = 745 (psi outside the double range); NaN with
// stopped set when the deadline passed first.
template <class F>
double increasing_root(const F& f, const onecommand::Deadline& deadline, bool& stopped) {
  constexpr double beyond = 745.0;
  double u = 0.0;
  std::pair<double, double> at = f(u);
  if (at.first == 0.0) return u;
  // The bracket [low, high], f(low) < 0 < f(high).
  const double direction = at.first < 0.0 ? 1.0 : -1.0;
  double low = u;
  double high = u;
  double step = 1.0;
  for (;;) {
    if (deadline.passed()) {
      stopped = true;
      return std::nan("");
    }
    const double next = u + direction * step;
    if (std::abs(next) > beyond) return direction * HUGE_VAL;
    const std::pair<double, double> there = f(next);
    if ((there.first < 0.0) == (at.first < 0.0) && there.first != 0.0) {
      u = next;
      at = there;
      step *= 2.0;
      continue;
    }
    if (there.first == 0.0) return next;
    low = direction > 0.0 ? u : next;
    high = direction > 0.0 ? next : u;
    u = next;
    at = there;
    break;
  }
  for (int iteration = 0; iteration < 400; ++iteration) {
    if (deadline.passed()) {
      stopped = true;
      return std::nan("");
    }
    double next = at.second > 0.0 ? u - at.first / at.second : low - 1.0;
    if (!(next > low && next < high)) next = 0.5 * (low + high);
    const double scale = std::max(1.0, std::abs(next));
    if (std::abs(next - u) <= 1e-15 * scale || high - low <= 4e-16 * scale) return next;
    const std::pair<double, double> there = f(next);
    if (there.first == 0.0) return next;
    if (there.first < 0.0) {
      low = next;
    } else {
      high = next;
    }
    const double moved = std::abs(next - u);
    u = next;
    at = there;
    if (moved <= 1e-13 * scale && at.second > 0.0) {
      // One more Newton step from a point this close settles the last digits.
      const double last = u - at.first / at.second;
      return last > low && last < high ? last : u;
    }
  }
  return u;
}

}  // namespace mulberan
