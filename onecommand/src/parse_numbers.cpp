// Numbers as the command line writes them: sizes, whole numbers, reals, and
// lists split at their commas, with their items' blanks dropped.
#include <charconv>
#include <cmath>
#include <limits>

#include "onecommand/command_line.h"

namespace onecommand {

// The number parsers rest on std::from_chars, which ignores the locale and skips no leading
// blanks, and they write their result only on success, so a caller's default outlives a refusal.
// parse_size allows a unit after the digits, while parse_whole and parse_real must use up the
// whole text. split_list cuts at the separator and leaves blanks in place; without_blanks strips
// them from one item.
bool parse_size(std::string_view text, std::uint64_t& bytes) {
  std::uint64_t number = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || ptr == text.data()) return false;
  std::string_view suffix(ptr, static_cast<std::size_t>(end - ptr));
  std::uint32_t shift = 0;
  if (!suffix.empty()) {
    switch (suffix.front()) {
      case 'K':
      case 'k':
        shift = 10;
        break;
      case 'M':
      case 'm':
        shift = 20;
        break;
      case 'G':
      case 'g':
        shift = 30;
        break;
      case 'T':
      case 't':
        shift = 40;
        break;
      case 'B':
      case 'b':
        break;
      default:
        return false;
    }
    // "2GiB" loses "G", "i" and "B" in turn. A plain "B" has shift 0 and is left for the last of
    // these steps.
    if (shift != 0) suffix.remove_prefix(1);
    if (shift != 0 && suffix.starts_with("i")) suffix.remove_prefix(1);
    if (suffix == "B" || suffix == "b") suffix.remove_prefix(1);
    if (!suffix.empty()) return false;
  }
  // Tested before shifting, since the shift would drop high bits silently: with T the largest
  // number accepted is 16777215.
  if (number == 0 || number > (std::numeric_limits<std::uint64_t>::max() >> shift)) return false;
  bytes = number << shift;
  return true;
}

bool parse_whole(std::string_view text, std::int64_t low, std::int64_t high, std::int64_t& value) {
  // from_chars accepts a leading minus but no plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  std::int64_t number = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || ptr != end || number < low || number > high) {
    return false;
  }
  value = number;
  return true;
}

bool parse_real(std::string_view text, double& value) {
  if (text.starts_with('+')) text.remove_prefix(1);
  double number = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, number, std::chars_format::general);
  // from_chars also reads "inf" and "nan", which the finite test turns away.
  if (text.empty() || error != std::errc() || ptr != end || !std::isfinite(number)) return false;
  value = number;
  return true;
}

std::string_view without_blanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::vector<std::string> split_list(std::string_view text, char separator) {
  std::vector<std::string> items;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(separator, from);
    // For the last item the count is npos, meaning the rest of the text; an empty text therefore
    // gives one empty item.
    items.emplace_back(text.substr(from, at == std::string_view::npos ? at : at - from));
    if (at == std::string_view::npos) return items;
    from = at + 1;
  }
}

}  // namespace onecommand
