// A program signalled while it waits for an answer, or whose screen's reader
// goes away or is paused, or whose terminal hangs up, ends as a stop does: the
// session file keeps every record written, and the exit status is 128 + the
// signal. Two runs never share a file. Drives the built sample dialogue as a
// child process over pipes or a pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "console/testing/child_run.h"
#include "console/testing/session.h"

namespace console {
namespace {

// The session file of the sample dialogue after its title and one result.
const std::string kSessionSoFar =
    " Session of the sample dialogue\r\n Sum =  3.000       Mean =   1.500\r\n";

// Answers that take the sample dialogue to its second question of a set,
// with the session file holding kSessionSoFar.
constexpr std::string_view kFirstSet = "session.txt\n2\n1 2\n";
constexpr std::string_view kAnotherSet = "Another set? (Y/N):  ";

// Types the first set and waits for the question after it.
bool at_another_set(testing::ChildRun& child) {
  return child.type(kFirstSet) && child.wait_for(kAnotherSet);
}

// True once no other process holds the file's lock, within 10 seconds: the
// run that wrote it has completed and closed it.
bool released(const std::filesystem::path& file) {
  for (int tick = 0; tick < 1000; ++tick) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
      const bool free = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
      ::close(descriptor);
      if (free) return true;
    }
    ::usleep(10000);
  }
  return false;
}

TEST(ConsoleStopSignals, ASignalWhileWaitingEndsAsAStopWithTheFileKept) {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    const testing::ScratchFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    {
      testing::ChildRun child(SAMPLE_DIALOGUE, folder);
      ASSERT_TRUE(at_another_set(child));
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
    testing::ChildRun child(SAMPLE_DIALOGUE, folder);
    ASSERT_TRUE(at_another_set(child));
    child.close_screen();
    // The next set's result goes to the file, its prompts to no one.
    child.type("Y\n2\n3 4\n");
    EXPECT_EQ(child.exit_status(), 128 + SIGPIPE);
  }
  // The screen failed at the wait after "Y", before the second set was read.
  EXPECT_EQ(testing::file_bytes(folder / "session.txt"), kSessionSoFar);
}

TEST(ConsoleStopSignals, ASignalDuringTheLastFlushEndsWithItsStatus) {
  // A pager holding the end of the output: the run has completed its file and
  // waits for the screen to take its last records when SIGTERM comes.
  const testing::ScratchFolder scratch;
  const std::filesystem::path& folder = scratch.path();
  testing::ChildRun child(SAMPLE_DIALOGUE, folder);
  ASSERT_TRUE(at_another_set(child));
  child.fill_screen();
  ASSERT_TRUE(child.type("N\n"));
  // The answer taken and the file completed and let go, what is left of the
  // run is its last write to the screen, which waits.
  ASSERT_TRUE(child.keyboard_taken());
  ASSERT_TRUE(released(folder / "session.txt"));
  EXPECT_EQ(child.signal_until_exit(SIGTERM), 128 + SIGTERM);
  EXPECT_EQ(child.error_output(), "");  // no file-system report for the interrupted write
  EXPECT_EQ(testing::file_bytes(folder / "session.txt"), kSessionSoFar);
}

TEST(ConsoleStopSignals, ASignalWhileOpeningAFifoWithNoReaderEndsTheRun) {
  const testing::ScratchFolder scratch;
  const std::filesystem::path& folder = scratch.path();
  ASSERT_EQ(::mkfifo((folder / "session.fifo").c_str(), 0600), 0);
  testing::ChildRun child(SAMPLE_DIALOGUE, folder);
  ASSERT_TRUE(child.wait_for("Session file name:  "));
  ASSERT_TRUE(child.type("session.fifo\n"));
  ASSERT_TRUE(child.keyboard_taken());  // the name read, the open waits for a reader
  EXPECT_EQ(child.signal_until_exit(SIGINT), 128 + SIGINT);
  EXPECT_EQ(child.error_output(), "");
}

TEST(ConsoleStopSignals, ATerminalThatHangsUpEndsTheRunAsSighup) {
  // The terminal closes and no SIGHUP comes (the program is not in the
  // terminal's session): the end of its input is the hang-up.
  const testing::ScratchFolder scratch;
  const std::filesystem::path& folder = scratch.path();
  testing::ChildRun child(SAMPLE_DIALOGUE, folder, {.terminal = true});
  ASSERT_TRUE(at_another_set(child));
  child.close_keyboard();
  child.close_screen();
  EXPECT_EQ(child.exit_status(), 128 + SIGHUP);
  EXPECT_EQ(child.error_output(), "");
  EXPECT_EQ(testing::file_bytes(folder / "session.txt"), kSessionSoFar);
}

TEST(ConsoleFileLocks, ASecondRunNamingAFileInUseIsRefusedAndTheFirstKeepsIt) {
  const testing::ScratchFolder scratch;
  const std::filesystem::path& folder = scratch.path();
  testing::ChildRun first(SAMPLE_DIALOGUE, folder);
  ASSERT_TRUE(at_another_set(first));
  {
    testing::ChildRun second(SAMPLE_DIALOGUE, folder);
    ASSERT_TRUE(second.wait_for("Session file name:  "));
    ASSERT_TRUE(second.type("session.txt\n"));
    EXPECT_EQ(second.exit_status(), 2);
    EXPECT_TRUE(second.screen_to_end().ends_with(
        "session.txt\n? Error: File in use error in file session.txt\n  Error Code 13\n"));
  }
  EXPECT_EQ(testing::file_bytes(folder / "session.txt"), kSessionSoFar);
  ASSERT_TRUE(first.type("N\n"));
  EXPECT_EQ(first.exit_status(), 0);
  EXPECT_EQ(testing::file_bytes(folder / "session.txt"), kSessionSoFar);
}

}  // namespace
}  // namespace console
