// Probabilities and quantiles of the Student's t, standard normal, chi-square
// and F distributions, in single precision, taking the double-precision
// functions of double_precision.h beyond the single-precision range. Pure
// functions: a few throw a DomainStop (domain_stop.h) for arguments outside
// their domain, named below by its two-character text.
#pragma once

#include <cstdint>

#include "probability/domain_stop.h"

namespace probability {

// ln Gamma(x) for x > 0; exactly 0 for x <= 0.
float log_gamma(float x);

// P(T <= t) for Student's t with n >= 1 degrees of freedom (lower tail), by
// the exact series of about n/2 terms up to 1000 d.f. and the incomplete beta
// function in double beyond. Callers check n; n <= 0 is asserted.
float student_t_tail(float t, std::int32_t n);

// P(Z > x) when upper, P(Z < x) otherwise, for the standard normal.
float normal_tail(float x, bool upper);

// The z with P(Z < z) = p; 0 when p or 1 - p is below 1e-20. AS 70 in single
// precision, but within 0.005 of p = 1/2 AS 241 in double, rounded.
float normal_quantile(float p);

// P(chi-square with n d.f. > x), upper tail; 1 when x <= 0 or n < 1. Exact
// sums up to 60 d.f., the incomplete gamma function in double beyond.
float chisq_tail(float x, std::int32_t n);

// Regularized lower incomplete gamma P(a, x), the shape first as in the
// double-precision set. Stops with "21" (a <= 0) or "22" (x < 0).
float incomplete_gamma(float a, float x);

// The c with P(chi-square with v d.f. <= c) = p, for real v. Stops with "31"
// (p rounded to single precision outside 0.000002 to 0.999998) or "32"
// (v <= 0). p is taken in double so that a caller holding an upper tail P can
// pass 1 - P formed in double, and a small P keeps its digits. The
// single-precision steps serve from 0.7 to 360 d.f. and upper tails of 0.001
// and more wherever their value shows five significant figures within a unit
// of the last; elsewhere the double-precision quantile, rounded.
float chisq_quantile(double p, float v);

// Regularized incomplete beta I_x(p, q), the shapes first as in the
// double-precision set. Stops with "40" (p <= 0 or q <= 0,
// tested first) or "41" (x outside 0 to 1).
float incomplete_beta(float p, float q, float x);

// P(F <= f) for F with m and n real degrees of freedom. Stops with "40" for
// d.f. of 0 or less and "41" for a negative F. The single-precision series
// serves in its range wherever 1 less its value shows five decimals within a
// unit of the last; elsewhere the double-precision tail, rounded.
float f_lower_tail(float f, float m, float n);

}  // namespace probability
