// Every path of the exact-test engine in double precision (the whole table,
// the smaller tail alone, the tail split into the smaller and the larger
// scores, the tail's band of sums with its cells of sure subsets, counts
// rescaled on the way) over a grid of shapes on both sides of each point
// where the engine changes its way (the grid's tails take each of the three
// tables of a tail, the band where it is the smallest): 1000 scores (the
// split), the first rescalings of the counts (2^1000 and C(N, nmin) past
// 2^1000), 2000 scores (where small samples once read P = 1), and counts on
// both sides of 2^53. The scores take few values (heavy ties), so that the exact counts
// come from a closed form of binomial coefficients in whole numbers of any
// size, in the test and not from the engine's arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "big_count.h"
#include "kervantis/exact_tests.h"
#include "onecommand/deadline.h"

namespace kervantis {
namespace {

using testing::BigCount;
using testing::binomial_row;

struct Exact {
  BigCount lower, upper, outcomes;
};

void expect_close(double actual, double exact, const std::string& what) {
  EXPECT_LE(std::fabs(actual - exact), 1e-12 * std::fabs(exact))
      << what << ": " << actual << " against " << exact;
}

// The engine's figures against the exact counts: tails and P-value within
// 1e-12, counts exact while the outcomes are below 2^53, within 1e-12 up to
// the range of double, left out beyond it.
void expect_exact(const ExactTest<double>& r, const Exact& e, const std::string& what) {
  ASSERT_TRUE(r.fits) << what;
  const double lower = std::min(1.0, e.lower.over(e.outcomes));
  const double upper = std::min(1.0, e.upper.over(e.outcomes));
  expect_close(r.lower_tail, lower, what + " lower tail");
  expect_close(r.upper_tail, upper, what + " upper tail");
  expect_close(r.p_value, std::min(1.0, 2.0 * std::min(lower, upper)), what + " P-value");
  const double outcomes = e.outcomes.value();
  EXPECT_EQ(r.counts_in_range, std::isfinite(outcomes)) << what;
  if (!r.counts_in_range) return;
  if (outcomes < 0x1p53) {
    EXPECT_EQ(r.outcomes, outcomes) << what;
    EXPECT_EQ(r.lower_count, e.lower.value()) << what;
    EXPECT_EQ(r.upper_count, e.upper.value()) << what;
  } else {
    expect_close(r.outcomes, outcomes, what + " outcomes");
    expect_close(r.lower_count, e.lower.value(), what + " lower count");
    expect_close(r.upper_count, e.upper.value(), what + " upper count");
  }
}

// Two samples of N scores, c[v] of them equal to v (v = 0, 1, 2), sample 1
// of n1. by_sum[s]: the subsets of size k = min(n1, N - n1) summing to s,
// the sum over the twos j2 and ones j1 (j1 + 2 j2 = s) of C(c2, j2) C(c1, j1)
// C(c0, k - j1 - j2).
struct TwoSampleShape {
  std::int64_t c[3];
  std::int64_t n1;
  std::int64_t size() const { return c[0] + c[1] + c[2]; }
  std::int64_t total() const { return c[1] + 2 * c[2]; }
};

std::vector<BigCount> subsets_by_sum(const TwoSampleShape& shape) {
  const std::int64_t k = std::min(shape.n1, shape.size() - shape.n1);
  std::vector<BigCount> row[3];
  for (int v = 0; v < 3; ++v) row[v] = binomial_row(shape.c[v], k);
  std::vector<BigCount> by_sum(static_cast<std::size_t>(2 * k) + 1);
  for (std::int64_t j2 = 0; j2 <= k; ++j2) {
    for (std::int64_t j1 = 0; j1 + j2 <= k; ++j1) {
      const BigCount& zeros = row[0][static_cast<std::size_t>(k - j1 - j2)];
      const BigCount& twos = row[2][static_cast<std::size_t>(j2)];
      const BigCount& ones = row[1][static_cast<std::size_t>(j1)];
      if (zeros == BigCount() || twos == BigCount() || ones == BigCount()) continue;
      by_sum[static_cast<std::size_t>(j1 + 2 * j2)] += zeros * twos * ones;
    }
  }
  return by_sum;
}

// The exact tails of sample 1's sum at statistic, sample 1's sum being the
// smaller sample's sum s, or the total less it.
Exact two_sample_tails(const TwoSampleShape& shape, const std::vector<BigCount>& by_sum,
                       std::int64_t statistic) {
  const bool sample1_smaller = shape.n1 <= shape.size() - shape.n1;
  Exact e;
  for (std::size_t s = 0; s < by_sum.size(); ++s) {
    const std::int64_t sum1 = sample1_smaller ? static_cast<std::int64_t>(s)
                                              : shape.total() - static_cast<std::int64_t>(s);
    if (sum1 <= statistic) e.lower += by_sum[s];
    if (sum1 >= statistic) e.upper += by_sum[s];
    e.outcomes += by_sum[s];
  }
  return e;
}

// Sample 1's least and largest sums, and three between.
std::vector<std::int64_t> statistics_of(const TwoSampleShape& shape) {
  const std::int64_t n = shape.size();
  auto least = [&shape](std::int64_t size) {
    std::int64_t sum = 0;
    for (std::int64_t v = 0; v < 3 && size > 0; ++v) {
      const std::int64_t take = std::min(size, shape.c[v]);
      sum += v * take;
      size -= take;
    }
    return sum;
  };
  const std::int64_t low = least(shape.n1);
  const std::int64_t high = shape.total() - least(n - shape.n1);
  const std::int64_t mean = shape.n1 * shape.total() / n;
  return {low,  std::min(high, low + 1), mean - 1 > low ? mean - 1 : low,
          mean, std::max(low, high - 2), high};
}

ExactTest<double> split_test(const TwoSampleShape& shape, std::int64_t statistic, SumTable extent,
                             Counting counting = {}) {
  std::vector<std::int64_t> sorted;
  for (std::int64_t v = 0; v < 3; ++v)
    sorted.insert(sorted.end(), static_cast<std::size_t>(shape.c[v]), v);
  std::vector<double> table(
      static_cast<std::size_t>(split_sum_need(sorted, shape.n1, statistic, extent)));
  std::vector<std::int64_t> prefix(sorted.size() + 1);
  return split_sum_tails<double>(sorted, shape.n1, statistic, table, prefix, extent,
                                 best_vector_path(), TableStart::any, counting);
}

std::vector<TwoSampleShape> two_sample_grid() {
  std::vector<TwoSampleShape> grid;
  auto add = [&grid](std::int64_t n, std::int64_t k) {
    // Thirds of zeros, ones and twos, a little uneven; sample 1 the smaller
    // and the larger.
    const std::int64_t c0 = n / 3 + n % 2;
    const std::int64_t c2 = (n - c0) / 2;
    for (std::int64_t n1 : {k, n - k}) grid.push_back({{c0, n - c0 - c2, c2}, n1});
  };
  // Small samples against many scores across 2000 (where the counts were
  // once scaled out of range) and across the split at 1000.
  for (std::int64_t n : {1990, 1999, 2000, 2001, 2002, 2005, 2010, 998, 999, 1000, 1001, 1002}) {
    for (std::int64_t k : {1, 2, 3, 4, 5, 10, 50, 100}) add(n, k);
  }
  // Across the first rescaling of C(N, nmin) past 2^1000: C(1100, 361),
  // C(1400, 277), C(2000, 222) are just below or above it; and a shape
  // rescaled twice.
  for (std::int64_t k : {358, 360, 361, 362, 365}) add(1100, k);
  for (std::int64_t k : {275, 277, 278}) add(1400, k);
  for (std::int64_t k : {220, 222, 224}) add(2000, k);
  add(1003, 480);
  // Counts across 2^53: C(56, 28) = 7.6e15 and C(60, 30) = 1.2e17.
  for (std::int64_t n : {54, 55, 56, 57, 58, 60}) add(n, n / 2);
  add(3, 1);
  add(2, 1);
  return grid;
}

TEST(ExactSwitchPoints, TwoSampleEveryPathAgainstExactCounts) {
  for (const TwoSampleShape& shape : two_sample_grid()) {
    const std::vector<BigCount> by_sum = subsets_by_sum(shape);
    const std::string name = std::to_string(shape.n1) + " of " + std::to_string(shape.size());
    for (std::int64_t statistic : statistics_of(shape)) {
      const Exact exact = two_sample_tails(shape, by_sum, statistic);
      for (SumTable extent : {SumTable::whole, SumTable::tail}) {
        expect_exact(split_test(shape, statistic, extent), exact,
                     name + " at " + std::to_string(statistic) +
                         (extent == SumTable::tail ? " (tail)" : " (whole)"));
      }
    }
  }
}

// Paired data: c1 magnitudes 1 and c2 magnitudes 2. by_sum[s]: the sign
// assignments whose plus-signed scores sum to s, the sum over the twos j2 of
// C(c2, j2) C(c1, s - 2 j2). Only sums up to 40 are counted: the tails at
// the far end are the same counts by symmetry.
ExactTest<double> signed_test(const std::vector<std::int64_t>& magnitudes, std::int64_t statistic,
                              SumTable extent, Counting counting = {}) {
  std::vector<double> counts(
      static_cast<std::size_t>(signed_sum_need(magnitudes, statistic, extent)));
  return signed_sum_tails<double>(magnitudes, statistic, counts, extent, best_vector_path(),
                                  counting);
}

struct PairedShape {
  std::int64_t c1, c2;
  std::int64_t total() const { return c1 + 2 * c2; }
};

TEST(ExactSwitchPoints, PairedEveryPathAgainstExactCounts) {
  std::vector<PairedShape> grid;
  // Across the rescalings of 2^m past 2^1000 and 2^2000, across 2^53, and
  // small.
  for (std::int64_t m : {990,  999,  1000, 1001, 1002, 1003, 1010, 1990, 1999, 2000, 2001,
                         2002, 2005, 2010, 52,   53,   54,   55,   1,    2,    5}) {
    grid.push_back({m - m / 3, m / 3});
    grid.push_back({m, 0});
  }
  constexpr std::int64_t counted = 40;
  for (const PairedShape& shape : grid) {
    const std::int64_t m = shape.c1 + shape.c2;
    const std::vector<BigCount> ones = binomial_row(shape.c1, std::min(counted, shape.c1));
    const std::vector<BigCount> twos = binomial_row(shape.c2, std::min(counted / 2, shape.c2));
    std::vector<BigCount> by_sum(static_cast<std::size_t>(counted) + 1);
    for (std::size_t j2 = 0; j2 < twos.size(); ++j2) {
      for (std::size_t j1 = 0; j1 < ones.size() && j1 + 2 * j2 <= counted; ++j1) {
        by_sum[j1 + 2 * j2] += ones[j1] * twos[j2];
      }
    }
    BigCount all(1);
    for (std::int64_t i = 0; i < m; ++i) all += BigCount(all);
    const std::int64_t total = shape.total();
    std::vector<std::int64_t> magnitudes(static_cast<std::size_t>(shape.c1), 1);
    magnitudes.insert(magnitudes.end(), static_cast<std::size_t>(shape.c2), 2);
    for (std::int64_t low : {std::int64_t{0}, std::int64_t{3}, counted}) {
      if (low > total) continue;
      // The statistic low, and its mirror total - low.
      BigCount at_most, at_least;
      for (std::int64_t s = 0; s <= low; ++s) at_most += by_sum[static_cast<std::size_t>(s)];
      for (std::int64_t s = 0; s < low; ++s) at_least += by_sum[static_cast<std::size_t>(s)];
      BigCount rest = all;
      rest -= at_least;  // the assignments summing to low or more
      for (const bool mirrored : {false, true}) {
        const std::int64_t statistic = mirrored ? total - low : low;
        const Exact exact = mirrored ? Exact{rest, at_most, all} : Exact{at_most, rest, all};
        for (SumTable extent : {SumTable::whole, SumTable::tail}) {
          expect_exact(signed_test(magnitudes, statistic, extent), exact,
                       std::to_string(shape.c1) + " ones and " + std::to_string(shape.c2) +
                           " twos at " + std::to_string(statistic) +
                           (extent == SumTable::tail ? " (tail)" : " (whole)"));
        }
      }
    }
  }
}

// The figures of one count, bit for bit.
void expect_same_bits(const ExactTest<double>& a, const ExactTest<double>& b,
                      const std::string& what) {
  ASSERT_TRUE(a.fits && b.fits) << what;
  EXPECT_FALSE(b.stopped) << what;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(a.lower_tail), std::bit_cast<std::uint64_t>(b.lower_tail))
      << what;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(a.upper_tail), std::bit_cast<std::uint64_t>(b.upper_tail))
      << what;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(a.p_value), std::bit_cast<std::uint64_t>(b.p_value))
      << what;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(a.lower_count),
            std::bit_cast<std::uint64_t>(b.lower_count))
      << what;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(a.upper_count),
            std::bit_cast<std::uint64_t>(b.upper_count))
      << what;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(a.outcomes), std::bit_cast<std::uint64_t>(b.outcomes))
      << what;
}

// The additions of one count shared among 2, 3 and 8 threads (every count
// of the grid shared, however small) give the figures of one thread, bit for
// bit, on every path; so do the ranks and values of wider problems, where
// the sizes of a score are cut into uneven blocks.
TEST(ExactSwitchPoints, EveryThreadCountGivesTheSameBitsTwoSamples) {
  // Each shape of the grid at a statistic inside its tails (every
  // statistic is one more of the same additions).
  for (const TwoSampleShape& shape : two_sample_grid()) {
    for (std::int64_t statistic : {statistics_of(shape)[2]}) {
      for (SumTable extent : {SumTable::whole, SumTable::tail}) {
        const ExactTest<double> one = split_test(shape, statistic, extent);
        for (std::int64_t threads : {2, 3, 8}) {
          expect_same_bits(one, split_test(shape, statistic, extent, {threads, nullptr, true}),
                           std::to_string(shape.n1) + " of " + std::to_string(shape.size()) +
                               " at " + std::to_string(statistic) + ", " + std::to_string(threads) +
                               " threads");
        }
      }
    }
  }
  // Ranks 1..300, sample 1 the 40 odd ranks below 80 and the 60 top ones,
  // and values spread widely: the sums the columns can reach differ a lot.
  std::vector<std::int64_t> ranks(300);
  for (std::size_t i = 0; i < ranks.size(); ++i) ranks[i] = static_cast<std::int64_t>(i + 1);
  std::vector<std::int64_t> values;
  for (std::int64_t i = 0; i < 400; ++i) values.push_back((i * i * 7919) % 5003);
  std::sort(values.begin(), values.end());
  for (const auto& [scores, n1, statistic] :
       {std::tuple{ranks, std::int64_t{100}, std::int64_t{13000}},
        std::tuple{ranks, std::int64_t{200}, std::int64_t{31000}},
        std::tuple{values, std::int64_t{30}, std::int64_t{60000}},
        std::tuple{values, std::int64_t{370}, std::int64_t{940000}}}) {
    for (SumTable extent : {SumTable::whole, SumTable::tail}) {
      auto run = [&, &scores = scores, n1 = n1, statistic = statistic](Counting counting) {
        std::vector<std::int64_t> sorted = scores;
        std::vector<double> table(
            static_cast<std::size_t>(split_sum_need(sorted, n1, statistic, extent)));
        std::vector<std::int64_t> prefix(sorted.size() + 1);
        return split_sum_tails<double>(sorted, n1, statistic, table, prefix, extent,
                                       best_vector_path(), TableStart::any, counting);
      };
      const ExactTest<double> one = run({});
      for (std::int64_t threads : {2, 3, 8}) {
        expect_same_bits(one, run({threads, nullptr, true}),
                         std::to_string(n1) + " of " + std::to_string(scores.size()) + ", " +
                             std::to_string(threads) + " threads");
      }
    }
  }
}

// The same for paired data: the grid's shapes, and magnitudes 1..2000 on
// both sides of the mean.
TEST(ExactSwitchPoints, EveryThreadCountGivesTheSameBitsPaired) {
  std::vector<std::vector<std::int64_t>> magnitude_sets;
  for (std::int64_t m : {1, 2, 5, 54, 999, 1001, 2001}) {
    std::vector<std::int64_t> ones(static_cast<std::size_t>(m - m / 3), 1);
    ones.insert(ones.end(), static_cast<std::size_t>(m / 3), 2);
    magnitude_sets.push_back(ones);
  }
  std::vector<std::int64_t> wide(2000);
  for (std::size_t i = 0; i < wide.size(); ++i) wide[i] = static_cast<std::int64_t>(i + 1);
  magnitude_sets.push_back(wide);
  for (const std::vector<std::int64_t>& magnitudes : magnitude_sets) {
    std::int64_t total = 0;
    for (std::int64_t a : magnitudes) total += a;
    for (std::int64_t statistic : {std::int64_t{0}, total / 3, total / 2, total - 3}) {
      if (statistic < 0) continue;
      for (SumTable extent : {SumTable::whole, SumTable::tail}) {
        const ExactTest<double> one = signed_test(magnitudes, statistic, extent);
        for (std::int64_t threads : {2, 3, 8}) {
          expect_same_bits(
              one, signed_test(magnitudes, statistic, extent, {threads, nullptr, true}),
              std::to_string(magnitudes.size()) + " magnitudes at " + std::to_string(statistic) +
                  ", " + std::to_string(threads) + " threads");
        }
      }
    }
  }
}

// A team the run cannot have counts alone, with the bits of one thread: the
// system starting only 3 of its 7 threads (the started ones are joined and
// nothing is counted twice), or no room for the copies of its members.
TEST(ExactSwitchPoints, ATeamNotGivenCountsAlone) {
  Counting refused{8, nullptr, true};
  refused.startable_threads = 3;
  Counting no_room{8, nullptr, true};
  no_room.copies_room = 0;
  std::vector<std::int64_t> wide(2000);
  for (std::size_t i = 0; i < wide.size(); ++i) wide[i] = static_cast<std::int64_t>(i + 1);
  std::vector<std::int64_t> ranks(300);
  for (std::size_t i = 0; i < ranks.size(); ++i) ranks[i] = static_cast<std::int64_t>(i + 1);
  for (const auto& [counting, what] :
       {std::pair{refused, "3 of 7 threads started"}, std::pair{no_room, "no room for copies"}}) {
    for (SumTable extent : {SumTable::whole, SumTable::tail}) {
      expect_same_bits(signed_test(wide, 900000, extent),
                       signed_test(wide, 900000, extent, counting), std::string("paired, ") + what);
      auto split = [&ranks, extent](Counting c) {
        std::vector<std::int64_t> sorted = ranks;
        std::vector<double> table(
            static_cast<std::size_t>(split_sum_need(sorted, 100, 13000, extent)));
        std::vector<std::int64_t> prefix(sorted.size() + 1);
        return split_sum_tails<double>(sorted, 100, 13000, table, prefix, extent,
                                       best_vector_path(), TableStart::any, c);
      };
      expect_same_bits(split({}), split(counting), std::string("two samples, ") + what);
    }
  }
}

// Visiting the outcomes (the 2^m sign assignments as two halves, or every
// split) gives the counts of a plain loop over every outcome in the test,
// exactly, for values of any size, and the choice falls on it where the
// table would be large: ten pairs, one with six decimals.
TEST(ExactSwitchPoints, VisitingTheOutcomesCountsEachOnce) {
  std::mt19937_64 random(31);
  for (int trial = 0; trial < 60; ++trial) {
    const std::size_t m = 1 + static_cast<std::size_t>(trial % 16);
    std::vector<std::int64_t> magnitudes(m);
    for (std::int64_t& a : magnitudes)
      a = static_cast<std::int64_t>(random() % (trial % 3 ? 50000000 : 4));
    std::int64_t total = 0;
    for (std::int64_t a : magnitudes) total += a;
    const auto statistic =
        static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(total + 1));
    std::int64_t at_most = 0, at_least = 0;
    for (std::uint32_t signs = 0; signs < (1u << m); ++signs) {
      std::int64_t sum = 0;
      for (std::size_t i = 0; i < m; ++i) sum += (signs >> i & 1u) ? magnitudes[i] : 0;
      at_most += sum <= statistic;
      at_least += sum >= statistic;
    }
    const ExactTest<double> r = signed_sum_enumerated(magnitudes, statistic);
    const std::string what = "signs, trial " + std::to_string(trial);
    EXPECT_EQ(r.lower_count, static_cast<double>(at_most)) << what;
    EXPECT_EQ(r.upper_count, static_cast<double>(at_least)) << what;
    EXPECT_EQ(r.outcomes, std::ldexp(1.0, static_cast<int>(m))) << what;
    EXPECT_EQ(r.p_value, std::min(1.0, 2.0 * static_cast<double>(std::min(at_most, at_least)) /
                                           std::ldexp(1.0, static_cast<int>(m))))
        << what;

    // Two samples: n1 of the same values (any order), every split.
    const auto n = static_cast<std::int64_t>(m) + 1;
    std::vector<std::int64_t> scores = magnitudes;
    scores.push_back(7);
    const std::int64_t n1 = 1 + trial % n;
    if (n1 >= n) continue;
    std::int64_t sum1 = 0;
    for (std::int64_t i = 0; i < n1; ++i) sum1 += scores[static_cast<std::size_t>(i)];
    std::int64_t low = 0, high = 0, splits = 0;
    for (std::uint32_t chosen = 0; chosen < (1u << n); ++chosen) {
      if (std::popcount(chosen) != n1) continue;
      std::int64_t sum = 0;
      for (std::int64_t i = 0; i < n; ++i)
        sum += (chosen >> i & 1u) ? scores[static_cast<std::size_t>(i)] : 0;
      low += sum <= sum1;
      high += sum >= sum1;
      ++splits;
    }
    const ExactTest<double> t = split_sum_enumerated(scores, n1, sum1);
    const std::string named = "splits, trial " + std::to_string(trial);
    EXPECT_EQ(t.lower_count, static_cast<double>(low)) << named;
    EXPECT_EQ(t.upper_count, static_cast<double>(high)) << named;
    EXPECT_EQ(t.outcomes, static_cast<double>(splits)) << named;
  }
  // Ten magnitudes of about 4 x 10^7 (values of 40 at six decimals): a
  // table of 2 x 10^8 counts, or 2 x 32 sums of halves.
  const std::vector<std::int64_t> ten = {41500000, 37250000, 45125000, 33000000, 48500000,
                                         39750000, 44000000, 35500000, 46250000, 38123456};
  EXPECT_TRUE(signed_sum_enumerates(ten, signed_sum_need(ten, 150000000, SumTable::tail)));
  // 60 ranks 1..60: the table of 916 sums is the cheaper way.
  std::vector<std::int64_t> ranks(60);
  for (std::size_t i = 0; i < ranks.size(); ++i) ranks[i] = static_cast<std::int64_t>(i + 1);
  EXPECT_FALSE(signed_sum_enumerates(ranks, signed_sum_need(ranks, 900, SumTable::tail)));
  EXPECT_TRUE(split_sum_enumerates(12, 5, 400000));  // C(12, 5) = 792 splits
  EXPECT_FALSE(split_sum_enumerates(200, 100, 400000));
}

// The rank tests' tails within the default --max-memory of 1 GiB (the
// table's doubles beside nothing else: 2000 cases leave the whole of it):
// 1000 against 1000 untied ranks, and 500 against 500 ranks in 61 tied
// groups (twice the mid-ranks of i x 7919 mod 61), at the mean, whose tail
// needs the most, and below it.
TEST(ExactSwitchPoints, RankTestsTailsFitInOneGibibyte) {
  constexpr std::int64_t gibibyte_of_counts = (std::int64_t{1} << 30) / 8;
  std::vector<std::int64_t> untied(2000);
  for (std::size_t i = 0; i < untied.size(); ++i) untied[i] = static_cast<std::int64_t>(i);
  std::vector<std::int64_t> values(1000);
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<std::int64_t>((i + 1) * 7919 % 61);
  std::vector<std::int64_t> tied;
  std::sort(values.begin(), values.end());
  for (std::size_t i = 0; i < values.size();) {
    std::size_t j = i;
    while (j < values.size() && values[j] == values[i]) ++j;
    // Twice the mid-rank of ranks i + 1..j, from 0 up: i + 1 + j - 2.
    tied.insert(tied.end(), j - i, static_cast<std::int64_t>(i + j - 1));
    i = j;
  }
  for (const auto& [scores, n1] :
       {std::pair{untied, std::int64_t{1000}}, std::pair{tied, std::int64_t{500}}}) {
    std::int64_t total = 0;
    for (std::int64_t a : scores) total += a;
    const std::int64_t mean = n1 * total / static_cast<std::int64_t>(scores.size());
    for (std::int64_t statistic : {mean, mean - mean / 20}) {
      EXPECT_LE(split_sum_need(scores, n1, statistic, SumTable::tail), gibibyte_of_counts)
          << n1 << " against " << scores.size() - n1 << " at " << statistic;
    }
  }
}

// A deadline that has passed stops a count, on one thread and on several,
// with no figures.
TEST(ExactSwitchPoints, APassedDeadlineStopsTheCount) {
  const onecommand::Deadline deadline(1e-9);
  while (!deadline.passed()) {
  }
  std::vector<std::int64_t> wide(2000);
  for (std::size_t i = 0; i < wide.size(); ++i) wide[i] = static_cast<std::int64_t>(i + 1);
  for (std::int64_t threads : {1, 4}) {
    const Counting counting{threads, &deadline, true};
    EXPECT_TRUE(signed_test(wide, 900000, SumTable::tail, counting).stopped) << threads;
    std::vector<std::int64_t> sorted = wide;
    std::vector<double> table(
        static_cast<std::size_t>(split_sum_need(sorted, 500, 400000, SumTable::tail)));
    std::vector<std::int64_t> prefix(sorted.size() + 1);
    EXPECT_TRUE(split_sum_tails<double>(sorted, 500, 400000, table, prefix, SumTable::tail,
                                        best_vector_path(), TableStart::any, counting)
                    .stopped)
        << threads;
  }
}

}  // namespace
}  // namespace kervantis
