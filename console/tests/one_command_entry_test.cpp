// run_program hands a command line holding a word of the program's
// one-command option tables (anywhere before "--") to its one-command entry, with
// every word; with analysis_first, a first word that is not an option too.
// Other first options stay unknown, the nearest option suggested, and "--"
// still ends the options.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"

namespace console {
namespace {

// The status tells what the entry received: 100 + the number of words.
int one_command_entry(std::span<const std::string> words) {
  return 100 + static_cast<int>(words.size());
}

constexpr onecommand::OptionSpec kOwnOptions[] = {{"--go"}, {"--fast", false}};
constexpr std::span<const onecommand::OptionSpec> kTables[] = {kOwnOptions,
                                                               onecommand::output_options};

struct Outcome {
  int status = -1;
  bool dialogue = false;
  std::string err;
};

Outcome run(std::vector<std::string> words, bool analysis_first = false) {
  const ProgramInfo info{"sample", "1.2",          "usage: sample\n",
                         kTables,  analysis_first, one_command_entry};
  words.insert(words.begin(), "sample");
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  std::ostringstream err;
  std::streambuf* old_err = std::cerr.rdbuf(err.rdbuf());
  Outcome o;
  o.status = run_program(static_cast<int>(argv.size()), argv.data(), info,
                         [&o](Console&) { o.dialogue = true; });
  std::cerr.rdbuf(old_err);
  o.err = err.str();
  return o;
}

TEST(ConsoleOneCommandEntry, WordsOfTheTablesGoToTheOneCommandEntry) {
  const struct {
    std::vector<std::string> words;
    bool analysis_first;
    int status;  // 0: the dialogue ran
  } cases[] = {
      {{"--go", "x", "file"}, false, 103},
      {{"--go=1", "file"}, false, 102},
      {{"--fast"}, false, 101},
      {{"file", "--go", "x"}, false, 103},  // after a file name too
      {{"-o", "out.txt", "--go", "x"}, false, 104},
      {{"-oout.txt"}, false, 101},              // a short option's value attached
      {{"file", "--format=json"}, false, 102},  // a shared option
      {{"--gone"}, false, 64},                  // not an option of its tables
      {{"-g", "file"}, false, 64},
      {{"--", "--go"}, false, 0},  // a file name after "--": the dialogue
      {{"file", "--", "--go"}, false, 0},
      {{"file", "other"}, false, 0},               // file names for the dialogue
      {{"table", "f.csv"}, true, 102},             // an analysis named by a first word
      {{"tabel"}, true, 101},                      // the entry says which is meant
      {{"--format", "json", "table"}, true, 103},  // a shared option before it
      {{"-x"}, true, 64},
      {{"--", "table"}, true, 0},
  };
  for (const auto& c : cases) {
    const Outcome o = run(c.words, c.analysis_first);
    EXPECT_EQ(o.status, c.status) << c.words.front() << " " << c.words.size();
    EXPECT_EQ(o.dialogue, c.status == 0) << c.words.front();
  }
  EXPECT_EQ(run({"--fsat"}).err,
            "sample: unknown option '--fsat'; did you mean '--fast'?\n"
            "Try 'sample --help' for more information.\n");
  EXPECT_EQ(run({"-q"}).err,
            "sample: unknown option '-q'\nTry 'sample --help' for more information.\n");
}

}  // namespace
}  // namespace console
