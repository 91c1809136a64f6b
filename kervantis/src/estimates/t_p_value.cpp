// t_p_value: the P-value of Student's t for the alternative asked: each
// one-sided tail computed as itself, the two-sided one as the t-test's.
#include "engine/t_arithmetic.h"
#include "kervantis/estimates.h"

namespace kervantis {

double t_p_value(double t, std::int64_t df, Sides sides) {
  if (sides == Sides::two) return student_t_p_value(t, df);
  return probability::double_precision::student_t_tail(t, static_cast<double>(df),
                                                       sides == Sides::greater);
}

}  // namespace kervantis
