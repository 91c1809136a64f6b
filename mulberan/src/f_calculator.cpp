// F calculator: the upper-tail P-value of an F-statistic with real d.f.
#include "mulberan/asking.h"
#include "mulberan/distribution_calculators.h"
#include "mulberan/formats.h"
#include "probability/probability.h"

namespace mulberan {

void f_calculator(console::Unit& in_unit, console::Unit& out_unit) {
  const float m = ask_number<float>(in_unit, out_unit, formats::kEnterNumeratorDegreesOfFreedom);
  const float n = ask_number<float>(in_unit, out_unit, formats::kEnterDenominatorDegreesOfFreedom);
  const float f = ask_number<float>(in_unit, out_unit, formats::kEnterFStatistic);
  const float p_value = 1.0f - probability::f_lower_tail(f, m, n);
  console::write_formatted(out_unit, formats::kUpperTailPValue, p_value);
}

}  // namespace mulberan
