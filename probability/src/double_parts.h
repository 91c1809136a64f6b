// The pieces of the double-precision functions of double_precision.h, each in
// its own file, and the forms of them that the single-precision functions call
// beyond their ranges. Internal to the probability library.
#pragma once

#include <cmath>

namespace probability::double_precision {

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

double gamma_series(double a, double x);                         // P(a, x), x < a + 1
double gamma_continued_fraction(double a, double x);             // Q(a, x), x >= a + 1
double gamma_uniform_expansion(double a, double x, bool upper);  // large a

// x^a y^b / B(a, b) with y = 1 - x given separately.
double beta_density_factor(double a, double b, double x, double y);

// I_x(a, b) by the continued fraction, for x < (a + 1)/(a + b + 2).
double beta_continued_fraction(double a, double b, double x, double y);
// I_x(a, b) for a large beside b and x near 1, by BGRAT.
double beta_large_shape(double a, double b, double x, double y);
// I_x(a, b) for a and b both very large, from the shift x (a + b) - a.
double beta_uniform_expansion(double a, double b, double shift);

// incomplete_beta with the shift x (a + b) - a that the uniform expansion
// needs given by a caller that forms it better than x b - y a.
double incomplete_beta(double a, double b, double x, double y, double shift);

// The c with P(chi-square with v d.f. <= c) = p, for p given with its upper
// tail q = 1 - p (both exact).
double chisq_quantile(double p, double q, double v);

// x = n/(n + t^2) and y = t^2/(n + t^2) of Student's t, each formed directly
// and without overflow for any t (through w = sqrt(n)/|t| or its inverse).
inline void student_t_beta_arguments(double t, double n, double& x, double& y) {
  const double root_n = std::sqrt(n);
  const double magnitude = std::fabs(t);
  if (magnitude >= root_n) {
    const double w = root_n / magnitude;
    const double w2 = w * w;
    x = w2 / (1.0 + w2);
    y = 1.0 / (1.0 + w2);
  } else {
    const double v = magnitude / root_n;
    const double v2 = v * v;
    x = 1.0 / (1.0 + v2);
    y = v2 / (1.0 + v2);
  }
}

}  // namespace probability::double_precision
