// The exact tests' arithmetic without the dialogue: every addition path builds
// the same distribution, bit for bit, as a plain loop of the textbook
// algorithm kept here; the P-values, statistics and tails agree with a count
// over every sign assignment or split; the storage figures of a test that does
// not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kervantis/kervantis.h"

namespace kervantis {
namespace {

// Shifts from the vector's 0-based positions to the 1-based indexing of Observations: v[0] becomes
// a(1). An empty vector sets no element.
Observations observations_from(const std::vector<float>& v) {
  Observations a;
  for (std::size_t i = 0; i < v.size(); ++i) a(static_cast<std::int32_t>(i) + 1) = v[i];
  return a;
}

// Filters the paths through vector_path_available, so the path loops in the tests below compare
// just those that can run on this machine. The order, scalar first, is also the order in which
// failures are reported.
std::vector<VectorPath> available_paths() {
  std::vector<VectorPath> paths;
  for (VectorPath p : {VectorPath::scalar, VectorPath::sse2, VectorPath::avx2}) {
    if (vector_path_available(p)) paths.push_back(p);
  }
  return paths;
}

const char* path_name(VectorPath p) {
  switch (p) {
    case VectorPath::scalar:
      return "scalar";
    case VectorPath::sse2:
      return "sse2";
    case VectorPath::avx2:
      return "avx2";
  }
  // Reached for a value outside the three enumerators. The switch has no default, which lets a
  // compiler warn when a new path is added but not named here.
  return "?";
}

// ---- Plain reference loops ---------------------------------------------------

// The subset-sum distribution of the whole magnitudes, every element of the
// growing array added into, from the top down, one score at a time.
std::vector<float> reference_signed_sum(const std::vector<float>& scores) {
  // The total magnitude is the largest sum a subset can reach, so total + 1 elements hold the sums
  // 0..total.
  std::int64_t total = 0;
  for (float v : scores) total += static_cast<std::int64_t>(std::fabs(v));
  std::vector<float> counts(static_cast<std::size_t>(total) + 1, 0.0f);
  // The empty subset is the one way to reach sum 0.
  counts[0] = 1.0f;
  std::size_t top = 1;
  for (float v : scores) {
    const auto a = static_cast<std::size_t>(std::fabs(v));
    // Element j - 1 is the count for sum j - 1. Going down, each source is read before this score
    // has been added to it; going up would use one score several times. For {1, 2} the counts go 1
    // 0 0 0, then 1 1 0 0, then 1 1 1 1. A zero score adds each element to itself, doubling it.
    for (std::size_t j = top; j >= 1; --j) counts[j - 1 + a] = counts[j - 1 + a] + counts[j - 1];
    top += a;
  }
  return counts;
}

// The size-and-sum table over the scores in ascending order: widened, added
// into, trimmed and re-laid in place after every score. Returns the number of
// samples 1 by their sum, 0..top - 1.
std::vector<float> reference_split_sum(std::vector<std::int32_t> a, std::int32_t n1) {
  // Needs at least one score, because score(n) is read below, and n1 within 0..n. Counting runs
  // over the smaller sample, of size nmin, and is turned into sums of sample 1 at the end.
  const auto n = static_cast<std::int32_t>(a.size());
  const std::int32_t n2 = n - n1;
  const std::int32_t nmin = std::min(n1, n2);
  // The order matters: top is the sum of the last n1 scores, and the rows dropped near the end are
  // the sums of the first ones. The vector is passed by value, so the caller's order stays.
  std::sort(a.begin(), a.end());
  auto score = [&a](std::int32_t i) { return a[static_cast<std::size_t>(i - 1)]; };
  std::int32_t top = 1;
  // One more than the sum of the n1 largest scores, so 0..top - 1 covers each possible sum of
  // sample 1. For {0, 3, 5, 1, 7, 8, 9} and n1 = 3, top is 1 + 7 + 8 + 9 = 25.
  for (std::int32_t i = n - n1 + 1; i <= n; ++i) top += score(i);
  // Room for the widest moment: nmin + 2 columns plus the one being added, each of up to top rows
  // plus the largest score. The extra element is index 0, which the 1-based addressing leaves
  // unused.
  std::vector<float> t(static_cast<std::size_t>((nmin + 3) * (top + score(n))) + 1, 0.0f);
  // Column c holds the subsets of size c - 1 and row r a sum, columns one after another. The row
  // length is passed on each call because the same memory is read in one layout and written in
  // another while the table is re-laid.
  auto at = [&t](std::int32_t r, std::int32_t c, std::int32_t length) -> float& {
    return t[static_cast<std::size_t>((c - 1) * length + r)];
  };
  std::int32_t length = 1;
  std::int32_t columns = 1;
  // Before any score there is one subset, of size 0 and sum 0.
  at(1, 1, 1) = 1.0f;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t s = score(i);
    const std::int32_t wider = length + s;
    // Widening moves elements to the same or a higher index, so the last column and its last row
    // go first; otherwise a write would destroy a count not yet moved. With length 1 and s = 3,
    // column 2 moves from index 2 to index 5.
    for (std::int32_t c = columns; c >= 1; --c) {
      for (std::int32_t r = length; r >= 1; --r) at(r, c, wider) = at(r, c, length);
      for (std::int32_t r = length + 1; r <= wider; ++r) at(r, c, wider) = 0.0f;
    }
    // The new column may lie over values left by an earlier layout, so it is cleared before
    // anything is added into it.
    for (std::int32_t r = 1; r <= wider; ++r) at(r, columns + 1, wider) = 0.0f;
    // Taking the score turns a subset of size c - 1 into one of size c with a sum larger by s.
    // Columns go from the last down so that column c still holds counts without this score when it
    // is added into column c + 1.
    for (std::int32_t c = columns; c >= 1; --c) {
      for (std::int32_t r = length; r >= 1; --r) {
        at(r + s, c + 1, wider) = at(r + s, c + 1, wider) + at(r, c, wider);
      }
    }
    length = wider;
    columns = columns + 1;
    // No subset of nmin or fewer scores can sum past top - 1, since n1 is at least nmin, so the
    // rows beyond top are dropped.
    const std::int32_t trimmed_length = std::min(length, top);
    const std::int32_t trimmed_columns = std::min(nmin + 2, columns);
    // Narrowing moves elements to lower indexes, so here the order is ascending, the reverse of
    // the widening above. With an unchanged length, dropping columns at the end needs no move.
    if (trimmed_length < length) {
      for (std::int32_t c = 1; c <= trimmed_columns; ++c) {
        for (std::int32_t r = 1; r <= trimmed_length; ++r) {
          at(r, c, trimmed_length) = at(r, c, length);
        }
      }
    }
    length = trimmed_length;
    columns = trimmed_columns;
    // Past nmin scores, the step has just filled a column for a size that can no longer end up as
    // nmin, one too large. Dropping it keeps the later steps from carrying it along.
    if (i > nmin) columns = columns - 1;
    // In the last nmin steps the smallest size held cannot reach nmin with the scores left, so its
    // column goes. In the columns kept, the first b rows are empty, because their subsets sum to
    // at least the smallest scores, and these rows go too. Row 1 then stands for a sum larger by
    // b.
    if (i > n - nmin) {
      const std::int32_t b = score(i - n + nmin);
      for (std::int32_t c = 1; c <= columns - 1; ++c) {
        for (std::int32_t r = 1; r <= length - b; ++r) {
          at(r, c, length - b) = at(r + b, c + 1, length);
        }
      }
      columns = columns - 1;
      length = length - b;
    }
  }
  // The rows dropped at the front add up to the nmin smallest scores, so row 1 of the one column
  // left is that sum. For {0, 3, 5, 1, 7, 8, 9} and n1 = 3 it is 0 + 1 + 3 = 4.
  std::int32_t offset = 0;
  for (std::int32_t i = 1; i <= nmin; ++i) offset += score(i);
  std::vector<float> by_sum(static_cast<std::size_t>(top), 0.0f);
  for (std::int32_t r = 1; r <= length; ++r) {
    const std::int32_t sum = offset + r - 1;  // of the subset of size nmin
    // When sample 2 is the smaller, sample 1 has the total less its sum. top - 1 + offset is that
    // total: for {4, 6, 7, 0, 1, 2, 3} and n1 = 4, 20 + 3 = 23, so a sample 2 sum of 3 becomes 20.
    const std::int32_t sample1_sum = n1 <= n2 ? sum : top - 1 - (sum - offset);
    // The last rows can stand for sums no subset reaches. In the example with offset 4 and top 25,
    // 22 rows remain and the last means sum 25, one past the end of by_sum.
    if (sample1_sum < top) by_sum[static_cast<std::size_t>(sample1_sum)] = at(r, 1, length);
  }
  return by_sum;
}

// ---- Problems ----------------------------------------------------------------

struct Problem {
  // Goes into the failure messages, together with the path.
  std::string name;
  std::vector<float> scores;
  std::int32_t n1 = 0;  // two samples only
};

// Ties, zeros, single scores, the largest the storage holds, random data.
std::vector<Problem> signed_problems() {
  std::vector<Problem> p = {
      {"distinct", {1, 2, 3, 4, 5, -6, 7, 8}},
      {"doubled_ranks", {10, -3, -3, 7, 12, -7}},
      {"one_score", {5}},
      {"zero_scores_double_the_counts", {3, 0, -2, 0, 5, 0}},
      {"all_equal", {2, 2, 2, 2}},
      {"ones_below_vector_width", {1, -1, 1, 1, -1, 1, 1, 1, -1, 1, 1, 1, 1}},
      {"twelve_fill_36000",
       {2999, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000}},
  };
  // 99 magnitudes of 360 and one of 359 make 35999, so with sum 0 the distribution takes exactly
  // 36000 elements. The signs do not change that size.
  Problem full{"hundred_fill_36000", {}};
  for (int i = 1; i <= 100; ++i) full.scores.push_back(i % 3 == 0 ? -360.0f : 360.0f);
  full.scores[99] = 359.0f;
  p.push_back(full);
  // The engine's sequence for a fixed seed is set by the C++ standard, so a failing trial can be
  // run again by its number.
  std::mt19937 random(1222);
  for (int trial = 0; trial < 12; ++trial) {
    Problem r{"random_" + std::to_string(trial), {}};
    const int m = 1 + static_cast<int>(random() % 100);
    // Odd trials draw magnitudes up to 300, even ones up to 9, which makes many ties. Even 100
    // scores of 300 need just 30001 elements.
    const int largest = 1 + static_cast<int>(random() % (trial % 2 ? 300 : 9));
    for (int i = 0; i < m; ++i) {
      const int magnitude = 1 + static_cast<int>(random() % static_cast<unsigned>(largest));
      r.scores.push_back(static_cast<float>(random() % 2 ? magnitude : -magnitude));
    }
    p.push_back(r);
  }
  return p;
}

std::vector<Problem> split_problems() {
  std::vector<Problem> p = {
      {"first_example", {0, 3, 5, 1, 7, 8, 9}, 3},
      {"larger_first_sample", {4, 6, 7, 0, 1, 2, 3}, 4},
      {"ties", {2, 2, 4, 0, 0, 1, 6, 2}, 5},
      {"zeros_only", {0, 0, 0, 0}, 2},
      {"sample1_empty", {0, 1, 2, 3}, 0},
      {"sample2_empty", {3, 0, 2}, 3},
      {"one_against_one", {0, 5}, 1},
      // Scores far apart, so that every size's counts lie in a narrow band
      // of the sums held, with zeros below and above it.
      {"far_apart", {0, 0, 1, 50, 51, 200, 400, 401, 900}, 4},
      {"far_apart_larger_first_sample", {900, 401, 0, 200, 51, 50, 1, 0, 400}, 6},
      {"zeros_then_one_value", {9, 0, 9, 0, 0, 9, 0, 9, 9, 0}, 5},
  };
  // The five 749s are the largest scores, as the remainders stay below 749. The table needs (5 +
  // 3) x (3746 + 749) = 35960 elements.
  Problem lopsided{"sizes_5_and_95_at_limit", {}, 5};
  for (int i = 1; i <= 5; ++i) lopsided.scores.push_back(749.0f);
  for (int i = 6; i <= 100; ++i) lopsided.scores.push_back(static_cast<float>((i * 97) % 749));
  p.push_back(lopsided);
  // The 50 largest scores are 36 thirteens and 14 fourteens, 664 in all, so the table needs (50 +
  // 3) x (665 + 14) = 35987 elements.
  Problem balanced{"sizes_50_and_50_at_limit", std::vector<float>(100), 50};
  for (int i = 0; i < 36; ++i) balanced.scores[static_cast<std::size_t>(i)] = 13.0f;
  for (int i = 36; i < 50; ++i) balanced.scores[static_cast<std::size_t>(i)] = 14.0f;
  for (int i = 50; i < 100; ++i)
    balanced.scores[static_cast<std::size_t>(i)] = static_cast<float>((i + 1) % 13);
  // Exchanges every other large score with one from the second half, so that sample 1 is not
  // simply the 50 largest. The need depends on the scores and the sizes, so it stays the same.
  for (int i = 0; i < 50; i += 2)
    std::swap(balanced.scores[static_cast<std::size_t>(i)],
              balanced.scores[static_cast<std::size_t>(i + 50)]);
  p.push_back(balanced);
  std::mt19937 random(1985);
  for (int trial = 0; trial < 16; ++trial) {
    Problem r{"random_" + std::to_string(trial), {}, 0};
    const int n = 1 + static_cast<int>(random() % 60);
    // From 0 to n inclusive, so either sample can come out empty.
    r.n1 = static_cast<std::int32_t>(random() % static_cast<unsigned>(n + 1));
    const int largest = trial % 2 ? 40 : 4;
    for (int i = 0; i < n; ++i)
      r.scores.push_back(static_cast<float>(random() % static_cast<unsigned>(largest)));
    p.push_back(r);
  }
  return p;
}

// Comparing bit patterns is stricter than comparing floats: it tells 0 from -0. Elements past the
// expected ones are left to the caller. A failed ASSERT leaves this helper, not the test that
// called it.
void expect_same_bits(const std::vector<float>& expected, const Storage& storage,
                      const std::string& what) {
  for (std::size_t s = 0; s < expected.size(); ++s) {
    const auto i = static_cast<std::int32_t>(s) + 1;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(storage(i)), std::bit_cast<std::uint32_t>(expected[s]))
        << what << ": element " << i << " is " << storage(i) << ", expected " << expected[s];
  }
}

TEST(ExactDistributions, EveryPathBuildsTheReferenceSignedSumBitForBit) {
  const auto storage = std::make_unique<Storage>();
  for (const Problem& problem : signed_problems()) {
    const std::vector<float> expected = reference_signed_sum(problem.scores);
    // A distribution larger than the storage cannot be built to compare; the refusal is tested
    // under ExactStorage.
    if (expected.size() > static_cast<std::size_t>(storage_size)) continue;
    const Observations scores = observations_from(problem.scores);
    const auto m = static_cast<std::int32_t>(problem.scores.size());
    for (VectorPath path : available_paths()) {
      // No count is negative, so -7 marks an element that was not written. Without the refill, a
      // path that wrote nothing would pass on the counts of the path before it.
      storage->fill(-7.0f);
      const ExactTestResult r = signed_sum_tails(scores, m, *storage, storage_size, path);
      const std::string what = problem.name + " on the " + path_name(path) + " path";
      ASSERT_TRUE(r.fits) << what;
      EXPECT_EQ(r.need, static_cast<std::int64_t>(expected.size())) << what;
      expect_same_bits(expected, *storage, what);
      // The element after the last count must still hold the mark, which catches a vector loop
      // writing past its end. A distribution that fills the storage has no such element.
      if (expected.size() < static_cast<std::size_t>(storage_size)) {
        EXPECT_EQ((*storage)(static_cast<std::int32_t>(expected.size()) + 1), -7.0f) << what;
      }
    }
  }
}

TEST(ExactDistributions, EveryPathBuildsTheReferenceSplitSumBitForBit) {
  const auto storage = std::make_unique<Storage>();
  for (const Problem& problem : split_problems()) {
    std::vector<std::int32_t> whole;
    for (float v : problem.scores) whole.push_back(static_cast<std::int32_t>(v));
    const std::vector<float> expected = reference_split_sum(whole, problem.n1);
    const auto n = static_cast<std::int32_t>(problem.scores.size());
    const std::int32_t n2 = n - problem.n1;
    const Observations unsorted = observations_from(problem.scores);
    // The need is also passed below as the storage size, so each path has to manage with exactly
    // the figure promised and not one element more.
    const std::int64_t need = split_sum_need(unsorted, problem.n1, n2);
    ASSERT_LE(need, storage_size) << problem.name;
    for (VectorPath path : available_paths()) {
      // A fresh copy for each path, so that each starts from the scores in their given order
      // whatever the call before did to its argument.
      Observations scores = unsorted;
      storage->fill(-7.0f);
      const ExactTestResult r =
          split_sum_tails(scores, problem.n1, n2, *storage, static_cast<std::int32_t>(need), path);
      const std::string what = problem.name + " on the " + path_name(path) + " path";
      ASSERT_TRUE(r.fits) << what;
      EXPECT_EQ(r.need, need) << what;
      expect_same_bits(expected, *storage, what);
      // Checks everything past the need, not just the next element, since the working table is
      // re-laid as it grows and a stray write could land far away.
      for (std::int32_t i = static_cast<std::int32_t>(need) + 1; i <= storage_size; ++i) {
        ASSERT_EQ((*storage)(i), -7.0f) << what << ": element " << i << " is past the need";
      }
    }
  }
}

// ---- P-values against enumeration ----------------------------------------------

struct Enumerated {
  // For signs, the sum of the positive scores; for splits, the sum of the first n1 scores.
  std::int64_t statistic = 0;
  double low = 0;   // outcomes at most the statistic
  double high = 0;  // outcomes at least the statistic
  double outcomes = 0;
};

// Every one of the 2^m sign assignments of the magnitudes.
Enumerated enumerate_signs(const std::vector<float>& scores) {
  Enumerated e;
  const auto m = static_cast<int>(scores.size());
  for (float v : scores) e.statistic += v > 0 ? static_cast<std::int64_t>(v) : 0;
  // One bit for each score, set for a plus sign. The shift needs m below 32; the tests here use at
  // most 14 scores, 16384 masks.
  for (std::uint32_t mask = 0; mask < (1u << m); ++mask) {
    std::int64_t sum = 0;
    for (int i = 0; i < m; ++i) {
      if ((mask >> i) & 1u)
        sum += static_cast<std::int64_t>(std::fabs(scores[static_cast<std::size_t>(i)]));
    }
    // A sum equal to the statistic counts in both tails, so low + high exceeds the outcomes by the
    // number of such sums. For {1, 2} the sums are 0, 1, 2, 3 and the statistic 3: low is 4, high
    // 1, outcomes 4.
    e.low += sum <= e.statistic ? 1 : 0;
    e.high += sum >= e.statistic ? 1 : 0;
    e.outcomes += 1;
  }
  return e;
}

// Every split of the scores into n1 and the rest.
Enumerated enumerate_splits(const std::vector<float>& scores, int n1) {
  Enumerated e;
  const auto n = static_cast<int>(scores.size());
  for (int i = 0; i < n1; ++i)
    e.statistic += static_cast<std::int64_t>(scores[static_cast<std::size_t>(i)]);
  for (std::uint32_t mask = 0; mask < (1u << n); ++mask) {
    // A mask is a split when exactly n1 bits are set, the bits naming sample 1. An empty sample
    // leaves one mask, so one outcome.
    if (std::popcount(mask) != n1) continue;
    std::int64_t sum = 0;
    for (int i = 0; i < n; ++i) {
      if ((mask >> i) & 1u) sum += static_cast<std::int64_t>(scores[static_cast<std::size_t>(i)]);
    }
    e.low += sum <= e.statistic ? 1 : 0;
    e.high += sum >= e.statistic ? 1 : 0;
    e.outcomes += 1;
  }
  return e;
}

// Counts exact, P-values to the last bit: 2 min(low, high) / 2^m rounded once.
void expect_signed_result(const ExactTestResult& r, const Enumerated& e, const std::string& what) {
  ASSERT_TRUE(r.fits) << what;
  EXPECT_EQ(r.statistic, e.statistic) << what;
  EXPECT_EQ(r.lower_count, e.low) << what;
  EXPECT_EQ(r.upper_count, e.high) << what;
  EXPECT_EQ(r.outcomes, e.outcomes) << what;
  // The cap is needed because both tails include the statistic itself: {1, -1} has low = high = 3
  // of 4, which would give 1.5. Dividing by 2^m is exact in double, so the conversion to float is
  // the one rounding.
  EXPECT_EQ(r.p_value,
            static_cast<float>(std::min(1.0, 2.0 * std::min(e.low, e.high) / e.outcomes)))
      << what;
  EXPECT_EQ(r.lower_tail, static_cast<float>(e.low / e.outcomes)) << what;
  EXPECT_EQ(r.upper_tail, static_cast<float>(e.high / e.outcomes)) << what;
}

TEST(ExactPValues, PairedTestsMatchEnumerationOfSignAssignments) {
  const auto storage = std::make_unique<Storage>();
  std::mt19937 random(20261222);
  for (int trial = 0; trial < 150; ++trial) {
    const int n = 1 + static_cast<int>(random() % 14);
    std::vector<float> d;
    for (int i = 0; i < n; ++i) {
      // Small magnitudes give ties; a few zeros are dropped.
      const int magnitude = static_cast<int>(random() % (trial % 3 ? 6 : 50));
      d.push_back(static_cast<float>(random() % 2 ? magnitude : -magnitude));
    }
    Observations work;
    Observations scaled = observations_from(d);
    const PairedExactResults r = paired_exact_tests(work, scaled, n, *storage, storage_size);
    std::vector<float> nonzero;
    for (float v : d) {
      if (v != 0.0f) nonzero.push_back(v);
    }
    const std::string what = "trial " + std::to_string(trial);
    ASSERT_EQ(r.nonzero, static_cast<std::int32_t>(nonzero.size())) << what;
    // With every difference zero there is nothing to rank or to sign, and just the count of
    // nonzero differences is checked.
    if (nonzero.empty()) continue;
    // Wilcoxon: the same count over the signed mid-ranks (doubled when some
    // rank ends in one half), worked out here by sorting.
    std::vector<float> magnitudes;
    for (float v : nonzero) magnitudes.push_back(std::fabs(v));
    std::vector<float> ranks;
    bool some_half = false;
    for (float v : nonzero) {
      int below = 0, equal = 0;
      for (float u : magnitudes) {
        below += u < std::fabs(v);
        equal += u == std::fabs(v);
      }
      // Tied magnitudes share the mean of ranks below + 1 to below + equal, and doubling keeps it
      // whole. For 3, 3, 7 the doubled ranks are 3, 3, 6, that is 1.5, 1.5, 3.
      const int doubled = 2 * below + equal + 1;
      some_half = some_half || doubled % 2 != 0;
      ranks.push_back(static_cast<float>(v < 0 ? -doubled : doubled));
    }
    // The doubling stays for all ranks if one of them is a half, and is undone for all otherwise.
    // The statistic is compared exactly, so the scale matters here although the P-value does not
    // depend on it.
    if (!some_half) {
      for (float& rank : ranks) rank /= 2.0f;
    }
    expect_signed_result(r.wilcoxon, enumerate_signs(ranks), what + " Wilcoxon");
    expect_signed_result(r.pitman, enumerate_signs(nonzero), what + " Pitman");
  }
}

TEST(ExactPValues, TwoSampleTestsMatchEnumerationOfSplits) {
  const auto storage = std::make_unique<Storage>();
  std::mt19937 random(19851210);
  for (int trial = 0; trial < 200; ++trial) {
    const int n = 1 + static_cast<int>(random() % 14);
    // From 0 to n, so empty samples are tried as well.
    const int n1 = static_cast<int>(random() % static_cast<unsigned>(n + 1));
    std::vector<float> values;
    for (int i = 0; i < n; ++i) {
      values.push_back(static_cast<float>(random() % 6 + (random() % 4 == 0 ? random() % 40 : 0)));
    }
    // The statistic is expected on the scale where the smallest value is 0. The shift takes the
    // same amount, n1 times the smallest, from the sum of every split, so the counts in the tails
    // do not change.
    const float smallest = *std::min_element(values.begin(), values.end());
    std::vector<float> shifted;
    for (float v : values) shifted.push_back(v - smallest);
    Observations work;
    Observations scaled = observations_from(values);
    const TwoSampleExactResults r =
        two_sample_exact_tests(work, scaled, n1, n - n1, n, *storage, storage_size);
    const std::string what = "trial " + std::to_string(trial);
    const Enumerated e = enumerate_splits(shifted, n1);
    const ExactTestResult& p = r.pitman;
    ASSERT_TRUE(p.fits) << what;
    EXPECT_EQ(p.statistic, e.statistic) << what;
    EXPECT_EQ(p.lower_count, e.low) << what;
    EXPECT_EQ(p.upper_count, e.high) << what;
    // The number of splits comes from log_gamma in single precision.
    EXPECT_NEAR(p.outcomes, e.outcomes, e.outcomes * 1e-5) << what;
    // The counts are exact, so the tolerance below has to cover the approximate number of splits
    // and the rounding to float.
    const double exact_p = std::min(1.0, 2.0 * std::min(e.low, e.high) / e.outcomes);
    EXPECT_NEAR(p.p_value, exact_p, exact_p * 1e-5 + 1e-7) << what;
    // Also ties the P-value exactly to the reported number of splits: it must be the
    // single-precision quotient of the two, capped at 1.
    EXPECT_EQ(p.p_value, std::min(1.0f, static_cast<float>(2.0 * std::min(e.low, e.high)) /
                                            static_cast<float>(p.outcomes)))
        << what;
  }
}

// ---- Storage figures --------------------------------------------------------------

TEST(ExactStorage, NeedFiguresAndDoesNotFit) {
  const auto storage = std::make_unique<Storage>();
  // 12 x 3000 + 1 = 36001, one element more than the problem named twelve_fill_36000 uses.
  const Observations twelve = observations_from(std::vector<float>(12, 3000.0f));
  EXPECT_EQ(signed_sum_need(twelve, 12), 36001);
  const ExactTestResult r = signed_sum_tails(twelve, 12, *storage, storage_size);
  EXPECT_FALSE(r.fits);
  EXPECT_EQ(r.need, 36001);
  EXPECT_EQ(r.storage_size, storage_size);
  EXPECT_EQ(signed_sum_need(observations_from({300, 200, 250, -100, 80}), 5), 931);
  // Magnitudes past 10^15 count as 10^15, so the need cannot overflow.
  EXPECT_EQ(signed_sum_need(observations_from({1e30f, -1e30f}), 2), 2'000'000'000'000'001);

  struct SplitNeed {
    // Scores with the smallest already taken off, so each list contains a 0.
    std::vector<float> shifted;
    std::int32_t n1;
    std::int64_t need;
  };
  // The need is (smaller size + 3) x (1 + the sum of the n1 largest + the largest). For the same
  // six scores, n1 = 2 gives 5 x (551 + 300) = 4255 and n1 = 4 gives 5 x (741 + 300) = 5205.
  for (const SplitNeed& c : std::vector<SplitNeed>{
           {{0, 3, 5, 1, 7, 8, 9}, 3, 204},        // 1 4 6 / 2 8 9 10
           {{100, 250, 300, 20, 0, 90}, 3, 5706},  // 6 (651 + 300)
           {{100, 250, 300, 20, 0, 90}, 2, 4255},
           {{100, 250, 300, 20, 0, 90}, 4, 5205},
           {{1000, 2500, 3000, 4000, 5000, 200, 0, 900, 6000, 7000}, 5, 256008},
       }) {
    const Observations scores = observations_from(c.shifted);
    const auto n = static_cast<std::int32_t>(c.shifted.size());
    EXPECT_EQ(split_sum_need(scores, c.n1, n - c.n1), c.need) << c.need;
    Observations sorted = scores;
    // One element short of the need must be refused, with the full need still reported. The
    // storage_size in the result is the figure passed in, not the constant.
    const ExactTestResult small =
        split_sum_tails(sorted, c.n1, n - c.n1, *storage, static_cast<std::int32_t>(c.need - 1));
    EXPECT_FALSE(small.fits);
    EXPECT_EQ(small.need, c.need);
    EXPECT_EQ(small.storage_size, c.need - 1);
  }
}

}  // namespace
}  // namespace kervantis
