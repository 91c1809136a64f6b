// Double-precision tails of the gamma and beta distributions, for degrees of
// freedom beyond the reach of the single-precision steps (large d.f., or the
// far upper tail of a quantile). Internal to the probability library.
#pragma once

#include <cstdint>

namespace probability::wide {

// The t tail beyond its single-precision range (same arguments).
float student_t_tail_wide(float t, std::int32_t n);

// x ln(x / m) + m - x, the deviance of a Poisson count x from its mean m,
// without the cancellation of the plain formula when x is close to m.
double binomial_deviance(double x, double m);
// The same with x - m given: for x close to an m so large that x - m formed
// from a rounded x would have lost its digits.
double binomial_deviance(double x, double m, double x_minus_m);

// ln Gamma(z) less Stirling's (z - 1/2) ln z - z + ln sqrt(2 pi), for z > 0.
double stirling_error(double z);

// x^a e^-x / Gamma(a), the factor in front of the gamma series and fraction.
double gamma_density_factor(double a, double x);

// Regularized incomplete gamma: P(a, x), or Q(a, x) = 1 - P(a, x) when upper.
double regularized_gamma(double a, double x, bool upper);
double gamma_series(double a, double x);                         // P(a, x), x < a + 1
double gamma_continued_fraction(double a, double x);             // Q(a, x), x >= a + 1
double gamma_uniform_expansion(double a, double x, bool upper);  // large a

// x^a y^b / B(a, b) with y = 1 - x given separately.
double beta_density_factor(double a, double b, double x, double y);

// Regularized incomplete beta I_x(a, b), with y = 1 - x given separately so
// that both tails keep their digits, and the shift x (a + b) - a that the
// uniform expansion needs (x b - y a unless the caller forms it better).
double regularized_beta(double a, double b, double x, double y);
double regularized_beta(double a, double b, double x, double y, double shift);
double beta_continued_fraction(double a, double b, double x, double y);
double beta_uniform_expansion(double a, double b, double shift);  // huge a, b

// The c with P(chi-square with v d.f. <= c) = p, for p given with its upper
// tail q = 1 - p (both exact), by Newton steps on the double-precision tail.
double chisq_quantile_wide(double p, double q, double v);

}  // namespace probability::wide
