// reported_p_value: the P-value of the alternative asked, from the same
// tails: two-sided as the dialogue forms it, or the one tail.
#include "kervantis/batch.h"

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

}  // namespace kervantis
