// What the tests of MULBERAN's one-command mode share: a scratch folder for
// their input files, and a run of the mode in process with its standard
// output, standard error and status caught.
#pragma once

#include <string>
#include <vector>

#include "console/testing/session.h"
#include "mulberan/mulberan.h"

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

}  // namespace mulberan::testing
