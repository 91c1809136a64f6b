// --max-memory over the whole run: the cases and their work lists counted
// as they are read, a file whose cases pass the bound a problem line with
// the memory they need, and the exact tests' tables given what is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "one_command_run.h"

namespace kervantis {
namespace {

using testing::run_one_command_words;
using testing::scratch_file;

// n cases of paired columns "a,b" with values 1.5, 2.5, ... and 1.
std::string pairs(int n) {
  std::string csv = "a,b\n";
  for (int i = 0; i < n; ++i) csv += std::to_string(i) + ".5,1\n";
  return csv;
}

TEST(OneCommandMemory, CasesBeyondTheBoundAreAProblemLine) {
  // 2000 pairs: 24 bytes a case kept (two values of 8 bytes, the order of
  // the cases 8) and the tests' work lists (7 x 8 bytes a case, 8 more):
  // 48000 + 112008 = 160008 bytes, 156 KiB, past 100 KiB.
  const std::string file = scratch_file("beyond.csv", pairs(2000));
  for (const char* format : {"text", "json", "csv"}) {
    const auto run = run_one_command_words(
        {"--paired", "a,b", file, "--max-memory", "100K", "--format", format});
    EXPECT_EQ(run.status, 1) << format;
    EXPECT_EQ(run.out, "") << format;
    EXPECT_EQ(run.err, file +
                           ": the 2000 cases need 156 KiB of memory, more than --max-memory "
                           "100 KiB\n")
        << format;
  }
  // One column of differences: 16 bytes a case kept, 32000 + 112008 =
  // 144008 bytes, 141 KiB.
  const auto one = run_one_command_words({"--paired", "a", file, "--max-memory", "100K"});
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.err, file +
                         ": the 2000 cases need 141 KiB of memory, more than --max-memory "
                         "100 KiB\n");
  // The file is still read to its end: bad input after the bound is bad input.
  const std::string bad = scratch_file("beyond_bad.csv", pairs(2000) + "x,1\n");
  const auto fault = run_one_command_words({"--paired", "a,b", bad, "--max-memory", "100K"});
  EXPECT_EQ(fault.status, 2);
  EXPECT_EQ(fault.err, bad + ":2002:1: not a number: \"x\"\n");
  // Within the bound the cases are kept: 1000 pairs need 80008 bytes.
  const auto within =
      run_one_command_words({"--paired", "a,b", scratch_file("within.csv", pairs(1000)),
                             "--max-memory", "100K", "--format", "json"});
  EXPECT_NE(within.out.find("\"n\": 1000"), std::string::npos) << within.out << within.err;
}

TEST(OneCommandMemory, TablesHaveWhatTheCasesLeave) {
  // 200000 differences take 200000 x 16 + 1400001 x 8 = 14400008 bytes,
  // 6011400 beyond the program's 8 MiB allowance: of --max-memory 64 MiB
  // (67108864 bytes) a table may take 61097464, 58 MiB.
  std::string csv = "d\n";
  for (int i = 0; i < 200000; ++i) csv += std::to_string(i % 2 ? i : -i) + "\n";
  const std::string file = scratch_file("room.csv", csv);
  const auto run = run_one_command_words({"--paired", "d", file, "--max-memory", "64M"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Wilcoxon signed-rank test: needs "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(" of memory, more than the 58 MiB that --max-memory 64 MiB leaves; "),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("At present, at most 58 MiB may be used (--max-memory)."),
            std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace kervantis
