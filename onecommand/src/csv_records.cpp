// CsvRecords: the records of a CSV file as spreadsheets write it, one at a
// time, each field unquoted and placed by line and column for the messages.
#include "onecommand/csv_records.h"

#include <cerrno>
#include <cstring>

namespace onecommand {
namespace {

constexpr std::size_t buffer_size = 64 * 1024;

bool is_blank(char c, char separator) { return (c == ' ' || c == '\t') && c != separator; }

}  // namespace

CsvRecords::CsvRecords(std::FILE* file) : file_(file), buffer_(buffer_size) {}

int CsvRecords::get() {
  if (buffer_at_ == buffer_end_) {
    buffer_end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    buffer_at_ = 0;
    if (buffer_end_ == 0) return EOF;
  }
  return static_cast<unsigned char>(buffer_[buffer_at_++]);
}

int CsvRecords::peek() {
  const int c = get();
  if (c != EOF) --buffer_at_;
  return c;
}

// The next record's characters into raw_: up to a line end outside quotes or
// the end of the file. Returns false on an error or when nothing is left
// (error.message then empty).
bool CsvRecords::read_raw(InputError& error) {
  raw_.clear();
  breaks_.clear();
  record_line_ = next_line_;
  // A UTF-8 byte-order mark is no part of the first field. The one or two
  // bytes that only begin like one are held and read as the file's first
  // characters; the byte after them is read as usual, so that a line end or
  // a quote there keeps its meaning.
  int held[2] = {EOF, EOF};
  std::size_t held_count = 0;
  std::size_t held_at = 0;
  if (first_ && next_line_ == 1 && peek() == 0xEF) {
    held[held_count++] = get();
    if (peek() == 0xBB) {
      held[held_count++] = get();
      if (peek() == 0xBF) {
        get();
        held_count = 0;
      }
    }
  }
  bool in_quotes = false;
  bool any = false;
  std::size_t quote_at = 0;
  for (;;) {
    const int c = held_at < held_count ? held[held_at++] : get();
    if (c == EOF) {
      if (std::ferror(file_) != 0) {
        error = {0, 0, std::string("cannot read the file: ") + std::strerror(errno)};
        return false;
      }
      if (in_quotes) {
        error = {line_at(quote_at), column_at(quote_at), "a quoted field is not closed"};
        return false;
      }
      return any;
    }
    any = true;
    if (c == '\n' || c == '\r') {
      if (c == '\r' && peek() == '\n') get();
      ++next_line_;
      if (!in_quotes) return true;
      raw_.push_back('\n');
      breaks_.push_back(raw_.size());
    } else {
      if (c == '"') {
        if (!in_quotes) quote_at = raw_.size();
        in_quotes = !in_quotes;
      }
      raw_.push_back(static_cast<char>(c));
    }
    if (raw_.size() > max_csv_record) {
      error = {record_line_, 1,
               "a record longer than " + std::to_string(max_csv_record) + " bytes"};
      return false;
    }
  }
}

CsvRecords::Next CsvRecords::next(InputError& error) {
  for (;;) {
    error = {};
    if (!read_raw(error)) return error.message.empty() ? Next::end : Next::error;
    if (first_) {
      // The separator: a tab outside quotes in the first record, else a
      // semicolon, else a comma.
      bool in_quotes = false;
      bool tab = false;
      bool semicolon = false;
      for (char c : raw_) {
        if (c == '"') in_quotes = !in_quotes;
        if (!in_quotes && c == '\t') tab = true;
        if (!in_quotes && c == ';') semicolon = true;
      }
      separator_ = tab ? '\t' : semicolon ? ';' : ',';
    }
    // An empty line, or one of only separators as a spreadsheet writes for
    // an empty row, holds no record (and does not yet fix the separator).
    if (only_separators()) continue;
    first_ = false;
    return split(error) ? Next::record : Next::error;
  }
}

bool CsvRecords::only_separators() const {
  for (char c : raw_) {
    if (c != separator_ && c != ' ' && c != '\t') return false;
  }
  return true;
}

bool CsvRecords::split(InputError& error) {
  starts_.clear();
  begin_.clear();
  end_.clear();
  cooked_.clear();
  const std::size_t n = raw_.size();
  std::size_t i = 0;
  for (;;) {
    const std::size_t field_start = i;
    while (i < n && is_blank(raw_[i], separator_)) ++i;
    const std::size_t begin = cooked_.size();
    if (i < n && raw_[i] == '"') {
      starts_.push_back(i);
      ++i;
      while (i < n) {
        if (raw_[i] == '"') {
          if (i + 1 < n && raw_[i + 1] == '"') {
            cooked_.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        cooked_.push_back(raw_[i++]);
      }
      while (i < n && is_blank(raw_[i], separator_)) ++i;
      if (i < n && raw_[i] != separator_) {
        error = {line_at(i), column_at(i), "text after the closing quote of a field"};
        return false;
      }
    } else {
      starts_.push_back(i < n && raw_[i] != separator_ ? i : field_start);
      while (i < n && raw_[i] != separator_) cooked_.push_back(raw_[i++]);
      while (cooked_.size() > begin && is_blank(cooked_.back(), separator_)) cooked_.pop_back();
    }
    begin_.push_back(begin);
    end_.push_back(cooked_.size());
    if (i >= n) return true;
    ++i;  // the separator
  }
}

std::string_view CsvRecords::field(std::size_t i) const {
  return std::string_view(cooked_).substr(begin_[i], end_[i] - begin_[i]);
}

std::int64_t CsvRecords::line_at(std::size_t offset) const {
  std::int64_t line = record_line_;
  for (std::size_t b : breaks_) {
    if (b <= offset) ++line;
  }
  return line;
}

std::int64_t CsvRecords::column_at(std::size_t offset) const {
  std::size_t line_start = 0;
  for (std::size_t b : breaks_) {
    if (b <= offset) line_start = b;
  }
  return static_cast<std::int64_t>(offset - line_start) + 1;
}

std::int64_t CsvRecords::line_of(std::size_t i) const { return line_at(starts_[i]); }
std::int64_t CsvRecords::column_of(std::size_t i) const { return column_at(starts_[i]); }

}  // namespace onecommand
