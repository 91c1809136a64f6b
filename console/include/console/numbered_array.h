// A fixed table numbered from 1, as the statistics number their observations,
// blocks, treatments, terms and factors: element i is a(i), i = 1..N. The one
// conversion to 0-based storage lives here, so call sites read as the
// formulas do. Every program's numbered tables are of this one type.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace console {

template <class T, std::size_t N>
class NumberedArray {
 public:
  constexpr NumberedArray() = default;
  constexpr explicit NumberedArray(const std::array<T, N>& entries) : entries_(entries) {}

  static constexpr std::int32_t size() { return static_cast<std::int32_t>(N); }
  constexpr T& operator()(std::int32_t i) { return entries_[static_cast<std::size_t>(i - 1)]; }
  constexpr const T& operator()(std::int32_t i) const {
    return entries_[static_cast<std::size_t>(i - 1)];
  }
  constexpr void fill(const T& v) { entries_.fill(v); }

 private:
  std::array<T, N> entries_{};
};

}  // namespace console
