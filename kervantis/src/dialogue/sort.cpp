// Shell sorts of the program's 1-based arrays: sort_ascending and sort_keyed.
#include <array>

#include "kervantis/observations.h"

namespace kervantis {
namespace {

// The increments h(k+1) = 3 h(k) + 1.
constexpr std::array<std::int32_t, 12> increments{1,    4,    13,   40,    121,   364,
                                                  1093, 3280, 9841, 29524, 88573, 265720};

// The number of passes for n elements: the smallest k in 1..10 with
// increment(k + 2) >= n, else 11.
std::int32_t pass_count(std::int32_t n) {
  for (std::int32_t k = 1; k <= 10; ++k) {
    if (increments[static_cast<std::size_t>(k + 1)] >= n) return k;
  }
  return 11;
}

struct NoCompanion {
  void move(std::int32_t, std::int32_t) {}
  void hold(std::int32_t) {}
  void put(std::int32_t) {}
};

struct WithCompanion {
  Observations& companions;
  float held = 0.0f;
  void move(std::int32_t to, std::int32_t from) { companions(to) = companions(from); }
  void hold(std::int32_t i) { held = companions(i); }
  void put(std::int32_t i) { companions(i) = held; }
};

// Insertion sorts of the elements h apart, for h = increment(k) down to 1;
// an element moves past only those strictly greater, so equal keys keep
// their order within a pass.
template <class Companion>
void shell_sort(Observations& keys, std::int32_t n, Companion companion) {
  for (std::int32_t k = pass_count(n); k >= 1; --k) {
    const std::int32_t h = increments[static_cast<std::size_t>(k - 1)];
    for (std::int32_t i = h + 1; i <= n; ++i) {
      const float key = keys(i);
      companion.hold(i);
      std::int32_t j = i;
      while (j > h && keys(j - h) > key) {
        keys(j) = keys(j - h);
        companion.move(j, j - h);
        j -= h;
      }
      keys(j) = key;
      companion.put(j);
    }
  }
}

}  // namespace

void sort_ascending(Observations& values, std::int32_t n) { shell_sort(values, n, NoCompanion{}); }

void sort_keyed(Observations& keys, Observations& companions, std::int32_t n) {
  shell_sort(keys, n, WithCompanion{companions});
}

}  // namespace kervantis
