// reported_p_value: the P-value of the alternative asked, from the same
// tails: two-sided as the dialogue forms it, or the one tail.
#include "kervantis/one_command.h"

namespace kervantis {

double reported_p_value(double lower_tail, double upper_tail, double two_sided, Sides sides) {
  switch (sides) {
    case Sides::less:
      return lower_tail;
    case Sides::greater:
      return upper_tail;
    case Sides::two:
      break;
  }
  return two_sided;
}

double reported_p_value(const BatchState& s, const BatchExactTest& test) {
  const ExactTest<double>& r = test.result;
  const double two_sided =
      s.request.two_sided_distance && test.distance_known ? test.distance_p : r.p_value;
  return reported_p_value(r.lower_tail, r.upper_tail, two_sided, s.sides);
}

}  // namespace kervantis
