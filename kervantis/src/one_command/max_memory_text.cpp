// max_memory_text: the least --max-memory of a few digits that allows a
// table of so many bytes, as the option takes it ("492K", "7297M", "12G"):
// the bytes rounded up to a whole number of the largest unit that leaves at
// least 100 of it, or to kibibytes.
#include "kervantis/one_command.h"

namespace kervantis {

std::string max_memory_text(std::uint64_t bytes) {
  static constexpr struct {
    int shift;
    char suffix;
  } units[] = {{40, 'T'}, {30, 'G'}, {20, 'M'}, {10, 'K'}};
  for (const auto& u : units) {
    const std::uint64_t unit = std::uint64_t{1} << u.shift;
    if (bytes / unit >= 100 || u.suffix == 'K') {
      const std::uint64_t whole = bytes / unit + (bytes % unit != 0 ? 1 : 0);
      return std::to_string(whole) + u.suffix;
    }
  }
  return std::to_string(bytes);
}

}  // namespace kervantis
