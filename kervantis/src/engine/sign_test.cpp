// sign_test: the sign test in double precision, from the exact binomial
// probabilities of the number of plus signs.
#include <algorithm>
#include <array>
#include <cmath>

#include "kervantis/exact_tests.h"
#include "probability/double_precision.h"

namespace kervantis {
namespace {

// P(X = j) for X binomial(m, 1/2), to a few units in the last place at any m
// (Loader's saddle-point form, in the probability library).
double binomial_half(std::int64_t j, std::int64_t m) {
  return probability::double_precision::binomial_probability(static_cast<double>(j),
                                                             static_cast<double>(m), 0.5);
}

// Up to 56 signs every count C(m, j) is below 2^53 and their sums below
// 2^56: counted exactly, in 64-bit whole numbers, by Pascal's rule.
constexpr std::int64_t exact_signs = 56;

// P(X <= k) as an exact count over 2^m, rounded once.
double counted_lower_tail(std::int64_t k, std::int64_t m) {
  std::array<std::uint64_t, exact_signs + 1> row{};
  row[0] = 1;
  for (std::int64_t i = 1; i <= m; ++i) {
    for (std::int64_t j = i; j >= 1; --j) row[j] += row[j - 1];
  }
  std::uint64_t count = 0;
  for (std::int64_t j = 0; j <= k; ++j) count += row[static_cast<std::size_t>(j)];
  return std::ldexp(static_cast<double>(count), static_cast<int>(-m));
}

// P(X <= k), the terms summed from k down, until they no longer count. At
// k = (m - 1) / 2 of an odd m the tail is 1/2 exactly, by the symmetry of
// the binomial(m, 1/2): summed, it came out an ulp or two away, on either
// side of a one-sided level of 0.5.
double lower_tail(std::int64_t k, std::int64_t m) {
  if (m <= exact_signs) return counted_lower_tail(k, m);
  if (2 * k + 1 == m) return 0.5;
  double sum = 0.0;
  for (std::int64_t j = k; j >= 0; --j) {
    const double term = binomial_half(j, m);
    sum += term;
    // Below the mode the terms shrink at every step.
    if (2 * j <= m && term < sum * 1e-17) break;
  }
  return std::min(1.0, sum);
}

}  // namespace

SignTest sign_test(std::int64_t positives, std::int64_t m) {
  SignTest r;
  r.lower_tail = lower_tail(positives, m);
  r.upper_tail = lower_tail(m - positives, m);  // P(X >= positives) by symmetry
  r.p_value = std::min(1.0, 2.0 * std::min(r.lower_tail, r.upper_tail));
  return r;
}

}  // namespace kervantis
