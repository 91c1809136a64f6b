// memory_text: a number of bytes as a size for the problem lines and the
// memory report: "512 bytes", "3.5 KiB", "1.2 GiB".
#include <cstdio>
#include <iterator>

#include "kervantis/one_command.h"

namespace kervantis {

std::string memory_text(std::uint64_t bytes) {
  static constexpr const char* units[] = {"bytes", "KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
  double size = static_cast<double>(bytes);
  std::size_t unit = 0;
  while (size >= 1024.0 && unit + 1 < std::size(units)) {
    size /= 1024.0;
    ++unit;
  }
  if (unit == 0) return std::to_string(bytes) + " bytes";
  char text[32];
  std::snprintf(text, sizeof text, size < 10.0 ? "%.1f %s" : "%.0f %s", size, units[unit]);
  return text;
}

}  // namespace kervantis
