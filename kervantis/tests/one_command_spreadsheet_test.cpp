// The one-command mode on files as spreadsheets export them: missing-value
// words, a header of numbers, quoted decimal commas, blank rows, a header in
// a code page, options after the file, and every failed write reported.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "one_command_run.h"

namespace kervantis {
namespace {

using testing::run_one_command_words;
using testing::scratch_file;
using testing::shown_lines;

// The first line of a text run: the file, the design, n, the power.
std::string first_line(const testing::CommandRun& run) {
  const auto lines = shown_lines(run.out);
  return lines.empty() ? "" : lines.front();
}

TEST(OneCommandSpreadsheet, HabitsOfSpreadsheetFiles) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> words;  // FILE stands for the file's path
    std::string first;
  } cases[] = {
      {"missing words",
       "x;y\n1;2\n3;#N/A\n4;n/a\n5;NaN\n6;na\n7;N/A\n8;9\n",
       {"--paired", "x,y", "FILE"},
       "mw.csv: differences x - y, n = 2, power of 10 =  0, left out 5"},
      {"own missing words",
       "x,y\n1,2\n-99,4\n5,7\n6,NA\n",
       {"--paired", "x,y", "FILE", "--missing", "-99"},
       ""},  // NA is then not missing: an error (below)
      {"a header of numbers",
       "2019;2020\n1;2\n3;5\n4;9\n",
       {"--paired", "2019,2020", "--header", "FILE"},
       "hn.csv: differences 2019 - 2020, n = 3, power of 10 =  0"},
      {"no header", "x,y\n", {"--paired", "1", "--no-header", "FILE"}, ""},
      {"quoted decimal commas",
       "a,b\n\"10,5\",3\n\"2,25\",1\n,,\n4,1\n",
       {"--paired", "a,b", "FILE", "--decimal-comma"},
       "dc.csv: differences a - b, n = 3, power of 10 =  2"},
  };
  const char* files[] = {"mw.csv", "ow.csv", "hn.csv", "nh.csv", "dc.csv"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    std::vector<std::string> words = c.words;
    for (auto& w : words) {
      if (w == "FILE") w = files[i];
    }
    scratch_file(files[i], c.text);
    const auto home = std::filesystem::current_path();
    std::filesystem::current_path(testing::scratch_folder());
    const auto run = run_one_command_words(words);
    std::filesystem::current_path(home);
    if (c.first.empty()) {
      EXPECT_EQ(run.status, 2) << c.name;
      EXPECT_EQ(run.out, "") << c.name;
    } else {
      EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
      EXPECT_EQ(first_line(run), c.first) << c.name;
    }
  }
}

TEST(OneCommandSpreadsheet, CodePageHeaderGivesValidJson) {
  const std::string path = scratch_file("cp.csv",
                                        "Gr\xf6\xdf"
                                        "e;b\n1;2\n3;1\n4;1\n");
  const auto run = run_one_command_words({"--paired", "1,b", "--format", "json", path});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"columns\": [\"Gr\xef\xbf\xbd\xef\xbf\xbd"
                         "e\", \"b\"]"),
            std::string::npos)
      << run.out;
}

TEST(OneCommandSpreadsheet, EveryFailedWriteIsReported) {
  const std::string path = scratch_file("full.csv", "d\n1\n2\n-3\n4\n");
  for (const char* format : {"text", "json", "csv"}) {
    std::filebuf full;
    ASSERT_NE(full.open("/dev/full", std::ios::out), nullptr);
    std::streambuf* old = std::cout.rdbuf(&full);
    std::ostringstream err;
    std::streambuf* old_err = std::cerr.rdbuf(err.rdbuf());
    const std::vector<std::string> words = {"--paired", "d", "--format", format, path};
    const int status = run_one_command(words);
    std::cout.rdbuf(old);
    std::cerr.rdbuf(old_err);
    EXPECT_EQ(status, 2) << format;
    EXPECT_EQ(err.str(), "kervantis: cannot write the output: No space left on device\n") << format;
  }
  // -o FILE: the result whole in the file, nothing on standard output.
  const std::string result = (testing::scratch_folder() / "result.json").string();
  const auto run = run_one_command_words({"--paired", "d", path, "-o", result, "--format=json"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  std::ifstream in(result);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "{");
}

}  // namespace
}  // namespace kervantis
