// The exact test of independence of an r x c table against full enumeration
// in exact rationals (oracles/exact_table_enumeration.py: every table with
// the margins, P as a fraction), against R's fisher.test where R is right
// (oracles/r_fisher_values.R), against 40-digit sums for large 2 x 2 tables
// (oracles/exact_two_by_two_large.py) and a 2 x 3 table of n = 10^6
// (oracles/exact_two_by_three_million.py), and stopped by each of its bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mulberan/exact_table_test.h"

namespace mulberan {
namespace {

CountTable table_of(const std::vector<std::vector<std::int64_t>>& rows) {
  CountTable t(static_cast<std::int32_t>(rows.size()), static_cast<std::int32_t>(rows[0].size()));
  for (std::int32_t i = 1; i <= t.rows; ++i) {
    for (std::int32_t j = 1; j <= t.columns; ++j) {
      t.count(i, j) = rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
    }
  }
  return t;
}

ExactTableTest test_of(const std::vector<std::vector<std::int64_t>>& rows,
                       std::uint64_t memory = std::uint64_t{1} << 30) {
  ExactTableBounds bounds;
  bounds.max_memory = memory;
  return exact_table_test(table_of(rows), bounds, onecommand::Deadline());
}

struct EnumeratedCase {
  std::vector<std::vector<std::int64_t>> rows;
  double p;
  double log10_p;
  bool one_table;
};

TEST(ExactIndependence, EveryShapeAgainstFullEnumeration) {
  // Ties: [[2,0],[0,2]] and its mirror are equally probable, both count;
  // [[1,1],[1,1]] and [[1,0,2],[2,0,1]] are the most probable tables (P = 1).
  // Transposes give the same P; zero rows and columns change nothing.
  const EnumeratedCase cases[] = {
      {{{1, 2}, {3, 4}}, 1.0, 0.0, false},
      {{{3, 0}, {0, 3}}, 0.1, -1.0, false},
      {{{2, 0}, {0, 2}}, 1.0 / 3.0, -0.47712125471966244, false},
      {{{5, 1}, {1, 5}}, 0.080086580086580087, -1.0964402514891305, false},
      {{{10, 0}, {0, 10}}, 1.0825088224469029e-5, -4.9655685554601459, false},
      {{{1, 1}, {1, 1}}, 1.0, 0.0, false},
      {{{2, 3, 1}, {0, 4, 5}}, 0.16783216783216783, -0.77512479575345579, false},
      {{{2, 0}, {3, 4}, {1, 5}}, 0.16783216783216783, -0.77512479575345579, false},
      {{{3, 1, 0}, {1, 2, 2}, {0, 2, 4}}, 0.12706341277769849, -0.89597948419186507, false},
      {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 1.0, 0.0, false},
      {{{4, 0, 0, 1, 2}, {0, 3, 2, 0, 1}}, 0.017482517482517483, -1.7573960287930242, false},
      {{{2, 1}, {0, 3}, {1, 1}, {3, 0}}, 0.12337662337662338, -0.90876711988363411, false},
      {{{2, 1, 0, 3}, {1, 1, 2, 0}, {0, 2, 1, 1}},
       0.44101612673041244,
       -0.35554552930319571,
       false},
      {{{2, 0, 1}, {0, 0, 0}, {1, 3, 0}}, 0.22857142857142857, -0.64097805735833205, false},
      {{{1, 0, 2}, {2, 0, 1}}, 1.0, 0.0, false},
      {{{1, 2, 0, 1, 3}, {2, 0, 3, 1, 0}, {0, 1, 1, 2, 1}},
       0.2437268613739202,
       -0.61309660416119426,
       false},
      {{{1, 0, 2, 1}, {0, 3, 0, 1}, {2, 1, 0, 0}, {1, 0, 1, 2}},
       0.21347680890538033,
       -0.6706492977418934,
       false},
      // Margins that allow the observed table only.
      {{{3, 5, 7, 9}}, 1.0, 0.0, true},
      {{{3}, {5}, {7}}, 1.0, 0.0, true},
      {{{0, 0}, {0, 0}}, 1.0, 0.0, true},
      {{{0, 4}, {0, 6}}, 1.0, 0.0, true},
  };
  for (const EnumeratedCase& c : cases) {
    const ExactTableTest r = test_of(c.rows);
    ASSERT_EQ(r.stop, ExactTableStop::none);
    EXPECT_NEAR(r.p_value, c.p, 1e-13 * c.p) << c.rows.size() << " x " << c.rows[0].size();
    EXPECT_NEAR(r.log10_p_value, c.log10_p, 1e-13) << c.rows.size() << " x " << c.rows[0].size();
    EXPECT_EQ(r.one_table, c.one_table);
  }
}

// Tables whose P-values R gives right: R 4.2 fisher.test(m, workspace =
// 2e8)$p.value, R's own sums good to some 1e-13 on these.
const EnumeratedCase checked_by_r[] = {
    {{{5, 3, 3, 5}, {12, 3, 5, 3}, {7, 6, 3, 5}}, 0.615237167776698, 0, false},
    {{{6, 1, 3, 11}, {4, 3, 6, 6}, {5, 5, 4, 9}, {5, 2, 0, 10}}, 0.304665575451258, 0, false},
    {{{2, 0, 4, 4, 2}, {1, 1, 0, 3, 3}, {0, 1, 2, 5, 1}, {3, 2, 2, 2, 2}, {2, 1, 2, 2, 3}},
     0.767183095320926,
     0,
     false},
    {{{12, 5, 7}, {3, 14, 9}, {8, 6, 20}}, 0.00233722102056219, 0, false},
    {{{10, 20}, {30, 40}}, 0.504475769851628, 0, false},
    {{{0, 5, 2}, {7, 1, 0}}, 0.0013986013986014, 0, false},
};

TEST(ExactIndependence, AgreesWithRWhereRIsRight) {
  for (const EnumeratedCase& c : checked_by_r) {
    const ExactTableTest r = test_of(c.rows);
    ASSERT_EQ(r.stop, ExactTableStop::none);
    EXPECT_NEAR(r.p_value, c.p, 1e-10 * c.p) << c.rows.size() << " x " << c.rows[0].size();
  }
}

TEST(ExactIndependence, TwoRowsBeyondDoublesSumsAgainstWholeNumbers) {
  // n = 4,749: the network in extended precision. The reference is exact,
  // from products of binomial coefficients in whole numbers
  // (oracles/exact_two_row_integers.py); R's fisher.test gives 0.3633383228,
  // 4e-7 off.
  const ExactTableTest r =
      test_of({{1088, 126, 342, 516, 594, 578, 528, 378, 272, 160, 68, 40, 22, 4, 2},
               {12, 1, 5, 4, 5, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0}});
  ASSERT_EQ(r.stop, ExactTableStop::none);
  EXPECT_NEAR(r.p_value, 0.36333817910338989, 1e-12 * 0.36333817910338989);
}

TEST(ExactIndependence, LargeTwoByTwoToTheFarTail) {
  // 40-digit sums over every x11. 520 0 / 0 520: below double's range as a
  // normal number; 500000 0 / 0 500000: P = 10^-301026.6, given by its log.
  const ExactTableTest edge = test_of({{520, 0}, {0, 520}});
  EXPECT_NEAR(edge.p_value, 6.8630238951090113e-312, 1e-9 * 6.8630238951090113e-312);
  EXPECT_NEAR(edge.log10_p_value, -311.16348448901609, 1e-11);
  const ExactTableTest middle = test_of({{25100, 24900}, {24900, 25100}});
  EXPECT_NEAR(middle.p_value, 0.20817950119479481, 1e-10 * 0.20817950119479481);
  const ExactTableTest far = test_of({{500000, 0}, {0, 500000}});
  ASSERT_EQ(far.stop, ExactTableStop::none);
  EXPECT_EQ(far.p_value, 0.0);
  EXPECT_NEAR(far.log10_p_value, -301026.59657393844, 1e-10 * 301026.6);
}

TEST(ExactIndependence, AMillionCasesInTwoRowsAndThreeColumns) {
  // 40-digit sums over every table (oracles/exact_two_by_three_million.py).
  // log k! rounded to the unit once a cell: the primes' logs, whose rounding
  // grows with the powers of 2, 3, 5... in 10^6!, would leave the tables
  // near the critical probability undecided.
  const ExactTableTest r = test_of({{300000, 200000, 1}, {200000, 300000, 0}});
  ASSERT_EQ(r.stop, ExactTableStop::none);
  EXPECT_EQ(r.p_value, 0.0);
  EXPECT_NEAR(r.log10_p_value, -8747.0446138743902, 4e-11);
}

TEST(ExactIndependence, TablesWithinRoundingOfTheCriticalOneAreUndecided) {
  // With no tolerance the observed table, and every table as probable,
  // sits on the critical value itself, within rounding of it whatever the
  // arithmetic: no P-value is given, rather than one that may or may not
  // hold their weight. With the usual 1e-7, P is the enumerated one (as
  // above).
  // The network (3 x 3) and the direct pass of a 2 x 2 table, whose mirror
  // image is as probable as itself.
  const EnumeratedCase cases[] = {
      {{{3, 1, 0}, {1, 2, 2}, {0, 2, 4}}, 0.12706341277769849, 0, false},
      {{{2, 0}, {0, 2}}, 1.0 / 3.0, 0, false},
  };
  for (const EnumeratedCase& c : cases) {
    const CountTable tied = table_of(c.rows);
    ExactTableBounds exact;
    exact.tolerance = 0;
    const ExactTableTest r = exact_table_test(tied, exact, onecommand::Deadline());
    EXPECT_EQ(r.stop, ExactTableStop::precision) << c.rows.size() << " x " << c.rows[0].size();
    EXPECT_TRUE(std::isnan(r.p_value));
    const ExactTableTest usual = exact_table_test(tied, {}, onecommand::Deadline());
    ASSERT_EQ(usual.stop, ExactTableStop::none);
    EXPECT_NEAR(usual.p_value, c.p, 1e-13);
  }
}

TEST(ExactIndependence, TheSameToTheLastBitOnAnyNumberOfThreads) {
  // Every step shared among the threads however short (least_per_thread 1),
  // so that each list is split among them: the P-values must be equal as
  // doubles, and right (R's values, as above).
  for (const EnumeratedCase& c : checked_by_r) {
    ExactTableBounds bounds;
    bounds.least_per_thread = 1;
    const ExactTableTest one = exact_table_test(table_of(c.rows), bounds, onecommand::Deadline());
    ASSERT_EQ(one.stop, ExactTableStop::none);
    EXPECT_NEAR(one.p_value, c.p, 1e-10 * c.p);
    for (const std::int64_t threads : {2, 3, 8}) {
      bounds.threads = threads;
      const ExactTableTest many =
          exact_table_test(table_of(c.rows), bounds, onecommand::Deadline());
      ASSERT_EQ(many.stop, ExactTableStop::none) << threads << " threads";
      EXPECT_EQ(many.p_value, one.p_value) << threads << " threads, " << c.rows.size() << " rows";
      EXPECT_EQ(many.log10_p_value, one.log10_p_value) << threads << " threads";
    }
  }
}

TEST(ExactIndependence, StoppedByEachBound) {
  // A 6 x 6 table of n = 100 takes far longer than a millisecond; a 2 x 3
  // table of n = 10^6 needs 16 MB for its log factorials alone (a 2 x 2 table
  // needs none).
  const CountTable six = table_of({{7, 2, 1, 3, 2, 4},
                                   {4, 4, 5, 2, 2, 2},
                                   {3, 2, 5, 1, 1, 4},
                                   {2, 5, 2, 2, 5, 3},
                                   {3, 1, 2, 1, 2, 5},
                                   {2, 1, 2, 3, 0, 5}});
  const ExactTableTest timed = exact_table_test(six, {}, onecommand::Deadline(0.001));
  EXPECT_EQ(timed.stop, ExactTableStop::time);
  EXPECT_TRUE(std::isnan(timed.p_value));
  EXPECT_EQ(test_of({{300000, 200000, 1}, {200000, 300000, 0}}, std::uint64_t{1} << 20).stop,
            ExactTableStop::memory);
  EXPECT_EQ(test_of({{500000, 0}, {0, 500000}}, std::uint64_t{1} << 20).stop, ExactTableStop::none);
  const ExactTableTest small =
      test_of({{6, 1, 3, 11}, {4, 3, 6, 6}, {5, 5, 4, 9}, {5, 2, 0, 10}}, std::uint64_t{64} << 10);
  EXPECT_EQ(small.stop, ExactTableStop::memory);
  EXPECT_TRUE(std::isnan(small.log10_p_value));
}

}  // namespace
}  // namespace mulberan
