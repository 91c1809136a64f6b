// split_sum_enumerated: the exact tails of sample 1's score sum from every
// one of the C(N, n1) splits, each visited once: the subsets of the smaller
// sample's size chosen score by score (the sum carried down, no table at
// all), where C(N, n1) is small beside the table a count by sums would
// fill.
#include <algorithm>
#include <cmath>

#include "engine/exact_sums.h"
#include "kervantis/exact_tests.h"

namespace kervantis {
namespace {

// Every choice of `left` more of scores a(from..n-1), beside those chosen
// summing to sum: the sums at most and at least the statistic counted (on
// the smaller sample's sum, its bounds given).
struct SplitVisit {
  std::span<const std::int64_t> scores;
  std::int64_t at_most_bound = 0;  // a subset sum at most this is in the counted tail
  std::int64_t at_least_bound = 0;
  std::int64_t at_most = 0;
  std::int64_t at_least = 0;

  void visit(std::size_t from, std::int64_t left, std::int64_t sum) {
    if (left == 0) {
      at_most += sum <= at_most_bound ? 1 : 0;
      at_least += sum >= at_least_bound ? 1 : 0;
      return;
    }
    const std::size_t n = scores.size();
    for (std::size_t i = from; i + static_cast<std::size_t>(left) <= n; ++i) {
      visit(i + 1, left - 1, sum + scores[i]);
    }
  }
};

}  // namespace

bool split_sum_enumerates(std::int64_t n, std::int64_t n1, std::int64_t need) {
  const std::int64_t nmin = std::min(n1, n - n1);
  const ScaledNumber splits = binomial_coefficient(n, nmin);
  const double outcomes = splits.scaled(0);
  if (!(outcomes <= max_enumerated_splits)) return false;
  // A visit a split and its way down, against a table's additions (about
  // a quarter of the scores times its elements).
  const double visits = outcomes * (static_cast<double>(nmin) + 2.0);
  const double additions = static_cast<double>(n) * static_cast<double>(need) / 4.0;
  return visits < additions;
}

ExactTest<double> split_sum_enumerated(std::span<const std::int64_t> scores, std::int64_t n1,
                                       std::int64_t statistic) {
  ExactTest<double> result;
  result.fits = true;
  result.statistic = statistic;
  const auto n = static_cast<std::int64_t>(scores.size());
  const std::int64_t nmin = std::min(n1, n - n1);
  std::int64_t total = 0;
  for (std::int64_t a : scores) total += a;
  // Sample 1's sum is the subset's (sample 1 the smaller) or the total less it.
  const bool sample1_smaller = n1 <= n - n1;
  SplitVisit v;
  v.scores = scores;
  v.at_most_bound = sample1_smaller ? statistic : total - statistic;
  v.at_least_bound = v.at_most_bound;
  v.visit(0, nmin, 0);
  const double outcomes = binomial_coefficient(n, nmin).scaled(0);
  // With sample 2 the smaller, its sum at least total - statistic is sample
  // 1's at most the statistic.
  const auto low = static_cast<double>(sample1_smaller ? v.at_most : v.at_least);
  const auto high = static_cast<double>(sample1_smaller ? v.at_least : v.at_most);
  set_double_figures(result, low, high, outcomes, outcomes, 0);
  return result;
}

}  // namespace kervantis
