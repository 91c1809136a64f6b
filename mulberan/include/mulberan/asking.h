// Asking for typed answers in the toolkit's dialogues: write the prompt, read,
// check, and ask again (the same prompt) until the answer reads and passes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

#include "console/console.h"

namespace mulberan {

// Writes prompt (with its values) and reads items with one free-form read;
// an answer that cannot be read writes the same prompt again.
template <class... V>
void ask_numbers(console::Unit& in_unit, console::Unit& out_unit,
                 console::CheckedFormat<std::type_identity_t<V>...> prompt,
                 std::span<const console::ReadItem> items, const V&... values) {
  for (;;) {
    console::write_formatted(out_unit, prompt, values...);
    if (console::read_list(in_unit, console::Recovery::failure, items) == console::ReadStatus::ok) {
      return;
    }
  }
}

struct AnyValue {
  template <class T>
  constexpr bool operator()(const T&) const { return true; }
};

// One number of type T, asked for again until it reads and accept(value) holds.
template <class T, class Accept = AnyValue>
T ask_number(console::Unit& in_unit, console::Unit& out_unit, const console::FormatText& prompt,
             Accept accept = {}) {
  T value{};
  const console::ReadItem item[] = {console::ReadItem(value)};
  do {
    ask_numbers(in_unit, out_unit, prompt, item);
  } while (!accept(value));
  return value;
}

// A real that holds a whole number a 32-bit integer can take.
inline bool is_whole_number(float d) {
  return d >= -2147483648.0f && d < 2147483648.0f &&
         d == static_cast<float>(static_cast<std::int32_t>(d));
}

// Read items for every element of a fixed array, so that the first k of them
// can be read by one free-form read.
template <class T, std::size_t N>
std::array<console::ReadItem, N> items_of(std::array<T, N>& values) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<console::ReadItem, N>{console::ReadItem(values[I])...};
  }(std::make_index_sequence<N>{});
}

// Whether a one-character answer is the letter given in capitals, in either case.
inline bool is_letter(char answer, char capital) {
  return answer == capital || answer == static_cast<char>(capital - 'A' + 'a');
}

}  // namespace mulberan
