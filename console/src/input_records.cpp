// The input records: a typed line from the keyboard (echoed when the
// keyboard is not a terminal, after every file is flushed), a line of a data
// file or of the serial line, each bounded in length.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <istream>
#include <ostream>

#include "console_internal.h"

namespace console {
namespace {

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
    // The wait for the line's next character ends at a stop signal.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (wait_ready(descriptor, POLLIN, -1) > 0) continue;
      check_stop_signal();
    }
    if (n < 0 && errno == EINTR) {
      check_stop_signal();
      continue;
    }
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

}  // namespace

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
  if (got == LineRead::failed) {
    // Reported here, once: the file's error state is cleared, so that its
    // close at the end of the run does not report the same failure again.
    std::clearerr(unit.file);
    raise_error_report(error_kind_from_errno(error_number), unit.name);
  }
  if (got == LineRead::ended) {
    unit.record.clear();
    unit.at_end = true;
    return Fetch::ended;
  }
  return Fetch::ok;
}

}  // namespace console
