// DecimalColumn: the values of one column of the cases kept, each as its
// exact decimal in 8 bytes, so that the whole numbers the exact tests count
// are formed from the texts exactly at any power of 10, and the double of
// each is the one its text reads as.
#include <charconv>
#include <cstdio>
#include <string>

#include "kervantis/one_command.h"

namespace kervantis {
namespace {

// A word: bit 0 the sign, bits 1-8 the exponent + 127 (255: kept apart),
// bits 9-63 the mantissa (or the place of a value kept apart).
constexpr unsigned exponent_shift = 1;
constexpr unsigned mantissa_shift = 9;
constexpr std::uint64_t largest_mantissa = (std::uint64_t{1} << 55) - 1;
constexpr std::int64_t exponent_bias = 127;
constexpr std::uint64_t apart_code = 255;

// The powers of 10 that are exact in double.
constexpr double exact_powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

void DecimalColumn::add(const DecimalNumber& number) {
  // The significant digits: the point left out, the leading zeros dropped,
  // the trailing ones moved into the exponent.
  const std::string_view text = number.mantissa;
  std::size_t end = text.size();
  std::int64_t exponent = number.exponent;
  const std::size_t point = text.find_first_of(".,");
  if (point != std::string_view::npos) exponent -= static_cast<std::int64_t>(end - point - 1);
  for (; end > 0 && (text[end - 1] == '0' || end - 1 == point); --end) {
    if (end - 1 != point) ++exponent;
  }
  std::size_t begin = 0;
  while (begin < end && (text[begin] == '0' || begin == point)) ++begin;
  if (begin == end) exponent = 0;  // the number 0

  std::uint64_t mantissa = 0;
  bool compact = exponent >= -exponent_bias && exponent <= exponent_bias;
  std::string digits;
  for (std::size_t i = begin; i < end; ++i) {
    if (i == point) continue;
    const auto d = static_cast<std::uint64_t>(text[i] - '0');
    if (compact && mantissa > (largest_mantissa - d) / 10) compact = false;
    if (compact) mantissa = mantissa * 10 + d;
  }
  std::uint64_t w = number.negative ? 1 : 0;
  if (compact) {
    w |= static_cast<std::uint64_t>(exponent + exponent_bias) << exponent_shift;
    w |= mantissa << mantissa_shift;
  } else {
    for (std::size_t i = begin; i < end; ++i) {
      if (i != point) digits.push_back(text[i]);
    }
    apart_bytes_ += sizeof(Apart) + digits.size();
    w |= apart_code << exponent_shift;
    w |= static_cast<std::uint64_t>(apart_.size()) << mantissa_shift;
    apart_.push_back({std::move(digits), exponent, number.negative, number.value});
  }
  if (size_ % block_values == 0) {
    blocks_.push_back(std::make_unique_for_overwrite<std::uint64_t[]>(block_values));
  }
  blocks_.back()[size_ % block_values] = w;
  ++size_;
}

DecimalNumber DecimalColumn::at(std::size_t i, DecimalDigits& room) const {
  const std::uint64_t w = word(i);
  const std::uint64_t code = (w >> exponent_shift) & 0xFF;
  DecimalNumber number;
  if (code == apart_code) {
    const Apart& a = apart_[w >> mantissa_shift];
    number.mantissa = a.digits;
    number.exponent = a.exponent;
    number.negative = a.negative;
    number.value = a.value;
    return number;
  }
  const auto [end, error] =
      std::to_chars(room.text, room.text + sizeof room.text, w >> mantissa_shift);
  number.mantissa = std::string_view(room.text, static_cast<std::size_t>(end - room.text));
  number.exponent = static_cast<std::int64_t>(code) - exponent_bias;
  number.negative = (w & 1) != 0;
  number.value = value(i);
  return number;
}

double DecimalColumn::value(std::size_t i) const {
  const std::uint64_t w = word(i);
  const std::uint64_t code = (w >> exponent_shift) & 0xFF;
  if (code == apart_code) return apart_[w >> mantissa_shift].value;
  const bool negative = (w & 1) != 0;
  const std::uint64_t mantissa = w >> mantissa_shift;
  const std::int64_t exponent = static_cast<std::int64_t>(code) - exponent_bias;
  // A mantissa and a power of 10 both exact in double: one operation rounds
  // their product or quotient correctly, as the reading of the text does.
  if (mantissa <= (std::uint64_t{1} << 53) && exponent >= -22 && exponent <= 22) {
    const auto m = static_cast<double>(mantissa);
    const double x = exponent >= 0 ? m * exact_powers[exponent] : m / exact_powers[-exponent];
    return negative ? -x : x;
  }
  // Else the text "[-]MANTISSAeEXPONENT" read as the file's text was.
  char text[48];
  const int length =
      std::snprintf(text, sizeof text, "%s%llue%lld", negative ? "-" : "",
                    static_cast<unsigned long long>(mantissa), static_cast<long long>(exponent));
  DecimalNumber number;
  parse_decimal(std::string_view(text, static_cast<std::size_t>(length)), false, number);
  return number.value;
}

}  // namespace kervantis
