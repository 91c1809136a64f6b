// The generator of the plans: a uniform number in [0, 1) from three seeds,
// and the draw of one of k possibilities from it.
#include <cmath>
#include <cstdint>

#include "torlesk/seeds.h"

namespace torlesk {

namespace {

// One multiplicative congruential component, seed <- a * seed mod m, computed
// without overflow by Schrage's decomposition m = a*q + r.
struct Component {
  std::int32_t a;  // multiplier
  std::int32_t q;  // m div a
  std::int32_t r;  // m mod a
  std::int32_t m;  // modulus
};

// The three components of Wichmann and Hill (1982).
constexpr Component components[3] = {
    {171, 177, 2, 30269},
    {172, 176, 35, 30307},
    {170, 178, 63, 30323},
};

void step(std::int32_t& seed, const Component& c) {
  seed = c.a * (seed % c.q) - c.r * (seed / c.q);
  if (seed < 0) seed += c.m;
}

}  // namespace

// Wichmann and Hill, "An efficient and portable pseudo-random number
// generator", Applied Statistics 31 (1982), algorithm AS 183.
float uniform_random(std::int32_t& seed1, std::int32_t& seed2, std::int32_t& seed3) {
  step(seed1, components[0]);
  step(seed2, components[1]);
  step(seed3, components[2]);
  // The sum of the three fractions in double, then rounded to single.
  const double sum = static_cast<double>(seed1) / static_cast<double>(components[0].m) +
                     static_cast<double>(seed2) / static_cast<double>(components[1].m) +
                     static_cast<double>(seed3) / static_cast<double>(components[2].m);
  const float s = static_cast<float>(sum);
  const float u = s - std::trunc(s);
  return u;
}

std::int32_t one_of(std::int32_t k, float u) {
  const float position = static_cast<float>(k) * u + 1.0f;
  const std::int32_t j = static_cast<std::int32_t>(position);
  // For u = 1 - 2^-24, the largest u below 1, and k a power of two, the
  // single-precision sum k*u + 1.0 rounds up to k + 1; that u belongs to
  // the last possibility, k.
  return j > k ? k : j;
}

std::int32_t draw_one_of(std::int32_t k, std::int32_t& seed1, std::int32_t& seed2,
                         std::int32_t& seed3) {
  const float u = uniform_random(seed1, seed2, seed3);
  return one_of(k, u);
}

}  // namespace torlesk
