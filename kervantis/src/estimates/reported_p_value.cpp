// reported_p_value: the P-value of the alternative asked, from the same
// tails: two-sided as the dialogue forms it, or the one tail.
#include <cmath>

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

double reported_p_value(const OneCommandRun& s, const OneCommandExactTest& test) {
  const ExactTest<double>& r = test.result;
  // Two samples' distance P-value, not counted (its other side past
  // --max-memory), is not made: never the doubled one in its name.
  const bool distance = s.request.two_sided_distance && !s.paired;
  if (distance && !test.distance_known && s.sides == Sides::two) return std::nan("");
  const double two_sided = distance && test.distance_known ? test.distance_p : r.p_value;
  return reported_p_value(r.lower_tail, r.upper_tail, two_sided, s.sides);
}

}  // namespace kervantis
