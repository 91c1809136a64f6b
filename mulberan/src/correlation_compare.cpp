// Test of equality of two correlation coefficients from independent samples:
// the difference of Fisher's z values over its standard error
// sqrt(1/(N1-3) + 1/(N2-3)), referred to the normal distribution.
#include <cmath>
#include <cstdint>

#include "console/dialogue.h"
#include "mulberan/correlation.h"
#include "mulberan/formats.h"
#include "probability/probability.h"

namespace mulberan {

void correlation_compare(console::Unit& in_unit, console::Unit& out_unit) {
  // Fisher's z is infinite at r = 1 and r = -1: such an answer asks again.
  using console::Recovery;
  const auto inside = [](float v) { return std::fabs(v) < 1.0f; };
  float r1 = 0.0f;
  std::int32_t n1 = 0;
  float r2 = 0.0f;
  std::int32_t n2 = 0;
  console::ask_number(in_unit, out_unit, formats::kEnterFirstCorrelation, Recovery::failure, r1,
                      inside);
  console::ask_number(in_unit, out_unit, formats::kEnterFirstSampleSize, Recovery::failure, n1);
  console::ask_number(in_unit, out_unit, formats::kEnterSecondCorrelation, Recovery::failure, r2,
                      inside);
  console::ask_number(in_unit, out_unit, formats::kEnterSecondSampleSize, Recovery::failure, n2);

  // With three observations or fewer in either sample no test is made.
  float statistic = 0.0f;
  float p_value = 0.0f;
  if (n1 > 3 && n2 > 3) {
    statistic = correlation_difference(r1, n1, r2, n2);
    p_value = 2.0f * probability::normal_tail(statistic, true);
  }
  console::write_formatted(out_unit, formats::kComparison, statistic, p_value);
}

}  // namespace mulberan
