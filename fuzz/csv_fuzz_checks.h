// What a run of kervantis in one command must hold, whatever its CSV file: checked by
// the CSV-mode harness over the run's exit status and captured output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"

namespace fuzz {

// An output buffer that keeps what is written and aborts past limit bytes.
class CapturingSink : public std::streambuf {
 public:
  explicit CapturingSink(std::size_t limit) : limit_(limit) {}
  const std::string& text() const { return text_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char one = traits_type::to_char_type(c);
    keep(std::string_view(&one, 1));
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    keep(std::string_view(s, static_cast<std::size_t>(n)));
    return n;
  }

 private:
  void keep(std::string_view s) {
    if (text_.size() + s.size() > limit_) fail("unbounded output");
    text_.append(s);
  }
  std::size_t limit_;
  std::string text_;
};

// The lines of a text, each without its line end (CR LF, LF or CR, as the CSV
// reader takes them).
inline std::vector<std::string_view> csv_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// A whole number of at least one digit at text[at], read up to the next
// non-digit; false without a digit or past nine of them.
inline bool read_count(std::string_view text, std::size_t& at, std::int64_t& value) {
  const std::size_t from = at;
  value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - from < 9) {
    value = value * 10 + (text[at++] - '0');
  }
  return at > from && (at == text.size() || text[at] < '0' || text[at] > '9');
}

// Bad input: one line "FILE:LINE:COLUMN: message", the line and column inside
// the file, or "FILE: cannot ..." for a file that cannot be opened or read.
inline void check_input_error_line(std::string_view err, const std::string& file,
                                   std::string_view csv) {
  require(!err.empty() && err.back() == '\n', "bad input: standard error is not one whole line");
  const std::string_view line = err.substr(0, err.size() - 1);
  require(line.find_first_of("\r\n") == std::string_view::npos,
          "bad input: more than one line on standard error");
  require(line.starts_with(file + ":"), "bad input: the message does not begin with the file");
  std::string_view rest = line.substr(file.size() + 1);
  if (rest.starts_with(" cannot ")) return;
  std::size_t at = 0;
  std::int64_t line_number = 0;
  std::int64_t column = 0;
  require(
      read_count(rest, at, line_number) && line_number >= 1 && at < rest.size() && rest[at] == ':',
      "bad input: no line number in the message");
  ++at;
  require(read_count(rest, at, column) && column >= 1 && rest.substr(at).starts_with(": "),
          "bad input: no column in the message");
  require(rest.size() > at + 2, "bad input: an empty message");
  const std::vector<std::string_view> lines = csv_lines(csv);
  require(static_cast<std::size_t>(line_number) <= lines.size(),
          "bad input: the line named is past the end of the file");
  require(static_cast<std::size_t>(column) <= lines[line_number - 1].size() + 1,
          "bad input: the column named is past the end of its line");
}

// A JSON text read through, its figures checked on the way: every tail and
// P-value a number from 0 to 1 (or null), the problems counted, and the
// top-level counts kept.
class JsonCheck {
 public:
  explicit JsonCheck(std::string_view text) : text_(text) {}

  bool whole() {
    blanks();
    if (!value("", 0)) return false;
    blanks();
    return at_ == text_.size();
  }
  std::int64_t problems = -1;
  std::int64_t n = -1, n1 = -1, n2 = -1;

 private:
  static constexpr int deepest = 8;

  void blanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t')) {
      ++at_;
    }
  }
  bool take(char c) {
    blanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool string(std::string* kept) {
    if (!take('"')) return false;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        if (kept != nullptr) kept->push_back(c);
        continue;
      }
      if (at_ >= text_.size()) return false;
      const char e = text_[at_++];
      if (e == 'u') {
        for (int k = 0; k < 4; ++k, ++at_) {
          if (at_ >= text_.size() || std::string_view("0123456789abcdefABCDEF").find(text_[at_]) ==
                                         std::string_view::npos) {
            return false;
          }
        }
      } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
        return false;
      }
      if (kept != nullptr) kept->push_back('?');
    }
    return false;
  }
  bool number(double& value) {
    const std::size_t from = at_;
    const auto digits = [this] {
      const std::size_t start = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      return at_ > start;
    };
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    if (at_ < text_.size() && text_[at_] == '0') {
      ++at_;
    } else if (!digits()) {
      return false;
    }
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      if (!digits()) return false;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (!digits()) return false;
    }
    value = std::strtod(std::string(text_.substr(from, at_ - from)).c_str(), nullptr);
    return true;
  }
  bool literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  bool value(std::string_view key, int depth) {
    if (depth > deepest) return false;
    blanks();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '{') {
      ++at_;
      if (take('}')) return true;
      do {
        std::string member;
        if (!string(&member) || !take(':') || !value(member, depth + 1)) return false;
      } while (take(','));
      return take('}');
    }
    if (c == '[') {
      ++at_;
      std::int64_t items = 0;
      if (!take(']')) {
        do {
          if (!value("", depth + 1)) return false;
          ++items;
        } while (take(','));
        if (!take(']')) return false;
      }
      if (key == "problems" && depth == 1) problems = items;
      return true;
    }
    if (c == '"') return string(nullptr);
    if (c == 't') return literal("true");
    if (c == 'f') return literal("false");
    if (c == 'n') return literal("null");
    double figure = 0.0;
    if (!number(figure)) return false;
    if (key == "p_value" || key == "lower_tail" || key == "upper_tail") {
      require(figure >= 0.0 && figure <= 1.0, "json: a tail or P-value outside 0 to 1");
    }
    if (depth == 1 && (key == "n" || key == "n1" || key == "n2")) {
      require(figure >= 0.0 && figure == static_cast<double>(static_cast<std::int64_t>(figure)),
              "json: a count that is not a whole number of at least 0");
      (key == "n" ? n : key == "n1" ? n1 : n2) = static_cast<std::int64_t>(figure);
    }
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The fields of every record of a CSV text as written by the run in one command (comma
// separator, quoted fields, LF line ends); false when a quote is not closed.
inline bool csv_field_counts(std::string_view text, std::vector<std::size_t>& counts) {
  std::size_t fields = 1;
  bool in_quotes = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_quotes) {
      if (c == '"') in_quotes = false;  // a doubled quote closes and opens again
    } else if (c == '"') {
      in_quotes = true;
    } else if (c == ',') {
      ++fields;
    } else if (c == '\n') {
      counts.push_back(fields);
      fields = 1;
    }
  }
  return !in_quotes && (text.empty() || text.back() == '\n');
}

// The number of lines of a text each ending in a line end; -1 when the last
// has none.
inline std::int64_t whole_lines(std::string_view text) {
  if (!text.empty() && text.back() != '\n') return -1;
  std::int64_t lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

inline void check_one_command_run(int status, const std::string& out, const std::string& err,
                                  const std::string& file, std::string_view csv,
                                  std::string_view format) {
  require(status == 0 || status == 1 || status == 2 || status == 64,
          "exit status outside 0, 1, 2, 64");
  if (status == 2 || status == 64) {
    require(out.empty(), "output written for bad input or a misused command line");
    if (status == 2) check_input_error_line(err, file, csv);
    if (status == 64) require(!err.empty(), "a misused command line without a message");
    return;
  }
  require(!out.empty(), "results without output");
  require((status == 0) == err.empty(), "problems on standard error do not match the status");
  // One line for each problem, each naming the file.
  const std::int64_t problem_lines = whole_lines(err);
  require(problem_lines >= 0, "a problem line without its line end");
  for (std::size_t from = 0; from < err.size(); from = err.find('\n', from) + 1) {
    require(std::string_view(err).substr(from).starts_with(file + ": "),
            "a problem line that does not begin with the file");
  }
  if (format == "text") {
    require(out.starts_with(file + ": "), "text: the first line does not name the file");
  } else if (format == "json") {
    JsonCheck json(out);
    require(json.whole(), "json: not well-formed");
    require(json.problems == problem_lines, "json: the problems differ from standard error's");
    require(json.n >= 0, "json: no n");
    if (json.n1 >= 0 && json.n <= 100) {
      require(json.n1 + json.n2 == json.n, "json: n1 + n2 is not n");
    }
  } else {
    std::vector<std::size_t> counts;
    require(csv_field_counts(out, counts) && !counts.empty(), "csv: not whole records");
    for (std::size_t fields : counts) {
      require(fields == counts.front(), "csv: a row whose fields differ from the header's");
    }
  }
}

}  // namespace fuzz
