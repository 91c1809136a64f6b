// A program signalled while it waits for an answer, or whose screen's reader
// goes away, ends as a stop does: the session file keeps every record written,
// and the exit status is 128 + the signal. Drives the built sample dialogue as
// a child process over pipes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "console/testing/session.h"

namespace console {
namespace {

// The session file of the sample dialogue after its title and one result.
const std::string kSessionSoFar =
    " Session of the sample dialogue\r\n Sum =  3.000       Mean =   1.500\r\n";

// The sample dialogue running in folder, its keyboard and screen in pipes.
class Child {
 public:
  explicit Child(const std::filesystem::path& folder) {
    int in[2];
    int out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[0]);
      ::close(in[1]);
      ::close(out[0]);
      ::close(out[1]);
      signal(SIGPIPE, SIG_DFL);
      if (::chdir(folder.c_str()) != 0) ::_exit(126);
      ::execl(SAMPLE_DIALOGUE, SAMPLE_DIALOGUE, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    keyboard_ = in[1];
    screen_ = out[0];
  }
  ~Child() {
    close_keyboard();
    close_screen();
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  void type(std::string_view text) {
    ASSERT_EQ(::write(keyboard_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }

  // Reads the screen until it ends with text (the program then waits).
  bool wait_for(std::string_view text) {
    while (screen_text_.size() < text.size() ||
           screen_text_.compare(screen_text_.size() - text.size(), text.size(), text) != 0) {
      pollfd p{screen_, POLLIN, 0};
      if (::poll(&p, 1, 10000) <= 0) return false;
      char buffer[4096];
      const ssize_t n = ::read(screen_, buffer, sizeof buffer);
      if (n <= 0) return false;
      screen_text_.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }

  void signal_it(int signal_number) { ::kill(pid_, signal_number); }
  void close_screen() {
    if (screen_ >= 0) ::close(screen_);
    screen_ = -1;
  }
  void close_keyboard() {
    if (keyboard_ >= 0) ::close(keyboard_);
    keyboard_ = -1;
  }

  // The exit status, or -1 when the child did not exit of itself (killed by a
  // signal, or still running after 10 seconds).
  int exit_status() {
    for (int tick = 0; tick < 1000; ++tick) {
      int status = 0;
      const pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      ::usleep(10000);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  bool waited_ = false;
  int keyboard_ = -1;
  int screen_ = -1;
  std::string screen_text_;
};

TEST(ConsoleStopSignals, ASignalWhileWaitingEndsAsAStopWithTheFileKept) {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    const testing::ScratchFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    {
      Child child(folder);
      child.type("session.txt\n2\n1 2\n");
      ASSERT_TRUE(child.wait_for("Another set? (Y/N):  "));
      // Already in the file while the program waits.
      EXPECT_EQ(testing::file_bytes(folder / "session.txt"), kSessionSoFar);
      child.signal_it(signal_number);
      EXPECT_EQ(child.exit_status(), 128 + signal_number);
      EXPECT_TRUE(child.wait_for("Another set? (Y/N):  \n"));  // the open line is ended
    }
    EXPECT_EQ(testing::file_bytes(folder / "session.txt"), kSessionSoFar);
  }
}

TEST(ConsoleStopSignals, AScreenWhoseReaderIsGoneEndsAsSigpipe) {
  const testing::ScratchFolder scratch;
  const std::filesystem::path& folder = scratch.path();
  {
    Child child(folder);
    child.type("session.txt\n2\n1 2\n");
    ASSERT_TRUE(child.wait_for("Another set? (Y/N):  "));
    child.close_screen();
    // The next set's result goes to the file, its prompts to no one.
    child.type("Y\n2\n3 4\n");
    EXPECT_EQ(child.exit_status(), 128 + SIGPIPE);
  }
  // The screen failed at the wait after "Y", before the second set was read.
  EXPECT_EQ(testing::file_bytes(folder / "session.txt"), kSessionSoFar);
}

}  // namespace
}  // namespace console
