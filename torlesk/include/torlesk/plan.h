// The tables of one randomization plan and the procedures that draw and list
// its blocks.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "console/console.h"
#include "console/fixed_text.h"

namespace torlesk {

inline constexpr std::int32_t max_blocks = 20;     // also the most treatments assigned
inline constexpr std::int32_t max_subjects = 400;  // subjects per block
inline constexpr std::int32_t max_permuted = 5;    // treatments permuted within subject
inline constexpr std::int32_t max_orderings = 120; // 5!

using BlockLabel = console::FixedText<40>;
using TreatmentLabel = console::FixedText<15>;

// Entry (row, column) of the permutation table: column p holds the p-th
// ordering of 1..n. Stored column by column.
using PermutationTable = std::array<std::array<std::int32_t, max_permuted>, max_orderings>;

// Everything the run owns, from the first question to the end. Lists are
// stored from index 0; entry i of the plan (1-based) is element i - 1.
struct PlanState {
  std::int32_t seed1 = 0;
  std::int32_t seed2 = 0;
  std::int32_t seed3 = 0;
  bool save = false;  // a session file is written on Unit 10

  std::int32_t nb = 0;  // blocks
  std::int32_t ns = 0;  // subjects per block
  std::int32_t nt = 0;  // treatments
  std::int32_t nf = 0;  // orderings of nt treatments, nt!
  std::int32_t assignment_mode = 0;   // 1 free, 2 equal numbers, 3 prescribed numbers
  std::int32_t permutation_mode = 1;  // 1 free, 2 equal numbers of each ordering

  std::array<BlockLabel, max_blocks> block_labels{};
  std::array<TreatmentLabel, max_blocks> treatment_labels{};
  std::array<std::int32_t, max_blocks> treatment_counts{};
  std::array<TreatmentLabel, max_subjects> assignment_list{};

  PermutationTable permutation_table{};
  std::array<std::int32_t, max_subjects> permutation_choice{};
  std::array<std::int32_t, max_permuted> current_permutation{1, 2, 3, 4, 5};
  std::array<std::int32_t, max_permuted> rotation_counters{1, 2, 3, 4, 5};
};

// ---- Drawing --------------------------------------------------------------

// Puts the first n entries of list in random order: for k = n down to 2, swap
// entry k with entry one_of(k). n - 1 draws; n <= 1 draws nothing.
void shuffle_labels(std::span<TreatmentLabel> list, std::int32_t n, std::int32_t& seed1,
                    std::int32_t& seed2, std::int32_t& seed3);
void shuffle_integers(std::span<std::int32_t> list, std::int32_t n, std::int32_t& seed1,
                      std::int32_t& seed2, std::int32_t& seed3);

// Steps the current permutation to the next ordering of 1..n by counter-driven
// rotations of its leading entries; after n! steps it is back where it began.
void next_permutation(std::span<std::int32_t, max_permuted> current,
                      std::span<std::int32_t, max_permuted> counters, std::int32_t n);

// n! for n = 1..5.
std::int32_t factorial(std::int32_t n);

// Fills columns 1..nf of the permutation table with the orderings of 1..nt
// in the order next_permutation produces them (the identity comes last).
void build_permutation_table(PlanState& plan);

// Draws one block's assignment list in the plan's assignment mode.
void draw_assignments(PlanState& plan);

// Draws one block's permutation choices in the plan's permutation mode.
void draw_permutations(PlanState& plan);

// ---- Listing (console, and the session file when saving) ------------------

// The block heading, when the plan has more than one block.
void list_block_heading(console::Console& console, const PlanState& plan, std::int32_t block);

// The assignment list of one block, in groups of 80 subjects in two columns.
void list_assignments(console::Console& console, const PlanState& plan);

// The permutation of every subject of one block, one entry per subject.
void list_permutations(console::Console& console, const PlanState& plan);

// The initial-seeds line, on the console and in the session file.
void list_initial_seeds(console::Console& console, const PlanState& plan);

}  // namespace torlesk
