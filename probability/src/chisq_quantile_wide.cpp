// The chi-square quantile in double precision: Newton's method on ln c for the
// tail that holds the digits, from the Wilson-Hilferty (1931) starting value,
// kept inside a bracket that each evaluation narrows (safeguarded Newton).
#include <cmath>
#include <limits>

#include "probability/probability.h"
#include "wide_range.h"

namespace probability::wide {
namespace {

struct QuantileNewton {
  static constexpr double tolerance = 1e-13;  // on ln c
  static constexpr int max_steps = 200;
  // The bracket starts closed, at the logarithms of the double range: a
  // Newton step from a point where the density has underflowed (far from the
  // quantile, as at 1e31 d.f. and more, where ln c no longer resolves the
  // spread of the distribution) is then halved back instead of taken to 0 or
  // infinity.
  static constexpr double lowest_u = -746.0;  // exp gives 0
  static constexpr double highest_u = 710.0;  // exp gives about DBL_MAX
};

}  // namespace

// With p <= 1/2 the lower tail P(v/2, c/2) is matched to p, otherwise the upper
// tail Q(v/2, c/2) to q, so a small upper tail keeps its relative digits. The
// derivative of the tail in ln c is c times the chi-square density,
// (c/2)^(v/2) e^(-c/2) / Gamma(v/2). A step within the tolerance ends the
// search wherever it lands; a longer one outside the bracket is replaced by
// the bracket's midpoint.
double chisq_quantile_wide(double p, double q, double v) {
  using K = QuantileNewton;
  const double a = 0.5 * v;
  const bool lower = p <= 0.5;
  const double z = lower ? normal_quantile_double(p) : -normal_quantile_double(q);
  const double w = 2.0 / (9.0 * v);
  const double cube_root = 1.0 - w + z * std::sqrt(w);
  double u = cube_root > 0.0 ? std::log(v) + 3.0 * std::log(cube_root) : std::log(v) - 1.0;
  double below = K::lowest_u;
  double above = K::highest_u;
  for (int step = 0; step < K::max_steps; ++step) {
    const double c = std::exp(u);
    // miss > 0 when c lies above the quantile.
    const double miss =
        lower ? regularized_gamma(a, 0.5 * c, false) - p : q - regularized_gamma(a, 0.5 * c, true);
    if (miss == 0.0) return c;
    if (miss > 0.0)
      above = u;
    else
      below = u;
    const double slope = gamma_density_factor(a, 0.5 * c);
    double next = slope > 0.0 ? u - miss / slope : std::numeric_limits<double>::quiet_NaN();
    if (std::fabs(next - u) <= K::tolerance * std::fmax(1.0, std::fabs(u))) return std::exp(next);
    if (!(next > below && next < above)) next = 0.5 * (below + above);
    if (std::fabs(next - u) <= K::tolerance * std::fmax(1.0, std::fabs(u))) return std::exp(next);
    u = next;
  }
  return std::exp(u);
}

}  // namespace probability::wide

namespace probability {

double chisq_quantile_double(double p, double v) {
  if (!(p >= 0.000002 && p <= 0.999998)) throw DomainStop{StopNumber::quantile_probability};
  if (v <= 0.0) throw DomainStop{StopNumber::quantile_degrees_of_freedom};
  return wide::chisq_quantile_wide(p, 1.0 - p, v);
}

}  // namespace probability
