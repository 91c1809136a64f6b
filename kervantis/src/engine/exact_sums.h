// Steps the two exact distributions share: keeping counts within the range of
// their type, and the tails of a distribution summed from its counts.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

namespace kervantis {

// The counts of a distribution over k scores are at most 2^k (sign
// assignments), or at most C(k, min(nmin, k / 2)) (subsets of at most nmin
// scores). Once that bound would come within 2^24 of the largest number of
// the count type, every count held is multiplied by 2^-rescale_step, exactly
// (a power of 2), and the scale remembered: the tails are ratios, and keep
// their digits. Counts small enough to lose digits then lie more than 2^-900
// below the largest, far below any tail worth showing. The bound must be the
// counts' own: scaled by 2^k, counts far below it (few subsets of many
// scores) would all fall out of range and every tail read 0 of 0. The
// dialogue's 100 scores never get there.
template <class Real>
struct CountScale {
  static constexpr std::int64_t limit = std::numeric_limits<Real>::max_exponent - 24;
  static constexpr std::int32_t rescale_step = limit / 2;
  std::int64_t exponent = 0;  // the counts held are the true counts times 2^-exponent

  // Whether counts of up to 2^scores must be scaled down first.
  bool due(std::int64_t scores) const { return due_at_most(static_cast<double>(scores)); }
  // Whether counts of up to 2^log2_most must be scaled down first.
  bool due_at_most(double log2_most) const {
    return log2_most - static_cast<double>(exponent) > static_cast<double>(limit);
  }
  void rescale(std::span<Real> counts) {
    const Real factor = std::ldexp(Real(1), -rescale_step);
    for (Real& c : counts) c = c * factor;
    exponent += rescale_step;
  }
};

// log2 C(n, min(k, n / 2)), a little above: the most subsets of at most k of
// n scores that share a size and a sum, bounded by the entropy inequality
// C(n, j) <= 2^(n H(j / n)), H(p) = -p log2 p - (1 - p) log2 (1 - p), at most
// half of log2 n + 1 bits above the true figure, in a few operations however
// large k is; 1 more covers the rounding.
inline double log2_most_subsets(std::int64_t n, std::int64_t k) {
  k = std::min(k, n / 2);
  if (k <= 0) return 1.0;
  const double p = static_cast<double>(k) / static_cast<double>(n);
  const double entropy = -p * std::log2(p) - (1.0 - p) * std::log2(1.0 - p);
  return static_cast<double>(n) * entropy + 1.0;
}

// A sum of many counts with its rounding error carried along (Neumaier's
// variant of Kahan's compensated summation), so that a tail of a million
// counts keeps its digits to a few units in the last place.
//   Neumaier, A. (1974), Z. angew. Math. Mech. 54, 39-51.
class CompensatedSum {
 public:
  void add(double x) {
    const double t = sum_ + x;
    if (std::fabs(sum_) >= std::fabs(x)) {
      carry_ += (sum_ - t) + x;
    } else {
      carry_ += (x - t) + sum_;
    }
    sum_ = t;
  }
  double value() const { return sum_ + carry_; }

 private:
  double sum_ = 0.0;
  double carry_ = 0.0;
};

// A number as mantissa x 2^exponent, for counts beyond the range of double.
struct ScaledNumber {
  double mantissa = 0.0;
  std::int64_t exponent = 0;
  // The number in a scale 2^-by: mantissa x 2^(exponent - by).
  double scaled(std::int64_t by) const {
    return std::ldexp(mantissa,
                      static_cast<int>(std::clamp<std::int64_t>(exponent - by, -4000, 4000)));
  }
};

// The binomial coefficient C(n, k), 0 <= k <= n, worked out exactly and
// rounded to double precision (the rounding of 96 bits to 53).
ScaledNumber binomial_coefficient(std::int64_t n, std::int64_t k);

// The double-precision figures of a test from its tails' counts low and high
// and the number of outcomes, all three in the counts' scale 2^-exponent,
// and that number itself (infinite past the range of double: the counts are
// then left out and only the tails given).
template <class Result>
void set_double_figures(Result& r, double low, double high, double outcomes, double true_outcomes,
                        std::int64_t exponent) {
  r.lower_tail = std::min(1.0, low / outcomes);
  r.upper_tail = std::min(1.0, high / outcomes);
  r.p_value = std::min(1.0, 2.0 * std::min(low, high) / outcomes);
  r.counts_in_range = true_outcomes <= std::numeric_limits<double>::max();
  if (!r.counts_in_range) return;
  const int e = static_cast<int>(exponent);
  r.outcomes = true_outcomes;
  r.lower_count = std::min(std::ldexp(low, e), true_outcomes);
  r.upper_count = std::min(std::ldexp(high, e), true_outcomes);
}

// counts[0] + ... + counts[last], compensated.
template <class Real>
double compensated_sum(const Real* counts, std::int64_t last) {
  CompensatedSum sum;
  for (std::int64_t s = 0; s <= last; ++s) sum.add(counts[s]);
  return sum.value();
}

}  // namespace kervantis
