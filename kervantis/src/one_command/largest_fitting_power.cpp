// largest_fitting_power: for a test whose table would pass what the cases
// leave of --max-memory, the
// largest power of 10 below the one used at which it would not: each lower
// power tried in turn, the whole numbers formed again and the table's need
// worked out (the test itself is not made).
#include "kervantis/one_command.h"

namespace kervantis {

bool largest_fitting_power(OneCommandRun& s, TestKind test, std::int32_t& power) {
  for (std::int32_t k = s.power - 1; k >= lowest_power; --k) {
    if (!scale_cases(s, k)) return false;
    if (s.beyond_whole) continue;
    if (table_memory(exact_scores(s, test).need) <= table_room(s.budget)) {
      power = k;
      return true;
    }
  }
  return false;
}

}  // namespace kervantis
