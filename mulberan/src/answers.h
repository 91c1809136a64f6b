// Asking for one typed value: write the prompt, read, check, and ask again
// (the same prompt) until an answer reads as a number of the wanted kind and
// passes the check.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace mulberan {

struct AnyValue {
  template <class T>
  constexpr bool operator()(const T&) const { return true; }
};

template <class T, class Accept = AnyValue>
T ask_number(console::Unit& in_unit, console::Unit& out_unit, const console::FormatText& prompt,
             Accept accept = {}) {
  T value{};
  for (;;) {
    console::write_formatted(out_unit, prompt);
    if (console::read_list(in_unit, console::Recovery::failure, value) ==
            console::ReadStatus::ok &&
        accept(value)) {
      return value;
    }
  }
}

// A real that holds a whole number a 32-bit integer can take.
inline bool is_whole_number(float d) {
  return d >= -2147483648.0f && d < 2147483648.0f && d == static_cast<float>(static_cast<std::int32_t>(d));
}

}  // namespace mulberan
