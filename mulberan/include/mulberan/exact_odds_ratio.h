// Exact conditional inference on a common odds ratio over K 2 x 2 strata
// a b / c d (K = 1: a single 2 x 2 table). Given every stratum's margins, the
// total S of the first cells a has the distribution of a sum of independent
// noncentral hypergeometric variables with the common odds ratio psi:
// P(S = s) proportional to w(s) psi^s, w the convolution of the strata's
// hypergeometric weights. The test of psi = 1, the conditional
// maximum-likelihood estimate of psi and its exact interval all come from w.
// Pure functions: no state, no output; a computation that passes its
// deadline or needs more memory than allowed says so and gives nothing more.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "mulberan/exact_p_values.h"
#include "onecommand/command_line.h"
#include "onecommand/deadline.h"

namespace mulberan {

// One stratum: first row a b, second row c d.
struct Stratum2x2 {
  std::int64_t a = 0;
  std::int64_t b = 0;
  std::int64_t c = 0;
  std::int64_t d = 0;
};

// A number m 2^e, m in [0.5, 1) or 0: weights far outside the double range
// (the least probability of 520 0 / 0 520 is about 1e-311; those of a table
// of 10^6 cases go down to 1e-300000) with the relative digits of a double.
struct ScaledNumber {
  double mantissa = 0.0;
  std::int64_t exponent = 0;
};

// The arithmetic of scaled numbers, inline (the convolution's inner loop):
// each product or sum rounds once, as a double does, and is brought back to
// m in [0.5, 1) by reading and setting the double's exponent field.
namespace scaled_detail {

inline ScaledNumber normalised(double mantissa, std::int64_t exponent) {
  const auto bits = std::bit_cast<std::uint64_t>(mantissa);
  const auto field = static_cast<std::int64_t>((bits >> 52) & 0x7ff);
  if (field == 0 || field == 0x7ff) {  // 0, subnormal, or not finite
    if (mantissa == 0.0) return {};
    int shift = 0;
    const double m = std::frexp(mantissa, &shift);
    return {m, exponent + shift};
  }
  const std::uint64_t half = (bits & ~(std::uint64_t{0x7ff} << 52)) | (std::uint64_t{1022} << 52);
  return {std::bit_cast<double>(half), exponent + field - 1022};
}

// m 2^shift for shift <= 0 of any size: 0 far below the double range.
inline double shifted_down(double m, std::int64_t shift) {
  if (shift >= -1022) {
    return m * std::bit_cast<double>(static_cast<std::uint64_t>(shift + 1023) << 52);
  }
  if (shift < -1100) return 0.0;
  return std::ldexp(m, static_cast<int>(shift));
}

}  // namespace scaled_detail

// x as m 2^e (x >= 0 and finite).
inline ScaledNumber scaled_number(double x) { return scaled_detail::normalised(x, 0); }
// x y, for y >= 0 finite.
inline ScaledNumber scaled_product(ScaledNumber x, double y) {
  return scaled_detail::normalised(x.mantissa * y, x.exponent);
}
// x y.
inline ScaledNumber scaled_product(ScaledNumber x, ScaledNumber y) {
  return scaled_detail::normalised(x.mantissa * y.mantissa, x.exponent + y.exponent);
}
// x + y.
inline ScaledNumber scaled_sum(ScaledNumber x, ScaledNumber y) {
  if (x.mantissa == 0.0) return y;
  if (y.mantissa == 0.0) return x;
  if (x.exponent < y.exponent) std::swap(x, y);
  return scaled_detail::normalised(
      x.mantissa + scaled_detail::shifted_down(y.mantissa, y.exponent - x.exponent), x.exponent);
}
// x <= y.
inline bool scaled_not_above(ScaledNumber x, ScaledNumber y) {
  if (x.mantissa == 0.0) return true;
  if (y.mantissa == 0.0) return false;
  if (x.exponent != y.exponent) return x.exponent < y.exponent;
  return x.mantissa <= y.mantissa;
}
// x / y as a double (0 below the least positive double), and its log10.
double scaled_ratio(ScaledNumber x, ScaledNumber y);
double scaled_log10_ratio(ScaledNumber x, ScaledNumber y);

// The weights w(s) of the totals s = least .. least + weight.size() - 1, at
// psi = 1, each relative to the others (their sum is not 1).
struct FirstCellsDistribution {
  std::int64_t least = 0;
  std::vector<ScaledNumber> weight;
};

enum class ExactStop : std::uint8_t { none, time, memory };

// The bytes first_cells_distribution needs for strata (its arrays and the
// logarithms the estimate and interval use).
std::uint64_t first_cells_bytes(std::span<const Stratum2x2> strata);

// The distribution of S for strata: each stratum's hypergeometric weights
// by the ratio of successive terms from its mode, convolved stratum by
// stratum. ExactStop::time when the deadline passed first, memory when it
// would need more than max_bytes (then out is left empty).
ExactStop first_cells_distribution(std::span<const Stratum2x2> strata,
                                   const onecommand::Deadline& deadline, std::uint64_t max_bytes,
                                   FirstCellsDistribution& out);

// The exact P-values of an observed total, each with its log10 (which stays
// finite below the double range): P(S <= s), P(S >= s), and the two-sided
// P, the probability of the totals no more likely than s (those whose
// weight is at most s's times 1 + 1e-7, so that ties are not split by
// rounding), at most 1.
// (ExactPValues, in mulberan/exact_p_values.h.)

ExactPValues exact_p_values(const FirstCellsDistribution& distribution, std::int64_t observed);

// The natural logarithms of the weights relative to the observed total's,
// which keeps the terms the estimate and interval weigh most near 0.
std::vector<double> log_weights_about(const FirstCellsDistribution& distribution,
                                      std::int64_t observed);

// The conditional distribution at log psi = u, from log_weight (about the
// observed index k): the mean of S - s and, for either tail, its log and the
// derivative of that log with respect to u.
struct TiltedFigures {
  double mean = 0.0;      // E(S) - s
  double variance = 0.0;  // Var(S)
  double log_less = 0.0;  // log P(S <= s)
  double log_greater = 0.0;
  double slope_less = 0.0;  // d log P(S <= s) / du
  double slope_greater = 0.0;
};

TiltedFigures tilted_figures(std::span<const double> log_weight, std::size_t observed_index,
                             double u);

// The conditional maximum-likelihood estimate of psi: the root of
// E_psi(S) = s; 0 at the least total, infinity at the greatest.
double conditional_odds_ratio(std::span<const double> log_weight, std::size_t observed_index,
                              const onecommand::Deadline& deadline, bool& stopped);

// The exact interval at level: two-sided, the psi at which P(S >= s) and
// P(S <= s) each equal (1 - level) / 2; less: [0, the psi at which
// P(S <= s) = 1 - level]; greater: [the psi at which P(S >= s) = 1 - level,
// infinity). An end at the least or greatest total is 0 or infinity.
std::array<double, 2> exact_odds_ratio_interval(std::span<const double> log_weight,
                                                std::size_t observed_index, double level,
                                                onecommand::Alternative alternative,
                                                const onecommand::Deadline& deadline,
                                                bool& stopped);

// The whole inference over strata: P-values, estimate and interval. Where
// the margins allow one total only, every P is 1 and the estimate and
// interval are NaN. A stop by time after the P-values keeps them
// (p_made) and leaves the estimate and interval NaN.
struct ExactOddsRatio {
  ExactStop stop = ExactStop::none;
  bool p_made = false;
  bool odds_ratio_made = false;
  bool single_outcome = false;
  std::int64_t observed = 0;  // the total of the first cells
  ExactPValues p;
  double estimate = 0.0;
  std::array<double, 2> interval{};
};

ExactOddsRatio exact_odds_ratio(std::span<const Stratum2x2> strata, double level,
                                onecommand::Alternative alternative,
                                const onecommand::Deadline& deadline, std::uint64_t max_bytes);

}  // namespace mulberan
