// F calculator: the upper-tail P-value of an F-statistic with real d.f.
#include "console/dialogue.h"
#include "mulberan/distribution_calculators.h"
#include "mulberan/formats.h"
#include "probability/probability.h"

namespace mulberan {

// Asks in turn for the numerator d.f., the denominator d.f. and the statistic, then writes one
// P-value; nothing is kept between calls.
void f_calculator(console::Unit& in_unit, console::Unit& out_unit) {
  using console::Recovery;
  float m = 0.0f;
  float n = 0.0f;
  float f = 0.0f;
  console::ask_number(in_unit, out_unit, formats::kEnterNumeratorDegreesOfFreedom,
                      Recovery::failure, m);
  console::ask_number(in_unit, out_unit, formats::kEnterDenominatorDegreesOfFreedom,
                      Recovery::failure, n);
  console::ask_number(in_unit, out_unit, formats::kEnterFStatistic, Recovery::failure, f);
  // The upper tail is the complement of the lower: 0.95 below gives P = 0.05. The statistic goes
  // first, though asked for last.
  const float p_value = 1.0f - probability::f_lower_tail(f, m, n);
  console::write_formatted(out_unit, formats::kUpperTailPValue, p_value);
}

}  // namespace mulberan
