// What the reads of read_list and read_formatted share: the outcome of one
// read statement before its recovery, the numbers' forms, and text stored
// into a variable.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console_internal.h"

namespace console {

// What one read statement came to before its recovery is applied.
struct Outcome {
  enum class What : std::uint8_t { ok, failed, ended } what = What::ok;
  ErrorKind kind = ErrorKind::data_format;
};

inline constexpr Outcome ok_outcome{};
inline constexpr Outcome ended_outcome{Outcome::What::ended, ErrorKind::operation};
constexpr Outcome failed(ErrorKind kind) { return {Outcome::What::failed, kind}; }

// The outcome of taking an input record.
constexpr Outcome fetch_outcome(Fetch f) {
  if (f == Fetch::ended) return ended_outcome;
  if (f == Fetch::too_long) return failed(ErrorKind::record_length);
  return ok_outcome;
}

// Applies the read's recovery to its outcome (see settle in read_outcome.cpp).
ReadStatus settle(Unit& unit, Recovery recovery, Outcome outcome, bool ended_before);

// An optional sign and decimal digits, nothing else, in 32 bits.
bool parse_integer(std::string_view text, std::int32_t& value);
// A real in the forms the answers allow (see read_numbers.cpp).
bool parse_real(std::string_view text, float& value, bool minus_exponent, int implied_decimals);

// Text into a text variable, padded with blanks or cut to its length.
inline void assign_text(const ReadItem& item, std::string_view text) {
  std::span<char> chars = item.text();
  for (std::size_t i = 0; i < chars.size(); ++i) chars[i] = i < text.size() ? text[i] : ' ';
}

}  // namespace console
