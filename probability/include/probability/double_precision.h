// Probabilities and quantiles of the standard normal, Student's t, chi-square
// and F distributions in double precision: the one set of double-precision
// procedures, called by the one-command modes (whose figures are held to 1e-10
// relative) and by the single-precision functions of probability.h beyond
// their single-precision ranges. Every tail is computed as itself (never
// as 1 less the other when it is the small one), so that a small probability
// keeps its relative digits. Pure functions; they never end the run. An
// argument outside the domain a function states gives NaN, which callers
// check for before they call.
#pragma once

namespace probability::double_precision {

// P(Z > x) when upper, P(Z < x) otherwise.
double normal_tail(double x, bool upper);

// The z with P(Z > z) = q, for 0 < q < 1.
double normal_upper_quantile(double q);

// P(T > t) when upper, P(T < t) otherwise, for Student's t with n > 0 d.f.
double student_t_tail(double t, double n, bool upper);

// The t with P(T > t) = q, for 0 < q < 1 and n > 0 d.f.
double student_t_upper_quantile(double q, double n);

// P(X > x) when upper, P(X < x) otherwise, for chi-square with v > 0 d.f.
double chisq_tail(double x, double v, bool upper);

// The c with P(X > c) = q, for 0 < q < 1 and v > 0 d.f.
double chisq_upper_quantile(double q, double v);

// P(F > f) when upper, P(F < f) otherwise, for F with m > 0 and n > 0 d.f.
double f_tail(double f, double m, double n, bool upper);

// The regularized incomplete gamma function: P(a, x), or Q(a, x) when upper.
double incomplete_gamma(double a, double x, bool upper);

// The regularized incomplete beta function I_x(a, b), with y = 1 - x given
// apart so that both tails keep their digits.
double incomplete_beta(double a, double b, double x, double y);

// P(X = x) for X binomial with n trials and probability p of success, for
// whole 0 <= x <= n and 0 < p < 1, to a few units in the last place at any n.
double binomial_probability(double x, double n, double p);

}  // namespace probability::double_precision
