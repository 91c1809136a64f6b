// The orderings of 1..nt: the next one by counter-driven rotation, nt!, and
// the table of all nt! orderings that a permutation plan draws from.
#include "torlesk/plan.h"

namespace torlesk {

// Counter-driven rotation: rotate the first i entries one place toward the
// front for i = 2, 3, ...; counter i counts down the i rotations of that
// length, and only when it runs out does the next longer rotation follow.
void next_permutation(PermutationState& current, PermutationState& counters, std::int32_t n) {
  for (std::int32_t i = 2; i <= n; ++i) {
    const std::int32_t front = current(1);
    for (std::int32_t k = 2; k <= i; ++k) current(k - 1) = current(k);
    current(i) = front;
    counters(i) -= 1;
    if (counters(i) != 0) return;
    counters(i) = i;
  }
}

std::int32_t factorial(std::int32_t n) {
  std::int32_t product = 1;
  for (std::int32_t k = 2; k <= n; ++k) product *= k;
  return product;
}

void build_permutation_table(PlanState& plan) {
  plan.nf = factorial(plan.nt);
  for (std::int32_t p = 1; p <= plan.nf; ++p) {
    torlesk::next_permutation(plan.current_permutation, plan.rotation_counters, plan.nt);
    for (std::int32_t row = 1; row <= plan.nt; ++row) {
      plan.permutation_table(row, p) = plan.current_permutation(row);
    }
  }
}

}  // namespace torlesk
