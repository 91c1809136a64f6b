// Drives a dialogue in process: typed answers in, the screen out, as a
// terminal would show them (the console echoes each answer line).
#pragma once

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace mulberan::testing_support {

struct DialogueRun {
  std::string screen;
  int status = -1;
};

inline DialogueRun run_in_console(const std::string& answers,
                          const std::function<void(console::Console&)>& dialogue) {
  std::istringstream in(answers);
  std::ostringstream screen;
  std::ostringstream err;
  console::Console con(in, screen, err, {}, /*keyboard_is_terminal=*/false,
                       std::filesystem::temp_directory_path());
  DialogueRun run;
  run.status = console::run_dialogue(con, dialogue);
  run.screen = screen.str();
  return run;
}

// One procedure over (in_unit, out_unit), both the console.
inline DialogueRun run_procedure(const std::string& answers,
                         void (*procedure)(console::Unit&, console::Unit&)) {
  return run_in_console(answers,
                        [procedure](console::Console& c) { procedure(c.user(), c.user()); });
}

// The screen lines that begin with prefix, in order.
inline std::vector<std::string> lines_starting(const std::string& screen, std::string_view prefix) {
  std::vector<std::string> found;
  std::istringstream lines(screen);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(prefix)) found.push_back(line);
  }
  return found;
}

}  // namespace mulberan::testing_support
