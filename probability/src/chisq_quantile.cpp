// The chi-square quantile for a lower-tail probability and real d.f.:
// algorithm AS 91 (Best and Roberts, 1975), a starting value refined by a
// seven-term Taylor series on the incomplete gamma function. Outside 0.7 to
// 360 d.f., or for an upper tail below 0.001, the quantile is found in double
// precision, and so it is wherever the single-precision value would show
// its fifth significant figure more than one unit off.
#include <cmath>
#include <cstdint>
#include <limits>

#include "double_parts.h"
#include "probability/double_precision.h"
#include "probability/probability.h"
#include "single_precision.h"

namespace probability {
namespace {

// The constants of AS 91, in single precision, named as in the paper, and the
// bounds on the two repetitions.
struct As91 {
  static constexpr float e = 4.99999999e-07f;  // 0.5e-6, relative tolerance
  static constexpr float aa = 0.693147182f;    // ln 2
  static constexpr float pmin = 0.000002f;
  static constexpr float pmax = 0.999998f;
  // The starting iteration for d.f. of 0.32 or less converges in a few steps.
  static constexpr std::int32_t max_start_steps = 100;
  // The refinement converges in a few steps where single precision can
  // resolve the tolerance; for several hundred d.f. and more the incomplete
  // gamma it compares with is only good to a few units in the seventh digit,
  // and ch may wander by an ulp or two without meeting it. Then the current
  // estimate, already as good as the arithmetic allows, is returned.
  static constexpr std::int32_t max_refinements = 50;
  // Where the single-precision steps hold the five significant figures shown
  // to within a unit of the last: from 0.7 to 360 d.f. (above, the incomplete
  // gamma's noise moves the percentile by 1.2 units at 390 d.f., 3.3 at 1000;
  // below, the start and the series lose it, by 7 % at 0.001 d.f.) and for
  // upper tails 1 - p of 0.001 and more (at 1e-5, 1 - p held in single
  // precision has lost two of its digits: 19.507 for 19.511 at 1 d.f.).
  static constexpr float single_down_to_df = 0.7f;
  static constexpr float single_up_to_df = 360.0f;
  static constexpr double single_down_to_upper_tail = 0.001;
};

// A percentile found in double precision, as a float: at d.f. near the top
// of the float range the quantile can lie beyond it, and the largest float
// stands for it (a conversion beyond would be undefined).
float as_float(double ch) {
  return static_cast<float>(std::fmin(ch, std::numeric_limits<float>::max()));
}

// The steps of AS 91 in single precision.
float percentile_in_single(float p, float v);

// The calculator shows the percentile to five significant figures (G12.5).
// Inside the single-precision range the steps miss that figure by more than
// a unit for upper tails of 0.001 to 0.002, where 1 - P held in single
// precision keeps only a few of P's digits (up to 1.4 units). true when ch,
// so rounded, is more than one unit of that figure from reference.
bool shown_off(float ch, double reference) {
  if (!(reference > 0.0)) return false;
  const double unit = std::pow(10.0, std::floor(std::log10(reference)) - 4.0);
  return std::fabs(std::nearbyint(ch / unit) * unit - reference) > unit;
}

}  // namespace

// p comes in double so that a caller's 1 - P keeps the digits of a small upper
// tail P; the domain test and the single-precision steps take it rounded to
// single precision, exactly as a float argument. In the single-precision
// range every named quantity is a float and each step rounds as written.
float chisq_quantile(double p_given, float v) {
  using K = As91;
  const float p = static_cast<float>(p_given);
  if (p < K::pmin || p > K::pmax) throw DomainStop{StopNumber::quantile_probability};
  if (v <= 0.0f) throw DomainStop{StopNumber::quantile_degrees_of_freedom};
  const double upper_tail = 1.0 - p_given;
  if (v < K::single_down_to_df || v > K::single_up_to_df ||
      upper_tail < K::single_down_to_upper_tail) {
    return as_float(double_precision::chisq_quantile(p_given, upper_tail, v));
  }
  // The single-precision value stands, bit for bit, wherever it shows its
  // fifth significant figure within a unit; elsewhere the double serves.
  const float ch = percentile_in_single(p, v);
  const double reference = double_precision::chisq_quantile(p_given, upper_tail, v);
  if (shown_off(ch, reference)) return as_float(reference);
  return ch;
}

namespace {

float percentile_in_single(float p, float v) {
  using K = As91;
  const float xx = 0.5f * v;
  const float g = log_gamma(xx);
  const float c = xx - 1.0f;
  float ch;

  if (v < -1.24f * std::log(p)) {
    // Starting value for small chi-square.
    ch = std::pow(p * xx * std::exp(g + xx * K::aa), 1.0f / xx);
    if (ch < K::e) return ch;
  } else if (v <= 0.32f) {
    // Starting value for d.f. of 0.32 or less, by iteration.
    ch = 0.4f;
    const float a = std::log(1.0f - p);
    for (std::int32_t step = 0; step < K::max_start_steps; ++step) {
      const float q = ch;
      const float p1 = 1.0f + ch * (4.67f + ch);
      const float p2 = ch * (6.73f + ch * (6.66f + ch));
      const float t = -0.5f + (4.67f + 2.0f * ch) / p1 - (6.73f + ch * (13.32f + 3.0f * ch)) / p2;
      ch = ch - (1.0f - std::exp(a + g + 0.5f * ch + c * K::aa) * p2 / p1) / t;
      if (std::fabs(q / ch - 1.0f) <= 0.01f) break;
    }
  } else {
    // Wilson-Hilferty starting value, or the large-chi-square one above it.
    const float x = single::normal_quantile_as70(p);
    const float p1 = 0.222222f / v;
    const float cube_root = x * std::sqrt(p1) + 1.0f - p1;
    ch = v * (cube_root * cube_root * cube_root);
    if (ch > 2.2f * v + 6.0f) ch = -2.0f * (std::log(1.0f - p) - c * std::log(0.5f * ch) + g);
  }

  // Refinement by the seven-term Taylor series.
  for (std::int32_t step = 0; step < K::max_refinements; ++step) {
    const float q = ch;
    const float p1 = 0.5f * ch;
    const float p2 = p - incomplete_gamma(xx, p1);
    const float t = p2 * std::exp(xx * K::aa + g + p1 - c * std::log(ch));
    const float b = t / ch;
    const float a = 0.5f * t - b * c;
    const float s1 =
        (210.0f + a * (140.0f + a * (105.0f + a * (84.0f + a * (70.0f + 60.0f * a))))) / 420.0f;
    const float s2 = (420.0f + a * (735.0f + a * (966.0f + a * (1141.0f + 1278.0f * a)))) / 2520.0f;
    const float s3 = (210.0f + a * (462.0f + a * (707.0f + 932.0f * a))) / 2520.0f;
    const float s4 =
        (252.0f + a * (672.0f + 1182.0f * a) + c * (294.0f + a * (889.0f + 1740.0f * a))) / 5040.0f;
    const float s5 = (84.0f + 264.0f * a + c * (175.0f + 606.0f * a)) / 2520.0f;
    const float s6 = (120.0f + c * (346.0f + 127.0f * c)) / 5040.0f;
    ch = ch + t * (1.0f + 0.5f * t * s1 -
                   b * c * (s1 - b * (s2 - b * (s3 - b * (s4 - b * (s5 - b * s6))))));
    // For d.f. of about a million and more the incomplete gamma is lost to
    // rounding in single precision and a step can throw ch out of the domain
    // (0 or below, or not a number), which would end the run with "22" or
    // return NaN; keep the last estimate in the domain instead.
    if (!(ch > 0.0f && ch <= std::numeric_limits<float>::max())) return q;
    if (std::fabs(q / ch - 1.0f) <= K::e) break;
  }
  return ch;
}

}  // namespace

}  // namespace probability
