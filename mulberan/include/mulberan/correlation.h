// Main-menu option 6: confidence limits for one Pearson correlation and the
// comparison of two independent ones.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "console/console.h"

namespace mulberan {

// The two-way menu; runs one of the dialogues below and returns.
void correlation_menu(console::Unit& in_unit, console::Unit& out_unit);

// Confidence interval for a population correlation from r and the sample size.
void correlation_interval(console::Unit& in_unit, console::Unit& out_unit);

// Test of equality of two correlations from independent samples.
void correlation_compare(console::Unit& in_unit, console::Unit& out_unit);

// One confidence limit for zeta = artanh(rho), from the expansion of the
// distribution of Fisher's z in powers of 1/sqrt(m) (m = sample size - 1),
// for the normal critical value u (negative for the lower limit): the sum
// T1 - T2 + T3, each term formed by itself. Squares are formed before they
// are multiplied by their coefficients: 3 r^2 is 3 (r r), not (3 r) r, which
// rounds differently. T is float in the dialogue, double in one command.
template <class T>
T fisher_z_limit(T u, T r, T a3, T a4, T m, T z) {
  const T root_m = std::sqrt(m);
  const T t1 =
      u / root_m + z - r / (T(2) * m) + u * (u * u + T(3) * (r * r) + T(3)) / (T(12) * m * root_m);
  const T ur = u * r;
  const T t2 = r * (T(4) * (ur * ur) + T(5) * (r * r) + T(9)) / (T(24) * (m * m));
  const T u2 = u * u;
  const T t3 = u * (u2 * a3 + u2 * u2 + a4) / (T(480) * (m * m) * root_m);
  const T limit = t1 - t2 + t3;
  return limit;
}

// (e^(2 zeta) - 1) / (e^(2 zeta) + 1): back from the Fisher scale to a
// correlation. Worked in double inside the formula: e^(2 zeta) leaves the
// single-precision range for zeta above 44, which the upper limit reaches for
// r near 1 and a level near 1 with few observations; the quotient is then 1.
template <class T>
T inverse_fisher_z(T zeta) {
  const double e = std::exp(2.0 * static_cast<double>(zeta));
  const T rho = static_cast<T>((e - 1.0) / (e + 1.0));
  return rho;
}

// The confidence limits for a correlation from r (|r| < 1) and count >= 2
// observations, for the positive normal critical value u.
template <class T>
std::array<T, 2> correlation_limits(T u, T r, std::int32_t count) {
  const T m = static_cast<T>(count - 1);
  const T z = T(0.5) * std::log((r + T(1)) / (T(1) - r));
  const T r2 = r * r;
  const T r4 = r2 * r2;
  const T a3 = T(60) * r4 - T(30) * r2 + T(20);
  const T a4 = T(165) * r4 + T(30) * r2 + T(15);
  const T zeta_lower = fisher_z_limit(-u, r, a3, a4, m, z);
  const T zeta_upper = fisher_z_limit(u, r, a3, a4, m, z);
  return {inverse_fisher_z(zeta_lower), inverse_fisher_z(zeta_upper)};
}

// The textbook limits tanh(z -+ u / sqrt(count - 3)), z = artanh r: Fisher's
// normal approximation of z, for count > 3 (the one command's --interval normal).
template <class T>
std::array<T, 2> fisher_z_normal_limits(T u, T r, std::int32_t count) {
  const T z = std::atanh(r);
  const T half_width = u / std::sqrt(static_cast<T>(count - 3));
  return {std::tanh(z - half_width), std::tanh(z + half_width)};
}

// |z1 - z2| / sqrt(1/(n1 - 3) + 1/(n2 - 3)), the difference of Fisher's z
// values over its standard error, for n1, n2 > 3 and |r| < 1.
template <class T>
T correlation_difference(T r1, std::int32_t n1, T r2, std::int32_t n2) {
  const T z1 = T(0.5) * std::log((T(1) + r1) / (T(1) - r1));
  const T z2 = T(0.5) * std::log((T(1) + r2) / (T(1) - r2));
  const T statistic =
      std::fabs(z1 - z2) / std::sqrt(T(1) / static_cast<T>(n1 - 3) + T(1) / static_cast<T>(n2 - 3));
  return statistic;
}

}  // namespace mulberan
