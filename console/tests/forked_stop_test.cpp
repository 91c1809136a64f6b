// Stop signals at the moments a child process of the real program cannot be
// made to meet on time: between the screen's copy of a line and the file's,
// while the serial line waits, with a screen that can take only part of what
// the run still holds. Each case runs a Console in a forked child with the
// stop signals installed, the signal raised by the dialogue itself or sent
// when the child is ready, and reads the child's status and files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "console/dialogue.h"
#include "console/testing/session.h"
#include "console_internal.h"

namespace console {
namespace {

// Runs body in a forked child whose stop signals are installed, then
// while_running(pid) once the child is ready; the child's exit status, or -1
// when it did not exit of itself within 10 seconds (it is then killed).
int run_forked(
    const std::function<int()>& body,
    const std::function<void(pid_t)>& while_running = [](pid_t) {}) {
  int ready[2];
  if (::pipe(ready) != 0) return -2;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(s, SIG_DFL);
    install_stop_signals();
    const char one = '1';
    if (::write(ready[1], &one, 1) != 1) ::_exit(125);
    ::_exit(body());
  }
  ::close(ready[1]);
  char one = 0;
  const bool started = ::read(ready[0], &one, 1) == 1;
  ::close(ready[0]);
  if (started) while_running(pid);
  for (int tick = 0; tick < 1000; ++tick) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::usleep(10000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return -1;
}

// A screen that raises SIGINT in its own process when it is given a text
// holding trigger, then keeps the text.
class SignallingScreen : public std::stringbuf {
 public:
  explicit SignallingScreen(std::string trigger) : trigger_(std::move(trigger)) {}

 protected:
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    if (std::string_view(text, static_cast<std::size_t>(count)).find(trigger_) !=
        std::string_view::npos) {
      ::kill(::getpid(), SIGINT);
    }
    return std::stringbuf::xsputn(text, count);
  }

 private:
  std::string trigger_;
};

constexpr auto kRow = format_text<"(' Row',I3)">;

TEST(ConsoleHeldStop, ALineShownIsInTheSessionFileWhenTheStopComesBetweenTheCopies) {
  const testing::ScratchFolder scratch;
  const std::filesystem::path folder = scratch.path();
  const int status = run_forked([&] {
    SignallingScreen screen("Row 11");
    testing::Session s("", {.folder = folder, .screen = &screen});
    const int end = s.run([](Console& console) {
      Unit& session = console.unit(10);
      open_unit(session, "session.txt", Direction::write);
      const Mirror listing(console.user(), session, true);
      for (std::int32_t row = 1; row <= 20; ++row) write_mirrored(listing, kRow, row);
    });
    testing::put_file(folder / "screen.txt", screen.str());
    return end;
  });
  EXPECT_EQ(status, 128 + SIGINT);
  std::string rows;
  std::string shown;
  for (int row = 1; row <= 11; ++row) {
    rows += " Row" + std::string(row < 10 ? "  " : " ") + std::to_string(row) + "\r\n";
    shown +=
        std::string(row == 1 ? "" : "\n") + "Row" + (row < 10 ? "  " : " ") + std::to_string(row);
  }
  // Row 11 was on the screen when the signal came: it is in the file too, and
  // the run stopped before row 12.
  EXPECT_EQ(testing::file_bytes(folder / "session.txt"), rows);
  EXPECT_EQ(testing::file_bytes(folder / "screen.txt"), shown + "\n");
}

TEST(ConsoleHeldStop, TheSerialLineWaitEndsAtAStopSignal) {
  // A pseudo-terminal stands for the serial line; nobody writes to it.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string line = ::ptsname(master);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    const int status = run_forked(
        [&] {
          testing::Session s;
          state_of(s.con).serial_line = line;
          return s.run([](Console& console) {
            Unit& data = console.unit(11);
            open_unit(data, "LINE", Direction::read);
            float x = 0.0f;
            read_list(data, Recovery::end, x);
          });
        },
        [&](pid_t pid) { ::kill(pid, signal_number); });
    EXPECT_EQ(status, 128 + signal_number);
  }
  ::close(master);
}

constexpr auto kListing =
    format_text<"(' Listing line',I4,' of a plan, long enough to fill a page soon')">;

TEST(ConsoleHeldStop, AfterAStopSignalTheScreenGetsWhatItTakesAtOnce) {
  // A screen pipe of two pages, one already full: the reader is paused. The
  // run holds more than a page when the stop comes; the screen is given one
  // page of it without waiting and the run ends.
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  ASSERT_EQ(::fcntl(pipe_ends[0], F_SETPIPE_SZ, 8192), 8192);
  const std::string filler(4096, '#');
  ASSERT_EQ(::write(pipe_ends[1], filler.data(), filler.size()), 4096);
  const int status = run_forked([&] {
    ::close(pipe_ends[0]);
    ScreenBuffer screen(pipe_ends[1]);
    testing::Session s("", {.screen = &screen});
    return s.run([](Console& console) {
      for (std::int32_t i = 1; i <= 100; ++i) write_formatted(console.user(), kListing, i);
      ::kill(::getpid(), SIGINT);
      write_formatted(console.user(), kListing, 101);
    });
  });
  ::close(pipe_ends[1]);
  EXPECT_EQ(status, 128 + SIGINT);
  std::string expected;
  for (int i = 1; i <= 100; ++i) {
    const std::string number = std::to_string(i);
    expected += std::string(i == 1 ? "" : "\n") + "Listing line" +
                std::string(4 - number.size(), ' ') + number +
                " of a plan, long enough to fill a page soon";
  }
  ASSERT_GT(expected.size(), 4096u);
  std::string shown;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0) {
    shown.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe_ends[0]);
  EXPECT_EQ(shown, filler + expected.substr(0, 4096));
}

}  // namespace
}  // namespace console
