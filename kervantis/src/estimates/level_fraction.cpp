// level_fraction: the confidence level as the decimal it was typed, an exact
// fraction over a power of 10, so that tails are compared with it exactly.
#include <cctype>

#include "kervantis/estimates.h"

namespace kervantis {

LevelFraction level_fraction(std::string_view text, double value) {
  LevelFraction level;
  level.value = value;
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Digits before the point (0 < level < 1: only zeros), the point, then at
  // most 18 places: numerator < 10^18, denominator 10^places.
  std::size_t at = 0;
  while (at < text.size() && text[at] == '0') ++at;
  if (at < text.size() && text[at] != '.') return level;
  if (at < text.size()) ++at;
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c < '0' || c > '9') return level;
    if (denominator >= 1'000'000'000'000'000'000) return level;
    numerator = 10 * numerator + (c - '0');
    denominator *= 10;
  }
  if (numerator <= 0 || numerator >= denominator) return level;
  level.exact = true;
  level.numerator = numerator;
  level.denominator = denominator;
  return level;
}

}  // namespace kervantis
