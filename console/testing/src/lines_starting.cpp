// The lines of a screen that begin with a given text.
#include "console/testing/session.h"

namespace console::testing {

std::vector<std::string> lines_starting(std::string_view screen, std::string_view prefix) {
  std::vector<std::string> found;
  std::istringstream lines{std::string(screen)};
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(prefix)) found.push_back(line);
  }
  return found;
}

}  // namespace console::testing
