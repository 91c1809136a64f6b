// The exact conditional inference on a common odds ratio over 2 x 2 strata,
// against independent references:
// - P-values: the distribution enumerated with exact rationals
//   (tests/exact_odds_ratio_oracle.py prints each fraction); the same P
//   from R 4.2's fisher.test (K = 1) and mantelhaen.test(exact = TRUE)
//   agrees to 1e-15 on every case here;
// - the estimate and interval ends: R's definitions (the root of
//   E(S) = s, and of each tail equal to its share) solved to 30 digits in
//   mpmath by the same script; R's own figures are good to about 1e-5
//   (its root finder's tolerance), and for 520 0 / 0 520 its lower end,
//   8402.05, is off altogether (the root is 36571.33);
// - tables of 10^6 cases: tests/exact_odds_ratio_large_oracle.py, 40-digit
//   log-gamma weights.
#include "mulberan/exact_odds_ratio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace mulberan {
namespace {

using onecommand::Alternative;

void expect_relative(double got, double want, double tolerance, const std::string& what) {
  if (std::isinf(want)) {
    EXPECT_EQ(got, want) << what;
  } else if (want == 0.0) {
    EXPECT_EQ(got, 0.0) << what;
  } else {
    EXPECT_LE(std::abs(got - want), tolerance * std::abs(want))
        << what << ": got " << got << ", want " << want;
  }
}

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double none = std::numeric_limits<double>::quiet_NaN();

struct Case {
  const char* name;
  std::vector<Stratum2x2> strata;
  double level;
  double less, greater, two_sided;
  double estimate;
  double two_low, two_high;  // the two-sided interval
  double less_high;          // [0, less_high] for less
  double greater_low;        // [greater_low, inf) for greater
};

const Case kCases[] = {
    // 7/429 less, 3/143 two-sided: the estimate and the lower end 0.
    {"one table",
     {{10, 2, 3, 15}},
     0.95,
     6653222.0 / 6653325.0,
     619.0 / 1330665.0,
     3571.0 / 6653325.0,
     21.30531755675033736,
     2.7533827882493229491,
     301.4623379715164148,
     200.22044935876926805,
     3.5092700538433156762},
    // Totals 1 and 3 are equally likely: both come into the two-sided P.
    {"ties",
     {{3, 1, 1, 3}},
     0.95,
     69.0 / 70.0,
     17.0 / 70.0,
     17.0 / 35.0,
     6.4083196581996743223,
     0.21173559544657856704,
     626.24353058881404194,
     306.23680785863884858,
     0.31357376750498515844},
    {"zero cell",
     {{0, 5, 6, 2}},
     0.95,
     7.0 / 429.0,
     1.0,
     3.0 / 143.0,
     0.0,
     0.0,
     0.82575553951981665621,
     0.58476817245971249775,
     0.0},
    {"two strata",
     {{2, 5, 3, 6}, {4, 1, 0, 3}},
     0.95,
     1367.0 / 1456.0,
     713.0 / 2912.0,
     167.0 / 416.0,
     2.5134445345671115145,
     0.35646146444997003015,
     21.343829552505296003,
     15.607531649020812642,
     0.46189179126508671868},
    {"three strata, zero cells",
     {{0, 3, 2, 4}, {5, 0, 1, 2}, {3, 3, 2, 6}},
     0.9,
     52513.0 / 56056.0,
     38099.0 / 168168.0,
     9028.0 / 21021.0,
     2.357352599137701282,
     0.50580867459240024532,
     11.544012076316822656,
     8.5624523938863572622,
     0.66890992747195226878},
    // Two strata of 2000 and 1600 cases: a convolution of 451 by 401 terms.
    {"two larger strata",
     {{600, 400, 450, 550}, {300, 500, 350, 450}},
     0.95,
     0.99965822333324770671,
     0.00043609637969559811657,
     0.00087219275939119623315,
     1.2538215237054276446,
     1.0964055905658903239,
     1.434033870173586577,
     1.4038889736660809992,
     1.1198894530312142762},
    // n = 10^6.
    {"a million cases",
     {{250600, 249400, 249400, 250600}},
     0.95,
     0.99184716706225737275,
     0.0082424112600432497027,
     0.016484822520086499405,
     1.0096462367277789753,
     1.0017536825957581514,
     1.0176009928027249137,
     none,
     none},
};

TEST(ExactOddsRatio, PValuesEstimateAndIntervalsAgainstReferences) {
  for (const Case& c : kCases) {
    const onecommand::Deadline none;
    const ExactOddsRatio two =
        exact_odds_ratio(c.strata, c.level, Alternative::two_sided, none, 1u << 30);
    ASSERT_TRUE(two.p_made && two.odds_ratio_made) << c.name;
    EXPECT_FALSE(two.single_outcome);
    expect_relative(two.p.less, c.less, 1e-10, std::string(c.name) + " less");
    expect_relative(two.p.greater, c.greater, 1e-10, std::string(c.name) + " greater");
    expect_relative(two.p.two_sided, c.two_sided, 1e-10, std::string(c.name) + " two-sided");
    expect_relative(two.p.log10_two_sided, std::log10(c.two_sided), 1e-12,
                    std::string(c.name) + " log10");
    expect_relative(two.estimate, c.estimate, 1e-8, std::string(c.name) + " estimate");
    expect_relative(two.interval[0], c.two_low, 1e-8, std::string(c.name) + " lower");
    expect_relative(two.interval[1], c.two_high, 1e-8, std::string(c.name) + " upper");
    if (std::isnan(c.less_high)) continue;
    const ExactOddsRatio less =
        exact_odds_ratio(c.strata, c.level, Alternative::less, none, 1u << 30);
    EXPECT_EQ(less.interval[0], 0.0) << c.name;
    expect_relative(less.interval[1], c.less_high, 1e-8, std::string(c.name) + " less end");
    const ExactOddsRatio greater =
        exact_odds_ratio(c.strata, c.level, Alternative::greater, none, 1u << 30);
    expect_relative(greater.interval[0], c.greater_low, 1e-8, std::string(c.name) + " greater end");
    EXPECT_EQ(greater.interval[1], inf) << c.name;
  }
}

TEST(ExactOddsRatio, BelowTheDoubleRange) {
  // 520 0 / 0 520: the totals 0 and 520 each have probability 1 / C(1040, 520).
  const std::vector<Stratum2x2> extreme = {{520, 0, 0, 520}};
  const ExactOddsRatio r =
      exact_odds_ratio(extreme, 0.95, Alternative::two_sided, onecommand::Deadline(), 1u << 30);
  ASSERT_TRUE(r.odds_ratio_made);
  // Subnormal: 2^-1074 is 7e-13 of it.
  expect_relative(r.p.two_sided, 6.8630238951090113263e-312, 1e-11, "two-sided");
  expect_relative(r.p.greater, 3.4315119475545056632e-312, 1e-11, "greater");
  expect_relative(r.p.log10_two_sided, -311.16348448901608625, 1e-13, "log10");
  EXPECT_EQ(r.p.less, 1.0);
  EXPECT_EQ(r.estimate, inf);
  expect_relative(r.interval[0], 36571.331014279126623, 1e-8, "lower end");
  EXPECT_EQ(r.interval[1], inf);

  // Two strata: the convolution keeps the far tail, 1 / (C(600, 300) C(440, 220)).
  const std::vector<Stratum2x2> two = {{300, 0, 0, 300}, {220, 0, 0, 220}};
  const ExactOddsRatio t =
      exact_odds_ratio(two, 0.95, Alternative::two_sided, onecommand::Deadline(), 1u << 30);
  expect_relative(t.p.log10_two_sided, -309.86281594044511711, 1e-13, "two strata log10");
  expect_relative(t.p.log10_greater, -310.16384593610909831, 1e-13, "two strata log10 greater");

  // n = 10^6, about 37.6 standard deviations out: P near 1e-309 and below.
  const std::vector<Stratum2x2> far = {{259400, 240600, 240600, 259400}};
  const ExactOddsRatio f =
      exact_odds_ratio(far, 0.95, Alternative::two_sided, onecommand::Deadline(), 1u << 30);
  ASSERT_TRUE(f.p_made);
  expect_relative(f.p.log10_greater, -309.00834807007273617, 1e-12, "far log10 greater");
  expect_relative(f.p.log10_two_sided, -308.70731807440875498, 1e-12, "far log10 two-sided");
}

TEST(ExactOddsRatio, OneOutcomeOnly) {
  // A zero row, a zero column, and a stratum of one case beside another:
  // every P is 1, and with one total only no odds ratio is estimated.
  for (const std::vector<Stratum2x2>& strata :
       {std::vector<Stratum2x2>{{4, 3, 0, 0}}, std::vector<Stratum2x2>{{4, 0, 2, 0}},
        std::vector<Stratum2x2>{{0, 0, 0, 0}, {1, 0, 0, 0}}}) {
    const ExactOddsRatio r =
        exact_odds_ratio(strata, 0.95, Alternative::two_sided, onecommand::Deadline(), 1u << 30);
    ASSERT_TRUE(r.p_made);
    EXPECT_TRUE(r.single_outcome);
    EXPECT_EQ(r.p.two_sided, 1.0);
    EXPECT_EQ(r.p.less, 1.0);
    EXPECT_EQ(r.p.greater, 1.0);
    EXPECT_EQ(r.p.log10_two_sided, 0.0);
    EXPECT_FALSE(r.odds_ratio_made);
    EXPECT_TRUE(std::isnan(r.estimate) && std::isnan(r.interval[0]));
  }
  // A stratum with one outcome shifts the total and changes nothing else.
  const ExactOddsRatio with =
      exact_odds_ratio(std::vector<Stratum2x2>{{10, 2, 3, 15}, {6, 0, 0, 0}}, 0.95,
                       Alternative::two_sided, onecommand::Deadline(), 1u << 30);
  expect_relative(with.p.two_sided, 3571.0 / 6653325.0, 1e-10, "shifted");
  expect_relative(with.estimate, 21.30531755675033736, 1e-8, "shifted estimate");
}

TEST(ExactOddsRatio, StopsAtItsBounds) {
  const onecommand::Deadline passed(1e-9);
  // The P-values of a small table come before the first look at the clock;
  // the estimate's search looks at every step.
  const std::vector<Stratum2x2> small = {{10, 2, 3, 15}};
  const ExactOddsRatio r = exact_odds_ratio(small, 0.95, Alternative::two_sided, passed, 1u << 30);
  EXPECT_EQ(r.stop, ExactStop::time);
  EXPECT_TRUE(r.p_made);
  EXPECT_FALSE(r.odds_ratio_made);
  expect_relative(r.p.two_sided, 3571.0 / 6653325.0, 1e-10, "P kept");
  // A convolution of some 10^8 products looks at the clock on the way.
  const std::vector<Stratum2x2> wide = {{30000, 30000, 30000, 30000}, {30000, 30000, 30000, 30000}};
  const ExactOddsRatio w = exact_odds_ratio(wide, 0.95, Alternative::two_sided, passed, 1u << 30);
  EXPECT_EQ(w.stop, ExactStop::time);
  EXPECT_FALSE(w.p_made);
  // Memory: the arrays of 10^6 cases do not fit in a mebibyte.
  const std::vector<Stratum2x2> big = {{250600, 249400, 249400, 250600}};
  const ExactOddsRatio m =
      exact_odds_ratio(big, 0.95, Alternative::two_sided, onecommand::Deadline(), 1u << 20);
  EXPECT_EQ(m.stop, ExactStop::memory);
  EXPECT_FALSE(m.p_made);
}

}  // namespace
}  // namespace mulberan
