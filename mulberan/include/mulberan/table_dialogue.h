// Small pieces shared by the dialogues on tables of counts: asking for a line
// of numbers until it reads, and one-letter answers.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <utility>

#include "console/console.h"

namespace mulberan::table_dialogue {

// Writes prompt (with its values) and reads items with one free-form read;
// an answer that cannot be read writes the same prompt again.
template <class... V>
void ask_numbers(console::Unit& in_unit, console::Unit& out_unit, const console::FormatText& prompt,
                 std::span<const console::ReadItem> items, const V&... values) {
  for (;;) {
    console::write_formatted(out_unit, prompt, values...);
    if (console::read_list(in_unit, console::Recovery::failure, items) == console::ReadStatus::ok) {
      return;
    }
  }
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

}  // namespace mulberan::table_dialogue
