// Nothing written is lost and no failure passes as success: records are in
// their files before the console waits, failed writes and closes are
// reported, file records are bounded, a vanished screen ends the run with the
// files completed, a record left open is ended, a file being written is in
// use for any other open, and a name too long for its field is asked again.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <iostream>
#include <sstream>

#include "console/testing/session.h"
#include "console_internal.h"
#include "onecommand/output.h"

namespace console {
namespace {

using testing::Session;

constexpr auto kLine = format_text<"(' line')">;
constexpr auto kAsk = format_text<"(' Value:  '$)">;
constexpr auto kRound = format_text<"(' round',I2)">;
constexpr auto kRow = format_text<"(' row',I7)">;

TEST(ConsoleFileSafety, RecordsAreInTheFileBeforeTheConsoleWaits) {
  const testing::ScratchFolder folder;
  // Each time the console waits for input, what the session file holds then.
  std::vector<std::string> seen;
  testing::LineKeyboard keyboard_buffer(
      "1\n2\n", [&](int) { seen.push_back(testing::file_bytes(folder.path() / "session.txt")); });
  Session s({}, {.folder = folder.path(), .keyboard = &keyboard_buffer});
  // The printer, a device unit, is held to the same rule.
  const int status = s.run([](Console& c) {
    open_unit(c.unit(10), "session.txt", Direction::write);
    open_unit(c.unit(11), "PRN", Direction::write);
    for (std::int32_t round = 1; round <= 2; ++round) {
      write_formatted(c.unit(10), kRound, round);
      write_formatted(c.unit(11), kRound, round);
      std::int32_t v = 0;
      write_formatted(c.user(), kAsk);
      read_list(c.user(), Recovery::none, v);
    }
    stop_with_message(" ");
  });
  EXPECT_EQ(status, 0);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], " round 1\r\n");
  EXPECT_EQ(seen[1], " round 1\r\n round 2\r\n");
  EXPECT_EQ(s.file("printer.out"), "round 1\nround 2\n");
}

// /dev/full takes the open and refuses every write: whether the failure shows
// at a wait for an answer, at close_unit, at the end of the run or once the
// records overflow the file's buffer, it is the Device full report, status 2.
TEST(ConsoleFileSafety, AFailedWriteOrCloseIsTheDeviceFullReport) {
  struct Case {
    const char* what;
    std::function<void(Console&)> after_writing;
    const char* screen;
  };
  const char* report = "? Error: Device full error in file /dev/full\n  Error Code 14\n";
  const Case cases[] = {
      {"a wait for an answer",
       [](Console& c) {
         std::int32_t v = 0;
         write_formatted(c.user(), kAsk);
         read_list(c.user(), Recovery::none, v);
       },
       "Value:  \n"},
      {"close_unit", [](Console& c) { close_unit(c.unit(10)); }, ""},
      {"the normal end", [](Console&) { stop_with_message(" "); }, " \n"},
      {"another stop", [](Console&) { stop_with_message("Degenerate data set."); },
       "Degenerate data set.\n"},
      {"a full buffer",
       [](Console& c) {
         for (std::int32_t i = 0; i < 100000; ++i) write_formatted(c.unit(10), kRow, i);
         ADD_FAILURE() << "a hundred thousand rows went nowhere";
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s("7\n");
    const int status = s.run([&](Console& con) {
      open_unit(con.unit(10), "/dev/full", Direction::write);
      write_formatted(con.unit(10), kLine);
      c.after_writing(con);
    });
    EXPECT_EQ(status, 2);
    EXPECT_EQ(s.screen.str(), std::string(c.screen) + report);
  }
}

TEST(ConsoleFileSafety, ADeviceThatRefusesItsRecordsIsReported) {
  Session s;
  std::filesystem::create_symlink("/dev/full", s.dir / "printer.out");
  const int status = s.run([](Console& con) {
    open_unit(con.unit(10), "PRN", Direction::write);
    write_formatted(con.unit(10), kLine);
    stop_with_message(" ");
  });
  EXPECT_EQ(status, 2);
  EXPECT_EQ(s.screen.str(), " \n? Error: Device full error in file PRN\n  Error Code 14\n");
}

// A data-file record holds at most 1 MiB: one longer, or a file without any
// line end, ends the run with the Record length report in bounded memory.
TEST(ConsoleFileSafety, FileRecordsAreBounded) {
  const std::string longest(max_file_record - 1, ' ');
  struct Case {
    const char* what;
    std::string bytes;  // empty: /dev/zero
    bool fits;
  };
  const Case cases[] = {
      {"1 MiB with CR LF", longest + "5\r\n", true},
      {"1 MiB at the end of the file", longest + "5", true},
      {"one character more", longest + "55\n", false},
      {"no line end ever", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    std::string name = "/dev/zero";
    if (!c.bytes.empty()) {
      name = "data.txt";
      testing::put_file(s.dir / name, c.bytes);
    }
    float x = 0.0f;
    const int status = s.run([&](Console& con) {
      open_unit(con.unit(10), name, Direction::read);
      read_list(con.unit(10), Recovery::failure_and_end, x);
    });
    if (c.fits) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(x, 5.0f);
      EXPECT_EQ(s.screen.str(), "");
    } else {
      EXPECT_EQ(status, 2);
      EXPECT_EQ(s.screen.str(),
                "? Error: Record length error in file " + name + "\n  Error Code 3\n");
    }
  }
}

// A typed line of any length takes bounded memory and is still one failed
// read, shown whole in the echo.
TEST(ConsoleFileSafety, AHugeTypedLineIsOneFailedRead) {
  const std::string huge(10'000'000, '7');
  Session s(huge + "\n3\n");
  std::int32_t v = 0;
  s.run([&](Console& con) {
    EXPECT_EQ(read_list(con.user(), Recovery::failure, v), ReadStatus::failed);
    EXPECT_EQ(read_list(con.user(), Recovery::failure, v), ReadStatus::ok);
  });
  EXPECT_EQ(v, 3);
  EXPECT_EQ(s.screen.str(), huge + "\n3\n");
}

// A screen that refuses its records with errno set as the system sets it.
class RefusingScreen : public std::streambuf {
 public:
  explicit RefusingScreen(int error_number) : error_number_(error_number) {}

 protected:
  int_type overflow(int_type) override { return refuse(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return refuse(), 0; }

 private:
  int_type refuse() {
    errno = error_number_;
    return traits_type::eof();
  }
  int error_number_;
};

// The screen's reader gone (EPIPE) ends the run as SIGPIPE does, files
// completed; another screen failure is reported on the error output.
TEST(ConsoleFileSafety, AScreenThatFailsEndsTheRunWithTheFilesCompleted) {
  struct Case {
    int error_number;
    int status;
    const char* error_output;
  };
  const Case cases[] = {
      {EPIPE, 128 + SIGPIPE, ""},
      {ENOSPC, 2, "? Error: Device full error in file USER\n  Error Code 14\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error_number);
    RefusingScreen screen_buffer(c.error_number);
    Session s("1\n", {.screen = &screen_buffer});
    const int status = s.run([](Console& cn) {
      open_unit(cn.unit(10), "session.txt", Direction::write);
      write_formatted(cn.unit(10), kLine);
      write_formatted(cn.user(), kAsk);
      std::int32_t v = 0;
      read_list(cn.user(), Recovery::none, v);
      ADD_FAILURE() << "the run goes on without its screen";
    });
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(s.err.str(), c.error_output);
    EXPECT_EQ(s.file("session.txt"), " line\r\n");
  }
}

// A record a prompt left open in a file is ended when the run ends, however
// it ends: no file ends in half a line.
TEST(ConsoleFileSafety, ARecordLeftOpenIsEndedWhenTheRunEnds) {
  struct Case {
    const char* name;
    std::function<void()> end;
    int status;
  };
  const Case cases[] = {
      {"the dialogue returns", [] {}, 0},
      {"a stop message", [] { stop_with_message("Stopped."); }, 1},
      {"the error report", [] { raise_error_report(ErrorKind::data_format, "USER"); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    const int status = s.run([&](Console& cn) {
      open_unit(cn.unit(11), "session.txt", Direction::write);
      open_unit(cn.unit(12), "ERR", Direction::write);
      write_formatted(cn.unit(11), kLine);
      write_formatted(cn.unit(11), kAsk);  // a prompt copied to the file
      write_formatted(cn.unit(12), kAsk);
      c.end();
    });
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(s.file("session.txt"), " line\r\n Value:  \r\n");
    EXPECT_EQ(s.err.str(), "Value:  \n");  // a device: its first character was carriage control
  }
  // The end of the input at the question itself, as a piped run ends.
  Session s("");
  const int status = s.run([](Console& cn) {
    open_unit(cn.unit(11), "session.txt", Direction::write);
    write_formatted(cn.unit(11), kAsk);
    std::int32_t v = 0;
    read_list(cn.user(), Recovery::none, v);
  });
  EXPECT_EQ(status, 2);
  EXPECT_EQ(s.file("session.txt"), " Value:  \r\n");
}

// A file another run (or another unit) writes is locked: the open is refused
// as in use, with the report or, where the open has a recovery, its code,
// and the file keeps what it holds. A device is shared as it is.
TEST(ConsoleFileSafety, AFileBeingWrittenIsInUseForAnyOtherOpen) {
  Session first;
  const int status = first.run([&](Console& cn) {
    open_unit(cn.unit(10), "plan.txt", Direction::write);
    write_formatted(cn.unit(10), kLine);
    flush_write_units(state_of(cn));
    Session second("", {.folder = first.dir});
    EXPECT_EQ(second.run([](Console& other) {
      EXPECT_EQ(open_unit(other.unit(10), "plan.txt", Direction::write, OnOpenFailure::status),
                describe(ErrorKind::file_in_use).code);
      EXPECT_EQ(open_unit(other.unit(11), "/dev/null", Direction::write), 0);
      open_unit(other.unit(10), "plan.txt", Direction::write);
    }),
              2);
    EXPECT_EQ(second.screen.str(),
              "? Error: File in use error in file plan.txt\n  Error Code 13\n");
    EXPECT_EQ(first.file("plan.txt"), " line\r\n");  // never emptied by the refused open
    EXPECT_EQ(open_unit(cn.unit(11), "/dev/null", Direction::write), 0);
    write_formatted(cn.unit(10), kRound, 2);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(first.file("plan.txt"), " line\r\n round 2\r\n");
  // Once closed, the file is free: the next open empties and writes it.
  Session later("", {.folder = first.dir});
  EXPECT_EQ(later.run([](Console& cn) {
    open_unit(cn.unit(10), "plan.txt", Direction::write);
    write_formatted(cn.unit(10), kRound, 3);
  }),
            0);
  EXPECT_EQ(later.file("plan.txt"), " round 3\r\n");
}

// A one-command run's -o naming a file a dialogue is writing finds it in use
// under the same lock: the result is refused and the session file keeps
// what it holds, and the dialogue goes on writing it.
TEST(ConsoleFileSafety, AFileBeingWrittenIsInUseForOneCommandOutput) {
  Session s;
  const int status = s.run([&](Console& cn) {
    open_unit(cn.unit(10), "session.txt", Direction::write);
    write_formatted(cn.unit(10), kLine);
    flush_write_units(state_of(cn));
    std::ostringstream err;
    std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
    const int written = onecommand::write_result("torlesk", "a plan\n", s.dir / "session.txt");
    std::cerr.rdbuf(old);
    EXPECT_EQ(written, 2);
    EXPECT_EQ(err.str(), "torlesk: cannot write the output: File in use\n");
    write_formatted(cn.unit(10), kRound, 2);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(s.file("session.txt"), " line\r\n round 2\r\n");
}

// A read error in a data file is reported at the read, and not again when
// the file is closed at the end of the run.
TEST(ConsoleFileSafety, AReadErrorIsReportedOnce) {
  Session s;
  const int status = s.run([](Console& cn) {
    open_unit(cn.unit(11), "/proc/self/mem", Direction::read);
    float x = 0.0f;
    read_list(cn.unit(11), Recovery::end, x);
    ADD_FAILURE() << "the read error passed as a value";
  });
  EXPECT_EQ(status, 2);
  EXPECT_EQ(s.screen.str(), "? Error: File system error in file /proc/self/mem\n  Error Code 19\n");
  EXPECT_EQ(s.err.str(), "");
}

TEST(ConsoleAskFileName, ANameLongerThanTheFieldIsAskedAgain) {
  constexpr auto kPrompt = format_text<"(' Enter filename:  '$)">;
  const std::string forty(40, 'a');
  struct Case {
    std::string typed;  // answer lines
    std::string name;   // the name taken, trailing blanks removed
    std::string screen;
  };
  const Case cases[] = {
      {forty + "\n", forty, "Enter filename:  " + forty + "\n"},
      {forty + "      \n", forty, "Enter filename:  " + forty + "      \n"},
      {forty + "-session-2.txt\nplan.txt\n", "plan.txt",
       "Enter filename:  " + forty +
           "-session-2.txt\nThe name is too long: at most 40 characters.\n"
           "Enter filename:  plan.txt\n"},
      {std::string(133, 'b') + "\nx\n", "x",  // a failed read asks again as before
       "Enter filename:  " + std::string(133, 'b') + "\nEnter filename:  x\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Session s(c.typed);
    FixedText<40> name;
    s.run([&](Console& con) {
      EXPECT_EQ(ask_file_name(con.user(), con.user(), kPrompt, Recovery::failure, name),
                ReadStatus::ok);
    });
    EXPECT_EQ(name.trimmed(), c.name);
    EXPECT_EQ(s.screen.str(), c.screen);
  }
  // The end of the input with an end recovery is handed back.
  Session s("");
  FixedText<50> name;
  s.run([&](Console& con) {
    EXPECT_EQ(ask_file_name(con.user(), con.user(), kPrompt, Recovery::end, name),
              ReadStatus::ended);
  });
}

}  // namespace
}  // namespace console
