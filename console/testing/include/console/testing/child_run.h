// A built program run as a child process, for the tests of what only a real
// process shows: stop signals, a paused or vanished screen reader, a terminal
// that hangs up, two runs at once. Its keyboard and screen are pipes, or one
// pseudo-terminal that is not its controlling terminal (so that closing it
// sends no SIGHUP); its error output is a pipe read at the end. Every wait is
// bounded, so that a fault shows as a failed test, never as a hung one.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace console::testing {

struct ChildSetup {
  std::vector<std::string> words{};  // the command-line words after the program's name
  bool terminal = false;             // keyboard and screen on one pseudo-terminal
};

class ChildRun {
 public:
  // Starts program in folder.
  ChildRun(const std::filesystem::path& program, const std::filesystem::path& folder,
           const ChildSetup& setup = {});
  ~ChildRun();
  ChildRun(const ChildRun&) = delete;
  ChildRun& operator=(const ChildRun&) = delete;

  pid_t pid() const { return pid_; }

  // Types text at the keyboard; false when it cannot be written.
  bool type(std::string_view text);
  // Reads the screen until what it showed ends with text (the program then
  // waits); false when the screen ends or stays silent for 10 seconds.
  bool wait_for(std::string_view text);
  // Everything the screen showed until it ended (at most 10 seconds more).
  const std::string& screen_to_end();
  const std::string& screen_so_far() const { return screen_text_; }
  // Fills a pipe screen until it takes nothing more, so that the program's
  // next write to it waits for a reader that does not read.
  void fill_screen();
  // True once a pipe screen holds all it can (within a page of its capacity,
  // within 10 s): the program's next write of a long output waits.
  bool screen_full() const;
  // The error output, after the child has ended.
  std::string error_output();

  void signal_it(int signal_number);
  // Sends the signal every 20 ms until the child ends (a signal that comes
  // before the wait it is meant to end is caught by the next); returns the
  // exit status as exit_status does.
  int signal_until_exit(int signal_number);
  // True once the child has read all that was typed (a keyboard pipe), within 10 s.
  bool keyboard_taken() const;

  void close_keyboard();
  void close_screen();

  // The exit status, or -1 when the child did not exit of itself (killed by
  // a signal, or still running after 10 seconds; it is then killed).
  int exit_status();

 private:
  pid_t pid_ = -1;
  bool waited_ = false;
  int status_ = -1;
  int keyboard_ = -1;
  int screen_ = -1;
  int screen_writer_ = -1;  // a pipe screen's write end, kept to fill it
  int errors_ = -1;
  std::string screen_text_;
};

}  // namespace console::testing
