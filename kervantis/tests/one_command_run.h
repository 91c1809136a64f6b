// Helpers of the tests in one command: a whole run in process with its standard
// output and error captured, and a CSV text as a file.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/testing/session.h"
#include "kervantis/kervantis.h"
#include "kervantis/one_command.h"
#include "onecommand/csv_input.h"

namespace kervantis::testing {

using console::testing::shown_lines;

// The data files of the tests in one command, in a folder of this test process.
inline const std::filesystem::path& scratch_folder() {
  static const console::testing::ScratchFolder folder;
  return folder.path();
}

inline void put_file(const std::string& name, const std::string& text) {
  console::testing::put_file(scratch_folder() / name, text);
}

// A dialogue run in process over the answers, its files in scratch_folder().
inline console::testing::Run run_in_console(const std::function<void(console::Console&)>& body,
                                            const std::string& answers) {
  return console::testing::run_session(answers, body, {.folder = scratch_folder()});
}

using console::testing::CommandRun;

// The shown lines of a text result without the block of estimates and
// intervals after the dialogue's lines.
inline std::vector<std::string> without_estimates(const std::string& out) {
  std::vector<std::string> lines;
  for (const std::string& line : shown_lines(out)) {
    if (line.find(": estimate ") == std::string::npos &&
        line.find(": no estimate") == std::string::npos) {
      lines.push_back(line);
    }
  }
  return lines;
}

// run_one_command over the words, standard output and error captured.
inline CommandRun run_one_command_words(const std::vector<std::string>& words) {
  return console::testing::run_command([&words] { return run_one_command(words); });
}

// The path of a file put in the scratch folder.
inline std::string scratch_file(const std::string& name, const std::string& text) {
  put_file(name, text);
  return (scratch_folder() / name).string();
}

// Reads text as a CSV file into a fresh state for the request.
struct ReadOutcome {
  bool ok = false;
  InputError error;
};
inline ReadOutcome read_text(const std::string& text, OneCommandRun& state) {
  std::FILE* file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  state.display_name = "t.csv";
  ReadOutcome r;
  CsvRecords records(file);
  r.ok = onecommand::first_record(records, r.error) && read_csv_cases(records, state, r.error);
  std::fclose(file);
  return r;
}

}  // namespace kervantis::testing
