// Shared pieces of the fuzz harnesses: the harness's own bounds on an answer
// stream, an output stream that refuses to grow without bound, a scratch
// working folder, and a whole dialogue run through the console's test driver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/testing/session.h"

namespace fuzz {

// A broken invariant: say which, and abort so that the fuzzer keeps the input.
[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

inline void require(bool holds, const char* what) {
  if (!holds) fail(what);
}

// The harness's own bound on what is typed in one run: at most this many bytes
// and this many lines; the rest of the stream is not offered.
inline constexpr std::size_t max_answer_bytes = 8192;
inline constexpr std::size_t max_answer_lines = 400;

inline std::string bounded_answers(std::string_view raw) {
  std::string answers;
  std::size_t lines = 0;
  for (char c : raw) {
    if (answers.size() == max_answer_bytes) break;
    answers.push_back(c);
    if (c == '\n' && ++lines == max_answer_lines) break;
  }
  return answers;
}

// An output sink that counts what is written and aborts once a run has written
// more than limit bytes: an output loop shows as a failure, not as memory use.
// The largest legitimate run (twenty blocks of 400 subjects, on the screen and
// in a session file) stays far below the limit.
class BoundedSink : public std::streambuf {
 public:
  explicit BoundedSink(std::size_t limit) : limit_(limit) {}
  std::size_t written() const { return written_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    count(1);
    return c;
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    count(static_cast<std::size_t>(n));
    return n;
  }

 private:
  void count(std::size_t n) {
    written_ += n;
    if (written_ > limit_) fail("unbounded output");
  }
  std::size_t limit_;
  std::size_t written_ = 0;
};

inline constexpr std::size_t max_output_bytes = std::size_t{16} << 20;

// The working folder of every run: made once per process, emptied before each
// run, so files named in the answers land there and nowhere else.
inline const console::testing::ScratchFolder& scratch_folder() {
  static const console::testing::ScratchFolder folder;
  return folder;
}

// Splits a fuzz input into the answers (before the first NUL byte) and the
// contents of a data file (after it, absent without a NUL).
struct DialogueInput {
  std::string answers;
  std::string data_file;
  bool has_data_file = false;
};

inline DialogueInput split_input(const std::uint8_t* data, std::size_t size) {
  std::string_view raw(reinterpret_cast<const char*>(data), size);
  DialogueInput input;
  const std::size_t nul = raw.find('\0');
  std::string answers = bounded_answers(raw.substr(0, nul));
  // A typed name never leaves the scratch folder: no absolute names and no
  // climbing out of it. The slash of list reading is covered by the reader's
  // own harness.
  for (char& c : answers) {
    if (c == '/') c = '\\';
  }
  // Nor does it reach the host's serial line: the device name LINE (in any
  // case) becomes LIME, an ordinary file name.
  for (std::size_t i = 0; i + 4 <= answers.size(); ++i) {
    const auto up = [&](std::size_t k) { return static_cast<char>(answers[i + k] & ~0x20); };
    if (up(0) == 'L' && up(1) == 'I' && up(2) == 'N' && up(3) == 'E') {
      answers[i + 2] = static_cast<char>(answers[i + 2] == 'N' ? 'M' : 'm');
    }
  }
  input.answers = std::move(answers);
  if (nul != std::string_view::npos) {
    input.has_data_file = true;
    input.data_file = std::string(raw.substr(nul + 1, max_answer_bytes));
  }
  return input;
}

// A fixed data file of twelve cases of three variables (two paired values and
// a group code), so that mutated answers still find a readable file.
inline constexpr std::string_view sample_data =
    "12.1 11.8 1\n10.4 10.9 1\n9.7 9.1 2\n11.2 10.0 2\n13.5 12.2 1\n8.8 9.4 2\n"
    "10.0 10.0 1\n12.7 11.1 2\n9.9 10.6 1\n11.4 11.3 2\n10.8 9.6 1\n12.0 12.9 2\n";

// Runs one whole dialogue over the answers of one fuzz input and checks what
// every run must hold: it ends through run_dialogue with one of the three exit
// statuses, with bounded output, and with every file completed and released.
inline int run_whole_dialogue(const std::uint8_t* data, std::size_t size,
                              const std::function<void(console::Console&)>& dialogue) {
  const console::testing::ScratchFolder& scratch = scratch_folder();
  scratch.empty();
  const DialogueInput input = split_input(data, size);
  scratch.put("sample.dat", sample_data);
  if (input.has_data_file) scratch.put("data.txt", input.data_file);

  BoundedSink screen_sink(max_output_bytes);
  BoundedSink error_sink(max_output_bytes);
  int status = -1;
  {
    console::testing::Session session(
        input.answers,
        {.folder = scratch.path(), .screen = &screen_sink, .error_output = &error_sink});
    status = session.run(dialogue);
    for (int number = 1; number < console::Console::max_units; ++number) {
      require(!session.con.unit(number).is_connected(), "a file left connected after the run");
    }
  }
  require(status == 0 || status == 1 || status == 2, "exit status outside 0, 1, 2");
  return 0;
}

}  // namespace fuzz
