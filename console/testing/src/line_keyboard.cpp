// A keyboard of typed answers given one line at a time.
#include "console/testing/session.h"

namespace console::testing {

LineKeyboard::LineKeyboard(std::string answers, std::function<void(int)> before_line)
    : answers_(std::move(answers)), before_line_(std::move(before_line)) {}

LineKeyboard::int_type LineKeyboard::underflow() {
  if (gptr() != nullptr && gptr() < egptr()) return traits_type::to_int_type(*gptr());
  // Called before the end test, so at the end of the answers each further read attempt counts as
  // one more wait.
  if (before_line_) before_line_(++waits_);
  if (given_ >= answers_.size()) return traits_type::eof();
  const std::size_t end = answers_.find('\n', given_);
  // The newline stays with its line; a last line without one runs to the end: "5\nab" gives "5\n",
  // then "ab".
  const std::size_t next = end == std::string::npos ? answers_.size() : end + 1;
  line_ = answers_.substr(given_, next - given_);
  given_ = next;
  // The get area points into line_, which may be replaced only once all its characters are
  // consumed, as the first test ensures.
  setg(line_.data(), line_.data(), line_.data() + line_.size());
  return traits_type::to_int_type(*gptr());
}

}  // namespace console::testing
