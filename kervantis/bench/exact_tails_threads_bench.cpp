// The exact engine alone on the two large problems of bench/threads.sh, on
// 1, 2, 4, 8 and 15 threads: 5000 pairs (differences of mean 0.05 and
// standard deviation 1, at three decimals) and 1000 against 1000 values (of
// means 5 and 5.1, at one decimal), each test's smaller tail counted once,
// as one command counts it, with no interval after it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "kervantis/exact_tests.h"

namespace {

using kervantis::Counting;
using kervantis::ExactTest;
using kervantis::SumTable;

// Twice the mid-ranks of the values, ties sharing the mean of their ranks.
std::vector<std::int64_t> doubled_mid_ranks(const std::vector<std::int64_t>& values) {
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(),
            [&values](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  std::vector<std::int64_t> ranks(values.size());
  for (std::size_t i = 0; i < order.size();) {
    std::size_t j = i;
    while (j < order.size() && values[order[j]] == values[order[i]]) ++j;
    for (std::size_t t = i; t < j; ++t) ranks[order[t]] = static_cast<std::int64_t>(i + 1 + j);
    i = j;
  }
  return ranks;
}

struct Problem {
  bool paired = false;
  std::vector<std::int64_t> scores;  // magnitudes, or the sorted scores of two samples
  std::int64_t n1 = 0;
  std::int64_t statistic = 0;
};

// The paired problem: the magnitudes of the differences (ranks or values)
// and the sum of the positive ones.
Problem paired_problem(bool ranks) {
  std::mt19937_64 random(20270103);
  std::normal_distribution<double> difference(0.05, 1.0);
  std::vector<std::int64_t> whole;
  while (whole.size() < 5000) {
    const auto w = static_cast<std::int64_t>(std::llround(difference(random) * 1000.0));
    if (w != 0) whole.push_back(w);
  }
  std::vector<std::int64_t> magnitudes(whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) magnitudes[i] = std::llabs(whole[i]);
  if (ranks) magnitudes = doubled_mid_ranks(magnitudes);
  Problem p;
  p.paired = true;
  for (std::size_t i = 0; i < whole.size(); ++i) p.statistic += whole[i] > 0 ? magnitudes[i] : 0;
  p.scores = magnitudes;
  return p;
}

// The two samples: their scores from 0 up, sorted, and sample 1's sum.
Problem two_sample_problem(bool ranks) {
  std::mt19937_64 random(20270103);
  std::vector<std::int64_t> values;
  for (int i = 0; i < 2000; ++i) {
    std::normal_distribution<double> value(i < 1000 ? 5.0 : 5.1, 1.0);
    values.push_back(static_cast<std::int64_t>(std::llround(value(random) * 10.0)));
  }
  std::vector<std::int64_t> scores = ranks ? doubled_mid_ranks(values) : values;
  const std::int64_t lowest = *std::min_element(scores.begin(), scores.end());
  Problem p;
  p.n1 = 1000;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    scores[i] -= lowest;
    if (i < 1000) p.statistic += scores[i];
  }
  std::sort(scores.begin(), scores.end());
  p.scores = scores;
  return p;
}

// Arguments: the problem (0 paired ranks, 1 paired values, 2 two-sample
// ranks, 3 two-sample values) and the threads.
void BM_ExactTailOnThreads(benchmark::State& state) {
  const std::int64_t which = state.range(0);
  const Problem problem = which < 2 ? paired_problem(which == 0) : two_sample_problem(which == 2);
  const Counting counting{state.range(1), nullptr};
  const std::int64_t need =
      problem.paired ? kervantis::signed_sum_need(problem.scores, problem.statistic, SumTable::tail)
                     : kervantis::split_sum_need(problem.scores, problem.n1, problem.statistic,
                                                 SumTable::tail);
  std::vector<double> table(static_cast<std::size_t>(need));
  std::vector<std::int64_t> prefix(problem.scores.size() + 1);
  double tail = 0.0;
  for (auto _ : state) {
    std::vector<std::int64_t> scores = problem.scores;
    const ExactTest<double> r =
        problem.paired
            ? kervantis::signed_sum_tails<double>(scores, problem.statistic, table, SumTable::tail,
                                                  kervantis::best_vector_path(), counting)
            : kervantis::split_sum_tails<double>(
                  scores, problem.n1, problem.statistic, table, prefix, SumTable::tail,
                  kervantis::best_vector_path(), kervantis::TableStart::any, counting);
    tail = std::min(r.lower_tail, r.upper_tail);
    benchmark::DoNotOptimize(tail);
  }
  state.counters["table_MiB"] = static_cast<double>(need) * 8.0 / 1048576.0;
  state.counters["smaller_tail"] = tail;
}
BENCHMARK(BM_ExactTailOnThreads)
    ->ArgNames({"problem", "threads"})
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2, 4, 8, 15}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
