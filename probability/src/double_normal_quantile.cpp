// The standard normal quantile in double precision: algorithm AS 241
// (Wichura, 1988), PPND16, rational functions good to about 1e-16.
#include <cmath>

#include "probability/double_precision.h"

namespace probability::double_precision {
namespace {

// The constants of AS 241 (PPND16), named as in the paper.
struct As241 {
  // Bounds |p - 1/2| for the central formula, which therefore serves p from 0.075 to 0.925.
  static constexpr double SPLIT1 = 0.425;
  // Bounds r = sqrt(-ln(tail)) between the two tail formulas; r = 5 is a tail of e^-25, about
  // 1.4e-11.
  static constexpr double SPLIT2 = 5.0;
  // This is SPLIT1 squared, so the central r runs from 0 at the edge of the range to 0.180625 at p
  // = 1/2. The two constants must change together.
  static constexpr double CONST1 = 0.180625;
  static constexpr double CONST2 = 1.6;
  // A over B serves the centre, C over D the nearer tails and E over F the far ones. Index k
  // multiplies r^k, and each denominator's constant term is the 1.0 written in the formula, hence
  // no B0, D0 or F0.
  static constexpr double A0 = 3.3871328727963666080e0;
  static constexpr double A1 = 1.3314166789178437745e+2;
  static constexpr double A2 = 1.9715909503065514427e+3;
  static constexpr double A3 = 1.3731693765509461125e+4;
  static constexpr double A4 = 4.5921953931549871457e+4;
  static constexpr double A5 = 6.7265770927008700853e+4;
  static constexpr double A6 = 3.3430575583588128105e+4;
  static constexpr double A7 = 2.5090809287301226727e+3;
  static constexpr double B1 = 4.2313330701600911252e+1;
  static constexpr double B2 = 6.8718700749205790830e+2;
  static constexpr double B3 = 5.3941960214247511077e+3;
  static constexpr double B4 = 2.1213794301586595867e+4;
  static constexpr double B5 = 3.9307895800092710610e+4;
  static constexpr double B6 = 2.8729085735721942674e+4;
  static constexpr double B7 = 5.2264952788528545610e+3;
  static constexpr double C0 = 1.42343711074968357734e0;
  static constexpr double C1 = 4.63033784615654529590e0;
  static constexpr double C2 = 5.76949722146069140550e0;
  static constexpr double C3 = 3.64784832476320460504e0;
  static constexpr double C4 = 1.27045825245236838258e0;
  static constexpr double C5 = 2.41780725177450611770e-1;
  static constexpr double C6 = 2.27238449892691845833e-2;
  static constexpr double C7 = 7.74545014278341407640e-4;
  static constexpr double D1 = 2.05319162663775882187e0;
  static constexpr double D2 = 1.67638483018380384940e0;
  static constexpr double D3 = 6.89767334985100004550e-1;
  static constexpr double D4 = 1.48103976427480074590e-1;
  static constexpr double D5 = 1.51986665636164571966e-2;
  static constexpr double D6 = 5.47593808499534494600e-4;
  static constexpr double D7 = 1.05075007164441684324e-9;
  static constexpr double E0 = 6.65790464350110377720e0;
  static constexpr double E1 = 5.46378491116411436990e0;
  static constexpr double E2 = 1.78482653991729133580e0;
  static constexpr double E3 = 2.96560571828504891230e-1;
  static constexpr double E4 = 2.65321895265761230930e-2;
  static constexpr double E5 = 1.24266094738807843860e-3;
  static constexpr double E6 = 2.71155556874348757815e-5;
  static constexpr double E7 = 2.01033439929228813265e-7;
  static constexpr double F1 = 5.99832206555887937690e-1;
  static constexpr double F2 = 1.36929880922735805310e-1;
  static constexpr double F3 = 1.48753612908506148525e-2;
  static constexpr double F4 = 7.86869131145613259100e-4;
  static constexpr double F5 = 1.84631831751005468180e-5;
  static constexpr double F6 = 1.42151175831644588870e-7;
  static constexpr double F7 = 2.04426310338993978564e-15;
};

}  // namespace

// PPND16 gives the z with P(Z < z) = p, and the upper quantile is its
// negative at p = q. Near the centre a rational function of q^2, q = p - 1/2,
// which holds the relative digits of a quantile close to 0; in the tails one
// of r = sqrt(-ln(min(p, 1 - p))), down to the smallest double.
double normal_upper_quantile(double upper_tail) {
  using K = As241;
  // Written as a negated range test so that NaN fails it too; 0 and 1 also give NaN, not an
  // infinity.
  if (!(upper_tail > 0.0 && upper_tail < 1.0)) return std::nan("");
  const double p = upper_tail;
  const double q = p - 0.5;
  if (std::fabs(q) <= K::SPLIT1) {
    // Every coefficient is positive and r is not negative here, rounding aside, so the nested sums
    // add without cancelling and the denominator stays at 1 or more.
    const double r = K::CONST1 - q * q;
    return -q *
           (((((((K::A7 * r + K::A6) * r + K::A5) * r + K::A4) * r + K::A3) * r + K::A2) * r +
             K::A1) *
                r +
            K::A0) /
           (((((((K::B7 * r + K::B6) * r + K::B5) * r + K::B4) * r + K::B3) * r + K::B2) * r +
             K::B1) *
                r +
            1.0);
  }
  // Taken from p itself, not from 0.5 + q: at p = 1e-20, q has rounded to -0.5 and the tail would
  // come out as 0.
  const double tail = q < 0.0 ? p : 1.0 - p;
  // The tail is below 0.075 here, so the logarithm is negative and r is above 1.6, which keeps the
  // shifted r below positive.
  double r = std::sqrt(-std::log(tail));
  double value;
  if (r <= K::SPLIT2) {
    r = r - K::CONST2;
    value =
        (((((((K::C7 * r + K::C6) * r + K::C5) * r + K::C4) * r + K::C3) * r + K::C2) * r + K::C1) *
             r +
         K::C0) /
        (((((((K::D7 * r + K::D6) * r + K::D5) * r + K::D4) * r + K::D3) * r + K::D2) * r + K::D1) *
             r +
         1.0);
  } else {
    // The smallest double gives r of about 27.3, so the shifted r stays below 23.
    r = r - K::SPLIT2;
    value =
        (((((((K::E7 * r + K::E6) * r + K::E5) * r + K::E4) * r + K::E3) * r + K::E2) * r + K::E1) *
             r +
         K::E0) /
        (((((((K::F7 * r + K::F6) * r + K::F5) * r + K::F4) * r + K::F3) * r + K::F2) * r + K::F1) *
             r +
         1.0);
  }
  // The value is the distance from 0, and the side gives the sign. For 0.025, r is about 1.921,
  // shifted to 0.321, and the result is about 1.96; for 0.975 it is -1.96.
  return q < 0.0 ? value : -value;
}

}  // namespace probability::double_precision
