// A Console over in-memory streams with its own scratch folder, for driving
// whole dialogues in process.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"

namespace console::testing {

// The process id keeps test processes running at once apart and the serial keeps calls within one
// process apart: the second call in process 412 gets console-test-412-2.
inline std::filesystem::path fresh_folder() {
  static int serial = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("console-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
  // An earlier process with the same id may have left this folder behind, and create_directories
  // would keep its contents.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A file that cannot be opened gives an empty string, just as an empty file does; binary mode
// keeps CR LF visible to comparisons.
inline std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void put_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Session {
  explicit Session(std::string answers = {}, std::vector<std::string> words = {},
                   bool terminal = false)
      : in(std::move(answers)),
        dir(fresh_folder()),
        con(in, screen, err, std::move(words), terminal, dir) {}
  ~Session() {
    // With an error code remove_all reports failure without throwing, which would end the process
    // from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  int run(const std::function<void(Console&)>& dialogue) { return run_dialogue(con, dialogue); }
  std::string file(const std::string& name) const { return file_bytes(dir / name); }

  // Members are built in declaration order, so the streams and dir must stay above con, whose
  // constructor receives them.
  std::istringstream in;
  std::ostringstream screen;
  std::ostringstream err;
  std::filesystem::path dir;
  Console con;
};

}  // namespace console::testing
