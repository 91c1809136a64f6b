// The exact-test engine in double precision against counts made in the test
// with whole numbers of any size (a small counter of 32-bit digits below, not
// the program's arithmetic): the tails and P-values within 1e-12 relative of
// the exact rationals, down to tails of 1e-300, counts exact below 2^53, the
// number of splits exact, and counts past the range of double left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "big_count.h"
#include "kervantis/exact_tests.h"

namespace kervantis {
namespace {

using testing::BigCount;

// The numbers of subsets of the magnitudes by their sum.
std::vector<BigCount> subset_sums(const std::vector<std::int64_t>& magnitudes) {
  std::int64_t total = 0;
  for (std::int64_t a : magnitudes) total += a;
  std::vector<BigCount> c(static_cast<std::size_t>(total) + 1);
  c[0] = BigCount(1);
  std::int64_t reach = 0;
  for (std::int64_t a : magnitudes) {
    reach += a;
    for (std::int64_t s = reach; s >= a; --s) {
      c[static_cast<std::size_t>(s)] += c[static_cast<std::size_t>(s - a)];
    }
  }
  return c;
}

struct ExactTails {
  BigCount lower, upper, outcomes;
};

// Outcomes at most and at least the statistic, from counts by sum.
ExactTails tails_of(const std::vector<BigCount>& by_sum, std::int64_t statistic) {
  ExactTails t;
  for (std::size_t s = 0; s < by_sum.size(); ++s) {
    if (static_cast<std::int64_t>(s) <= statistic) t.lower += by_sum[s];
    if (static_cast<std::int64_t>(s) >= statistic) t.upper += by_sum[s];
    t.outcomes += by_sum[s];
  }
  return t;
}

// The numbers of subsets of size k of the scores by their sum.
std::vector<BigCount> sized_subset_sums(const std::vector<std::int64_t>& scores, std::size_t k) {
  std::int64_t total = 0;
  for (std::int64_t a : scores) total += a;
  const auto width = static_cast<std::size_t>(total) + 1;
  std::vector<std::vector<BigCount>> c(k + 1, std::vector<BigCount>(width));
  c[0][0] = BigCount(1);
  for (std::size_t i = 0; i < scores.size(); ++i) {
    const auto a = static_cast<std::size_t>(scores[i]);
    for (std::size_t size = std::min(k, i + 1); size >= 1; --size) {
      for (std::size_t s = width - 1; s + 1 > a; --s) c[size][s] += c[size - 1][s - a];
    }
  }
  return c[k];
}

void expect_relative(double actual, double exact, double tolerance, const std::string& what) {
  EXPECT_LE(std::fabs(actual - exact), tolerance * std::fabs(exact))
      << what << ": " << actual << " against " << exact;
}

void expect_tails(const ExactTest<double>& r, const ExactTails& e, const std::string& what) {
  ASSERT_TRUE(r.fits) << what;
  const double lower = e.lower.over(e.outcomes);
  const double upper = e.upper.over(e.outcomes);
  expect_relative(r.lower_tail, std::min(1.0, lower), 1e-12, what + " lower tail");
  expect_relative(r.upper_tail, std::min(1.0, upper), 1e-12, what + " upper tail");
  expect_relative(r.p_value, std::min(1.0, 2.0 * std::min(lower, upper)), 1e-12, what + " P-value");
  if (r.counts_in_range) {
    expect_relative(r.outcomes, e.outcomes.value(), 1e-15, what + " outcomes");
    expect_relative(r.lower_count, e.lower.value(), 1e-12, what + " lower count");
    EXPECT_LE(r.lower_count, r.outcomes) << what;
    EXPECT_LE(r.upper_count, r.outcomes) << what;
  }
}

TEST(ExactDouble, SignedSumTailsAgainstExactCounts) {
  struct Case {
    std::string name;
    std::vector<std::int64_t> magnitudes;
    std::int64_t statistic;
  };
  std::vector<Case> cases;
  std::vector<std::int64_t> ranks(60);
  std::iota(ranks.begin(), ranks.end(), 1);
  for (std::int64_t stat : {0, 7, 300, 700, 915, 1200, 1830}) {
    cases.push_back({"ranks 1..60 at " + std::to_string(stat), ranks, stat});
  }
  std::mt19937 random(2026);
  std::vector<std::int64_t> mixed;
  for (int i = 0; i < 150; ++i) mixed.push_back(1 + static_cast<std::int64_t>(random() % 30));
  for (std::int64_t stat : {40, 900, 1500}) {
    cases.push_back({"150 magnitudes at " + std::to_string(stat), mixed, stat});
  }
  // 2^1000 assignments: one plus sign gives a tail of 1001 / 2^1000 = 9.3e-299.
  cases.push_back({"1000 ones, one plus sign", std::vector<std::int64_t>(1000, 1), 1});
  // 2^1100 passes the range of double: the counts are left out.
  cases.push_back({"1100 ones, 20 plus signs", std::vector<std::int64_t>(1100, 1), 20});
  for (const Case& c : cases) {
    const ExactTails exact = tails_of(subset_sums(c.magnitudes), c.statistic);
    for (SumTable extent : {SumTable::whole, SumTable::tail}) {
      const std::int64_t need = signed_sum_need(c.magnitudes, c.statistic, extent);
      std::vector<double> counts(static_cast<std::size_t>(need));
      const ExactTest<double> r =
          signed_sum_tails<double>(c.magnitudes, c.statistic, counts, extent);
      const std::string what = c.name + (extent == SumTable::tail ? " (tail)" : " (whole)");
      expect_tails(r, exact, what);
      EXPECT_EQ(r.counts_in_range, c.magnitudes.size() < 1024) << what;
      // Below 2^53 every count is exact.
      if (c.magnitudes.size() <= 52) {
        EXPECT_EQ(r.lower_count, exact.lower.value()) << what;
        EXPECT_EQ(r.upper_count, exact.upper.value()) << what;
      }
    }
  }
  // The far tail itself: 1001 / 2^1000.
  std::vector<double> counts(2);
  const ExactTest<double> far =
      signed_sum_tails<double>(std::vector<std::int64_t>(1000, 1), 1, counts, SumTable::tail);
  expect_relative(far.lower_tail, std::ldexp(1001.0, -1000), 1e-15, "1001 / 2^1000");
}

TEST(ExactDouble, SplitSumTailsAgainstExactCounts) {
  struct Case {
    std::string name;
    std::vector<std::int64_t> scores;  // sample 1 first
    std::size_t n1;
  };
  std::vector<Case> cases;
  // 5 against 95: C(100, 5) = 75,287,520 splits, every count exact.
  std::vector<std::int64_t> lopsided;
  for (int i = 0; i < 100; ++i) lopsided.push_back((i * 37) % 50);
  cases.push_back({"5 vs 95", lopsided, 5});
  // 40 against 40 ranks, C(80, 40) = 1.1e23 splits: below the mean, above it
  // (the scores reflected), and the larger sample first.
  std::vector<std::int64_t> ranks(80);
  std::iota(ranks.begin(), ranks.end(), 1);
  std::mt19937 random(1985);
  std::shuffle(ranks.begin(), ranks.end(), random);
  cases.push_back({"40 vs 40 shuffled ranks", ranks, 40});
  std::vector<std::int64_t> low_first = ranks;
  std::sort(low_first.begin(), low_first.end());
  std::swap(low_first[3], low_first[70]);
  cases.push_back({"40 vs 40, sample 1 nearly the smallest", low_first, 40});
  std::vector<std::int64_t> high_first(low_first.rbegin(), low_first.rend());
  cases.push_back({"40 vs 40, sample 1 nearly the largest", high_first, 40});
  cases.push_back({"50 vs 30 shuffled ranks", ranks, 50});
  cases.push_back({"12 vs 68 shuffled ranks", ranks, 12});
  for (const Case& c : cases) {
    const std::size_t n = c.scores.size();
    const std::size_t nmin = std::min(c.n1, n - c.n1);
    std::int64_t statistic = 0;
    for (std::size_t i = 0; i < c.n1; ++i) statistic += c.scores[i];
    std::int64_t total = 0;
    for (std::int64_t a : c.scores) total += a;
    // Counted by the smaller sample's sum; sample 1's is the total less it
    // when sample 2 is the smaller.
    const std::vector<BigCount> by_sum = sized_subset_sums(c.scores, nmin);
    std::vector<BigCount> by_sample1(by_sum.size());
    for (std::size_t s = 0; s < by_sum.size(); ++s) {
      by_sample1[c.n1 == nmin ? s : static_cast<std::size_t>(total) - s] = by_sum[s];
    }
    const ExactTails exact = tails_of(by_sample1, statistic);
    for (SumTable extent : {SumTable::whole, SumTable::tail}) {
      std::vector<std::int64_t> sorted = c.scores;
      std::sort(sorted.begin(), sorted.end());
      const auto n1 = static_cast<std::int64_t>(c.n1);
      const std::int64_t need = split_sum_need(sorted, n1, statistic, extent);
      std::vector<double> table(static_cast<std::size_t>(need));
      std::vector<std::int64_t> prefix(n + 1);
      const ExactTest<double> r =
          split_sum_tails<double>(sorted, n1, statistic, table, prefix, extent);
      const std::string what = c.name + (extent == SumTable::tail ? " (tail)" : " (whole)");
      expect_tails(r, exact, what);
      if (c.name == "5 vs 95") {
        EXPECT_EQ(r.outcomes, 75'287'520.0) << what;
        EXPECT_EQ(r.lower_count, exact.lower.value()) << what;
        EXPECT_EQ(r.upper_count, exact.upper.value()) << what;
      }
    }
  }
}

// The smaller tail is counted in two parts, the smaller scores and apart the
// larger, then combined: over many small problems of every shape (each
// sample size, statistics anywhere, ties, zeros, odd and even sizes) the
// counts equal those of every split exactly, as do the outcomes.
TEST(ExactDouble, SplitSumTailsOfSmallProblemsEqualEverySplit) {
  std::mt19937 random(2026);
  for (int trial = 0; trial < 400; ++trial) {
    const auto n = static_cast<std::size_t>(2 + trial % 15);
    const auto n1 = static_cast<std::size_t>(1 + (trial / 15) % (n - 1));
    const std::int64_t spread = 1 + trial % 7 * 3;
    std::vector<std::int64_t> scores(n);
    for (std::int64_t& a : scores) a = static_cast<std::int64_t>(random() % (spread + 1));
    const std::size_t nmin = std::min(n1, n - n1);
    std::int64_t statistic = 0;
    for (std::size_t i = 0; i < n1; ++i) statistic += scores[i];
    std::int64_t total = 0;
    for (std::int64_t a : scores) total += a;
    const std::vector<BigCount> by_sum = sized_subset_sums(scores, nmin);
    std::vector<BigCount> by_sample1(by_sum.size());
    for (std::size_t s = 0; s < by_sum.size(); ++s) {
      by_sample1[n1 == nmin ? s : static_cast<std::size_t>(total) - s] = by_sum[s];
    }
    const ExactTails exact = tails_of(by_sample1, statistic);
    std::vector<std::int64_t> sorted = scores;
    std::sort(sorted.begin(), sorted.end());
    const auto m1 = static_cast<std::int64_t>(n1);
    std::vector<double> table(
        static_cast<std::size_t>(split_sum_need(sorted, m1, statistic, SumTable::tail)), -1.0);
    std::vector<std::int64_t> prefix(n + 1);
    const ExactTest<double> r =
        split_sum_tails<double>(sorted, m1, statistic, table, prefix, SumTable::tail);
    const std::string what = "trial " + std::to_string(trial);
    ASSERT_TRUE(r.fits) << what;
    EXPECT_EQ(r.lower_count, exact.lower.value()) << what;
    EXPECT_EQ(r.upper_count, exact.upper.value()) << what;
    EXPECT_EQ(r.outcomes, exact.outcomes.value()) << what;
  }
}

// Past the range of double (C(1400, n1) > 1e308, the counts rescaled by
// powers of 2 on the way) the two ways agree: the whole distribution, its
// outcomes the sum of all its counts, and the smaller tail alone, its
// outcomes the exact binomial coefficient.
TEST(ExactDouble, SplitSumTailsPastTheRangeOfDoubleAgree) {
  for (std::int64_t n1 : {700, 600, 900}) {
    std::vector<std::int64_t> scores;
    for (std::int64_t i = 1; i <= n1; ++i) scores.push_back(i % 3);
    for (std::int64_t i = 1; i <= 1400 - n1; ++i) {
      scores.push_back((i * 7) % 3 == 0 ? 2 : (i % 5 == 0 ? 0 : 1));
    }
    std::int64_t statistic = 0;
    for (std::int64_t i = 0; i < n1; ++i) statistic += scores[static_cast<std::size_t>(i)];
    ExactTest<double> r[2];
    for (SumTable extent : {SumTable::whole, SumTable::tail}) {
      std::vector<std::int64_t> sorted = scores;
      std::sort(sorted.begin(), sorted.end());
      std::vector<double> table(
          static_cast<std::size_t>(split_sum_need(sorted, n1, statistic, extent)));
      std::vector<std::int64_t> prefix(sorted.size() + 1);
      r[extent == SumTable::tail] =
          split_sum_tails<double>(sorted, n1, statistic, table, prefix, extent);
    }
    const std::string what = std::to_string(n1) + " vs " + std::to_string(1400 - n1);
    EXPECT_FALSE(r[0].counts_in_range) << what;
    EXPECT_FALSE(r[1].counts_in_range) << what;
    expect_relative(r[1].lower_tail, r[0].lower_tail, 1e-12, what + " lower");
    expect_relative(r[1].upper_tail, r[0].upper_tail, 1e-12, what + " upper");
    expect_relative(r[1].p_value, r[0].p_value, 1e-12, what + " P");
  }
}

TEST(ExactDouble, SignTestFromTheExactBinomial) {
  // Every count of plus signs among m, by the counter: C(m, j).
  for (std::int64_t m : {1, 12, 56, 57, 300, 1100}) {
    const std::vector<BigCount> binomial = subset_sums(std::vector<std::int64_t>(m, 1));
    for (std::int64_t positives : {std::int64_t{0}, m / 3, m / 2, m - 1, m}) {
      if (positives < 0) continue;
      const ExactTails exact = tails_of(binomial, positives);
      const SignTest r = sign_test(positives, m);
      const std::string what = std::to_string(positives) + " of " + std::to_string(m);
      const double lower = exact.lower.over(exact.outcomes);
      const double upper = exact.upper.over(exact.outcomes);
      if (lower > 1e-300) expect_relative(r.lower_tail, lower, 1e-12, what + " lower");
      if (upper > 1e-300) expect_relative(r.upper_tail, upper, 1e-12, what + " upper");
      expect_relative(r.p_value, std::min(1.0, 2 * std::min(lower, upper)), 1e-12, what);
    }
  }
  // Up to 56 signs the tails are the exact counts over 2^m, rounded once.
  EXPECT_EQ(sign_test(4, 5).lower_tail, 31.0 / 32.0);
  // 600 plus signs among 1100: R's 2 * pbinom(500, 1100, 0.5).
  expect_relative(sign_test(600, 1100).p_value, 0.0028195449914364345, 1e-12, "R pbinom");
}

TEST(ExactDouble, TStatisticsAgainstR) {
  // R: t.test(10 + sin(1:40) * 2.5): t = 35.439985763496331 with 39 d.f.,
  // P = 2.7956558466208819e-31 (the single-precision tail gave 5.96e-8).
  std::vector<double> d;
  for (int i = 1; i <= 40; ++i) d.push_back(10 + std::sin(i) * 2.5);
  const TFigures<double> one = one_sample_t<double>(d);
  ASSERT_TRUE(one.made);
  EXPECT_EQ(one.df, 39);
  expect_relative(one.t, 35.439985763496331, 1e-12, "t");
  expect_relative(one.p_value, 2.7956558466208819e-31, 1e-9, "P");
  // R: t.test(1:30 / 10, 1:30 / 10 + 1.3 + cos(1:30), var.equal = TRUE):
  // t = -4.8501184129365358 with 58 d.f., P = 9.640088829829027e-06.
  std::vector<double> two;
  for (int i = 1; i <= 30; ++i) two.push_back(i / 10.0);
  for (int i = 1; i <= 30; ++i) two.push_back(i / 10.0 + 1.3 + std::cos(i));
  const TFigures<double> pooled = two_sample_t<double>(two, 30);
  ASSERT_TRUE(pooled.made);
  EXPECT_EQ(pooled.df, 58);
  expect_relative(pooled.t, -4.8501184129365358, 1e-12, "pooled t");
  expect_relative(pooled.p_value, 9.640088829829027e-06, 1e-9, "pooled P");
  // Equal values: no t-test, whatever the rounding of their mean.
  EXPECT_FALSE(one_sample_t<double>(std::vector<double>(10, 0.1)).made);
  const std::vector<double> constant_groups = {0.1, 0.1, 0.1, 0.3, 0.3};
  EXPECT_FALSE(two_sample_t<double>(constant_groups, 3).made);
}

}  // namespace
}  // namespace kervantis
