// The regularized incomplete beta function I_x(p, q): algorithm AS 63
// (Majumder and Bhattacharjee, 1973), a series with Soper's reduction formula;
// for shapes above 50 or below 0.005 the same function in double precision.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "probability/double_precision.h"
#include "probability/probability.h"

namespace probability {
namespace {

// The constant of AS 63, in single precision, named as in the paper.
struct As63 {
  static constexpr float acu = 1e-8f;  // held as 9.99999994e-09
  // The series takes about qq + cx (p + q) terms plus a geometric tail, a
  // million or so at d.f. of 1e6. For d.f. far beyond, where single precision
  // no longer resolves the answer, sums such as psq + 1 stop changing and the
  // terms may never shrink: the series is bounded there and ends with its
  // current sum.
  static constexpr std::int32_t max_terms = 10000000;
  // Up to shapes of 50 (F with 100 d.f.) the single-precision series is
  // within 1e-5; beyond, its roundings and ln B's cancellation grow (1e-4 at
  // F with 1000 d.f.) and it needs a number of terms growing with p + q.
  static constexpr float single_up_to = 50.0f;
  // Below a shape of 0.005 (d.f. of 0.01) the series needs ever more terms:
  // a millisecond at 0.0005 and tens of milliseconds below.
  static constexpr float single_down_to = 0.005f;
};

}  // namespace

// Single precision throughout, with the float overloads of log and exp.
float incomplete_beta(float p, float q, float x) {
  using K = As63;
  float result = x;
  if (p <= 0.0f || q <= 0.0f) throw DomainStop{StopNumber::beta_shapes};
  if (x < 0.0f || x > 1.0f) throw DomainStop{StopNumber::beta_argument};
  if (x == 0.0f || x == 1.0f) return result;
  if (p > K::single_up_to || q > K::single_up_to || p < K::single_down_to ||
      q < K::single_down_to) {
    return static_cast<float>(
        double_precision::incomplete_beta(p, q, x, 1.0 - static_cast<double>(x)));
  }

  float psq = p + q;
  float cx = 1.0f - x;
  float xx, pp, qq;
  bool swapped;
  if (p < psq * x) {
    xx = cx;
    cx = x;
    pp = q;
    qq = p;
    swapped = true;
  } else {
    xx = x;
    pp = p;
    qq = q;
    swapped = false;
  }

  float term = 1.0f;
  float ai = 1.0f;
  result = 1.0f;
  // Held below the bound before the conversion, which would be undefined for
  // counts beyond the 32-bit range; the series ends at the bound anyway.
  const float reductions = qq + cx * psq;
  std::int32_t ns = reductions < static_cast<float>(K::max_terms)
                        ? static_cast<std::int32_t>(reductions)
                        : K::max_terms;
  float rx = xx / cx;
  float temp = qq - ai;
  if (ns == 0) rx = xx;
  for (std::int32_t count = 0; count < K::max_terms; ++count) {
    term = term * temp * rx / (pp + ai);
    result = result + term;
    temp = std::fabs(term);
    if (temp <= K::acu && temp <= K::acu * result) break;
    ai = ai + 1.0f;
    ns = ns - 1;
    if (ns >= 0) {
      temp = qq - ai;
      if (ns == 0) rx = xx;
    } else {
      temp = psq;
      psq = psq + 1.0f;
    }
  }

  const float lnB = log_gamma(q) + log_gamma(p) - log_gamma(p + q);
  result = result * std::exp(pp * std::log(xx) + (qq - 1.0f) * std::log(cx) - lnB) / pp;
  if (swapped) result = 1.0f - result;
  // Rounding can carry the result an ulp past 0 or 1; kept in 0..1.
  return std::clamp(result, 0.0f, 1.0f);
}

}  // namespace probability
