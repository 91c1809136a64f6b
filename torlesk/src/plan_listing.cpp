// The plan listing: the initial seeds, the block headings, the assignment
// lists and the permutations, on the screen and in the session file.
#include <algorithm>
#include <span>

#include "console/dialogue.h"
#include "torlesk/formats.h"
#include "torlesk/plan.h"

namespace torlesk {

namespace {

// Every listing line goes to the console and, when saving, with the same
// layout and values to the session file on Unit 10.
console::Mirror listing(console::Console& console, const PlanState& plan) {
  return console::Mirror(console.user(), console.unit(10), plan.save);
}

}  // namespace

void list_initial_seeds(console::Console& console, const PlanState& plan) {
  const console::Mirror to = listing(console, plan);
  console::write_mirrored(to, formats::kInitialSeeds, plan.seed1, plan.seed2, plan.seed3);
}

void list_block_heading(console::Console& console, const PlanState& plan, std::int32_t block) {
  const console::Mirror to = listing(console, plan);
  if (plan.nb > 1) console::write_mirrored(to, formats::kBlockHeading, plan.block_labels(block));
}

void list_assignments(console::Console& console, const PlanState& plan) {
  const console::Mirror to = listing(console, plan);
  const auto& label = plan.assignment_list;
  // Groups of 80 subjects; in each, the left column holds first..mid and
  // the right column the rest, one shorter when the group's count is odd.
  for (std::int32_t first = 1; first <= plan.ns; first += 80) {
    const std::int32_t last = std::min(first + 79, plan.ns);
    console::write_mirrored(to, formats::kGroupOpening);
    const std::int32_t mid = (first + last) / 2;
    const std::int32_t half = mid - first + 1;
    for (std::int32_t j = first; j <= mid - 1; ++j) {
      console::write_mirrored(to, formats::kAssignmentRow, j, label(j), j + half, label(j + half));
    }
    if ((last - first + 1) % 2 == 0) {
      console::write_mirrored(to, formats::kAssignmentRow, mid, label(mid), mid + half,
                              label(mid + half));
    } else {
      console::write_mirrored(to, formats::kAssignmentRow, mid, label(mid));
    }
  }
}

void list_permutations(console::Console& console, const PlanState& plan) {
  const console::Mirror to = listing(console, plan);
  for (std::int32_t s = 1; s <= plan.ns; ++s) {
    const std::int32_t p = plan.permutation_choice(s);
    // The subject's number, then the labels of its treatments in order.
    console::Value values[1 + max_permuted];
    values[0] = s;
    for (std::int32_t t = 1; t <= plan.nt; ++t) {
      values[t] = plan.treatment_labels(plan.permutation_table(t, p));
    }
    const std::span<const console::Value> row(values, static_cast<std::size_t>(1 + plan.nt));
    console::write_mirrored(to, formats::kPermutationRow, row);
  }
}

}  // namespace torlesk

namespace torlesk {

void list_block(console::Console& console, const PlanState& plan, std::int32_t block) {
  list_block_heading(console, plan, block);
  if (plan.permuting) {
    list_permutations(console, plan);
  } else {
    list_assignments(console, plan);
  }
}

}  // namespace torlesk
