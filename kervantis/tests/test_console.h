// Helpers of the in-process tests: a Console over string streams, a scratch
// folder for data files, and the lines a screen shows.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "console/console.h"
#include "kervantis/kervantis.h"

namespace kervantis::testing {

struct Run {
  std::string screen;
  int status = 0;
};

// A scratch folder of this test process, made on first use and removed when
// the process ends.
class ScratchFolder {
 public:
  ScratchFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("kervantis_tests_" + std::to_string(static_cast<long>(::getpid())))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline const std::filesystem::path& scratch_folder() {
  static const ScratchFolder folder;
  return folder.path();
}

inline void put_file(const std::string& name, const std::string& text) {
  std::ofstream(scratch_folder() / name, std::ios::binary) << text;
}

// Runs body over a Console whose keyboard holds answers (not a terminal, so
// every answer read is echoed as typed) and returns the screen and status.
inline Run run_in_console(const std::function<void(console::Console&)>& body,
                          const std::string& answers = "") {
  std::istringstream keyboard(answers);
  std::ostringstream screen;
  std::ostringstream error_output;
  console::Console con(keyboard, screen, error_output, {}, false, scratch_folder());
  const int status = console::run_dialogue(con, body);
  return {screen.str(), status};
}

// The non-blank lines of a screen, in order.
inline std::vector<std::string> shown_lines(const std::string& screen) {
  std::vector<std::string> lines;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) {
    if (line.find_first_not_of(' ') != std::string::npos) lines.push_back(line);
  }
  return lines;
}

inline Observations observations_of(std::initializer_list<float> values) {
  Observations a;
  std::int32_t i = 0;
  for (float v : values) a(++i) = v;
  return a;
}

}  // namespace kervantis::testing
