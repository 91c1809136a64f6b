// Shuffles, the permutation table and the drawing of blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "torlesk/plan.h"
#include "torlesk/seeds.h"

namespace torlesk {
namespace {

using Ordering = std::vector<std::int32_t>;

// Entries 1..n of a list of whole numbers of the plan.
template <std::size_t N>
std::vector<std::int32_t> first_entries(const PlanList<std::int32_t, N>& list, std::int32_t n) {
  // The list is indexed from 1 and the vector from 0, so list(1) becomes entries[0]; n must not
  // exceed the list's size N.
  std::vector<std::int32_t> entries;
  for (std::int32_t i = 1; i <= n; ++i) entries.push_back(list(i));
  return entries;
}

// Steps the permutation state and records the ordering after each step, so the starting order is
// recorded only when the run comes round to it. steps must therefore be a full cycle, n! steps, or
// the checks on the final state fail.
std::vector<Ordering> orderings_produced(std::int32_t n, std::int32_t steps) {
  PermutationState current{first_permutation};
  PermutationState counters{first_permutation};
  std::vector<Ordering> produced;
  for (std::int32_t p = 0; p < steps; ++p) {
    torlesk::next_permutation(current, counters, n);
    produced.push_back(first_entries(current, n));
  }
  // After the run the state is back at its start.
  EXPECT_EQ(first_entries(current, max_permuted), (Ordering{1, 2, 3, 4, 5}));
  // Both checks read max_permuted entries rather than n, so they also show that the entries beyond
  // n end unchanged. The counters must return with the ordering, or a second run would start from
  // a different state.
  EXPECT_EQ(first_entries(counters, max_permuted), (Ordering{1, 2, 3, 4, 5}));
  return produced;
}

TEST(NextPermutation, SmallCasesInOrder) {
  EXPECT_EQ(orderings_produced(2, 2), (std::vector<Ordering>{{2, 1}, {1, 2}}));
  // Each ordering comes from the one before by exchanging two neighbours: 1 2 3 gives 2 1 3, then
  // 1 and 3 change places to give 2 3 1.
  EXPECT_EQ(
      orderings_produced(3, 6),
      (std::vector<Ordering>{{2, 1, 3}, {2, 3, 1}, {3, 2, 1}, {3, 1, 2}, {1, 3, 2}, {1, 2, 3}}));
}

TEST(NextPermutation, RunsThroughAllOrderingsThenBack) {
  for (std::int32_t n = 2; n <= 5; ++n) {
    const std::int32_t nf = factorial(n);
    const auto produced = orderings_produced(n, nf);
    // The set drops repeats, so a size of nf means no ordering came twice; with the permutation
    // check below, that makes the run complete.
    const std::set<Ordering> distinct(produced.begin(), produced.end());
    EXPECT_EQ(static_cast<std::int32_t>(distinct.size()), nf) << "n = " << n;
    for (const Ordering& o : produced) {
      // Only the first n entries of the literal are compared, so for n = 3 each ordering is held
      // against 1 2 3.
      EXPECT_TRUE(std::is_permutation(o.begin(), o.end(), Ordering{1, 2, 3, 4, 5}.begin()));
    }
    Ordering identity(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) identity[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(produced.back(), identity) << "the identity is the last column, n = " << n;
  }
}

TEST(PermutationTable, ColumnsAreTheOrderingsProduced) {
  PlanState plan;
  plan.nt = 3;
  // Only nt is set beforehand; the build works out nf itself, here 3! = 6.
  build_permutation_table(plan);
  EXPECT_EQ(plan.nf, 6);
  const std::int32_t expected[6][3] = {{2, 1, 3}, {2, 3, 1}, {3, 2, 1},
                                       {3, 1, 2}, {1, 3, 2}, {1, 2, 3}};
  for (std::int32_t p = 1; p <= 6; ++p) {
    for (std::int32_t row = 1; row <= 3; ++row) {
      // The table takes the row first and the ordering second, both from 1, while expected holds
      // one ordering per line, both from 0.
      EXPECT_EQ(plan.permutation_table(row, p), expected[p - 1][row - 1]) << p << " " << row;
    }
  }
}

// From seeds 123, 456, 789 the draws are .706161, .918127, .147722, so
// shuffling 1 2 3 4 exchanges 4 with 3 (k=4), 3 with 3 (k=3), 2 with 1 (k=2).
TEST(Shuffle, HandWorkedFromTheTestVector) {
  PermutationChoices list;
  for (std::int32_t i = 1; i <= 4; ++i) list(i) = i;
  std::int32_t s1 = 123, s2 = 456, s3 = 789;
  shuffle_integers(list, 4, s1, s2, s3);
  // The list goes from 1 2 3 4 to 1 2 4 3, stays so when the third entry is exchanged with itself,
  // and ends as 2 1 4 3.
  EXPECT_EQ(first_entries(list, 4), (std::vector<std::int32_t>{2, 1, 4, 3}));
  EXPECT_EQ(s1, 20411);  // exactly three draws
  EXPECT_EQ(s3, 16295);

  AssignmentList labels;
  labels(1) = TreatmentLabel("a");
  labels(2) = TreatmentLabel("b");
  labels(3) = TreatmentLabel("c");
  labels(4) = TreatmentLabel("d");
  // The first shuffle moved the seeds on, so they are set back; equal seeds must give labels the
  // same exchanges as whole numbers.
  s1 = 123, s2 = 456, s3 = 789;
  shuffle_labels(labels, 4, s1, s2, s3);
  EXPECT_EQ(labels(1).trimmed(), "b");
  EXPECT_EQ(labels(2).trimmed(), "a");
  EXPECT_EQ(labels(3).trimmed(), "d");
  EXPECT_EQ(labels(4).trimmed(), "c");
}

TEST(Shuffle, OneEntryMakesNoDrawAndLeavesTheRestAlone) {
  PermutationChoices list;
  for (std::int32_t i = 1; i <= 3; ++i) list(i) = 6 + i;
  std::int32_t s1 = 123, s2 = 456, s3 = 789;
  shuffle_integers(list, 1, s1, s2, s3);
  EXPECT_EQ(first_entries(list, 3), (std::vector<std::int32_t>{7, 8, 9}));
  EXPECT_EQ(s1, 123);
  shuffle_integers(list, 2, s1, s2, s3);  // one draw; entry 3 untouched
  EXPECT_EQ(list(3), 9);
  // One draw takes the first seed from 123 to 171 * 123 = 21033, so this value shows that two
  // entries cost a single draw.
  EXPECT_EQ(s1, 21033);
}

// Sets up a plan ready for draw_assignments in modes 1 and 2; for mode 3 the caller must still
// fill treatment_counts.
PlanState assignment_plan(std::int32_t ns, std::vector<std::string> labels, std::int32_t mode) {
  PlanState plan;
  plan.seed1 = 123, plan.seed2 = 456, plan.seed3 = 789;
  plan.ns = ns;
  plan.nt = static_cast<std::int32_t>(labels.size());
  plan.assignment_mode = mode;
  for (std::int32_t t = 1; t <= plan.nt; ++t) plan.treatment_labels(t).assign(labels[t - 1]);
  return plan;
}

// Counts the labels of subjects 1 to ns. A treatment nobody received has no key rather than a
// zero, which is why the case with counts 0, 7, 0 expects B alone.
std::map<std::string, int> label_counts(const PlanState& plan) {
  std::map<std::string, int> counts;
  for (std::int32_t j = 1; j <= plan.ns; ++j)
    ++counts[std::string(plan.assignment_list(j).trimmed())];
  return counts;
}

TEST(DrawAssignments, FreeModeDrawsOncePerSubjectInOrder) {
  // Draws .706161, .918127, .147722 among 3 treatments: 3, 3, 1.
  PlanState plan = assignment_plan(3, {"one", "two", "three"}, 1);
  // Each draw u picks treatment int(3u + 1): .706161 gives 3.12, so 3; .918127 gives 3.75, so 3;
  // .147722 gives 1.44, so 1.
  draw_assignments(plan);
  EXPECT_EQ(plan.assignment_list(1).trimmed(), "three");
  EXPECT_EQ(plan.assignment_list(2).trimmed(), "three");
  EXPECT_EQ(plan.assignment_list(3).trimmed(), "one");
}

TEST(DrawAssignments, BalancedModesKeepTheirNumbersInEveryBlock) {
  struct Case {
    std::int32_t ns;
    std::int32_t mode;
    std::vector<std::int32_t> counts;  // mode 3
    std::map<std::string, int> expected;
  };
  // Mode 2 cases need ns to be a multiple of the three treatments, as 399 / 3 = 133; mode 3 cases
  // need counts that add up to ns, as 5 + 3 + 2 = 10.
  const Case cases[] = {
      {12, 2, {}, {{"A", 4}, {"B", 4}, {"C", 4}}},
      {399, 2, {}, {{"A", 133}, {"B", 133}, {"C", 133}}},
      {10, 3, {5, 3, 2}, {{"A", 5}, {"B", 3}, {"C", 2}}},
      {7, 3, {0, 7, 0}, {{"B", 7}}},
      {400, 3, {1, 398, 1}, {{"A", 1}, {"B", 398}, {"C", 1}}},
  };
  for (const Case& c : cases) {
    PlanState plan = assignment_plan(c.ns, {"A", "B", "C"}, c.mode);
    for (std::int32_t t = 1; t <= static_cast<std::int32_t>(c.counts.size()); ++t) {
      plan.treatment_counts(t) = c.counts[static_cast<std::size_t>(t - 1)];
    }
    std::set<std::vector<std::string>> blocks;
    // The same plan is drawn four times without a reset, so the seeds run on and what one block
    // leaves in the list must not upset the numbers of the next.
    for (int block = 1; block <= 4; ++block) {
      draw_assignments(plan);
      EXPECT_EQ(label_counts(plan), c.expected) << "ns " << c.ns << " block " << block;
      std::vector<std::string> order;
      for (std::int32_t j = 1; j <= plan.ns; ++j)
        order.emplace_back(plan.assignment_list(j).trimmed());
      blocks.insert(order);
    }
    // A block in which everyone gets the same treatment has only one possible order, so the case
    // 0, 7, 0 is left out of this check.
    if (c.expected.size() > 1) {
      EXPECT_GT(blocks.size(), 1u) << "blocks differ, ns " << c.ns;
    }
  }
}

TEST(DrawPermutations, EqualModeGivesEveryOrderingEquallyOften) {
  struct Case {
    std::int32_t nt, ns;
  };
  // ns must be a multiple of nt!: 12 subjects over 6 orderings is 2 uses each, 360 over 120 is 3,
  // and the other two cases use each ordering once.
  for (const Case c : {Case{3, 12}, Case{2, 2}, Case{5, 360}, Case{4, 24}}) {
    PlanState plan;
    plan.seed1 = 29999, plan.seed2 = 2, plan.seed3 = 777;
    plan.nt = c.nt;
    plan.ns = c.ns;
    plan.permutation_mode = 2;
    // Built once, ahead of the draws, because it sets nf; the three blocks then share the table.
    build_permutation_table(plan);
    for (int block = 1; block <= 3; ++block) {
      draw_permutations(plan);
      std::map<std::int32_t, int> uses;
      for (std::int32_t j = 1; j <= plan.ns; ++j) ++uses[plan.permutation_choice(j)];
      // An ordering never chosen has no entry in uses, so the loop below could not notice it; this
      // size check does.
      ASSERT_EQ(static_cast<std::int32_t>(uses.size()), plan.nf);
      for (const auto& [p, n] : uses) {
        EXPECT_GE(p, 1);
        EXPECT_LE(p, plan.nf);
        EXPECT_EQ(n, plan.ns / plan.nf) << "nt " << c.nt << " ordering " << p;
      }
    }
  }
}

TEST(DrawPermutations, FreeModeDrawsOncePerSubject) {
  // Draws .706161, .918127, .147722 among 6 orderings: 5, 6, 1.
  PlanState plan;
  plan.seed1 = 123, plan.seed2 = 456, plan.seed3 = 789;
  plan.nt = 3;
  plan.ns = 3;
  build_permutation_table(plan);
  // permutation_mode is left at its initial value, which must mean free drawing. Each draw picks
  // int(6u + 1): .706161 gives 5.24, so 5; .918127 gives 6.51, so 6; .147722 gives 1.89, so 1.
  draw_permutations(plan);
  EXPECT_EQ(plan.permutation_choice(1), 5);
  EXPECT_EQ(plan.permutation_choice(2), 6);
  EXPECT_EQ(plan.permutation_choice(3), 1);
}

}  // namespace
}  // namespace torlesk
