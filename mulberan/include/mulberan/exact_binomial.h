// The exact binomial test of b successes among n trials at probability 1/2
// (McNemar's exact test: b of the b + c discordant pairs).
#pragma once

#include <cstdint>

#include "mulberan/exact_p_values.h"

namespace mulberan {

// P(X <= b) and P(X >= b) for X binomial(n, 1/2), the two-sided P
// min(1, 2 x the smaller tail) (the doubled convention), and their log10,
// which stays finite below the double range while the tail is summed (the
// smaller tail of up to min_tail_terms terms); beyond that the tails come
// from the incomplete beta function and a log10 below the range is -inf.
// n = 0 gives 1 for every P.
using BinomialHalfTails = ExactPValues;

inline constexpr std::int64_t max_summed_binomial_terms = 1000000;

BinomialHalfTails binomial_half_tails(std::int64_t b, std::int64_t n);

}  // namespace mulberan
