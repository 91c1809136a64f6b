// Confidence interval for a population correlation coefficient.
//
// The limits come from an expansion of the distribution of Fisher's
// z = artanh r in powers of 1/sqrt(m), m = N - 1, carried to the terms in
// m^(-5/2), which is better than the plain normal approximation z +- u/sqrt(N-3)
// for small samples.
#include <array>
#include <cmath>
#include <cstdint>

#include "console/dialogue.h"
#include "mulberan/correlation.h"
#include "mulberan/formats.h"
#include "probability/probability.h"

namespace mulberan {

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

  const std::array<float, 2> limits = correlation_limits(u, r, count);
  const float r_lower = limits[0];
  const float r_upper = limits[1];
  console::write_formatted(out_unit, formats::kConfidenceInterval, 100.0f * c, r_lower, r_upper);
}

}  // namespace mulberan
