// Whole runs in one command in process: the exit status, what standard output and
// standard error get, for results, for data sets the tests cannot handle and
// for bad input.
#include "one_command_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/testing/help_text.h"

namespace kervantis {
namespace {

using testing::run_one_command_words;
using testing::scratch_file;

// A data set the tests cannot handle still gives a result: status 1, the problem on standard error
// and the text or JSON on standard output. In the first row the values are not all 0 as written,
// but 0.004 x 10^2 = 0.4 rounds to 0, so the whole numbers are.
TEST(OneCommandRuns, ProblemsTheTestsCannotHandle) {
  const struct {
    const char* name;
    std::string csv;
    std::vector<std::string> options;
    std::string problem;    // after "FILE: "
    // Compared after the lines of estimates are dropped. Where it is the heading, no test line
    // follows; with one difference, Pitman's line is still given and no t-test line comes after
    // it.
    std::string last_line;  // of the text output
  } cases[] = {
      {"all zero",
       "d\n0\n0.004\n-0.004\n",
       {"--paired", "d", "--power", "2"},
       "All observations are 0.",
       "all.csv: differences d, n = 3, power of 10 =  2"},
      {"one difference",
       "d\n2.5\n",
       {"--paired", "d"},
       "Fewer than 2 observations.",
       "Pitman randomization test:  P-value = 1.0000"},
      {"two samples of one each",
       "y,g\n1,a\n2,b\n",
       {"--two-sample", "y", "--group", "g"},
       "Degenerate data set.",
       "Pitman randomization test:  P-value = 1.0000"},
      {"one group",
       "y,g\n1,a\n2,a\n3,a\n",
       {"--two-sample", "y", "--group", "g"},
       "Only one group: a",
       "all.csv: y by g, n = 3 (3, 0), power of 10 =  0"},
      {"one group named over two lines",
       "y,g\n1,\"a\nb\"\n2,\"a\nb\"\n",
       {"--two-sample", "y", "--group", "g"},
       "Only one group: a?b",
       "all.csv: y by g, n = 2 (2, 0), power of 10 =  0"},
      {"no complete case",
       "a,b\n1,\n,2\nNA,NA\n",
       {"--paired", "a,b"},
       "The file contains no complete case.",
       "all.csv: differences a - b, n = 0, power of 10 =  0, left out 3"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = c.options;
    // The cases share one file name, so both runs of a case must come before the next case puts
    // its file.
    const std::string path = scratch_file("all.csv", c.csv);
    // The file name goes last; the insertion of --format below counts on that place.
    words.push_back("all.csv");
    // The file named as given, relative to the scratch folder.
    const auto home = std::filesystem::current_path();
    std::filesystem::current_path(testing::scratch_folder());
    const auto run = run_one_command_words(words);
    // Two words go in before the file name: --paired d all.csv becomes --paired d --format json
    // all.csv. This changes words, so the text run has to come first.
    words.insert(words.end() - 1, {"--format", "json"});
    const auto json = run_one_command_words(words);
    // The working directory belongs to the whole process. It is put back before the checks, since
    // a failed ASSERT leaves the test at once and later tests would start in the scratch folder.
    std::filesystem::current_path(home);
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.err, "all.csv: " + c.problem + "\n") << c.name;
    const auto lines = testing::without_estimates(run.out);
    // ASSERT rather than EXPECT: back() of an empty vector is undefined.
    ASSERT_FALSE(lines.empty()) << c.name;
    EXPECT_EQ(lines.back(), c.last_line) << c.name;
    EXPECT_EQ(json.status, 1) << c.name;
    // The closing bracket is part of the text sought, so the problem must be the only one in the
    // list. The problems hold no quote or backslash, so they read the same in JSON.
    EXPECT_NE(json.out.find("\"problems\": [\"all.csv: " + c.problem + "\"]"), std::string::npos)
        << c.name << json.out;
  }
}

TEST(OneCommandRuns, BadInputWritesNothingOnStandardOutput) {
  const std::string path = scratch_file("bad.csv", "a,b\n1,2\n\"3\",x4\n");
  for (const char* format : {"text", "json", "csv"}) {
    const auto run = run_one_command_words({"--paired", "a,b", "--format", format, path});
    EXPECT_EQ(run.status, 2);
    // The good row 1,2 before the fault leaves no trace: no heading or partial result goes out in
    // any of the three formats.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, path + ":3:5: not a number: \"x4\"\n");
  }
  // A file that cannot be opened has the same status as bad input, but its message carries no line
  // or column.
  const auto missing = run_one_command_words({"--paired", "a", "/nonexistent/x.csv"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "/nonexistent/x.csv: cannot open: No such file or directory\n");
}

// Misuse has status 64, apart from 1 for problems in the data and 2 for bad input. The file f is
// never put in place: the words are checked before a file is opened, or these rows would end in
// "cannot open" with status 2.
TEST(OneCommandRuns, OptionsMisused) {
  const struct {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"--paired", "a"}, "a FILE to read is needed (- for standard input)"},
      {{"--paired", "a", "f", "g"}, "one FILE only, not also 'g'"},
      {{"--paired", "a", "f", "--power", "1", "--power", "2"}, "option '--power' given twice"},
      {{"--paired", "a", "f", "--header", "--no-header"}, "one of --header and --no-header"},
      {{"--paired", "a", "f", "--header=yes"}, "option '--header' takes no value"},
      {{"--paired", "a", "f", "--max-memory", "12X"},
       "--max-memory takes a size such as 512M or 2G, not '12X'"},
      {{"--power", "2", "f"}, "--paired or --two-sample is needed"},
      {{"--two-sample", "y", "f"}, "--two-sample needs --group"},
      {{"--paired", "a", "--group", "g", "f"}, "--group goes with --two-sample only"},
      {{"--paired", "a", "--two-sample", "b", "f"}, "one of --paired and --two-sample, once"},
      {{"--paired", "a,b,c", "f"}, "--paired takes COL1,COL2 or COL, not 'a,b,c'"},
      {{"--paired", "a,a", "f"}, "--paired names the column 'a' twice"},
      {{"--paired", "a", "--power", "39", "f"},
       "--power takes a whole number from -38 to 38, not '39'"},
      {{"--paired", "a", "--power", "1.5", "f"},
       "--power takes a whole number from -38 to 38, not '1.5'"},
      {{"--paired", "a", "--power"}, "option '--power' needs a value"},
      {{"--paired", "a", "--format", "xml", "f"}, "--format takes text, json or csv, not 'xml'"},
      {{"--paired", "a", "-x", "f"}, "unknown option '-x'"},
  };
  for (const auto& c : cases) {
    const auto run = run_one_command_words(c.words);
    EXPECT_EQ(run.status, 64) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    // The whole of standard error is compared, so a run reports one misuse and then the hint,
    // nothing more.
    EXPECT_EQ(run.err,
              "kervantis: " + c.message + "\nTry 'kervantis --help' for more information.\n")
        << c.message;
  }
  // "--" ends the options: a file name may begin with "-"; "-h" shows the usage.
  const std::string dashed = scratch_file("-d.csv", "d\n10\n-20\n30\n");
  const auto home = std::filesystem::current_path();
  // Run from inside the folder, because a full path would not begin with "-" and "--" would go
  // untested.
  std::filesystem::current_path(testing::scratch_folder());
  const auto run = run_one_command_words({"--paired=d", "--power=-1", "--", "-d.csv"});
  std::filesystem::current_path(home);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(testing::shown_lines(run.out).front(),
            "-d.csv: differences d, n = 3, power of 10 = -1");
  // No FILE is given here, which would be misuse without -h; the usage is shown instead.
  EXPECT_EQ(run_one_command_words({"--paired", "d", "-h"}).out, std::string(program_info.usage));
}

TEST(OneCommandRuns, ANameWithALineEndStaysOnTheFirstLine) {
  const std::string path = scratch_file("nl.csv", "\"x\ny\",g\n1,a\n2,a\n3,b\n5,b\n");
  const auto home = std::filesystem::current_path();
  std::filesystem::current_path(testing::scratch_folder());
  // The column is chosen by its position, counted from 1, so the line end in its name need not be
  // typed. The quoted name makes the header record two lines long.
  const auto run = run_one_command_words({"--two-sample", "1", "--group", "g", "nl.csv"});
  std::filesystem::current_path(home);
  EXPECT_EQ(run.status, 0) << run.err;
  // A line end let through would break the heading after x, and the first line would lack the
  // sizes and the power.
  EXPECT_EQ(testing::shown_lines(run.out).front(),
            "nl.csv: x?y by g, n = 4 (2, 2), power of 10 =  0");
}

// The help names every option the one-command mode takes (its own and the
// shared ones, whose lines come from the shared tables' help) and no long
// option it does not take.
TEST(OneCommandHelp, NamesTheOptionsTheModeTakes) {
  const auto agreement = console::testing::help_against_tables(program_info);
  // Compared with an empty list rather than tested with empty(), so that a failure prints the
  // options concerned.
  EXPECT_EQ(agreement.not_in_help, std::vector<std::string>{});
  EXPECT_EQ(agreement.not_taken, std::vector<std::string>{});
}

}  // namespace
}  // namespace kervantis
