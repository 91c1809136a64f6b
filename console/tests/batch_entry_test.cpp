// run_program hands a command line whose first word is one of the program's
// own options to its batch entry, with every word; other options stay
// unknown, and "--" still ends the options.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"

namespace console {
namespace {

// The status tells what the entry received: 100 + the number of words, +50
// when the first is "--go=1".
int batch_entry(std::span<const std::string> words) {
  return 100 + static_cast<int>(words.size()) + (words.front() == "--go=1" ? 50 : 0);
}

constexpr std::string_view kOwnOptions[] = {"--go", "--fast", "table"};

struct Outcome {
  int status = -1;
  bool dialogue = false;
  std::string err;
};

Outcome run(std::vector<std::string> words) {
  const ProgramInfo info{"sample", "1.2", "usage: sample\n", kOwnOptions, batch_entry};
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

TEST(ConsoleBatchEntry, OwnOptionsGoToTheBatchEntry) {
  const struct {
    std::vector<std::string> words;
    int status;
  } cases[] = {
      {{"--go", "x", "file"}, 103},
      {{"--go=1", "file"}, 152},
      {{"--fast"}, 101},
      {{"--gone"}, 64},  // not an option of its own
      {{"-g", "file"}, 64},
      {{"--", "--go"}, 0},        // a file name after "--": the dialogue runs
      {{"table", "f.csv"}, 102},  // an analysis named by a bare word
      {{"tables"}, 0},            // any other word: a file name for the dialogue
      {{"--table"}, 64},
  };
  for (const auto& c : cases) {
    const Outcome o = run(c.words);
    EXPECT_EQ(o.status, c.status) << c.words.front();
    EXPECT_EQ(o.dialogue, c.status == 0) << c.words.front();
  }
  EXPECT_EQ(run({"--gone"}).err, "sample: unknown option '--gone'\nusage: sample\n");
}

}  // namespace
}  // namespace console
