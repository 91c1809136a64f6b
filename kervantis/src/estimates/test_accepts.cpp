// test_accepts: whether an exact test does not reject at the level: each
// tail its alternative reads strictly above the level's bound.
#include "kervantis/estimates.h"

namespace kervantis {

bool test_accepts(const ExactTest<double>& test, const LevelFraction& level, Sides sides) {
  const bool exact = test.counts_in_range;
  const bool lower = sides == Sides::greater || tail_above(test.lower_count, test.outcomes, exact,
                                                           test.lower_tail, level, sides);
  const bool upper = sides == Sides::less || tail_above(test.upper_count, test.outcomes, exact,
                                                        test.upper_tail, level, sides);
  return lower && upper;
}

}  // namespace kervantis
