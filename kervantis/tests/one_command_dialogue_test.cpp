// The same data through the dialogue (a plain data file, answered in
// process) and through the one-command CSV run give the same result lines,
// digit for digit: the run in one command scales and tests the data the dialogue's way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "one_command_run.h"

namespace kervantis {
namespace {

using testing::run_in_console;
using testing::run_one_command_words;
using testing::scratch_file;
using testing::shown_lines;

// The dialogue's lines after the power-of-10 question, up to the continue
// question.
std::vector<std::string> dialogue_results(const std::string& answers) {
  const auto run = run_in_console(kervantis_main, answers);
  std::vector<std::string> lines;
  // The order of the three checks in this loop keeps both questions out of the result: the
  // continue question ends the loop before it can be stored, and the power question turns storing
  // on only after its own line has passed. If the power question never appears, the list stays
  // empty.
  bool on = false;
  for (const std::string& line : shown_lines(run.screen)) {
    if (line.find("Do you wish to continue?") != std::string::npos) break;
    if (on) lines.push_back(line);
    if (line.find("Multiply data by what integer power of 10?") != std::string::npos) on = true;
  }
  return lines;
}

// The text output in one command after its first line.
std::vector<std::string> one_command_results(const std::vector<std::string>& words, int status) {
  const auto run = run_one_command_words(words);
  EXPECT_EQ(run.status, status) << run.err;
  std::vector<std::string> lines = testing::without_estimates(run.out);
  // Erasing from an empty vector is undefined, so a run that printed nothing gives an empty list,
  // which then differs from the dialogue's lines.
  if (!lines.empty()) lines.erase(lines.begin());
  return lines;
}

TEST(OneCommandAgainstDialogue, SameDataSameLines) {
  // In each answers text the line before the final N is the power of 10, and it has to match the
  // one-command run's: 2 in the first case, where 1.25 - 0.5 = 0.75 needs two places, and 1 in the
  // case with --power 1, where 0.47 and 0.52 become 4.7 and 5.2, so both ways must round alike.
  const struct {
    const char* name;
    std::string dat;      // the dialogue's data file: whitespace-separated cases
    std::string answers;  // the dialogue, the file name being DAT
    std::string csv;
    std::vector<std::string> options;
    int status;
  } cases[] = {
      {"paired columns, default power 2",
       "1.25 0.5\n2.5 2.75\n3.10 1\n0.4 0.4\n5 1.5\n-2 0.15\n",
       "P\nF\nDAT\n2\nP\n1 2\n2\nN\n",
       "before,after\n1.25,0.5\n2.5,2.75\n3.10,1\n0.4,0.4\n5,1.5\n-2,0.15\n",
       {"--paired", "before,after"},
       0},
      {"differences with ties and zeros",
       "4\n0\n-2\n7\n9\n3\n0\n5\n-1\n12\n",
       "P\nF\nDAT\n1\n0\nN\n",
       "d\n4\n0\n-2\n7\n9\n3\n0\n5\n-1\n12\n",
       {"--paired", "d"},
       0},
      {"two samples",
       "1 1\n4 1\n6 1\n2 2\n8 2\n9 2\n10 2\n",
       "I\nF\nDAT\n2\n1\n2\n0\nN\n",
       "y,g\n1,1\n4,1\n6,1\n2,2\n8,2\n9,2\n10,2\n",
       {"--two-sample", "y", "--group", "g"},
       0},
      {"two samples with ties",
       "3 1\n3 1\n5 1\n1 1\n1 1\n2 2\n7 2\n3 2\n",
       "I\nF\nDAT\n2\n1\n2\n0\nN\n",
       "y;g\n3;1\n3;1\n5;1\n1;1\n1;1\n2;2\n7;2\n3;2\n",
       {"--two-sample", "y", "--group", "g"},
       0},
      {"two samples of decimals, power given",
       "0.31 1\n0.47 2\n0.52 1\n0.8 2\n0.26 1\n0.93 2\n",
       "I\nF\nDAT\n2\n1\n2\n1\nN\n",
       "y\tg\n0.31\t1\n0.47\t2\n0.52\t1\n0.8\t2\n0.26\t1\n0.93\t2\n",
       {"--two-sample", "y", "--group", "g", "--power", "1"},
       0},
      {"no t-test",
       "2\n2\n2\n2\n",
       "P\nF\nDAT\n1\n0\nN\n",
       "d\n2\n2\n2\n2\n",
       {"--paired", "d"},
       0},
  };
  int k = 0;
  for (const auto& c : cases) {
    const std::string dat = "same" + std::to_string(++k) + ".dat";
    testing::put_file(dat, c.dat);
    std::string answers = c.answers;
    // DAT must occur in the answers: without it find returns npos and replace throws.
    answers.replace(answers.find("DAT"), 3, dat);
    const std::vector<std::string> expected = dialogue_results(answers);
    // Two empty lists would compare equal, so a dialogue that ended before its results has to fail
    // here.
    ASSERT_GE(expected.size(), 2u) << c.name;
    std::vector<std::string> words = c.options;
    words.push_back(scratch_file("same" + std::to_string(k) + ".csv", c.csv));
    EXPECT_EQ(one_command_results(words, c.status), expected) << c.name;
  }
}

// Seeded random data sets, paired and two-sample, with decimals, ties and
// zeros, each through both ways at its default power.
TEST(OneCommandAgainstDialogue, RandomDataSetsSameLines) {
  // The fixed start repeats the data each time the test runs. The state carries over between
  // trials, so adding or removing a call of next changes the data that follow.
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of a generator modulo a power of 2 repeat in short cycles, so the lowest 8 are
    // dropped.
    return (seed >> 8) % range;
  };
  for (int trial = 0; trial < 24; ++trial) {
    const bool paired = trial % 2 == 0;
    // 3 to 16 cases; the 0 to 2 decimal places drawn next hold for the whole data set.
    const std::uint32_t n = 3 + next(14);
    const int places = static_cast<int>(next(3));
    std::string dat, csv = paired ? "a,b\n" : "y,g\n";
    for (std::uint32_t i = 0; i < n; ++i) {
      auto value = [&]() {
        // From -39 to 39, narrow enough for ties and zeros. The sign is applied to an int, so zero
        // never turns into -0. With 2 places 37 is written 0.37.
        const int whole = static_cast<int>(next(40)) * (next(3) == 0 ? -1 : 1);
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", places, whole / std::pow(10.0, places));
        return std::string(text);
      };
      const std::string first = value();
      // Even rows go to sample 1 and odd rows to 1 or 2 at random, so sample 1 gets at least half
      // of the cases.
      std::string second = paired ? value() : std::to_string(1 + (i % 2 == 0 ? 0 : next(2)));
      dat.append(first).append(" ").append(second).append("\n");
      csv.append(first).append(",").append(second).append("\n");
    }
    testing::put_file("random.dat", dat);
    const std::string path = scratch_file("random.csv", csv);
    // The dialogue has to be told a power, so this first run is made only to read the default one
    // from the JSON.
    const auto one = run_one_command_words(
        paired ? std::vector<std::string>{"--paired", "a,b", "--format", "json", path}
               : std::vector<std::string>{"--two-sample", "y", "--group", "g", "--format", "json",
                                          path});
    const std::size_t at = one.out.find("\"power\": ");
    ASSERT_NE(at, std::string::npos) << one.err;
    // The key with its quotes, colon and space is 9 characters long; the number runs from there to
    // the next comma.
    const std::string power = one.out.substr(at + 9, one.out.find(',', at) - at - 9);
    const std::string answers = paired ? "P\nF\nrandom.dat\n2\nP\n1 2\n" + power + "\nN\n"
                                       : "I\nF\nrandom.dat\n2\n1\n2\n" + power + "\nN\n";
    const std::vector<std::string> expected = dialogue_results(answers);
    std::vector<std::string> words =
        paired ? std::vector<std::string>{"--paired", "a,b", path}
               : std::vector<std::string>{"--two-sample", "y", "--group", "g", path};
    // Run again for the text lines, still without --power, so the default is chosen afresh. The
    // exit status is not compared here, unlike in one_command_results.
    const auto run = run_one_command_words(words);
    std::vector<std::string> lines = testing::without_estimates(run.out);
    ASSERT_FALSE(lines.empty()) << csv << run.err;
    lines.erase(lines.begin());
    EXPECT_EQ(lines, expected) << csv;
  }
}

}  // namespace
}  // namespace kervantis
