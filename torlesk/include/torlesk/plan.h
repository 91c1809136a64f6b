// The tables of one randomization plan and the procedures that draw and list
// its blocks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "console/console.h"
#include "console/fixed_text.h"
#include "console/numbered_array.h"

namespace torlesk {

inline constexpr std::int32_t max_blocks = 20;      // also the most treatments assigned
inline constexpr std::int32_t max_subjects = 400;   // subjects per block
inline constexpr std::int32_t max_permuted = 5;     // treatments permuted within subject
inline constexpr std::int32_t max_orderings = 120;  // 5!

using BlockLabel = console::FixedText<40>;
using TreatmentLabel = console::FixedText<15>;

// A list of the plan numbered from 1, as the plan is written: entry i is
// list(i) (block b, treatment t, subject j).
template <class T, std::size_t N>
using PlanList = console::NumberedArray<T, N>;

using BlockLabels = PlanList<BlockLabel, max_blocks>;
using TreatmentLabels = PlanList<TreatmentLabel, max_blocks>;
using TreatmentCounts = PlanList<std::int32_t, max_blocks>;
using AssignmentList = PlanList<TreatmentLabel, max_subjects>;
using PermutationChoices = PlanList<std::int32_t, max_subjects>;
// The current permutation, or the rotation counters, of next_permutation.
using PermutationState = PlanList<std::int32_t, max_permuted>;

// Where next_permutation starts: 1, 2, 3, 4, 5 in both its permutation and
// its counters.
inline constexpr std::array<std::int32_t, max_permuted> first_permutation{1, 2, 3, 4, 5};

// The permutation table: entry (row, p) is the treatment in place row of the
// p-th ordering of 1..n, so column p holds that ordering. Stored column by
// column.
class PermutationTable {
 public:
  std::int32_t& operator()(std::int32_t row, std::int32_t p) {
    return entries_[static_cast<std::size_t>((p - 1) * max_permuted + (row - 1))];
  }
  std::int32_t operator()(std::int32_t row, std::int32_t p) const {
    return entries_[static_cast<std::size_t>((p - 1) * max_permuted + (row - 1))];
  }

 private:
  std::array<std::int32_t, max_permuted * max_orderings> entries_{};
};

// Everything the run owns, from the first question to the end.
struct PlanState {
  std::int32_t seed1 = 0;
  std::int32_t seed2 = 0;
  std::int32_t seed3 = 0;
  bool save = false;  // a session file is written on Unit 10

  std::int32_t nb = 0;                // blocks
  std::int32_t ns = 0;                // subjects per block
  std::int32_t nt = 0;                // treatments
  std::int32_t nf = 0;                // orderings of nt treatments, nt!
  bool permuting = false;             // orderings within subject, not one treatment each
  std::int32_t assignment_mode = 0;   // 1 free, 2 equal numbers, 3 prescribed numbers
  std::int32_t permutation_mode = 1;  // 1 free, 2 equal numbers of each ordering

  BlockLabels block_labels;
  TreatmentLabels treatment_labels;
  TreatmentCounts treatment_counts;
  AssignmentList assignment_list;

  PermutationTable permutation_table;
  PermutationChoices permutation_choice;
  PermutationState current_permutation{first_permutation};
  PermutationState rotation_counters{first_permutation};
};

// ---- Drawing --------------------------------------------------------------

// Puts the first n entries of list in random order: for k = n down to 2, swap
// entry k with entry one_of(k). n - 1 draws; n <= 1 draws nothing.
void shuffle_labels(AssignmentList& list, std::int32_t n, std::int32_t& seed1, std::int32_t& seed2,
                    std::int32_t& seed3);
void shuffle_integers(PermutationChoices& list, std::int32_t n, std::int32_t& seed1,
                      std::int32_t& seed2, std::int32_t& seed3);

// Steps the current permutation to the next ordering of 1..n by counter-driven
// rotations of its leading entries; after n! steps it is back where it began.
void next_permutation(PermutationState& current, PermutationState& counters, std::int32_t n);

// n! for n = 1..5.
std::int32_t factorial(std::int32_t n);

// Fills columns 1..nf of the permutation table with the orderings of 1..nt
// in the order next_permutation produces them (the identity comes last).
void build_permutation_table(PlanState& plan);

// Draws one block's assignment list in the plan's assignment mode.
void draw_assignments(PlanState& plan);

// Draws one block's permutation choices in the plan's permutation mode.
void draw_permutations(PlanState& plan);

// The whole plan: block b = 1..nb drawn in turn (assignments, or
// permutations when the plan is permuting), each_block(b) called right after
// it is drawn, while the block's list holds it. The dialogue lists the block
// there; the one-command mode also keeps it.
void draw_plan(PlanState& plan, const std::function<void(std::int32_t block)>& each_block);

// Whether ns subjects split into equal numbers of each of n treatments or
// orderings (ns a multiple of n).
bool equal_numbers_mesh(std::int32_t ns, std::int32_t n);

// Whether the prescribed counts of treatments 1..nt are none below 0 and add
// up to ns (summed in 64 bits, so no typed counts can overflow the total).
enum class CountsCheck : std::uint8_t { mesh, negative, total_differs };
CountsCheck check_treatment_counts(const PlanState& plan);

// ---- Listing (console, and the session file when saving) ------------------

// The block heading, when the plan has more than one block.
void list_block_heading(console::Console& console, const PlanState& plan, std::int32_t block);

// The assignment list of one block, in groups of 80 subjects in two columns.
void list_assignments(console::Console& console, const PlanState& plan);

// The permutation of every subject of one block, one entry per subject.
void list_permutations(console::Console& console, const PlanState& plan);

// Block b as drawn: its heading, then its assignments or permutations.
void list_block(console::Console& console, const PlanState& plan, std::int32_t block);

// The initial-seeds line, on the console and in the session file.
void list_initial_seeds(console::Console& console, const PlanState& plan);

}  // namespace torlesk
