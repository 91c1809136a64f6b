// The root of an increasing function by Newton's method kept inside the
// bracket that each evaluation narrows (safeguarded Newton). Internal to the
// probability library: the quantiles of double_precision.h solve with it.
#pragma once

#include <cmath>
#include <limits>

namespace probability::double_precision {

// The value of the function and its derivative at a point.
struct RootStep {
  double value;
  double slope;
};

// Bounds of the search: steps at most, and the relative change (to the
// larger of |u| and the scale given) at which the root is taken as found.
struct RootSearch {
  static constexpr int max_steps = 200;
  static constexpr double tolerance = 2e-16;
};

// The u with f(u) = 0 for f increasing, from the start u, inside the bracket
// (below, above) when one is known from the start (the start is then kept
// inside it; without, both sides are open). A Newton step
// that leaves the bracket known so far is replaced by its midpoint, or, while
// one side is open, by a step of one unit toward the root. scale: 1 when u
// is a logarithm (the change in u is then the relative change of the
// quantile), 0 for a quantile that may lie near 0 (relative change in u).
template <class F>
double increasing_root(F f, double u, double scale,
                       double below = -std::numeric_limits<double>::infinity(),
                       double above = std::numeric_limits<double>::infinity()) {
  u = std::fmin(std::fmax(u, below), above);
  for (int step = 0; step < RootSearch::max_steps; ++step) {
    const RootStep at = f(u);
    if (at.value == 0.0) return u;
    if (at.value > 0.0) {
      above = u;
    } else {
      below = u;
    }
    double next = at.slope > 0.0 ? u - at.value / at.slope : std::nan("");
    // A step within the tolerance ends the search wherever it lands: one
    // that rounds onto the bracket's edge would otherwise set off bisections.
    if (std::fabs(next - u) <= RootSearch::tolerance * std::fmax(scale, std::fabs(u))) return next;
    if (!(next > below && next < above)) {
      if (std::isfinite(below) && std::isfinite(above)) {
        next = 0.5 * (below + above);
      } else {
        next = at.value > 0.0 ? u - 1.0 : u + 1.0;
      }
    }
    if (std::fabs(next - u) <= RootSearch::tolerance * std::fmax(scale, std::fabs(u))) return next;
    if (next == below || next == above) return next;
    u = next;
  }
  return u;
}

}  // namespace probability::double_precision
