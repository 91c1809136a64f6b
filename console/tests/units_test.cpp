// Named files and devices, the pool of names for blank file names, and the
// end of a run.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "console/testing/session.h"

namespace console {
namespace {

using testing::Session;

// The leading blank is the carriage control: the screen and printer use it up and show "line",
// while a disk file keeps it and holds " line" followed by CR LF.
constexpr auto kLine = format_text<"(' line')">;
// Three records, each with its own control character. A '1' starts a new page (form feed), a '0'
// leaves an empty line first, and a blank moves to the next line.
constexpr auto kPlanHeading = format_text<"('1Plan',I2/'0  seeds'/' end')">;
// Five characters of text and a four-wide number make nine, so with CR LF each record takes 11
// bytes on disk. The size check in EveryEndCompletesTheSessionFile counts on this.
constexpr auto kCase = format_text<"(' case',I4)">;

// Where a name is expected to lead. The checks below also require the other three destinations to
// stay empty.
enum class Goes { screen, error_output, printer, disk };

TEST(ConsoleOpenUnit, DeviceNamesInEitherCaseWithExtensionAndColon) {
  struct Case {
    const char* name;
    Goes goes;
  };
  // A device matches on the whole name before its extension, so "err.log" is a device while
  // "data.prn" and "PRNX" are files. One colon at the very end is dropped; in "ERR:X" it is inside
  // the name, which therefore goes to disk.
  const Case cases[] = {
      {"USER", Goes::screen},       {"con", Goes::screen},       {"Con.txt:", Goes::screen},
      {"user:", Goes::screen},      {"ERR", Goes::error_output}, {"err.log", Goes::error_output},
      {"PRN", Goes::printer},       {"prn:", Goes::printer},     {"Lpt1.out", Goes::printer},
      {"LPT1.TXT:", Goes::printer}, {"PRNX", Goes::disk},        {"data.prn", Goes::disk},
      {"console", Goes::disk},      {"LPT2", Goes::disk},        {"ERR:X", Goes::disk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    ASSERT_EQ(open_unit(s.con.unit(10), c.name, Direction::write), 0);
    write_formatted(s.con.unit(10), kLine);
    // The second record shows what stands between two records as well as what follows the last
    // one.
    write_formatted(s.con.unit(10), kLine);
    close_unit(s.con.unit(10));
    const bool on_disk = std::filesystem::exists(s.dir / c.name);
    // The screen owes the line end until something follows, so closing the unit leaves
    // "line\nline" without a final newline. The error output and the printer do get theirs.
    EXPECT_EQ(s.screen.str(), c.goes == Goes::screen ? "line\nline" : "");
    EXPECT_EQ(s.err.str(), c.goes == Goes::error_output ? "line\nline\n" : "");
    EXPECT_EQ(s.file("printer.out"), c.goes == Goes::printer ? "line\nline\n" : "");
    EXPECT_EQ(on_disk, c.goes == Goes::disk);
    if (on_disk) {
      EXPECT_EQ(s.file(c.name), " line\r\n line\r\n");
    }
  }
}

TEST(ConsoleOpenUnit, PrinterAppendsToItsSpool) {
  Session s;
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(open_unit(s.con.unit(10), "PRN", Direction::write), 0);
    write_formatted(s.con.unit(10), kPlanHeading, std::int32_t{run});
    close_unit(s.con.unit(10));
  }
  // For run 0 the '1' gives "\fPlan 0", the '0' ends that line and adds an empty one before "
  // seeds", and the blank puts "end" on its own line. The closing newline comes with close_unit,
  // so the second page starts cleanly after it.
  EXPECT_EQ(s.file("printer.out"), "\fPlan 0\n\n  seeds\nend\n\fPlan 1\n\n  seeds\nend\n");
}

TEST(ConsoleOpenUnit, WritingCreatesOrReplaces) {
  Session s;
  // Longer than the 7 bytes written later, so a file that was overwritten without being cut short
  // would show its old tail.
  testing::put_file(s.dir / "session.txt", "old contents that are longer\r\n");
  // Trailing blanks are not part of the name: both name() and the file on disk lack them.
  ASSERT_EQ(open_unit(s.con.unit(10), "session.txt   ", Direction::write), 0);
  EXPECT_EQ(s.con.unit(10).name(), "session.txt");
  write_formatted(s.con.unit(10), kLine);
  close_unit(s.con.unit(10));
  EXPECT_FALSE(s.con.unit(10).is_connected());
  EXPECT_EQ(s.file("session.txt"), " line\r\n");
  // The same number serves another file after close_unit.
  ASSERT_EQ(open_unit(s.con.unit(10), "other.txt", Direction::write), 0);
  // The '$' holds back the record's end, and closing the unit does not add one, so the file is
  // just the two bytes " x".
  write_formatted(s.con.unit(10), RuntimeFormatTable("(' x'$)"));
  close_unit(s.con.unit(10));
  EXPECT_EQ(s.file("other.txt"), " x");
}

TEST(ConsoleOpenUnit, FailuresGiveAStatusOrTheReport) {
  struct Case {
    const char* name;
    Direction direction;
    const char* first_line;
  };
  // "sub" is a folder made for each case, which fails in both directions. PRN can be written but
  // not read.
  const Case cases[] = {
      {"missing.dat", Direction::read, "? Error: File not found error in file missing.dat"},
      {"no/such/folder/x.txt", Direction::write,
       "? Error: File not found error in file no/such/folder/x.txt"},
      {"sub", Direction::read, "? Error: File name error in file sub"},
      {"sub", Direction::write, "? Error: File name error in file sub"},
      {"PRN", Direction::read, "? Error: Operation error in file PRN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    std::filesystem::create_directory(s.dir / "sub");
    // With OnOpenFailure::status the failure comes back as a nonzero code, nothing is shown and
    // the unit stays free, so the same unit can be tried again in the run below.
    EXPECT_NE(open_unit(s.con.unit(10), c.name, c.direction, OnOpenFailure::status), 0);
    EXPECT_FALSE(s.con.unit(10).is_connected());
    EXPECT_EQ(s.screen.str(), "");
    const int status = s.run([&](Console& con) {
      // Leaves the prompt's line open, so the report has to end that line before its own text.
      write_formatted(con.user(), RuntimeFormatTable("(' Name:  '$)"));
      open_unit(con.unit(10), c.name, c.direction);
      // Reached only if open_unit returns; without OnOpenFailure::status a failed open must end
      // the run.
      ADD_FAILURE() << "the run goes on";
    });
    EXPECT_EQ(status, 2);
    const std::string screen = s.screen.str();
    // "Name:  " is 7 characters and its newline is at index 7. Searching from 9 skips that newline
    // and finds the one ending the report's first line, leaving out the error code, which is only
    // checked for presence.
    EXPECT_EQ(screen.substr(0, screen.find('\n', 9)), std::string("Name:  \n") + c.first_line);
    EXPECT_NE(screen.find("\n  Error Code "), std::string::npos);
  }
}

// Unit 0 stays the console: opening it fails, and the report names the
// console, not the file that was asked for.
TEST(ConsoleOpenUnit, TheConsoleUnitCannotBeReopened) {
  Session s;
  EXPECT_EQ(open_unit(s.con.user(), "data.txt", Direction::write, OnOpenFailure::status), 4);
  EXPECT_EQ(s.con.user().name(), "USER");
  const int status = s.run([](Console& con) {
    open_unit(con.user(), "data.txt", Direction::write);
    ADD_FAILURE() << "the run goes on";
  });
  EXPECT_EQ(status, 2);
  EXPECT_EQ(s.screen.str(), "? Error: Operation error in file USER\n  Error Code 4\n");
  EXPECT_FALSE(std::filesystem::exists(s.dir / "data.txt"));
}

TEST(ConsoleOpenUnit, SerialLineNeverBecomesADiskFile) {
  Session s;
  // Whether the line can be opened depends on the machine, so either result is accepted. Asking
  // for a status lets the test go on, and the unit is closed only if it was connected.
  const int code = open_unit(s.con.unit(10), "LINE", Direction::write, OnOpenFailure::status);
  if (code == 0) close_unit(s.con.unit(10));
  EXPECT_FALSE(std::filesystem::exists(s.dir / "LINE"));
}

TEST(ConsoleBlankName, AsksUntilANameIsTyped) {
  // An empty line and a line of blanks are both refused and asked again; the third line supplies
  // names for two units.
  Session s("\n  \nsession.txt later.txt\n");
  const int status = s.run([](Console& con) {
    open_unit(con.unit(10), "          ", Direction::write);
    write_formatted(con.unit(10), kLine);
    close_unit(con.unit(10));
    open_unit(con.unit(11), "", Direction::write);  // the second word of the typed line
    write_formatted(con.unit(11), kLine);
    stop_with_message(" ");
  });
  EXPECT_EQ(status, 0);
  const std::string ask = "File name missing or blank - Please enter name \nUNIT 10? ";
  // Each typed line is echoed after its question: nothing, then two blanks, then both names. Unit
  // 11 adds no question because it takes the word left over, and the final " \n" is the text of
  // the stop.
  EXPECT_EQ(s.screen.str(), ask + "\n" + ask + "  \n" + ask + "session.txt later.txt\n \n");
  EXPECT_EQ(s.file("session.txt"), " line\r\n");
  EXPECT_EQ(s.file("later.txt"), " line\r\n");
}

TEST(ConsoleBlankName, CommandLineWordsComeFirst) {
  // A comma separates names within a word and surrounding blanks are dropped, so three words give
  // four names. The fifth open finds none left and asks the keyboard.
  Session s("typed.txt\n", {.command_words = {"one.txt", "two.txt,three.txt", " four.txt "}});
  std::vector<std::string> names;
  s.run([&](Console& con) {
    for (int i = 0; i < 5; ++i) {
      open_unit(con.unit(10), "", Direction::write);
      names.emplace_back(con.unit(10).name());
      close_unit(con.unit(10));
    }
  });
  EXPECT_EQ(names,
            (std::vector<std::string>{"one.txt", "two.txt", "three.txt", "four.txt", "typed.txt"}));
  EXPECT_EQ(s.screen.str(),
            "File name missing or blank - Please enter name \nUNIT 10? typed.txt\n");
}

TEST(ConsoleBlankName, EndOfInputEndsTheRun) {
  // The empty line answers the first question; the second meets the end of input. The report then
  // names USER, the unit being read, not the file being opened.
  Session s("\n");
  const int status = s.run([](Console& con) { open_unit(con.unit(10), " ", Direction::read); });
  EXPECT_EQ(status, 2);
  const std::string ask = "File name missing or blank - Please enter name \nUNIT 10? ";
  EXPECT_EQ(s.screen.str(),
            ask + "\n" + ask + "\n? Error: Operation error in file USER\n  Error Code 4\n");
}

TEST(ConsoleStop, TextStatusAndOwedAdvance) {
  struct Case {
    const char* before;  // the last output before the stop
    const char* text;    // nullptr: a stop without any text
    int status;
    const char* screen;
  };
  // A blank text is a normal end with status 0, any other text gives 1, and no text gives a
  // standard message and 1. After "Done" the owed line end comes first; after a '$' prompt the
  // text continues the same line, as in "Value:  40".
  const Case cases[] = {
      {"(' Done')", " ", 0, "Done\n \n"},
      {"(' Done')", "Degenerate data set.", 1, "Done\nDegenerate data set.\n"},
      {"(' Done')", "40", 1, "Done\n40\n"},
      {"(' Done')", nullptr, 1, "Done\nStop - Program terminated.\n"},
      {"(' Value:  '$)", "40", 1, "Value:  40\n"},
      {"()", " ", 0, "\n \n"},  // one empty record
      {"", " ", 0, " \n"},      // nothing shown yet: the line is fresh
  };
  for (const auto& c : cases) {
    Session s;
    const int status = s.run([&](Console& con) {
      // An empty string means no output at all, unlike "()", which writes one empty record and so
      // puts a newline before the stop's text.
      if (*c.before != '\0') write_formatted(con.user(), RuntimeFormatTable(c.before));
      // Does not return, so the call below never receives the null text.
      if (c.text == nullptr) stop_with_message();
      stop_with_message(c.text);
    });
    EXPECT_EQ(status, c.status) << c.screen;
    EXPECT_EQ(s.screen.str(), c.screen);
  }
}

TEST(ConsoleStop, ReturningFromTheDialogueIsANormalEnd) {
  Session s;
  EXPECT_EQ(s.run([](Console& con) { write_formatted(con.user(), kLine); }), 0);
  EXPECT_EQ(s.screen.str(), "line\n");
}

// Whatever ends the run, the session file holds everything written to it.
TEST(ConsoleStop, EveryEndCompletesTheSessionFile) {
  // In order: a normal stop, a stop with an error text, a failed read, a failed open and a plain
  // return. None of them closes Unit 10; ending the run has to do it.
  const std::function<void(Console&)> ends[] = {
      [](Console&) { stop_with_message(" "); },
      [](Console&) { stop_with_message("Too many subjects...recompile"); },
      [](Console& con) {
        std::int32_t n;
        // "bad" is no integer, and with Recovery::none the read ends the run instead of asking
        // again.
        read_list(con.user(), Recovery::none, n);
      },
      [](Console& con) { open_unit(con.unit(11), "missing.dat", Direction::read); },
      [](Console&) {},
  };
  for (const auto& end : ends) {
    Session s("bad\n");
    s.run([&](Console& con) {
      open_unit(con.unit(10), "session.txt", Direction::write);
      for (int i = 0; i < 200; ++i) write_formatted(con.unit(10), kCase, std::int32_t{i});
      write_formatted(con.unit(10), RuntimeFormatTable("(' last')"));
      end(con);
    });
    EXPECT_FALSE(s.con.unit(10).is_connected());
    const std::string file = s.file("session.txt");
    // 200 records of 11 bytes and " last" with CR LF, 7 bytes, make 2207.
    EXPECT_EQ(file.size(), 200u * 11u + 7u);
    // The last 18 bytes are the final numbered record (11) and " last" (7), so a lost or repeated
    // tail would show.
    EXPECT_EQ(file.substr(file.size() - 18), " case 199\r\n last\r\n");
  }
}

// Runs run_program over the words with standard output and error captured;
// the dialogue notes that it ran and connects Unit 10 for writing under a blank
// name, so that the first file-name word left names the file it creates.
struct ProgramRun {
  int status = -1;
  bool ran = false;
  std::string out, err;
};

ProgramRun run_words(const std::vector<std::string>& words, bool open_blank_name) {
  const ProgramInfo info{"sample", "1.2", "usage: sample [file names]\n"};
  std::vector<std::string> storage = {"sample"};
  storage.insert(storage.end(), words.begin(), words.end());
  std::vector<char*> argv;
  // Pointers are taken only once storage is complete, since adding a string could move the others
  // and leave them dangling.
  for (auto& w : storage) argv.push_back(w.data());
  std::ostringstream out, err;
  std::streambuf* old_out = std::cout.rdbuf(out.rdbuf());
  std::streambuf* old_err = std::cerr.rdbuf(err.rdbuf());
  ProgramRun r;
  r.status = run_program(static_cast<int>(argv.size()), argv.data(), info, [&](Console& con) {
    r.ran = true;
    if (open_blank_name) {
      open_unit(con.unit(10), "", Direction::write);
      close_unit(con.unit(10));
    }
  });
  // The streams get their own buffers back before out and err are destroyed; otherwise later
  // output would go through dead buffers.
  std::cout.rdbuf(old_out);
  std::cerr.rdbuf(old_err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

TEST(ConsoleRunProgram, HelpVersionAndUnknownOptions) {
  const std::string usage = "usage: sample [file names]\n";
  // The version as command-line tools give it: name and version, copyright,
  // licence.
  const std::string version =
      "sample 1.2\n"
      "Copyright (c) 2026 the suite's authors\n"
      "License MIT: the MIT License <https://opensource.org/license/mit>.\n"
      "This is free software: you are free to change and redistribute it.\n"
      "There is NO WARRANTY, to the extent permitted by law.\n";
  // A misused option is one line and a hint, never the whole usage.
  const auto unknown = [](const std::string& word) {
    return "sample: unknown option '" + word + "'\nTry 'sample --help' for more information.\n";
  };
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string out, err;
  };
  // The first word alone decides: "-h" wins over the "-x" after it, and "-x" is refused whatever
  // follows. Case counts, so "-H" is unknown, and a near miss such as "--helpx" brings a
  // suggestion.
  const Case cases[] = {
      {{"--help"}, 0, usage, ""},
      {{"-h"}, 0, usage, ""},
      {{"-h", "more", "-x"}, 0, usage, ""},
      {{"--version"}, 0, version, ""},
      {{"--version", "x"}, 0, version, ""},
      {{"-x"}, 64, "", unknown("-x")},
      {{"-x", "data.txt"}, 64, "", unknown("-x")},
      {{"--helpx"},
       64,
       "",
       "sample: unknown option '--helpx'; did you mean '--help'?\n"
       "Try 'sample --help' for more information.\n"},
      {{"-"}, 64, "", unknown("-")},
      {{"-H"}, 64, "", unknown("-H")},
  };
  for (const auto& c : cases) {
    // No unit is opened, so a dialogue that ran by mistake would set ran without leaving a file in
    // the current folder.
    const ProgramRun r = run_words(c.words, false);
    EXPECT_EQ(r.status, c.status) << c.words.front();
    EXPECT_FALSE(r.ran) << c.words.front();
    EXPECT_EQ(r.out, c.out) << c.words.front();
    EXPECT_EQ(r.err, c.err) << c.words.front();
  }
}

// Standard output that refuses every write, with errno set as the system sets
// it for a full disk.
class FullOutput : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return refuse(); }
  // Block writes come here and single characters go to overflow, so both must refuse. The comma
  // sets errno first, then reports that no characters were taken.
  std::streamsize xsputn(const char*, std::streamsize) override { return refuse(), 0; }

 private:
  static int_type refuse() {
    errno = ENOSPC;
    return traits_type::eof();
  }
};

TEST(ConsoleRunProgram, HelpAndVersionReportAFailedWrite) {
  for (const char* word : {"--help", "-h", "--version"}) {
    const ProgramInfo info{"sample", "1.2", "usage: sample\n"};
    std::string name = "sample", option = word;
    char* argv[] = {name.data(), option.data()};
    // It sets up no put area, so each write reaches the overrides at once instead of waiting in a
    // buffer.
    FullOutput full;
    std::ostringstream err;
    std::streambuf* old_out = std::cout.rdbuf(&full);
    std::streambuf* old_err = std::cerr.rdbuf(err.rdbuf());
    bool ran = false;
    const int status = run_program(2, argv, info, [&](Console&) { ran = true; });
    std::cout.rdbuf(old_out);
    std::cerr.rdbuf(old_err);
    EXPECT_EQ(status, 2) << word;
    EXPECT_FALSE(ran) << word;
    EXPECT_EQ(err.str(), std::string("sample: write error: ") + std::strerror(ENOSPC) + "\n")
        << word;
  }
}

TEST(ConsoleRunProgram, WordsAfterDoubleDashOrAfterTheFirstAreFileNames) {
  // The dialogue runs in a scratch folder, where the blank name creates the
  // file named by the first word left.
  const testing::ScratchFolder scratch;
  const auto& dir = scratch.path();
  const auto home = std::filesystem::current_path();
  // The current folder belongs to the whole process, so it is set back at the end for the tests
  // that follow.
  std::filesystem::current_path(dir);
  struct Case {
    std::vector<std::string> words;
    const char* file;
  };
  // Only the first "--" is taken away; a second one is an ordinary name. Once a file name has come
  // first, "-x" and "--help" after it are names too.
  const Case cases[] = {
      {{"--", "-x"}, "-x"},
      {{"--", "--help"}, "--help"},
      {{"--", "--"}, "--"},
      {{"data.txt", "-x"}, "data.txt"},
      {{"data2.txt", "--help"}, "data2.txt"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = run_words(c.words, true);
    EXPECT_EQ(r.status, 0) << c.file;
    EXPECT_TRUE(r.ran) << c.file;
    EXPECT_EQ(r.err, "") << c.file;
    EXPECT_TRUE(std::filesystem::exists(dir / c.file)) << c.file;
  }
  // "--" alone leaves no words, and an empty first word is no option: the
  // dialogue runs.
  for (const char* word : {"--", ""}) {
    // Opens nothing: with no file name on the command line, a blank name would turn to the
    // keyboard.
    const ProgramRun r = run_words({word}, false);
    EXPECT_TRUE(r.ran) << word;
    EXPECT_EQ(r.status, 0) << word;
    EXPECT_EQ(r.err, "") << word;
  }
  std::filesystem::current_path(home);
}

}  // namespace
}  // namespace console
