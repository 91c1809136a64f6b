// What the tests of MULBERAN's one-command mode share: a scratch folder for
// their input files, and a run of the mode in process with its standard
// output, standard error and status caught.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/testing/session.h"
#include "mulberan/mulberan.h"
#include "strict_json.h"

namespace mulberan::testing {

using console::testing::CommandRun;

inline const console::testing::ScratchFolder& scratch() {
  static const console::testing::ScratchFolder folder;
  return folder;
}

// A file of the scratch folder holding text; its path.
inline std::string scratch_file(const std::string& name, const std::string& text) {
  scratch().put(name, text);
  return (scratch().path() / name).string();
}

// The mode run on words (the analysis first), as the command line gives them.
inline CommandRun run_words(const std::vector<std::string>& words) {
  return console::testing::run_command([&words] { return run_one_command(words); });
}

// The JSON result of the words, parsed strictly, the run's status checked.
inline Json json_of(std::vector<std::string> words, int status = 0) {
  words.insert(words.end(), {"--format", "json"});
  const CommandRun r = run_words(words);
  EXPECT_EQ(r.status, status) << r.err;
  Json json;
  EXPECT_TRUE(StrictJson::parse(r.out, json)) << r.out;
  return json;
}

}  // namespace mulberan::testing
