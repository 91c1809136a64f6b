// Drawing the plan: one block's treatment for every subject in the plan's
// assignment mode, or ordering for every subject in its permutation mode, and
// the blocks one after another; with the checks of a plan's numbers.
#include "torlesk/plan.h"
#include "torlesk/seeds.h"

namespace torlesk {

void draw_assignments(PlanState& plan) {
  auto& list = plan.assignment_list;
  if (plan.assignment_mode == 1) {
    // No forced balance: one draw per subject, in subject order.
    for (std::int32_t j = 1; j <= plan.ns; ++j) {
      const std::int32_t t = draw_one_of(plan.nt, plan.seed1, plan.seed2, plan.seed3);
      list(j) = plan.treatment_labels(t);
    }
    return;
  }
  // Equal numbers (ns / nt of each) or the prescribed counts, laid out
  // treatment by treatment, then shuffled. The counts have been checked to
  // be non-negative and to add up to ns, so the list never overflows.
  std::int32_t filled = 0;
  for (std::int32_t t = 1; t <= plan.nt; ++t) {
    const std::int32_t copies =
        plan.assignment_mode == 2 ? plan.ns / plan.nt : plan.treatment_counts(t);
    for (std::int32_t c = 1; c <= copies && filled < plan.ns; ++c) {
      ++filled;
      list(filled) = plan.treatment_labels(t);
    }
  }
  shuffle_labels(list, filled, plan.seed1, plan.seed2, plan.seed3);
}

void draw_permutations(PlanState& plan) {
  auto& choice = plan.permutation_choice;
  if (plan.permutation_mode == 1) {
    for (std::int32_t j = 1; j <= plan.ns; ++j) {
      choice(j) = draw_one_of(plan.nf, plan.seed1, plan.seed2, plan.seed3);
    }
    return;
  }
  // Equal numbers: ns / nf subjects for every ordering, then shuffled.
  const std::int32_t m = plan.ns / plan.nf;
  std::int32_t filled = 0;
  for (std::int32_t p = 1; p <= plan.nf; ++p) {
    for (std::int32_t c = 1; c <= m; ++c) {
      ++filled;
      choice(filled) = p;
    }
  }
  shuffle_integers(choice, plan.ns, plan.seed1, plan.seed2, plan.seed3);
}

void draw_plan(PlanState& plan, const std::function<void(std::int32_t block)>& each_block) {
  for (std::int32_t b = 1; b <= plan.nb; ++b) {
    if (plan.permuting) {
      draw_permutations(plan);
    } else {
      draw_assignments(plan);
    }
    each_block(b);
  }
}

bool equal_numbers_mesh(std::int32_t ns, std::int32_t n) { return n > 0 && ns % n == 0; }

CountsCheck check_treatment_counts(const PlanState& plan) {
  std::int64_t total = 0;
  for (std::int32_t t = 1; t <= plan.nt; ++t) {
    const std::int32_t count = plan.treatment_counts(t);
    if (count < 0) return CountsCheck::negative;
    total += count;
  }
  return total == plan.ns ? CountsCheck::mesh : CountsCheck::total_differs;
}

}  // namespace torlesk
