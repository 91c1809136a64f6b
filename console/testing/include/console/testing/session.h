// Whole dialogues driven in process, for the tests of every part and for the
// fuzz harnesses: a Console over in-memory streams (or over buffers the caller
// gives) in a scratch folder, and what its screen showed.
#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace console::testing {

// A folder made fresh under the system's temporary folder and removed, with
// all it holds, when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes bytes as the file name of the folder, replacing one of that name.
  void put(std::string_view name, std::string_view bytes) const;
  // What the file name of the folder holds; empty when there is no such file.
  std::string bytes(std::string_view name) const;
  // Removes everything in the folder; the folder stays.
  void empty() const;

 private:
  std::filesystem::path path_;
};

// What the file at path holds, byte for byte; empty when there is none.
std::string file_bytes(const std::filesystem::path& path);
// Writes bytes as the file at path, replacing one of that name.
void put_file(const std::filesystem::path& path, std::string_view bytes);

// A keyboard that gives its answers one line at a time, as a terminal does,
// and calls before_line(k) each time the console waits for line k (from 1;
// the wait after the last line too), so a test can look at the files at that
// moment or start another run then.
class LineKeyboard : public std::streambuf {
 public:
  explicit LineKeyboard(std::string answers, std::function<void(int)> before_line = {});

 protected:
  int_type underflow() override;

 private:
  std::string answers_;
  std::function<void(int)> before_line_;
  int waits_ = 0;
  std::size_t given_ = 0;
  std::string line_;
};

// How a Session is set up besides its answers.
struct SessionSetup {
  std::vector<std::string> command_words{};  // the words that stand in for blank file names
  bool keyboard_is_terminal = false;         // false: every answer read is echoed, as piped
  std::filesystem::path folder{};            // empty: a scratch folder of the session's own
  // Buffers to run over instead of the session's own streams; null: its own.
  std::streambuf* keyboard = nullptr;      // instead of the answers
  std::streambuf* screen = nullptr;        // instead of Session::screen
  std::streambuf* error_output = nullptr;  // instead of Session::err
};

// A Console whose keyboard holds the typed answers and whose screen and error
// output are kept as text. File names are opened in dir.
struct Session {
  explicit Session(std::string answers = {}, SessionSetup setup = {});

  // Runs the dialogue over con to the end of the run; returns its exit status.
  int run(const std::function<void(Console&)>& dialogue);
  // What the file name of dir holds; empty when there is no such file.
  std::string file(std::string_view name) const;
  // Writes bytes as the file name of dir, for the dialogue to read.
  void put_file(std::string_view name, std::string_view bytes) const;

  std::istringstream in;
  std::ostringstream screen;
  std::ostringstream err;
  std::optional<ScratchFolder> own_folder;  // made when the setup names no folder
  std::filesystem::path dir;
  std::istream keyboard_stream;
  std::ostream screen_stream;
  std::ostream error_stream;
  Console con;
};

// What one whole run showed and how it ended.
struct Run {
  std::string screen;
  std::string error_output;
  int status = -1;
};

// Runs dialogue over a fresh Session of the answers.
Run run_session(std::string answers, const std::function<void(Console&)>& dialogue,
                SessionSetup setup = {});

// A run in one command (a program's one-command entry, in process): its
// status and what it wrote to standard output and standard error.
struct CommandRun {
  int status = -1;
  std::string out, err;
};

// Runs entry, which reads the command-line words, with std::cout and
// std::cerr captured.
CommandRun run_command(const std::function<int()>& entry);

// The lines of a screen that hold more than blanks, in order.
std::vector<std::string> shown_lines(std::string_view screen);
// The lines of a screen that begin with prefix, in order.
std::vector<std::string> lines_starting(std::string_view screen, std::string_view prefix);

}  // namespace console::testing
