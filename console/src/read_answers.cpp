// Reading typed answers and file records: free-form numbers (read_list) and
// characters and fixed fields under a FormatText (read_formatted), with the
// failed-read and end-of-input recoveries.
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>

#include "console_internal.h"

namespace console {
namespace {

// What one read statement came to before its recovery is applied.
struct Outcome {
  enum class What : std::uint8_t { ok, failed, ended } what = What::ok;
  ErrorKind kind = ErrorKind::data_format;
};

constexpr Outcome ok_outcome{};
constexpr Outcome ended_outcome{Outcome::What::ended, ErrorKind::operation};
constexpr Outcome failed(ErrorKind kind) { return {Outcome::What::failed, kind}; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// What reading one line of a file or of the serial line gave.
enum class LineRead : std::uint8_t { ok, ended, too_long, failed };

// Appends c to a file record; false once the record is longer than the bound
// (a final CR of a CR LF line end is allowed for).
bool keep(std::string& line, char c) {
  if (line.size() > max_file_record) return false;
  line.push_back(c);
  return true;
}

LineRead finish_line(std::string& line, bool any) {
  if (!any) return LineRead::ended;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line.size() > max_file_record ? LineRead::too_long : LineRead::ok;
}

// Reads a line of a stdio file without its line end (LF or CR LF), at most
// max_file_record characters.
LineRead read_file_line(std::FILE* file, std::string& line, int& error_number) {
  line.clear();
  int c;
  bool any = false;
  errno = 0;
  while ((c = std::fgetc(file)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (!keep(line, static_cast<char>(c))) return LineRead::too_long;
  }
  if (c == EOF && std::ferror(file) != 0) {
    error_number = errno != 0 ? errno : EIO;
    return LineRead::failed;
  }
  return finish_line(line, any);
}

LineRead read_descriptor_line(int descriptor, std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    char c;
    ssize_t n = ::read(descriptor, &c, 1);
    if (n == 1) {
      any = true;
      if (c == '\n') break;
      if (!keep(line, c)) return LineRead::too_long;
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{descriptor, POLLIN, 0};
      if (::poll(&p, 1, -1) > 0) continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  return finish_line(line, any);
}

// Reads a typed line into record: at most max_typed_line + 1 characters are
// kept (enough to know the line is too long) and the rest is dropped as it
// comes, so a line of any length takes bounded memory. Without a terminal the
// line is echoed to the screen as read. Returns the line's length, or -1 when
// no character came before the end of the input.
long read_typed_line(std::istream& keyboard, std::ostream* echo, std::string& record) {
  record.clear();
  long length = 0;
  bool any = false;
  bool carriage_return = false;  // held back: dropped when it ends the line
  const auto take = [&](char c) {
    ++length;
    if (record.size() <= Console::max_typed_line) record.push_back(c);
    if (echo != nullptr) echo->put(c);
  };
  char c;
  while (keyboard.get(c)) {
    any = true;
    if (c == '\n') break;
    if (carriage_return) take('\r');
    carriage_return = c == '\r';
    if (!carriage_return) take(c);
  }
  return any ? length : -1;
}

// --- numbers ----------------------------------------------------------------

// An optional sign and decimal digits, nothing else, in 32 bits.
bool parse_integer(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size()) return false;
  std::int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (!is_digit(text[i])) return false;
    v = v * 10 + (text[i] - '0');
    if (v > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return false;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<std::int32_t>::max()) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

// A real in the forms the answers allow: sign, digits with an optional point,
// an optional exponent (E, e, D or d with optional sign and digits; with
// minus_exponent also a minus sign directly after the digits, as 1.5-3; a plus
// sign there is no exponent and fails, so 1.5+3 is not 1500). Without a
// point, implied_decimals digits are taken as decimals. Correctly rounded to
// single precision; a value beyond the single-precision range fails, one
// below its smallest number becomes zero.
bool parse_real(std::string_view text, float& value, bool minus_exponent, int implied_decimals) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t mantissa_start = i;
  std::size_t point = std::string_view::npos;
  int digits = 0;
  for (; i < text.size(); ++i) {
    if (is_digit(text[i])) {
      ++digits;
    } else if (text[i] == '.' && point == std::string_view::npos) {
      point = i;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  const std::string_view mantissa = text.substr(mantissa_start, i - mantissa_start);
  long exponent = 0;
  if (i < text.size()) {
    const char c = text[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      ++i;
    } else if (!(minus_exponent && c == '-')) {
      return false;
    }
    bool exponent_negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
    if (i >= text.size()) return false;
    for (; i < text.size(); ++i) {
      if (!is_digit(text[i])) return false;
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (point == std::string_view::npos) exponent -= implied_decimals;

  // The canonical form "[-]digits[.digits]e<exponent>" for the conversion.
  std::string canonical;
  canonical.reserve(mantissa.size() + 12);
  if (negative) canonical.push_back('-');
  canonical.append(mantissa);
  if (canonical.back() == '.') canonical.push_back('0');
  if (canonical.front() == '.' || (negative && canonical[1] == '.')) {
    canonical.insert(negative ? 1 : 0, 1, '0');
  }
  canonical.push_back('e');
  canonical.append(std::to_string(exponent));
  float result = 0.0f;
  const auto [end, error] =
      std::from_chars(canonical.data(), canonical.data() + canonical.size(), result);
  if (error == std::errc::result_out_of_range) {
    // Decide between beyond the largest and below the smallest by the decimal
    // position of the first nonzero digit.
    long lead = 0;
    bool found = false;
    long position = point == std::string_view::npos ? static_cast<long>(mantissa.size())
                                                    : static_cast<long>(point - mantissa_start);
    for (char c : mantissa) {
      if (c == '.') continue;
      --position;
      if (c != '0') {
        lead = position;
        found = true;
        break;
      }
    }
    if (!found || lead + exponent < 0) {
      value = negative ? -0.0f : 0.0f;
      return true;
    }
    return false;
  }
  if (error != std::errc() || end != canonical.data() + canonical.size() ||
      !std::isfinite(result)) {
    return false;
  }
  value = result;
  return true;
}

void assign_text(const ReadItem& item, std::string_view text) {
  std::span<char> chars = item.text();
  for (std::size_t i = 0; i < chars.size(); ++i) chars[i] = i < text.size() ? text[i] : ' ';
}

// One free-form value into one variable.
bool assign_list_value(const ReadItem& item, std::string_view text) {
  switch (item.kind()) {
    case ReadItem::Kind::integer: {
      std::int32_t v = 0;
      if (!parse_integer(text, v)) return false;
      item.integer() = v;
      return true;
    }
    case ReadItem::Kind::real: {
      float v = 0.0f;
      if (!parse_real(text, v, true, 0)) return false;
      item.real() = v;
      return true;
    }
    case ReadItem::Kind::text:
      assign_text(item, text);
      return true;
  }
  return false;
}

Outcome fetch_outcome(Fetch f) {
  if (f == Fetch::ended) return ended_outcome;
  if (f == Fetch::too_long) return failed(ErrorKind::record_length);
  return ok_outcome;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_value(char c) { return is_blank(c) || c == ',' || c == '/'; }

// The free-form read of count variables; item_at(i) names variable i, so a
// long list is taken one variable at a time.
template <class ItemAt>
Outcome list_read(UnitState& unit, std::size_t count, ItemAt item_at) {
  if (Outcome o = fetch_outcome(next_record(unit)); o.what != Outcome::What::ok) return o;
  const std::string& line = unit.record;
  std::size_t pos = 0;
  std::size_t next = 0;
  bool after_comma = true;  // a comma here gives a null value
  while (next < count) {
    while (pos < line.size() && is_blank(line[pos])) ++pos;
    if (pos >= line.size()) {  // the end of a line separates; the values go on below
      if (Outcome o = fetch_outcome(next_record(unit)); o.what != Outcome::What::ok) return o;
      pos = 0;
      continue;
    }
    const char c = line[pos];
    if (c == ',') {
      if (after_comma) ++next;  // null: the variable keeps its value
      after_comma = true;
      ++pos;
      continue;
    }
    if (c == '/') return ok_outcome;
    std::size_t end = pos;
    while (end < line.size() && !ends_value(line[end])) ++end;
    std::string_view token(line.data() + pos, end - pos);
    pos = end;
    after_comma = false;
    const std::size_t star = token.find('*');
    std::size_t repeat = 1;
    if (star != std::string_view::npos) {
      const std::string_view times = token.substr(0, star);
      std::int32_t r = 0;
      if (times.empty() || times.front() == '+' || times.front() == '-' ||
          !parse_integer(times, r) || r < 1) {
        return failed(ErrorKind::list_directed);
      }
      repeat = static_cast<std::size_t>(r);
      token = token.substr(star + 1);
      if (token.empty()) {  // r* : r null values
        next += std::min(repeat, count - next);
        continue;
      }
    }
    for (std::size_t k = 0; k < repeat && next < count; ++k) {
      if (!assign_list_value(item_at(next), token)) return failed(ErrorKind::data_format);
      ++next;
    }
  }
  return ok_outcome;  // values after the last variable are dropped
}

// --- fixed fields -----------------------------------------------------------

// The characters of a field of width w from pos; reading past the end gives
// blanks; for a numeric field a comma ends it early.
std::string_view take_field(const std::string& line, std::size_t& pos, int width, bool numeric,
                            std::array<char, 64>& padded) {
  const auto w = static_cast<std::size_t>(width);
  std::size_t available = pos < line.size() ? std::min(w, line.size() - pos) : 0;
  if (numeric) {
    const std::size_t comma =
        std::string_view(line).substr(std::min(pos, line.size()), available).find(',');
    if (comma != std::string_view::npos) {
      std::string_view field(line.data() + pos, comma);
      pos += comma + 1;
      return field;
    }
    // Blanks carry no meaning in a numeric field (BN), so the missing part
    // beyond the line's end needs no padding.
    std::string_view field(line.data() + std::min(pos, line.size()), available);
    pos += w;
    return field;
  }
  if (available == w || w > padded.size()) {
    std::string_view field(line.data() + std::min(pos, line.size()), available);
    pos += w;
    return field;
  }
  for (std::size_t i = 0; i < w; ++i) padded[i] = i < available ? line[pos + i] : ' ';
  pos += w;
  return {padded.data(), w};
}

// A numeric field with blanks removed (BN).
std::string_view without_blanks(std::string_view field, std::array<char, 64>& buffer,
                                std::string& spill) {
  std::size_t n = 0;
  for (char c : field) n += c != ' ';
  char* out = buffer.data();
  if (n > buffer.size()) {
    spill.resize(n);
    out = spill.data();
  }
  std::size_t k = 0;
  for (char c : field) {
    if (c != ' ') out[k++] = c;
  }
  return {out, n};
}

// A real field with no digits at all (nothing, a sign, a point, or a sign and
// a point) reads as 0; anything longer must be a number.
bool no_digits_real(std::string_view field) {
  if (!field.empty() && (field.front() == '+' || field.front() == '-')) field.remove_prefix(1);
  return field.empty() || field == ".";
}

Outcome field_read(const Descriptor& d, const ReadItem& item, const std::string& line,
                   std::size_t& pos) {
  std::array<char, 64> padded{};
  if (d.kind == DescriptorKind::text) {
    if (item.kind() != ReadItem::Kind::text) return failed(ErrorKind::data_format);
    const int width = d.width == 0 ? static_cast<int>(item.text().size()) : d.width;
    std::string_view field = take_field(line, pos, width, false, padded);
    // A field wider than the variable gives its rightmost characters.
    if (field.size() > item.text().size()) field = field.substr(field.size() - item.text().size());
    assign_text(item, field);
    return ok_outcome;
  }
  std::string spill;
  std::array<char, 64> packed{};
  const std::string_view field =
      without_blanks(take_field(line, pos, d.width, true, padded), packed, spill);
  if (d.kind == DescriptorKind::integer) {
    if (item.kind() != ReadItem::Kind::integer) return failed(ErrorKind::data_format);
    std::int32_t v = 0;
    const bool empty = field.empty() || field == "+" || field == "-";  // no digits at all: 0
    if (!empty && !parse_integer(field, v)) return failed(ErrorKind::data_format);
    item.integer() = v;
    return ok_outcome;
  }
  if (d.kind == DescriptorKind::fixed || d.kind == DescriptorKind::general) {
    if (item.kind() != ReadItem::Kind::real) return failed(ErrorKind::data_format);
    float v = 0.0f;
    if (!no_digits_real(field) && !parse_real(field, v, false, d.decimals)) {
      return failed(ErrorKind::data_format);
    }
    item.real() = v;
    return ok_outcome;
  }
  return failed(ErrorKind::data_format);
}

Outcome formatted_read(UnitState& unit, FormatText format, std::span<const ReadItem> items) {
  if (Outcome o = fetch_outcome(next_record(unit)); o.what != Outcome::What::ok) return o;
  const std::string& line = unit.record;
  std::size_t pos = 0;
  DescriptorWalk walk(format, items.size());
  for (;;) {
    const WalkStep step = walk.next();
    switch (step.what) {
      case WalkStep::What::done:
        return ok_outcome;
      case WalkStep::What::reversion:  // the next record for the variables left
        if (Outcome o = fetch_outcome(next_record(unit)); o.what != Outcome::What::ok) return o;
        pos = 0;
        break;
      case WalkStep::What::item:
        if (Outcome o = field_read(*step.descriptor, items[step.item], line, pos);
            o.what != Outcome::What::ok) {
          return o;
        }
        break;
      case WalkStep::What::descriptor:
        if (step.descriptor->kind == DescriptorKind::blanks) {
          pos += static_cast<std::size_t>(step.descriptor->width);
        } else if (step.descriptor->kind == DescriptorKind::slash) {
          if (Outcome o = fetch_outcome(next_record(unit)); o.what != Outcome::What::ok) return o;
          pos = 0;
        }
        break;  // literals, $ and BN take nothing on input
    }
  }
}

// The recoveries, in their order: a failed read goes to the failure recovery
// or the report; the end of input to the end recovery, else the failure
// recovery, else the report.
ReadStatus settle(Unit& unit, Recovery recovery, Outcome outcome, bool ended_before) {
  const bool on_failure = recovery == Recovery::failure || recovery == Recovery::failure_and_end;
  const bool on_end = recovery == Recovery::end || recovery == Recovery::failure_and_end;
  switch (outcome.what) {
    case Outcome::What::ok:
      return ReadStatus::ok;
    case Outcome::What::failed:
      if (on_failure) return ReadStatus::failed;
      raise_error_report(outcome.kind, unit.name());
    case Outcome::What::ended:
      if (on_end) return ReadStatus::ended;
      // A file read at its end asked again with only a failure recovery ends the run.
      if (on_failure && !ended_before) return ReadStatus::failed;
      raise_error_report(ErrorKind::operation, unit.name());
  }
  return ReadStatus::failed;
}

}  // namespace

// ---------------------------------------------------------------------------

void check_input(UnitState& unit) {
  if (unit.target == Target::none) raise_error_report(ErrorKind::file_not_open, unit.name);
  if (unit.target == Target::error_output || unit.target == Target::printer ||
      (unit.target == Target::file && unit.direction == Direction::write)) {
    raise_error_report(ErrorKind::operation, unit.name);
  }
  // After the console's input has ended once, any further console read ends the run.
  if (unit.target == Target::keyboard_screen && unit.console->keyboard_ended) {
    raise_error_report(ErrorKind::operation, unit.name);
  }
}

bool ended_before(const UnitState& unit) {
  if (unit.target == Target::keyboard_screen) return unit.console->keyboard_ended;
  return unit.at_end;
}

Fetch next_record(UnitState& unit) {
  ConsoleState& console = *unit.console;
  if (unit.target == Target::keyboard_screen) {
    if (console.keyboard_ended) raise_error_report(ErrorKind::operation, unit.name);
    check_stop_signal();
    // Before the program waits, every record written so far is in its file.
    flush_write_units(console);
    LineState& state = line_of(unit);
    if (state == LineState::closed) {  // the owed advance: the answer goes on its own line
      console.screen.put('\n');
      state = LineState::fresh;
    }
    errno = 0;
    if (!console.screen.flush()) screen_failed(console, errno != 0 ? errno : EIO);
    std::ostream* echo = console.keyboard_is_terminal ? nullptr : &console.screen;
    const long length = read_typed_line(console.keyboard, echo, unit.record);
    check_stop_signal();  // the wait was ended by a stop signal
    if (length < 0) {
      unit.record.clear();
      console.keyboard_ended = true;
      return Fetch::ended;
    }
    if (echo != nullptr) echo->put('\n');
    state = LineState::fresh;
    if (length > static_cast<long>(Console::max_typed_line)) {  // the whole line is dropped
      unit.record.clear();
      return Fetch::too_long;
    }
    return Fetch::ok;
  }
  LineRead got = LineRead::ended;
  int error_number = 0;
  if (unit.target == Target::file) got = read_file_line(unit.file, unit.record, error_number);
  if (unit.target == Target::serial_line) got = read_descriptor_line(unit.descriptor, unit.record);
  if (got == LineRead::too_long) {
    unit.record.clear();
    raise_error_report(ErrorKind::record_length, unit.name);
  }
  if (got == LineRead::failed) raise_error_report(error_kind_from_errno(error_number), unit.name);
  if (got == LineRead::ended) {
    unit.record.clear();
    unit.at_end = true;
    return Fetch::ended;
  }
  return Fetch::ok;
}

ReadStatus read_list(Unit& unit, Recovery recovery, std::span<const ReadItem> items) {
  UnitState& u = state_of(unit);
  check_input(u);
  const bool was_ended = ended_before(u);
  const auto item_at = [items](std::size_t i) -> const ReadItem& { return items[i]; };
  return settle(unit, recovery, list_read(u, items.size(), item_at), was_ended);
}

ReadStatus read_list(Unit& unit, Recovery recovery, std::size_t count,
                     const std::function<ReadItem(std::size_t)>& item_at) {
  UnitState& u = state_of(unit);
  check_input(u);
  const bool was_ended = ended_before(u);
  return settle(unit, recovery, list_read(u, count, item_at), was_ended);
}

ReadStatus read_formatted(Unit& unit, FormatText format, Recovery recovery,
                          std::span<const ReadItem> items) {
  UnitState& u = state_of(unit);
  check_input(u);
  const bool was_ended = ended_before(u);
  return settle(unit, recovery, formatted_read(u, format, items), was_ended);
}

}  // namespace console
