#include <algorithm>
#include <type_traits>

#include "console/console.h"
#include "torlesk/formats.h"
#include "torlesk/plan.h"

namespace torlesk {

namespace {

// Every listing line goes to the console and, when saving, with the same
// layout and values to the session file on Unit 10.
template <class... V>
void write_listing(console::Console& console, const PlanState& plan,
                   console::CheckedFormat<std::type_identity_t<V>...> format, const V&... values) {
  console::write_formatted(console.user(), format, values...);
  if (plan.save) console::write_formatted(console.unit(10), format, values...);
}

}  // namespace

void list_initial_seeds(console::Console& console, const PlanState& plan) {
  write_listing(console, plan, formats::kInitialSeeds, plan.seed1, plan.seed2, plan.seed3);
}

void list_block_heading(console::Console& console, const PlanState& plan, std::int32_t block) {
  if (plan.nb > 1) write_listing(console, plan, formats::kBlockHeading, plan.block_labels[block - 1]);
}

void list_assignments(console::Console& console, const PlanState& plan) {
  const auto& label = plan.assignment_list;
  // Groups of 80 subjects; in each, the left column holds first..mid and
  // the right column the rest, one shorter when the group's count is odd.
  for (std::int32_t first = 1; first <= plan.ns; first += 80) {
    const std::int32_t last = std::min(first + 79, plan.ns);
    write_listing(console, plan, formats::kGroupOpening);
    const std::int32_t mid = (first + last) / 2;
    const std::int32_t half = mid - first + 1;
    for (std::int32_t j = first; j <= mid - 1; ++j) {
      write_listing(console, plan, formats::kAssignmentRow, j, label[j - 1], j + half,
                    label[j + half - 1]);
    }
    if ((last - first + 1) % 2 == 0) {
      write_listing(console, plan, formats::kAssignmentRow, mid, label[mid - 1], mid + half,
                    label[mid + half - 1]);
    } else {
      write_listing(console, plan, formats::kAssignmentRow, mid, label[mid - 1]);
    }
  }
}

void list_permutations(console::Console& console, const PlanState& plan) {
  for (std::int32_t s = 1; s <= plan.ns; ++s) {
    const auto& ordering = plan.permutation_table[plan.permutation_choice[s - 1] - 1];
    // The subject's number, then the labels of its treatments in order.
    console::Value values[1 + max_permuted] = {s, "", "", "", "", ""};
    for (std::int32_t t = 1; t <= plan.nt; ++t) {
      values[t] = plan.treatment_labels[ordering[t - 1] - 1];
    }
    const std::span<const console::Value> row(values, static_cast<std::size_t>(1 + plan.nt));
    console::write_formatted(console.user(), formats::kPermutationRow, row);
    if (plan.save) console::write_formatted(console.unit(10), formats::kPermutationRow, row);
  }
}

}  // namespace torlesk
