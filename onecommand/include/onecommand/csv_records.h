// The records of a CSV file as spreadsheets write it, one at a time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "onecommand/input_error.h"

namespace onecommand {

// The longest record of a CSV file, line ends inside quotes included; a
// longer one is refused, so that no file can make the reading grow without
// bound.
inline constexpr std::size_t max_csv_record = 1024 * 1024;

// One record of a CSV file at a time, with the separator (tab, semicolon or
// comma) detected from the first record, quoted fields ("" for a quote, line
// ends inside), LF, CRLF or CR line ends and a UTF-8 byte-order mark. An
// empty line, or one of only separators and blanks, holds no record.
class CsvRecords {
 public:
  explicit CsvRecords(std::FILE* file);

  enum class Next : std::uint8_t { record, end, error };
  // The next record that is not a blank line; error sets error.
  Next next(InputError& error);

  char separator() const { return separator_; }
  std::size_t fields() const { return starts_.size(); }
  // Field i (0-based): unquoted and, outside quotes, without blanks around it.
  std::string_view field(std::size_t i) const;
  // Where field i begins (its first character, or its opening quote).
  std::int64_t line_of(std::size_t i) const;
  std::int64_t column_of(std::size_t i) const;
  std::int64_t record_line() const { return record_line_; }

 private:
  int get();
  int peek();
  bool read_raw(InputError& error);
  bool only_separators() const;
  bool split(InputError& error);
  std::int64_t line_at(std::size_t offset) const;
  std::int64_t column_at(std::size_t offset) const;

  std::FILE* file_;
  std::vector<char> buffer_;
  std::size_t buffer_at_ = 0;
  std::size_t buffer_end_ = 0;
  bool first_ = true;
  char separator_ = ',';
  std::int64_t next_line_ = 1;  // the line the next raw record starts on
  std::int64_t record_line_ = 0;
  std::string raw_;                  // the record as read, line ends inside quotes kept
  std::vector<std::size_t> breaks_;  // offsets in raw_ just after each line end inside it
  std::string cooked_;               // the fields' texts, quotes undone
  std::vector<std::size_t> starts_;  // per field: offset in raw_
  std::vector<std::size_t> begin_;   // per field: its text in cooked_
  std::vector<std::size_t> end_;
};

}  // namespace onecommand
