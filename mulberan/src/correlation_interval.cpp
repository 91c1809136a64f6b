// Confidence interval for a population correlation coefficient.
//
// The limits come from an expansion of the distribution of Fisher's
// z = artanh r in powers of 1/sqrt(m), m = N - 1, carried to the terms in
// m^(-5/2), which is better than the plain normal approximation z +- u/sqrt(N-3)
// for small samples.
#include <cmath>
#include <cstdint>

#include "console/dialogue.h"
#include "mulberan/correlation.h"
#include "mulberan/formats.h"
#include "probability/probability.h"

namespace mulberan {

// Fisher's z for r inside (-1, 1), and the interval's coefficients of r:
// a3 = 60 r^4 - 30 r^2 + 20, a4 = 165 r^4 + 30 r^2 + 15.
float fisher_z_limit(float u, float r, float a3, float a4, float m, float z) {
  // Squares are formed before they are multiplied by their coefficients:
  // 3 r^2 is 3 (r r), not (3 r) r, which rounds differently.
  const float root_m = std::sqrt(m);
  const float t1 =
      u / root_m + z - r / (2.0f * m) + u * (u * u + 3.0f * (r * r) + 3.0f) / (12.0f * m * root_m);
  const float ur = u * r;
  const float t2 = r * (4.0f * (ur * ur) + 5.0f * (r * r) + 9.0f) / (24.0f * (m * m));
  const float u2 = u * u;
  const float t3 = u * (u2 * a3 + u2 * u2 + a4) / (480.0f * (m * m) * root_m);
  const float limit = t1 - t2 + t3;
  return limit;
}

// Worked in double inside the formula: e^(2 zeta) leaves the single-precision
// range for zeta above 44, which the upper limit reaches for r near 1 and a
// level near 1 with few observations; the quotient itself is then 1.
float inverse_fisher_z(float zeta) {
  const double e = std::exp(2.0 * static_cast<double>(zeta));
  const float rho = static_cast<float>((e - 1.0) / (e + 1.0));
  return rho;
}

void correlation_interval(console::Unit& in_unit, console::Unit& out_unit) {
  using console::Recovery;
  float c = 0.0f;
  float r = 0.0f;
  std::int32_t count = 0;
  console::ask_number(in_unit, out_unit, formats::kEnterConfidenceLevel, Recovery::failure, c,
                      [](float v) { return v > 0.0f && v < 1.0f; });
  const float u = -probability::normal_quantile((1.0f - c) / 2.0f);

  // Fisher's z is infinite at r = 1 and r = -1: such an answer asks again.
  console::ask_number(in_unit, out_unit, formats::kEnterSampleCorrelation, Recovery::failure, r,
                      [](float v) { return std::fabs(v) < 1.0f; });
  console::ask_number(in_unit, out_unit, formats::kEnterNumberOfObservations, Recovery::failure,
                      count, [](std::int32_t v) { return v >= 2; });

  const float m = static_cast<float>(count - 1);
  const float z = 0.5f * std::log((r + 1.0f) / (1.0f - r));
  const float r2 = r * r;
  const float r4 = r2 * r2;
  const float a3 = 60.0f * r4 - 30.0f * r2 + 20.0f;
  const float a4 = 165.0f * r4 + 30.0f * r2 + 15.0f;

  const float zeta_lower = fisher_z_limit(-u, r, a3, a4, m, z);
  const float zeta_upper = fisher_z_limit(u, r, a3, a4, m, z);
  const float r_lower = inverse_fisher_z(zeta_lower);
  const float r_upper = inverse_fisher_z(zeta_upper);
  console::write_formatted(out_unit, formats::kConfidenceInterval, 100.0f * c, r_lower, r_upper);
}

}  // namespace mulberan
