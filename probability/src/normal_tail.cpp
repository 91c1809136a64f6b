// Tail probabilities of the standard normal distribution: algorithm AS 66
// (Hill, 1973), a rational approximation near 0 and a continued fraction beyond.
#include <cmath>

#include "probability/probability.h"

namespace probability {
namespace {

// The constants of AS 66, in single precision, named as in the paper.
struct As66 {
  static constexpr float LTONE = 7.0f;     // beyond: the lower tail is 1
  static constexpr float UTZERO = 18.66f;  // beyond: the upper tail is 0
  static constexpr float CON = 1.28f;      // switch between the two formulas
  static constexpr float P = 0.398942292f;
  static constexpr float Q = 0.399903446f;
  static constexpr float R = 0.398942292f;
  static constexpr float A1 = 5.75885487f;
  static constexpr float A2 = 2.62433124f;
  static constexpr float A3 = 5.92885733f;
  static constexpr float B1 = -29.8213558f;
  static constexpr float B2 = 48.6959915f;
  static constexpr float C1 = -3.80520007e-08f;
  static constexpr float C2 = 0.000398064789f;
  static constexpr float C3 = -0.151679114f;
  static constexpr float C4 = 4.8385911f;
  static constexpr float C5 = 0.742380917f;
  static constexpr float C6 = 3.99019408f;
  static constexpr float D1 = 1.0000062f;
  static constexpr float D2 = 1.98615384f;
  static constexpr float D3 = 5.29330301f;
  static constexpr float D4 = -15.150897f;
  static constexpr float D5 = 30.7899323f;
};

}  // namespace

// Single precision throughout, with the float overload of exp.
float normal_tail(float x, bool upper) {
  using K = As66;
  bool u = upper;
  float z = x;
  if (z < 0.0f) {
    u = !u;
    z = -z;
  }
  float result = 0.0f;
  if (z <= K::LTONE || (u && z <= K::UTZERO)) {
    const float y = 0.5f * z * z;
    if (z <= K::CON) {
      result =
          0.5f - z * (K::P - K::Q * y / (y + K::A1 + K::B1 / (y + K::A2 + K::B2 / (y + K::A3))));
    } else {
      result =
          K::R * std::exp(-y) /
          (z + K::C1 +
           K::D1 / (z + K::C2 +
                    K::D2 / (z + K::C3 +
                             K::D3 / (z + K::C4 + K::D4 / (z + K::C5 + K::D5 / (z + K::C6))))));
    }
  }
  if (!u) result = 1.0f - result;
  return result;
}

}  // namespace probability
