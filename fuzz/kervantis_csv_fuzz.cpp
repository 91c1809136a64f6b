// KERVANTIS in one command over an arbitrary CSV file: the first three bytes
// of an input choose the command line (the design, the columns, the output
// format and the power of 10), the rest is the file. The run's standard
// output and error are captured, and what every run must hold is checked:
// its exit status, nothing on standard output for bad input and then one
// compiler-style line on standard error, output that the JSON and CSV readers
// of a pipeline can take, and bounded output.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "csv_fuzz_checks.h"
#include "harness.h"
#include "kervantis/one_command.h"

namespace {

// The column words the command line chooses from: numbers, and the header
// names the seed files use.
constexpr std::string_view column_words[8] = {"1", "2", "3", "a", "b", "d", "y", "g"};

// The command-line words that the first bytes choose, the file named last.
std::vector<std::string> command_words(const std::uint8_t* selector, const std::string& file) {
  const unsigned design = selector[0] % 3;
  const unsigned format = selector[0] / 3 % 3;
  const unsigned power_form = selector[0] / 9 % 3;
  const std::int32_t power = static_cast<std::int32_t>(selector[1] % 77) - 38;
  const std::string first(column_words[selector[2] % 8]);
  const std::string second(column_words[selector[2] / 8 % 8]);

  std::vector<std::string> words;
  if (design == 0) {
    words = {"--paired", first + "," + second};
  } else if (design == 1) {
    words = {"--paired", first};
  } else {
    words = {"--two-sample", first, "--group", second};
  }
  if (power_form == 1) {
    words.insert(words.end(), {"--power", std::to_string(power)});
  } else if (power_form == 2) {
    words.push_back("--power=" + std::to_string(power));
  }
  constexpr const char* formats[3] = {"text", "json", "csv"};
  // Tables of a few megabytes at most, and the exact tests and intervals
  // stopped after 2 s, so that every input runs quickly.
  words.insert(words.end(), {"--max-memory", "8M", "--max-time", "2"});
  words.insert(words.end(), {"--format", formats[format]});
  words.push_back(file);
  return words;
}

// Standard output and error pointed at buffers for the life of the object.
class CapturedStreams {
 public:
  CapturedStreams(std::streambuf* out, std::streambuf* err)
      : old_out_(std::cout.rdbuf(out)), old_err_(std::cerr.rdbuf(err)) {}
  ~CapturedStreams() {
    std::cout.rdbuf(old_out_);
    std::cerr.rdbuf(old_err_);
  }
  CapturedStreams(const CapturedStreams&) = delete;
  CapturedStreams& operator=(const CapturedStreams&) = delete;

 private:
  std::streambuf* old_out_;
  std::streambuf* old_err_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t selector[3] = {0, 0, 0};
  const std::size_t chosen = size < 3 ? size : 3;
  for (std::size_t i = 0; i < chosen; ++i) selector[i] = data[i];
  const std::string_view csv(reinterpret_cast<const char*>(data) + chosen, size - chosen);

  const console::testing::ScratchFolder& scratch = fuzz::scratch_folder();
  scratch.empty();
  scratch.put("data.csv", csv);
  const std::string file = (scratch.path() / "data.csv").string();
  const std::vector<std::string> words = command_words(selector, file);

  fuzz::CapturingSink out(fuzz::max_output_bytes);
  fuzz::CapturingSink err(fuzz::max_output_bytes);
  int status = -1;
  {
    const CapturedStreams captured(&out, &err);
    status = kervantis::run_one_command(words);
  }
  const std::string_view format = words[words.size() - 2];
  fuzz::check_one_command_run(status, out.text(), err.text(), file, csv, format);
  return 0;
}
