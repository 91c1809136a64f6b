// The estimates and intervals of a run in one command against brute force:
// for small data sets every sign assignment or every split counted at every
// shift of a fine grid (each breakpoint and the points between), the set of
// shifts accepted formed and its ends compared, in both ways of searching
// (every region, and the bisection with its window); against R where R is
// exact; and the outputs that carry them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "one_command_run.h"

namespace kervantis {
namespace {

using testing::read_text;
using testing::run_one_command_words;
using testing::scratch_file;

enum class Test { sign, rank, pitman };

struct Level {
  const char* text;
  std::int64_t numerator;
  std::int64_t denominator;
};

// count / outcomes strictly above (1 - level) / 2, or 1 - level one-sided.
bool above(std::int64_t count, std::int64_t outcomes, const Level& level, Sides sides) {
  const std::int64_t halves = sides == Sides::two ? 2 : 1;
  return halves * count * level.denominator > (level.denominator - level.numerator) * outcomes;
}

// Twice the mid-ranks of the values among themselves (by magnitude when
// magnitude is true).
std::vector<std::int64_t> doubled_mid_ranks(const std::vector<std::int64_t>& v, bool magnitude) {
  std::vector<std::int64_t> r;
  for (std::int64_t a : v) {
    std::int64_t below = 0;
    std::int64_t equal = 0;
    for (std::int64_t b : v) {
      const std::int64_t x = magnitude ? std::llabs(b) : b;
      const std::int64_t y = magnitude ? std::llabs(a) : a;
      below += x < y;
      equal += x == y;
    }
    r.push_back(2 * below + equal + 1);
  }
  return r;
}

// The test of paired whole numbers less t / unit by every sign assignment:
// accepted at the level for the alternative.
bool paired_accepts(const std::vector<std::int64_t>& w, std::int64_t unit, std::int64_t t,
                    Test test, const Level& level, Sides sides) {
  std::vector<std::int64_t> z;
  for (std::int64_t a : w) {
    if (unit * a != t) z.push_back(unit * a - t);
  }
  std::vector<std::int64_t> scores;
  if (test == Test::rank) {
    scores = doubled_mid_ranks(z, true);
  } else {
    for (std::int64_t a : z) scores.push_back(test == Test::sign ? 1 : std::llabs(a));
  }
  std::int64_t observed = 0;
  for (std::size_t i = 0; i < z.size(); ++i) observed += z[i] > 0 ? scores[i] : 0;
  std::int64_t lower = 0;
  std::int64_t upper = 0;
  const std::int64_t outcomes = std::int64_t{1} << z.size();
  for (std::int64_t mask = 0; mask < outcomes; ++mask) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < z.size(); ++i) sum += (mask >> i & 1) != 0 ? scores[i] : 0;
    lower += sum <= observed;
    upper += sum >= observed;
  }
  return (sides == Sides::greater || above(lower, outcomes, level, sides)) &&
         (sides == Sides::less || above(upper, outcomes, level, sides));
}

// The test of sample 1 (the first n1) less t / unit against sample 2 by
// every split.
bool two_sample_accepts(const std::vector<std::int64_t>& v, std::size_t n1, std::int64_t unit,
                        std::int64_t t, Test test, const Level& level, Sides sides) {
  std::vector<std::int64_t> z;
  for (std::size_t i = 0; i < v.size(); ++i) z.push_back(unit * v[i] - (i < n1 ? t : 0));
  const std::vector<std::int64_t> scores = test == Test::rank ? doubled_mid_ranks(z, false) : z;
  std::int64_t observed = 0;
  for (std::size_t i = 0; i < n1; ++i) observed += scores[i];
  std::int64_t lower = 0;
  std::int64_t upper = 0;
  std::int64_t outcomes = 0;
  for (std::int64_t mask = 0; mask < (std::int64_t{1} << v.size()); ++mask) {
    if (static_cast<std::size_t>(__builtin_popcountll(mask)) != n1) continue;
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < v.size(); ++i) sum += (mask >> i & 1) != 0 ? scores[i] : 0;
    lower += sum <= observed;
    upper += sum >= observed;
    ++outcomes;
  }
  return (sides == Sides::greater || above(lower, outcomes, level, sides)) &&
         (sides == Sides::less || above(upper, outcomes, level, sides));
}

struct Expected {
  bool made = true;  // false: no shift accepted
  bool lower_bounded = false;
  bool upper_bounded = false;
  double lower = 0.0;
  double upper = 0.0;
};

// The smallest interval holding every accepted shift of the grid
// lowest..highest (steps of 1/unit), whose breakpoints are breaks (empty:
// every step is one, as on Pitman's grid); accepted at either end of the
// grid, that end is unbounded.
template <class Accepts>
Expected brute_interval(std::int64_t lowest, std::int64_t highest, std::int64_t unit,
                        const std::set<std::int64_t>& breaks, Accepts accepts) {
  std::int64_t least = highest + 1;
  std::int64_t greatest = lowest - 1;
  for (std::int64_t t = lowest; t <= highest; ++t) {
    if (!accepts(t)) continue;
    least = std::min(least, t);
    greatest = std::max(greatest, t);
  }
  Expected e;
  if (least > greatest) {
    e.made = false;
    return e;
  }
  e.lower_bounded = least > lowest;
  e.upper_bounded = greatest < highest;
  // A gap accepted reaches down to the breakpoint below it (and up to the
  // one above): the interval's end is that breakpoint.
  if (!breaks.empty() && e.lower_bounded && breaks.count(least) == 0) {
    EXPECT_EQ(breaks.count(least - 1), 1u);
    --least;
  }
  if (!breaks.empty() && e.upper_bounded && breaks.count(greatest) == 0) {
    EXPECT_EQ(breaks.count(greatest + 1), 1u);
    ++greatest;
  }
  e.lower = static_cast<double>(least) / static_cast<double>(unit);
  e.upper = static_cast<double>(greatest) / static_cast<double>(unit);
  return e;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

void expect_interval(const TestEstimate& e, const Expected& x, const std::string& what) {
  ASSERT_EQ(e.interval_made, x.made) << what;
  EXPECT_EQ(e.lower_bounded, x.lower_bounded) << what;
  EXPECT_EQ(e.upper_bounded, x.upper_bounded) << what;
  if (x.lower_bounded && e.lower_bounded) {
    EXPECT_EQ(e.lower, x.lower) << what;
  }
  if (x.upper_bounded && e.upper_bounded) {
    EXPECT_EQ(e.upper, x.upper) << what;
  }
}

// The two-sided estimate lies inside its interval.
void expect_inside(const TestEstimate& e, Sides sides, const std::string& what) {
  if (sides != Sides::two || !e.interval_made) return;
  if (e.lower_bounded) {
    EXPECT_LE(e.lower, e.estimate) << what;
  }
  if (e.upper_bounded) {
    EXPECT_GE(e.upper, e.estimate) << what;
  }
}

std::unique_ptr<OneCommandRun> run_tests(const std::string& csv, bool paired, const Level& level,
                                         onecommand::Alternative alternative,
                                         const InversionSearch& search) {
  auto s = std::make_unique<OneCommandRun>();
  s->request.design = paired ? Design::paired_differences : Design::two_samples;
  s->request.first_column = paired ? "d" : "v";
  s->request.second_column = paired ? "" : "g";
  s->request.common.level = level.text;
  s->request.common.level_value = std::stod(level.text);
  s->request.common.alternative = alternative;
  s->inversion = search;
  EXPECT_TRUE(read_text(csv, *s).ok);
  make_one_command_tests(*s);
  return s;
}

Sides sides_of(onecommand::Alternative a) {
  return a == onecommand::Alternative::less      ? Sides::less
         : a == onecommand::Alternative::greater ? Sides::greater
                                                 : Sides::two;
}

// Every interval of a paired data set of whole numbers against the brute
// force, in both ways of searching.
void check_paired(const std::vector<std::int64_t>& w, const Level& level,
                  onecommand::Alternative alternative, const std::string& name) {
  std::string csv = "d\n";
  for (std::int64_t a : w) csv += std::to_string(a) + "\n";
  const Sides sides = sides_of(alternative);
  const std::int64_t lo = *std::min_element(w.begin(), w.end());
  const std::int64_t hi = *std::max_element(w.begin(), w.end());
  std::set<std::int64_t> values;
  std::set<std::int64_t> walsh;
  std::vector<double> averages;
  for (std::size_t i = 0; i < w.size(); ++i) {
    values.insert(2 * w[i]);
    for (std::size_t j = i; j < w.size(); ++j) {
      walsh.insert(2 * (w[i] + w[j]));
      averages.push_back(static_cast<double>(w[i] + w[j]) / 2.0);
    }
  }
  const Expected sign = brute_interval(2 * lo - 2, 2 * hi + 2, 2, values, [&](std::int64_t t) {
    return paired_accepts(w, 2, t, Test::sign, level, sides);
  });
  const Expected rank = brute_interval(4 * lo - 4, 4 * hi + 4, 4, walsh, [&](std::int64_t t) {
    return paired_accepts(w, 4, t, Test::rank, level, sides);
  });
  const Expected pitman = brute_interval(lo - 1, hi + 1, 1, {}, [&](std::int64_t t) {
    return paired_accepts(w, 1, t, Test::pitman, level, sides);
  });
  std::vector<double> d(w.begin(), w.end());
  double sum = 0.0;
  for (std::int64_t a : w) sum += static_cast<double>(a);
  for (const InversionSearch search :
       {InversionSearch{},
        InversionSearch{.full_scan_limit = 0, .few_regions = 0, .region_additions = 0}}) {
    const std::string what = name + (search.full_scan_limit == 0 ? " (bisection)" : "");
    const auto s = run_tests(csv, true, level, alternative, search);
    ASSERT_TRUE(s->tests_made) << what;
    EXPECT_EQ(s->sign_estimate.estimate, median(d)) << what;
    EXPECT_EQ(s->exact[0].estimate.estimate, median(averages)) << what;
    EXPECT_EQ(s->exact[1].estimate.estimate, sum / static_cast<double>(w.size())) << what;
    expect_interval(s->sign_estimate, sign, what + " sign test");
    expect_interval(s->exact[0].estimate, rank, what + " signed-rank");
    expect_interval(s->exact[1].estimate, pitman, what + " Pitman");
    // On the data's grid Pitman's interval may miss the mean (no step of 1
    // between 0 and 1 holds 0.5), so only the others are held to it.
    for (const TestEstimate* e : {&s->sign_estimate, &s->exact[0].estimate})
      expect_inside(*e, sides, what);
  }
}

// Every interval of two samples of whole numbers (sample 1 first).
void check_two_samples(const std::vector<std::int64_t>& v, std::size_t n1, const Level& level,
                       onecommand::Alternative alternative, const std::string& name) {
  std::string csv = "v,g\n";
  for (std::size_t i = 0; i < v.size(); ++i)
    csv += std::to_string(v[i]) + (i < n1 ? ",a\n" : ",b\n");
  const Sides sides = sides_of(alternative);
  const auto x = std::vector<std::int64_t>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n1));
  const auto y = std::vector<std::int64_t>(v.begin() + static_cast<std::ptrdiff_t>(n1), v.end());
  std::set<std::int64_t> breaks;
  std::vector<double> differences;
  for (std::int64_t a : x) {
    for (std::int64_t b : y) {
      breaks.insert(2 * (a - b));
      differences.push_back(static_cast<double>(a - b));
    }
  }
  const std::int64_t lo =
      *std::min_element(x.begin(), x.end()) - *std::max_element(y.begin(), y.end());
  const std::int64_t hi =
      *std::max_element(x.begin(), x.end()) - *std::min_element(y.begin(), y.end());
  const Expected rank = brute_interval(2 * lo - 2, 2 * hi + 2, 2, breaks, [&](std::int64_t t) {
    return two_sample_accepts(v, n1, 2, t, Test::rank, level, sides);
  });
  const Expected pitman = brute_interval(lo - 1, hi + 1, 1, {}, [&](std::int64_t t) {
    return two_sample_accepts(v, n1, 1, t, Test::pitman, level, sides);
  });
  std::int64_t sum1 = 0;
  std::int64_t sum2 = 0;
  for (std::int64_t a : x) sum1 += a;
  for (std::int64_t b : y) sum2 += b;
  const auto n2 = static_cast<std::int64_t>(y.size());
  const auto size1 = static_cast<std::int64_t>(n1);
  for (const InversionSearch search :
       {InversionSearch{},
        InversionSearch{.full_scan_limit = 0, .few_regions = 0, .region_additions = 0}}) {
    const std::string what = name + (search.full_scan_limit == 0 ? " (bisection)" : "");
    const auto s = run_tests(csv, false, level, alternative, search);
    ASSERT_TRUE(s->tests_made) << what;
    EXPECT_EQ(s->exact[0].estimate.estimate, median(differences)) << what;
    EXPECT_EQ(s->exact[1].estimate.estimate,
              static_cast<double>(sum1 * n2 - sum2 * size1) / static_cast<double>(size1 * n2))
        << what;
    expect_interval(s->exact[0].estimate, rank, what + " Wilcoxon-Mann-Whitney");
    expect_interval(s->exact[1].estimate, pitman, what + " Pitman");
    expect_inside(s->exact[0].estimate, sides, what);
  }
}

std::string listed(const std::vector<std::int64_t>& v) {
  std::string text;
  for (std::int64_t a : v) text += std::to_string(a) + " ";
  return text;
}

constexpr Level kLevels[] = {{"0.95", 95, 100}, {"0.9", 9, 10},       {"0.8", 8, 10},
                             {"0.99", 99, 100}, {"0.999", 999, 1000}, {"0.5", 5, 10}};
constexpr onecommand::Alternative kAlternatives[] = {onecommand::Alternative::two_sided,
                                                     onecommand::Alternative::less,
                                                     onecommand::Alternative::greater};

// The cases of a gap, of the smallest samples and of the edges, then seeded
// random data sets with ties, zeros and negative values.
TEST(Estimates, PairedIntervalsEqualTheBruteForce) {
  const struct {
    const char* name;
    std::vector<std::int64_t> w;
    int level;
    int alternative;
  } cases[] = {
      // theta = 3 accepted only as a zero, (3, 4) rejected, theta >= 4 accepted.
      {"the gap", {5, 3, 5, 5, 0, 5, 5, 5, 5, 5}, 0, 2},
      {"n = 1", {4}, 0, 0},
      {"n = 2", {-1, 3}, 1, 0},
      {"all equal", {2, 2, 2, 2, 2, 2, 2}, 0, 0},
      {"all equal, one-sided", {-3, -3, -3, -3, -3, -3}, 2, 1},
      {"zeros and ties", {0, 0, 1, 1, -1, 2, 2, 3, 0, -2, 4}, 0, 0},
      {"a level no shift reaches", {1, 2, 3, 4, 6}, 4, 0},
      // At 0.8, less: theta = 1 accepted with the 1 left out (lower tail
      // 14/64), every shift in (-1, 1) rejected (24/128): (-inf, 1], where R's
      // wilcox.test(d, conf.int = TRUE, conf.level = 0.8, alternative =
      // "less") gives (-inf, -1].
      {"a value left out, beside R", {-5, -8, -6, -4, 1, -3, 14}, 2, 1},
  };
  for (const auto& c : cases) {
    check_paired(c.w, kLevels[c.level], kAlternatives[c.alternative], c.name);
  }
  std::uint32_t seed = 2027;
  auto next = [&seed](std::uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::int64_t>((seed >> 8) % range);
  };
  for (int trial = 0; trial < 240; ++trial) {
    std::vector<std::int64_t> w(static_cast<std::size_t>(1 + next(12)));
    const std::int64_t spread = 2 + next(9);
    for (std::int64_t& a : w) a = next(static_cast<std::uint32_t>(spread)) - spread / 3;
    const Level& level = kLevels[trial % 6];
    const onecommand::Alternative alternative = kAlternatives[(trial / 6) % 3];
    if (std::all_of(w.begin(), w.end(), [](std::int64_t a) { return a == 0; })) w[0] = 1;
    check_paired(w, level, alternative,
                 listed(w) + "at " + level.text + " " +
                     std::string(onecommand::alternative_name(alternative)));
  }
}

TEST(Estimates, TwoSampleIntervalsEqualTheBruteForce) {
  const struct {
    const char* name;
    std::vector<std::int64_t> v;
    std::size_t n1;
    int level;
    int alternative;
  } cases[] = {
      // Mid-ranks recomputed at each shift give [-1.5, 2.5], the values at
      // power 1 (R's coin keeps the unshifted ranks: [-1.0, 2.5]).
      {"recomputed mid-ranks", {20, 25, 30, 10, 5, 50, 50, 20, 30, 40, 0, 5, 15, 30}, 8, 0, 0},
      {"one each", {3, 5}, 1, 0, 0},
      {"one against two", {1, 4, 4}, 1, 1, 2},
      {"each of equal values", {2, 2, 2, 5, 5, 5, 5}, 3, 0, 0},
      {"a level no shift reaches", {1, 2, 3, 4, 5, 6, 7}, 3, 4, 0},
      // At 0.5 the upper tail is 9/36 = 1/4, the bound itself, on (253, 703)
      // and the lower tail on (1965, 2690): [703, 1965], where R's
      // wilcox.test(x, y, conf.int = TRUE, conf.level = 0.5), which keeps a
      // tail equal to the bound, gives [253, 2690].
      {"a tail equal to the bound, beside R",
       {1236, 738, 533, -3365, -729, 2172, -1952, 485, -69},
       2,
       5,
       0},
  };
  for (const auto& c : cases) {
    check_two_samples(c.v, c.n1, kLevels[c.level], kAlternatives[c.alternative], c.name);
  }
  std::uint32_t seed = 33;
  auto next = [&seed](std::uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::int64_t>((seed >> 8) % range);
  };
  for (int trial = 0; trial < 180; ++trial) {
    const auto n1 = static_cast<std::size_t>(1 + next(6));
    const auto n2 = static_cast<std::size_t>(1 + next(6));
    if (n1 + n2 < 3) continue;
    std::vector<std::int64_t> v(n1 + n2);
    const std::int64_t spread = 2 + next(8);
    for (std::int64_t& a : v) a = next(static_cast<std::uint32_t>(spread)) - 2;
    const Level& level = kLevels[trial % 6];
    const onecommand::Alternative alternative = kAlternatives[(trial / 6) % 3];
    check_two_samples(v, n1, level, alternative,
                      listed(v) + "n1 " + std::to_string(n1) + " at " + level.text + " " +
                          std::string(onecommand::alternative_name(alternative)));
  }
}

// R where R is exact: wilcox.test(conf.int = TRUE, exact = TRUE) on data
// without ties or zeros, t.test for the t intervals, and coin's exact
// one-sided P-values (with ties and zeros too), to 1e-12 relative. The R
// calls are beside each case; where R cannot reach the level it returns the
// extreme breakpoints with a warning, and here the end is unbounded.
TEST(Estimates, AgreeWithR) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  auto near = [](double value, double r) {
    return std::isinf(r) ? value == r : std::fabs(value - r) <= 1e-12 * std::fabs(r);
  };
  auto ends = [](const TestEstimate& e) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    return std::vector<double>{e.estimate, e.lower_bounded ? e.lower : -infinity,
                               e.upper_bounded ? e.upper : infinity};
  };
  const std::string p1 = "d\n1.5\n2.0\n0.5\n3\n-1\n2.25\n4\n";
  const std::string p2 = "d\n0.8\n-1.3\n2.7\n3.1\n4.4\n1.9\n-0.6\n5.2\n2.2\n0.35\n6.1\n1.05\n";
  const std::string t1 =
      "v,g\n1.1,x\n3.4,x\n2.2,x\n5.0,x\n4.1,x\n0.3,x\n2.9,y\n4.4,y\n6.2,y\n5.5,y\n3.8,y\n7.1,y\n"
      "4.95,y\n";
  using onecommand::Alternative;
  const struct {
    const char* name;
    std::string csv;
    bool paired;
    Level level;
    Alternative alternative;
    std::vector<double> rank;  // estimate, lower, upper
    std::vector<double> t;     // mean, lower, upper
    double rank_p;             // the one-sided P-value (two-sided: not checked)
    double t_p;
  } cases[] = {
      // wilcox.test(p1, conf.int = TRUE, exact = TRUE); t.test(p1)
      {"p1",
       p1,
       true,
       {"0.95", 95, 100},
       Alternative::two_sided,
       {1.8125, 0.25, 3.125},
       {1.75, 0.23384521523559179, 3.26615478476440879},
       -1,
       -1},
      // wilcox.test(p2, conf.int = TRUE, exact = TRUE, conf.level = 0.9); t.test(p2, conf.level =
      // 0.9)
      {"p2 at 0.9",
       p2,
       true,
       {"0.9", 9, 10},
       Alternative::two_sided,
       {2.0625, 0.8, 3.45},
       {2.1583333333333332, 0.97847326089239373, 3.33819340577427237},
       -1,
       -1},
      // the same, alternative = "greater": $conf.int and $p.value
      {"p2 greater",
       p2,
       true,
       {"0.95", 95, 100},
       Alternative::greater,
       {2.0625, 0.8, inf},
       {2.1583333333333332, 0.97847326089239373, inf},
       0.0046386718750000035,
       0.0036329608143727287},
      // wilcox.test(x, y, conf.int = TRUE, exact = TRUE); t.test(x, y, var.equal = TRUE)
      {"x against y",
       t1,
       false,
       {"0.95", 95, 100},
       Alternative::two_sided,
       {-2.15, -4.65, 0.05},
       {-2.2952380952380955, -4.27031746100397136, -0.32015872947221996},
       -1,
       -1},
      // the same, alternative = "less", conf.level = 0.99
      {"x less than y",
       t1,
       false,
       {"0.99", 99, 100},
       Alternative::less,
       {-2.15, -inf, 0.5},
       {-2.2952380952380955, -inf, 0.143861544236526806},
       0.02564102564102564,
       0.013312236138832517},
      // wilcox.test(c(1.5, -0.5, 2.5, 3.5), conf.int = TRUE): "requested
      // conf.level not achievable", -0.5 to 3.5; t.test(c(1.5, -0.5, 2.5, 3.5))
      {"a level not reached",
       "d\n1.5\n-0.5\n2.5\n3.5\n",
       true,
       {"0.95", 95, 100},
       Alternative::two_sided,
       {1.75, -inf, inf},
       {1.75, -0.96753088379601504, 4.46753088379601504},
       -1,
       -1},
  };
  for (const auto& c : cases) {
    const auto s = run_tests(c.csv, c.paired, c.level, c.alternative, {});
    const std::vector<double> rank = ends(s->exact[0].estimate);
    const std::vector<double> t = ends(s->t_estimate);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_TRUE(near(rank[k], c.rank[k])) << c.name << " rank " << k << ": " << rank[k];
      EXPECT_TRUE(near(t[k], c.t[k])) << c.name << " t " << k << ": " << t[k];
    }
    if (c.rank_p < 0) continue;
    const ExactTest<double>& r = s->exact[0].result;
    EXPECT_TRUE(near(reported_p_value(r.lower_tail, r.upper_tail, r.p_value, s->sides), c.rank_p))
        << c.name;
    EXPECT_TRUE(near(t_p_value(s->t.t, s->t.df, s->sides), c.t_p)) << c.name;
  }

  // coin, distribution = "exact", with ties and zeros:
  // pvalue(wilcoxsign_test(d ~ rep(0, 12), zero.method = "Wilcoxon",
  //   alternative = "greater")) and "less"; for v ~ g, wilcox_test and
  //   oneway_test, alternative "less" and "greater".
  const std::string d = "d\n1.5\n2\n0\n2\n-1\n3\n1.5\n0\n4\n-2\n2\n5\n";
  const std::string v =
      "v,g\n2.0,a\n2.5,a\n3.0,a\n1.0,a\n0.5,a\n5.0,a\n5.0,a\n2.0,a\n3.0,b\n4.0,b\n0.0,b\n0.5,b\n"
      "1.5,b\n3.0,b\n";
  const struct {
    std::string csv;
    bool paired;
    Alternative alternative;
    double rank;
    double pitman;  // < 0: not checked
  } coin[] = {
      {d, true, Alternative::greater, 0.015625, -1},
      {d, true, Alternative::less, 0.98828125, -1},
      {v, false, Alternative::less, 0.71794871794871795, -1},
      {v, false, Alternative::greater, 0.29403929403929402, 0.27006327006327008},
  };
  for (const auto& c : coin) {
    const auto s = run_tests(c.csv, c.paired, {"0.95", 95, 100}, c.alternative, {});
    for (std::size_t k = 0; k < 2; ++k) {
      const double expected = k == 0 ? c.rank : c.pitman;
      if (expected < 0) continue;
      const ExactTest<double>& r = s->exact[k].result;
      EXPECT_TRUE(near(reported_p_value(r.lower_tail, r.upper_tail, r.p_value, s->sides), expected))
          << c.csv << " test " << k;
    }
  }
}

// The intervals in the three outputs: JSON's interval with null for an
// unbounded end and the options among the inputs, CSV's columns with an
// empty field, text's block after the dialogue's lines with -inf and +inf;
// the one-sided P-value in each.
TEST(Estimates, OutputsCarryTheIntervals) {
  // 3 against 4: every split has 1/35 > 0.025, so at 0.95 no shift is
  // rejected on either side; one-sided at 0.9 the upper end is bounded.
  const std::string file =
      scratch_file("intervals.csv", "v,g\n1,a\n4,a\n6,a\n2,b\n8,b\n9,b\n10,b\n");
  const auto json = run_one_command_words({"--two-sample", "v", "--group", "g", "--format", "json",
                                           "--level", "0.9", "--alternative", "less", file});
  EXPECT_EQ(json.status, 0) << json.err;
  for (const char* piece :
       {"\"level\": 0.9,\n  \"alternative\": \"less\",\n  \"two_sided\": \"doubled\",",
        // P(U <= 8) = 4/35 = 0.1143; one-sided at 0.9 the upper end is a
        // difference of the data.
        "\"p_value\": 0.11428571428571428, \"estimate\": -4, \"interval\": [null, 2], "
        "\"level\": 0.9, \"alternative\": \"less\""}) {
    EXPECT_NE(json.out.find(piece), std::string::npos) << piece << "\n" << json.out;
  }
  const auto csv =
      run_one_command_words({"--two-sample", "v", "--group", "g", "--format", "csv", file});
  EXPECT_NE(csv.out.find(",note,estimate,lower,upper,level,alternative\n"), std::string::npos)
      << csv.out;
  EXPECT_NE(csv.out.find(",wilcoxon_mann_whitney,true,8,,,,4,33,35,0.11428571428571428,"
                         "0.9428571428571428,0.22857142857142856,144,,,-4,,,0.95,two-sided\n"),
            std::string::npos)
      << csv.out;
  const auto text = run_one_command_words({"--two-sample", "v", "--group", "g", file});
  const std::vector<std::string> lines = testing::shown_lines(text.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3],
            "Wilcoxon-Mann-Whitney: estimate -4.00, 95% interval -inf to +inf");
  EXPECT_EQ(text.out.find("(P-value =  .2033)\n\nWilcoxon-Mann-Whitney: estimate"),
            text.out.find("(P-value =  .2033)"));
  const auto one = run_one_command_words(
      {"--two-sample", "v", "--group", "g", "--level", "0.9", "--alternative", "less", file});
  EXPECT_NE(one.out.find("Wilcoxon-Mann-Whitney test:  P-value =  .1143"), std::string::npos)
      << one.out;
  EXPECT_NE(one.out.find("Wilcoxon-Mann-Whitney: estimate -4.00, 90% one-sided interval -inf to "
                         "2.00"),
            std::string::npos)
      << one.out;
}

// A shift whose table would pass --max-memory leaves its test without an
// interval, with a problem line, while the P-value at no shift, whose tail
// is one count of scores 1..10 (the values over their factor 1000), is
// given.
TEST(Estimates, AnIntervalPastTheMemoryIsAProblemLine) {
  std::string csv = "d\n";
  // 50 values, past those whose sign assignments are visited: at no shift
  // the scores 1..50 (their common factor 1000 divided out) fit, at a shift
  // between two multiples of 1000 they do not.
  for (int i = 1; i <= 50; ++i) csv += std::to_string(1000 * i) + "\n";
  const auto run = run_one_command_words(
      {"--paired", "d", "--max-memory", "8K", "--format", "json", scratch_file("big.csv", csv)});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(": Pitman randomization test: the interval needs "), std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("\"test\": \"pitman\", \"fits\": true"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"estimate\": 25500, \"interval\": null"), std::string::npos) << run.out;
}

// After the dialogue's lines, each figure its field shows as .0000 or as
// asterisks, to 4 significant digits: 1..40 give 2/2^40 = 1.819e-12 for
// the three exact tests and t = 11.09 on 39 d.f. (R: t.test(1:40)$p.value
// = 1.2599311451482669e-13); 1001 differences give 1000 d.f. (I3: ***).
// Heavily tied differences (-1, 0, 1, 2) are rejected by the sign test at
// every shift: no interval, said so.
TEST(Estimates, TextShowsTheFiguresItsFieldsHide) {
  std::string csv = "d\n";
  for (int i = 1; i <= 40; ++i) csv += std::to_string(i) + "\n";
  const auto run = run_one_command_words({"--paired", "d", scratch_file("forty.csv", csv)});
  const std::vector<std::string> lines = testing::shown_lines(run.out);
  const std::vector<std::string> hidden = {
      "Sign test: P-value 1.819e-12", "Wilcoxon signed-rank test: P-value 1.819e-12",
      "Pitman randomization test: P-value 1.819e-12", "Student's t-statistic: P-value 1.260e-13"};
  const auto at = std::find(lines.begin(), lines.end(), hidden.front());
  ASSERT_NE(at, lines.end()) << run.out;
  EXPECT_EQ(std::vector<std::string>(at, at + 4), hidden);
  EXPECT_EQ(*(at - 1), "Student's t-statistic =   11.09     with 39 d.f.  (P-value =  .0000)");
  EXPECT_NE(run.out.find(".0000)\n\nSign test: P-value 1.819e-12\n"), std::string::npos);

  csv = "d\n";
  for (int i = 1; i <= 1001; ++i) csv += std::to_string(i % 3 - 1 + (i % 7 == 0 ? 1 : 0)) + "\n";
  const auto many = run_one_command_words({"--paired", "d", scratch_file("many.csv", csv)});
  EXPECT_NE(many.out.find("\nStudent's t-statistic: d.f. 1000\n"), std::string::npos) << many.out;
  EXPECT_EQ(many.out.find("Sign test: P-value"), std::string::npos) << many.out;  // .0002 shown
  EXPECT_NE(many.out.find("\nSign test: estimate 0.00, no shift accepted\n"), std::string::npos)
      << many.out;
}

// Beyond 40 observations each end is searched for, then the regions past
// the crossing are tried. 48 differences of -6 (19), 5 (9), 7 (1) and 10
// (19): the signed-rank test at 0.95 accepts at 2 and (2, 5), rejects at 5
// (the nine 5s left out; lower tail 0.01046), and accepts again from (5, 6)
// up to the gap (7, 7.5) (lower tail 0.03137 there, 0.00210 at 7.5), so the
// interval is [2, 7.5]; the search found the hole at 5 and its window of two
// breakpoints stopped at (6, 7) (the search forced: so few distinct
// breakpoints are all tried). 50 differences of -3 (31), -1 (3), 0, 2 (6)
// and 10 (9), less, at 0.8: accepted up to -0.5, then rejected on eight
// regions, and at 2 accepted again (the six 2s left out: lower tail 0.2266,
// 0.1163 on (1, 2)): (-inf, 2], eight regions past the window. Expected
// ends: every sign assignment counted by generating function (Python, whole
// numbers) at every Walsh average and a point in every gap.
TEST(Estimates, TheLargeSearchFindsAcceptedShiftsPastItsCrossing) {
  std::string hole = "d\n";
  const int values[] = {-6, 10, 10, 5,  10, 10, 5,  -6, -6, 5,  10, 10, -6, 10, -6, -6,
                        10, 10, 5,  5,  10, 10, -6, -6, 10, 10, -6, -6, 10, 5,  -6, -6,
                        5,  -6, -6, 10, 10, -6, -6, 10, 5,  10, 10, 5,  7,  10, -6, -6};
  for (int v : values) hole += std::to_string(v) + "\n";
  const auto s = run_tests(hole, true, {"0.95", 95, 100}, onecommand::Alternative::two_sided,
                           InversionSearch{.few_regions = 0, .region_additions = 0});
  ASSERT_TRUE(s->tests_made);
  expect_interval(s->exact[0].estimate,
                  {.lower_bounded = true, .upper_bounded = true, .lower = 2, .upper = 7.5},
                  "a hole at 5");

  std::string zero = "d\n";
  const int tied[] = {-3, 10, -1, -3, 10, -3, 10, -3, -3, 0,  -1, 2,  -3, 10, 2,  -3, 10,
                      -3, -3, -3, -3, -3, -3, -3, -3, 10, -3, 2,  -3, -3, -3, 10, -3, 2,
                      10, 2,  -3, 10, -3, -3, 10, -1, -3, -3, 10, -3, -3, -3, 2,  -3};
  for (int v : tied) zero += std::to_string(v) + "\n";
  const auto run =
      run_one_command_words({"--paired", "d", "--level", "0.8", "--alternative", "less", "--format",
                             "json", scratch_file("zero.csv", zero)});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"interval\": [null, 2], \"level\": 0.8, \"alternative\": \"less\", "
                         "\"memory\""),
            std::string::npos)
      << run.out;
}

// A one-sided level of 0.5 is the bound 1/2, which a tail must pass
// strictly. 28 differences of +1 and 29 of -1: P(X <= 28) for X
// binomial(57, 1/2) is exactly 1/2 by symmetry, so the one-sided P-value is
// 0.5 and every shift in (-1, 1) is rejected; at -1 the 29 values left out
// leave 28 plus signs, lower tail 1: the interval is (-inf, -1]. Summed term
// by term beyond 56 signs the tail came out 0.5000000000000001, and the
// interval (-inf, 1].
TEST(Estimates, AHalfTailIsNotAboveAHalfLevel) {
  EXPECT_EQ(sign_test(28, 57).lower_tail, 0.5);
  EXPECT_EQ(sign_test(151, 301).upper_tail, 0.5);
  std::string csv = "d\n";
  for (int i = 0; i < 57; ++i) csv += i < 28 ? "1\n" : "-1\n";
  const auto run =
      run_one_command_words({"--paired", "d", "--level", "0.5", "--alternative", "less", "--format",
                             "json", scratch_file("half.csv", csv)});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"lower_tail\": 0.5, \"upper_tail\": "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"p_value\": 0.5, \"estimate\": -1, \"interval\": [null, -1]"),
            std::string::npos)
      << run.out;
}

// Whole numbers past 2^62 are held as 2^62, so their mean is not the data's:
// 1.5, 2.25 and -3 at the power 38 gave Pitman's estimate as 2^62 / 3 x
// 10^-38 = 1.537e-20 where the mean is 0.25. Two samples whose spread alone
// passes 2^62 (1, 2 against -3, 1 at the power 18, each value below it) keep
// the difference of their means, 2.5.
TEST(Estimates, NoMeanOfWholeNumbersPastTheirLimit) {
  const auto paired = run_one_command_words(
      {"--paired", "d", "--power", "38", scratch_file("huge.csv", "d\n1.5\n2.25\n-3\n")});
  EXPECT_EQ(paired.status, 1);
  EXPECT_NE(paired.out.find("\nPitman randomization: no estimate\n"), std::string::npos)
      << paired.out;
  const auto two =
      run_one_command_words({"--two-sample", "v", "--group", "g", "--power", "18",
                             scratch_file("spread.csv", "v,g\n1,a\n2,a\n-3,b\n1,b\n")});
  EXPECT_NE(two.out.find("\nPitman randomization: estimate 2.50000000000000000000, no interval\n"),
            std::string::npos)
      << two.out;
}

// Values whose squares pass the largest double: the t-test and its interval
// are those of the values over a power of 2 (t does not change with the
// scale), where the sum of squares overflowed and gave t = 0, P = 1 and an
// interval unbounded on both sides. 1e300 2e300 3e300 are 1 2 3 times 1e300:
// R, t.test(1:3): t = 3.46410161513775483, P = 0.0741799002274485,
// interval -0.484137711750329769 to 4.48413771175032938; two samples 1e300
// -1e300 against 3e300 2e300: t.test(c(1, -1), c(3, 2), var.equal = TRUE):
// t = -2.2360679774997898, interval -7.3105119936474150 to 2.3105119936474141.
TEST(Estimates, TOfValuesPastTheSquaresOfDoubles) {
  auto figures = [](const std::string& out) {
    const std::string key = "{\"test\": \"t\", \"t\": ";
    const std::size_t at = out.find(key);
    std::vector<double> f;
    if (at == std::string::npos) return f;
    f.push_back(std::stod(out.substr(at + key.size())));
    f.push_back(std::stod(out.substr(out.find("\"p_value\": ", at) + 11)));
    const std::size_t interval = out.find("\"interval\": [", at) + 13;
    f.push_back(std::stod(out.substr(interval)));
    f.push_back(std::stod(out.substr(out.find(", ", interval) + 2)));
    return f;
  };
  const auto paired = run_one_command_words(
      {"--paired", "d", "--format", "json", scratch_file("e300.csv", "d\n1e300\n2e300\n3e300\n")});
  const std::vector<double> one = figures(paired.out);
  ASSERT_EQ(one.size(), 4u) << paired.out;
  const double expected[] = {3.46410161513775483, 0.0741799002274485, -0.484137711750329769e300,
                             4.48413771175032938e300};
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_NEAR(one[k], expected[k], 1e-12 * std::fabs(expected[k]));
  const auto two = run_one_command_words(
      {"--two-sample", "v", "--group", "g", "--format", "json",
       scratch_file("e300two.csv", "v,g\n1e300,a\n-1e300,a\n3e300,b\n2e300,b\n")});
  const std::vector<double> pooled = figures(two.out);
  ASSERT_EQ(pooled.size(), 4u) << two.out;
  const double expected2[] = {-2.2360679774997898, 0.1548457452714834, -7.3105119936474150e300,
                              2.3105119936474141e300};
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_NEAR(pooled[k], expected2[k], 1e-12 * std::fabs(expected2[k]));
}

// --two-sided distance: P(|T - E T| >= |t - E T|), coin's convention, from
// the counts of both sides; for paired data (a symmetric distribution) it is
// the doubled P-value. coin, distribution = "exact": pvalue(wilcox_test(v ~ g))
// and pvalue(oneway_test(v ~ g)) with the groups as below.
TEST(Estimates, DistancePValuesAgreeWithCoin) {
  const struct {
    std::string csv;
    double rank;
    double pitman;
  } cases[] = {
      {"v,g\n2.0,a\n2.5,a\n3.0,a\n1.0,a\n0.5,a\n5.0,a\n5.0,a\n2.0,a\n3.0,b\n4.0,b\n0.0,b\n0.5,b\n"
       "1.5,b\n3.0,b\n",
       0.58408258408258407, 0.51481851481851482},
      {"v,g\n1,a\n4,a\n6,a\n2,b\n8,b\n9,b\n10,b\n", 0.22857142857142856, 0.2},
  };
  for (const auto& c : cases) {
    const std::string file = scratch_file("distance.csv", c.csv);
    const auto run = run_one_command_words(
        {"--two-sample", "v", "--group", "g", "--two-sided", "distance", "--format", "json", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"two_sided\": \"distance\""), std::string::npos);
    std::vector<double> p;
    for (std::size_t at = run.out.find("\"p_value\": "); at != std::string::npos;
         at = run.out.find("\"p_value\": ", at + 1)) {
      p.push_back(std::stod(run.out.substr(at + 11)));
    }
    ASSERT_EQ(p.size(), 3u) << run.out;
    EXPECT_NEAR(p[0], c.rank, 1e-12 * c.rank);
    EXPECT_NEAR(p[1], c.pitman, 1e-12 * c.pitman);
  }
  const std::string paired = scratch_file("paired.csv", "d\n1.5\n2\n0\n2\n-1\n3\n1.5\n0\n4\n-2\n");
  const auto doubled = run_one_command_words({"--paired", "d", "--format", "csv", paired});
  const auto distance = run_one_command_words(
      {"--paired", "d", "--two-sided", "distance", "--format", "csv", paired});
  EXPECT_EQ(distance.out, doubled.out);
  const auto misuse = run_one_command_words({"--paired", "d", "--two-sided", "both", paired});
  EXPECT_EQ(misuse.status, 64);
  EXPECT_NE(misuse.err.find("--two-sided takes doubled or distance, not 'both'"),
            std::string::npos);
}

// A distance P-value whose other side passes --max-memory is not made (null,
// and a line in the text in place of the dialogue's), never the doubled one
// under its name. The 40 against 8 values put Pitman's statistic in its lower
// tail, whose counts fit in 8 KiB, while the other side's band of sums does
// not.
TEST(Estimates, ADistancePValueNotCountedIsNotTheDoubledOne) {
  std::string csv = "v,g\n";
  for (int a : {300, 225, 92,  112, 92,  21,  241, 115, 84,  27,  68,  56,  162, 92,
                247, 99,  280, 18,  212, 238, 179, 194, 36,  104, 121, 191, 0,   179,
                207, 142, 209, 58,  280, 191, 18,  281, 154, 48,  151, 279}) {
    csv += std::to_string(a) + ",a\n";
  }
  for (int b : {300, 210, 240, 126, 274, 269, 300, 300}) csv += std::to_string(b) + ",b\n";
  const std::string file = scratch_file("lopsided.csv", csv);
  const std::vector<std::string> words = {"--two-sample", "v",        "--group",      "g",
                                          "--two-sided",  "distance", "--max-memory", "8K"};
  std::vector<std::string> json_words = words;
  json_words.insert(json_words.end(), {"--format", "json", file});
  const auto json = run_one_command_words(json_words);
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.err.find("Pitman randomization test: the other side of the distance P-value"),
            std::string::npos)
      << json.err;
  const std::size_t pitman = json.out.find("{\"test\": \"pitman\"");
  ASSERT_NE(pitman, std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"p_value\": null", pitman), std::string::npos) << json.out;
  std::vector<std::string> text_words = words;
  text_words.push_back(file);
  const auto text = run_one_command_words(text_words);
  EXPECT_NE(text.out.find("** The other side of the distance P-value needs more memory\n"),
            std::string::npos)
      << text.out;
  EXPECT_EQ(text.out.find("Pitman randomization test:  P-value"), std::string::npos) << text.out;
}

// The sign test's interval by its bisections equals the set every region
// accepts, with ties and zeros, up to 100 values (past the 52 signs whose
// counts the program holds exactly): each region tried here, the tails
// counted exactly from binomial coefficients in 128 bits.
TEST(Estimates, SignIntervalEqualsEveryRegionAtAnySize) {
  std::uint32_t seed = 52;
  auto next = [&seed](std::uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::int64_t>((seed >> 8) % range);
  };
  for (int trial = 0; trial < 90; ++trial) {
    std::vector<std::int64_t> w(static_cast<std::size_t>(5 + next(96)));
    const std::int64_t spread = 2 + next(trial % 2 == 0 ? 6 : 40);
    for (std::int64_t& a : w) a = next(static_cast<std::uint32_t>(spread)) - spread / 4;
    const Level& level = kLevels[trial % 6];
    const onecommand::Alternative alternative = kAlternatives[(trial / 6) % 3];
    const Sides sides = sides_of(alternative);
    const std::set<std::int64_t> distinct(w.begin(), w.end());
    const std::vector<double> values(distinct.begin(), distinct.end());
    // Regions in order: below every value, then each value and the gap above
    // it; region k reaches from low[k] to high[k] (NaN: unbounded).
    std::vector<double> points{values.front() - 0.5};
    std::vector<double> low{std::nan("")};
    std::vector<double> high{values.front()};
    for (std::size_t j = 0; j < values.size(); ++j) {
      points.insert(points.end(), {values[j], values[j] + 0.5});
      low.insert(low.end(), {values[j], values[j]});
      high.insert(high.end(), {values[j], j + 1 < values.size() ? values[j + 1] : std::nan("")});
    }
    auto accepts = [&](double t) {
      std::int64_t p = 0;
      std::int64_t m = 0;
      for (std::int64_t a : w) {
        p += static_cast<double>(a) > t;
        m += static_cast<double>(a) != t;
      }
      unsigned __int128 coefficient = 1;
      unsigned __int128 lower = 0;
      unsigned __int128 upper = 0;
      for (std::int64_t k = 0; k <= m; ++k) {
        if (k <= p) lower += coefficient;
        if (k >= p) upper += coefficient;
        coefficient = coefficient * static_cast<unsigned>(m - k) / static_cast<unsigned>(k + 1);
      }
      const unsigned __int128 outcomes = static_cast<unsigned __int128>(1) << m;
      const unsigned halves = sides == Sides::two ? 2 : 1;
      auto tail_above = [&](unsigned __int128 count) {
        return halves * count * static_cast<unsigned>(level.denominator) >
               static_cast<unsigned>(level.denominator - level.numerator) * outcomes;
      };
      return (sides == Sides::greater || tail_above(lower)) &&
             (sides == Sides::less || tail_above(upper));
    };
    std::size_t least = points.size();
    std::size_t greatest = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
      if (!accepts(points[k])) continue;
      least = std::min(least, k);
      greatest = k;
    }
    Expected x{.made = least < points.size()};
    if (x.made) {
      x.lower_bounded = !std::isnan(low[least]);
      x.upper_bounded = !std::isnan(high[greatest]);
      x.lower = low[least];
      x.upper = high[greatest];
    }
    std::string csv = "d\n";
    for (std::int64_t a : w) csv += std::to_string(a) + "\n";
    const std::string what = listed(w) + "at " + level.text + " " +
                             std::string(onecommand::alternative_name(alternative));
    const auto s = run_tests(csv, true, level, alternative, InversionSearch{});
    ASSERT_TRUE(s->tests_made) << what;
    expect_interval(s->sign_estimate, x, what);
  }
}

// The tests at shifts side by side give the intervals of one thread: whole
// runs past the sizes searched whole (90 tied differences; 60 against 55
// tied values) and one searched whole (30 differences), on 1 and 7
// threads, and with a --max-memory (5M) too small for 7 of the two
// samples' tables (2 MiB each), whose tests are then made one at a time,
// each count on all the threads.
TEST(Estimates, TestsSideBySideGiveTheIntervalsOfOneThread) {
  std::uint32_t seed = 7;
  auto next = [&seed](std::uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::int64_t>((seed >> 8) % range);
  };
  std::string paired = "d\n";
  for (int i = 0; i < 90; ++i) paired += std::to_string(next(100) - 30) + "\n";
  std::string few = "d\n";
  for (int i = 0; i < 30; ++i) few += std::to_string(next(9) - 2) + "\n";
  std::string two = "v,g\n";
  for (int i = 0; i < 115; ++i)
    two += std::to_string(next(200) + (i < 60 ? 15 : 0)) + (i < 60 ? ",a\n" : ",b\n");
  // Pitman's tests here are large enough to stand side by side while the
  // searches try shifts ahead; the others' only in batches of shifts.
  std::string wide = "d\n";
  for (int i = 0; i < 200; ++i) wide += std::to_string(next(2000) - 600) + "\n";
  const std::vector<std::vector<std::string>> designs = {
      {"--paired", "d", scratch_file("side_paired.csv", paired)},
      {"--paired", "d", scratch_file("side_wide.csv", wide)},
      {"--paired", "d", "--alternative", "less", "--level", "0.9",
       scratch_file("side_few.csv", few)},
      {"--two-sample", "v", "--group", "g", scratch_file("side_two.csv", two)}};
  for (const auto& design : designs) {
    for (const char* memory : {"", "5M"}) {
      auto run = [&](const char* threads) {
        std::vector<std::string> words = {"--format", "json", "--threads", threads};
        if (memory[0] != '\0') words.insert(words.end(), {"--max-memory", memory});
        words.insert(words.end(), design.begin(), design.end());
        return run_one_command_words(words);
      };
      const auto alone = run("1");
      ASSERT_EQ(alone.status, 0) << alone.err;
      EXPECT_EQ(alone.out.find("\"interval\": null"), std::string::npos) << alone.out;
      EXPECT_EQ(run("7").out, alone.out) << "--max-memory " << memory;
    }
  }
}

// A test whose table would not fit beside the others' within --max-memory
// is made alone once they are done: tables of 2 MiB (one large page) in a
// room of 5 MiB hold at most two at once, and every test fits and has the
// outcome it has alone.
TEST(Estimates, ATableThatDoesNotFitBesideTheOthersWaits) {
  ShiftWork main;
  main.max_memory = 5u << 20;
  ShiftTeam team(main, 6);
  std::atomic<int> counting{0};
  std::atomic<int> most{0};
  const ShiftVerdict test = [&](std::int64_t t, ShiftWork& work) {
    std::span<double> table;
    ShiftOutcome o;
    o.fits = lend_shift_table(std::int64_t{1} << 18, work, table);
    if (!o.fits) return o;
    const int now = ++counting;
    int seen = most.load();
    while (now > seen && !most.compare_exchange_weak(seen, now)) {
    }
    table.back() = static_cast<double>(t);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    o.whole = table.back() == static_cast<double>(t) && t % 3 == 0;
    --counting;
    return o;
  };
  std::vector<std::int64_t> shifts;
  for (std::int64_t t = 0; t < 12; ++t) shifts.push_back(t);
  std::vector<ShiftOutcome> outcomes(shifts.size());
  team.try_shifts(shifts, test, outcomes);
  for (std::size_t k = 0; k < shifts.size(); ++k) {
    EXPECT_TRUE(outcomes[k].fits) << k;
    EXPECT_EQ(outcomes[k].whole, k % 3 == 0) << k;
  }
  EXPECT_LE(most.load(), 2);
  EXPECT_EQ(main.counting.threads, 1);
}

// Shifts and means as exact decimals: quarters, halves and whole steps at
// any power of 10 (a power below -2 is a whole number with zeros after it),
// and means rounded half away from 0; as doubles the nearest.
TEST(Estimates, ExactValuesAsTexts) {
  EXPECT_EQ(shift_text(5, 4, 0, 2), "1.25");
  EXPECT_EQ(shift_text(-3, 2, 1, 3), "-0.150");
  EXPECT_EQ(shift_text(-1, 4, 3, 5), "-0.00025");
  EXPECT_EQ(shift_text(7, 1, -3, 0), "7000");
  EXPECT_EQ(shift_text(3, 1, -38, 0), "3" + std::string(38, '0'));
  EXPECT_EQ(shift_value(1, 4, 2), 0.0025);
  EXPECT_EQ(shift_value(-7, 2, 0), -3.5);
  EXPECT_EQ(ratio_text(2, 3, 0, 2), "0.67");
  EXPECT_EQ(ratio_text(-1, 8, 1, 3), "-0.013");  // -0.0125 rounded away from 0
  EXPECT_EQ(ratio_value(1, 3, 0), 1.0 / 3.0);
  EXPECT_EQ(ratio_value(10045, 10, 1), 100.45);
}

}  // namespace
}  // namespace kervantis
