// The hand-over of a record to its unit, with carriage control on devices
// and CR LF on disk files, and the flush of every file before a wait. Every
// write is checked: a unit that cannot take its records ends the run with the
// error report, never with a normal end.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ostream>

#include "console_internal.h"

namespace console {
namespace {

constexpr int serial_write_wait_ms = 2000;  // a line nobody drains is given up

// Writes all bytes to the serial line; 0, or the error number when the line
// fails or does not take them within the wait.
int write_serial(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(descriptor, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) {
      check_stop_signal();
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const int ready = wait_ready(descriptor, POLLOUT, serial_write_wait_ms);
      if (ready > 0) continue;
      check_stop_signal();
      return EAGAIN;  // nobody drains the line
    }
    return n < 0 ? errno : EIO;
  }
  return 0;
}

// Closes a stdio file that failed, whatever the close then says.
void discard(std::FILE*& file) {
  if (file != nullptr) std::fclose(file);
  file = nullptr;
}

}  // namespace

LineState& line_of(UnitState& unit) {
  return unit.target == Target::keyboard_screen ? unit.console->screen_line : unit.line;
}

int put_bytes(UnitState& unit, std::string_view bytes) {
  if (bytes.empty()) return 0;
  ConsoleState& console = *unit.console;
  errno = 0;
  switch (unit.target) {
    case Target::keyboard_screen:
      console.screen.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return console.screen ? 0 : (errno != 0 ? errno : EIO);
    case Target::error_output:
      console.error_output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return console.error_output ? 0 : (errno != 0 ? errno : EIO);
    case Target::printer:
    case Target::file:
      if (std::fwrite(bytes.data(), 1, bytes.size(), unit.file) == bytes.size()) return 0;
      return errno != 0 ? errno : EIO;
    case Target::serial_line:
      return write_serial(unit.descriptor, bytes);
    case Target::none:
      break;
  }
  return 0;
}

void write_bytes(UnitState& unit, std::string_view bytes) {
  if (const int error_number = put_bytes(unit, bytes); error_number != 0) {
    output_failed(unit, error_number);
  }
}

// A unit that cannot take its records: the screen going away ends the run as
// the signal would (its reader is gone, nothing more can be shown); any other
// unit is let go, without a second attempt to write it, and the run ends with
// the error report of the failure's kind, naming the unit.
void output_failed(UnitState& unit, int error_number) {
  if (unit.target == Target::keyboard_screen) screen_failed(*unit.console, error_number);
  const std::string name = unit.name;
  discard(unit.file);
  if (unit.descriptor >= 0) ::close(unit.descriptor);
  unit.descriptor = -1;
  unit.target = Target::none;
  raise_error_report(error_kind_from_errno(error_number), name);
}

void screen_failed(ConsoleState& console, int error_number) {
  if (pending_stop_signal() != 0) raise_signal_stop(pending_stop_signal());
  if (error_number == EPIPE) raise_signal_stop(SIGPIPE);
  console.screen_failed = true;
  raise_error_report(error_kind_from_errno(error_number), console.units[0].name);
}

void flush_write_units(ConsoleState& console) {
  for (UnitState& unit : console.units) {
    errno = 0;
    switch (unit.target) {
      case Target::printer:
      case Target::file:
        if (unit.direction == Direction::write && std::fflush(unit.file) != 0) {
          output_failed(unit, errno != 0 ? errno : EIO);
        }
        break;
      case Target::error_output:
        if (!console.error_output.flush()) output_failed(unit, errno != 0 ? errno : EIO);
        break;
      default:
        break;
    }
  }
}

void check_output(UnitState& unit) {
  if (unit.target == Target::none) raise_error_report(ErrorKind::file_not_open, unit.name);
  if (unit.target == Target::file && unit.direction == Direction::read) {
    raise_error_report(ErrorKind::operation, unit.name);
  }
}

void hand_over(UnitState& unit, std::string_view record, bool ended) {
  // A long listing still ends soon after a stop signal, but never between
  // the copies of one line (StopHold).
  if (unit.console->stop_held == 0) check_stop_signal();
  if (!ended && record.empty()) return;  // nothing to show, nothing owed
  if (!unit.carriage_control) {
    write_bytes(unit, record);
    if (ended) write_bytes(unit, "\r\n");
    unit.line = ended ? LineState::closed : LineState::open;
    return;
  }
  LineState& state = line_of(unit);
  if (state == LineState::open) {
    write_bytes(unit, record);  // no carriage control: right after the prompt
  } else {
    const char control = record.empty() ? ' ' : record.front();
    std::string_view advance;
    if (state == LineState::closed) {
      advance = control == '0' ? "\n\n" : control == '1' ? "\n\f" : control == '+' ? "\r" : "\n";
    } else {  // fresh: the Enter key has already moved to a new line
      advance = control == '0' ? "\n" : control == '1' ? "\f" : "";
    }
    write_bytes(unit, advance);
    if (!record.empty()) write_bytes(unit, record.substr(1));
  }
  state = ended ? LineState::closed : LineState::open;
}

}  // namespace console
