// The lines a screen shows that hold more than blanks.
#include "console/testing/session.h"

namespace console::testing {

std::vector<std::string> shown_lines(std::string_view screen) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(screen)};
  for (std::string line; std::getline(in, line);) {
    if (line.find_first_not_of(' ') != std::string::npos) lines.push_back(line);
  }
  return lines;
}

}  // namespace console::testing
