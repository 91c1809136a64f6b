// The Console and its units: the hand-over of records to the screen, the error
// output, the printer, the serial line and disk files; open_unit and close_unit;
// the end of a run. Every write and close is checked: a file that cannot take
// its records ends the run with the error report, never with a normal end.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "console_internal.h"

namespace console {
namespace {

constexpr std::string_view printer_spool = "printer.out";
constexpr const char* serial_line_path = "/dev/ttyS0";
constexpr int serial_write_wait_ms = 2000;  // a line nobody drains is given up

enum class Device : std::uint8_t { none, console, printer, serial_line, error_output };

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

// A name whose part before any "." (a final ":" allowed) is a device name.
Device device_named(std::string_view name) {
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  name = name.substr(0, name.find('.'));
  if (equal_ignoring_case(name, "USER") || equal_ignoring_case(name, "CON")) return Device::console;
  if (equal_ignoring_case(name, "LPT1") || equal_ignoring_case(name, "PRN")) return Device::printer;
  if (equal_ignoring_case(name, "LINE")) return Device::serial_line;
  if (equal_ignoring_case(name, "ERR")) return Device::error_output;
  return Device::none;
}

// Words separated by blanks or commas, appended in order.
void split_words(std::string_view text, std::vector<std::string>& words) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '\t') ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
}

// Writes all bytes to the serial line; 0, or the error number when the line
// fails or does not take them within the wait.
int write_serial(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(descriptor, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{descriptor, POLLOUT, 0};
      if (::poll(&p, 1, serial_write_wait_ms) > 0) continue;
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

// ---------------------------------------------------------------------------
// Errors.

ErrorDescription describe(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::data_format: return {"Data format", 1};
    case ErrorKind::list_directed: return {"List directed", 2};
    case ErrorKind::record_length: return {"Record length", 3};
    case ErrorKind::operation: return {"Operation", 4};
    case ErrorKind::file_not_found: return {"File not found", 10};
    case ErrorKind::path_not_found: return {"Path not found", 11};
    case ErrorKind::protected_file: return {"Protected file", 12};
    case ErrorKind::file_in_use: return {"File in use", 13};
    case ErrorKind::device_full: return {"Device full", 14};
    case ErrorKind::file_name: return {"File name", 15};
    case ErrorKind::file_not_open: return {"File not open", 16};
    case ErrorKind::file_system: return {"File system", 19};
  }
  return {"Operation", 4};
}

ErrorKind error_kind_from_errno(int error_number) {
  switch (error_number) {
    case ENOENT: return ErrorKind::file_not_found;
    case ENOTDIR: return ErrorKind::path_not_found;
    case EACCES:
    case EPERM:
    case EROFS: return ErrorKind::protected_file;
    case EBUSY:
    case ETXTBSY: return ErrorKind::file_in_use;
    case ENOSPC:
    case EDQUOT: return ErrorKind::device_full;
    case EISDIR:
    case ENAMETOOLONG:
    case EINVAL: return ErrorKind::file_name;
    default: return ErrorKind::file_system;
  }
}

std::string error_report_text(ErrorKind kind, std::string_view unit_name) {
  const ErrorDescription e = describe(kind);
  std::string text = "? Error: ";
  text += e.kind;
  text += " error in file ";
  text += unit_name;
  text += "\n  Error Code ";
  text += std::to_string(e.code);
  return text;
}

void raise_error_report(ErrorKind kind, std::string_view unit_name) {
  ProgramStop stop;
  stop.text = error_report_text(kind, unit_name);
  stop.exit_status = 2;
  stop.error_report = true;
  throw stop;
}

// ---------------------------------------------------------------------------
// The Console.

Console::Console(std::istream& keyboard, std::ostream& screen, std::ostream& error_output,
                 std::vector<std::string> command_words, bool keyboard_is_terminal,
                 std::filesystem::path directory)
    : keyboard_(keyboard),
      screen_(screen),
      error_output_(error_output),
      command_words_(std::move(command_words)),
      keyboard_is_terminal_(keyboard_is_terminal),
      directory_(std::move(directory)) {
  out_record_.reserve(256);
  for (int i = 0; i < max_units; ++i) {
    units_[static_cast<std::size_t>(i)].console_ = this;
    units_[static_cast<std::size_t>(i)].number_ = i;
  }
  Unit& user = units_[0];
  user.name_ = "USER";
  user.target_ = Unit::Target::keyboard_screen;
  user.carriage_control_ = true;
  user.direction_ = Direction::write;
}

Console::~Console() {
  // A run ends through finish_run, which reports a file it cannot complete;
  // here only units a test left connected are let go.
  ErrorKind ignored = ErrorKind::operation;
  for (int i = 1; i < max_units; ++i) UnitAccess::release(units_[static_cast<std::size_t>(i)], ignored);
  screen_.flush();
  error_output_.flush();
}

Unit& Console::unit(int number) {
  if (number < 0 || number >= max_units) throw std::out_of_range("no such unit number");
  return units_[static_cast<std::size_t>(number)];
}

bool Unit::is_connected() const { return target_ != Target::none; }

// ---------------------------------------------------------------------------
// Output.

LineState& UnitAccess::screen_state(Unit& unit) {
  if (unit.target_ == Unit::Target::keyboard_screen) return unit.console_->units_[0].line_state_;
  return unit.line_state_;
}

// Every unit connected to the console shows the one screen's line state.
void UnitAccess::sync_screen_state(Console& console) {
  const LineState s = console.units_[0].line_state_;
  for (Unit& u : console.units_) {
    if (u.target_ == Unit::Target::keyboard_screen) u.line_state_ = s;
  }
}

int UnitAccess::put_bytes(Unit& unit, std::string_view bytes) {
  if (bytes.empty()) return 0;
  Console& console = *unit.console_;
  errno = 0;
  switch (unit.target_) {
    case Unit::Target::keyboard_screen:
      console.screen_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return console.screen_ ? 0 : (errno != 0 ? errno : EIO);
    case Unit::Target::error_output:
      console.error_output_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return console.error_output_ ? 0 : (errno != 0 ? errno : EIO);
    case Unit::Target::printer:
    case Unit::Target::file:
      if (std::fwrite(bytes.data(), 1, bytes.size(), unit.file_) == bytes.size()) return 0;
      return errno != 0 ? errno : EIO;
    case Unit::Target::serial_line:
      return write_serial(unit.descriptor_, bytes);
    case Unit::Target::none:
      break;
  }
  return 0;
}

void UnitAccess::write_bytes(Unit& unit, std::string_view bytes) {
  if (const int error_number = put_bytes(unit, bytes); error_number != 0) {
    output_failed(unit, error_number);
  }
}

// A unit that cannot take its records: the screen going away ends the run as
// the signal would (its reader is gone, nothing more can be shown); any other
// unit is let go, without a second attempt to write it, and the run ends with
// the error report of the failure's kind, naming the unit.
void UnitAccess::output_failed(Unit& unit, int error_number) {
  if (unit.target_ == Unit::Target::keyboard_screen) screen_failed(*unit.console_, error_number);
  const std::string name = unit.name_;
  discard(unit.file_);
  if (unit.descriptor_ >= 0) ::close(unit.descriptor_);
  unit.descriptor_ = -1;
  unit.target_ = Unit::Target::none;
  raise_error_report(error_kind_from_errno(error_number), name);
}

void UnitAccess::screen_failed(Console& console, int error_number) {
  if (pending_stop_signal() != 0) raise_signal_stop(pending_stop_signal());
  if (error_number == EPIPE) raise_signal_stop(SIGPIPE);
  console.screen_failed_ = true;
  raise_error_report(error_kind_from_errno(error_number), console.units_[0].name_);
}

void UnitAccess::flush_write_units(Console& console) {
  for (Unit& unit : console.units_) {
    errno = 0;
    switch (unit.target_) {
      case Unit::Target::printer:
      case Unit::Target::file:
        if (unit.direction_ == Direction::write && std::fflush(unit.file_) != 0) {
          output_failed(unit, errno != 0 ? errno : EIO);
        }
        break;
      case Unit::Target::error_output:
        if (!console.error_output_.flush()) output_failed(unit, errno != 0 ? errno : EIO);
        break;
      default:
        break;
    }
  }
}

void UnitAccess::check_output(Unit& unit) {
  if (unit.target_ == Unit::Target::none) raise_error_report(ErrorKind::file_not_open, unit.name_);
  if (unit.target_ == Unit::Target::file && unit.direction_ == Direction::read) {
    raise_error_report(ErrorKind::operation, unit.name_);
  }
}

void UnitAccess::hand_over(Unit& unit, std::string_view record, bool ended) {
  check_stop_signal();  // a long listing still ends soon after a stop signal
  if (!ended && record.empty()) return;  // nothing to show, nothing owed
  if (!unit.carriage_control_) {
    write_bytes(unit, record);
    if (ended) write_bytes(unit, "\r\n");
    unit.line_state_ = ended ? LineState::closed : LineState::open;
    return;
  }
  LineState& state = screen_state(unit);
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
  if (unit.target_ == Unit::Target::keyboard_screen) sync_screen_state(*unit.console_);
}

// ---------------------------------------------------------------------------
// Named files.

int UnitAccess::connect(Unit& unit, std::string_view name, Direction direction, ErrorKind& kind) {
  Console& console = *unit.console_;
  unit.name_ = std::string(name);
  unit.direction_ = direction;
  unit.line_state_ = LineState::fresh;
  unit.record_.clear();
  unit.position_ = 0;
  unit.has_record_ = false;
  unit.at_end_ = false;
  const auto fail = [&](ErrorKind k) {
    kind = k;
    unit.target_ = Unit::Target::none;
    return describe(k).code;
  };
  switch (device_named(name)) {
    case Device::console:
      unit.target_ = Unit::Target::keyboard_screen;
      unit.carriage_control_ = true;
      unit.line_state_ = console.units_[0].line_state_;
      return 0;
    case Device::error_output:
      if (direction == Direction::read) return fail(ErrorKind::operation);
      unit.target_ = Unit::Target::error_output;
      unit.carriage_control_ = true;
      return 0;
    case Device::printer: {
      if (direction == Direction::read) return fail(ErrorKind::operation);
      const std::filesystem::path spool = console.directory_.empty()
                                              ? std::filesystem::path(printer_spool)
                                              : console.directory_ / printer_spool;
      unit.file_ = std::fopen(spool.c_str(), "ab");
      if (unit.file_ == nullptr) return fail(error_kind_from_errno(errno));
      unit.target_ = Unit::Target::printer;
      unit.carriage_control_ = true;
      return 0;
    }
    case Device::serial_line: {
      const int flags = (direction == Direction::read ? O_RDONLY : O_WRONLY) | O_NOCTTY | O_NONBLOCK;
      unit.descriptor_ = ::open(serial_line_path, flags);
      if (unit.descriptor_ < 0) return fail(error_kind_from_errno(errno));
      unit.target_ = Unit::Target::serial_line;
      unit.carriage_control_ = true;
      return 0;
    }
    case Device::none:
      break;
  }
  if (name.find('\0') != std::string_view::npos) return fail(ErrorKind::file_name);
  const std::filesystem::path typed{std::string(name)};
  const std::filesystem::path path =
      console.directory_.empty() || typed.is_absolute() ? typed : console.directory_ / typed;
  unit.file_ = std::fopen(path.c_str(), direction == Direction::read ? "rb" : "wb");
  if (unit.file_ == nullptr) return fail(error_kind_from_errno(errno));
  struct stat info {};
  if (::fstat(::fileno(unit.file_), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(unit.file_);
    unit.file_ = nullptr;
    return fail(ErrorKind::file_name);
  }
  unit.target_ = Unit::Target::file;
  unit.carriage_control_ = false;
  return 0;
}

bool UnitAccess::release(Unit& unit, ErrorKind& kind) {
  if (unit.number_ == 0) return true;  // the console stays
  int error_number = 0;
  switch (unit.target_) {
    case Unit::Target::error_output:
    case Unit::Target::printer:
    case Unit::Target::serial_line:
      if (unit.line_state_ == LineState::closed) error_number = put_bytes(unit, "\n");  // the owed advance
      break;
    default:
      break;
  }
  errno = 0;
  if (unit.target_ == Unit::Target::error_output && !unit.console_->error_output_.flush() &&
      error_number == 0) {
    error_number = errno != 0 ? errno : EIO;
  }
  if (unit.file_ != nullptr) {
    errno = 0;
    const bool written = std::ferror(unit.file_) == 0;
    if ((std::fclose(unit.file_) != 0 || !written) && error_number == 0) {
      error_number = errno != 0 ? errno : EIO;
    }
  }
  if (unit.descriptor_ >= 0 && ::close(unit.descriptor_) != 0 && error_number == 0 &&
      unit.direction_ == Direction::write) {
    error_number = errno;
  }
  unit.file_ = nullptr;
  unit.descriptor_ = -1;
  unit.target_ = Unit::Target::none;
  unit.carriage_control_ = false;
  unit.line_state_ = LineState::fresh;
  unit.name_.clear();
  unit.record_.clear();
  unit.position_ = 0;
  unit.has_record_ = false;
  unit.at_end_ = false;
  if (error_number != 0) kind = error_kind_from_errno(error_number);
  return error_number == 0;
}

std::string UnitAccess::take_pool_name(Unit& unit) {
  Console& console = *unit.console_;
  if (!console.pool_filled_) {
    console.pool_filled_ = true;
    for (const std::string& word : console.command_words_) split_words(word, console.name_pool_);
  }
  Unit& user = console.units_[0];
  while (console.name_pool_next_ >= console.name_pool_.size()) {
    hand_over(user, " File name missing or blank - Please enter name ", true);
    const std::string prompt = " UNIT " + std::to_string(unit.number_) + "? ";
    hand_over(user, prompt, false);
    const Fetch f = next_record(user);
    if (f == Fetch::ended) raise_error_report(ErrorKind::operation, user.name_);
    if (f == Fetch::too_long) continue;
    console.name_pool_.clear();
    console.name_pool_next_ = 0;
    split_words(user.record_, console.name_pool_);
  }
  return console.name_pool_[console.name_pool_next_++];
}

int open_unit(Unit& unit, std::string_view name, Direction direction, OnOpenFailure on_failure) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (unit.number() == 0) {  // the console is Unit 0 for the whole run
    if (on_failure == OnOpenFailure::status) return describe(ErrorKind::operation).code;
    raise_error_report(ErrorKind::operation, unit.name());
  }
  if (unit.is_connected()) close_unit(unit);
  std::string chosen = name.empty() ? UnitAccess::take_pool_name(unit) : std::string(name);
  ErrorKind kind = ErrorKind::operation;
  const int code = UnitAccess::connect(unit, chosen, direction, kind);
  if (code != 0 && on_failure == OnOpenFailure::report) raise_error_report(kind, chosen);
  return code;
}

void close_unit(Unit& unit) {
  const std::string name(unit.name());
  ErrorKind kind = ErrorKind::operation;
  if (!UnitAccess::release(unit, kind)) raise_error_report(kind, name);
}

// ---------------------------------------------------------------------------
// The end of a run.

namespace {

// The report's two lines: on the screen after a line advance, or on the error
// output when the screen can no longer take it.
void show_report(std::ostream& screen, std::ostream& error_output, bool screen_usable,
                 LineState& state, std::string_view text) {
  if (screen_usable) {
    if (state != LineState::fresh) screen << '\n';
    screen << text << '\n';
    state = LineState::fresh;
  } else {
    error_output << text << '\n';
  }
}

}  // namespace

int UnitAccess::finish_run(Console& console, const ProgramStop* stop) {
  Unit& user = console.units_[0];
  LineState& state = user.line_state_;
  int status = stop != nullptr ? stop->exit_status : 0;
  const bool screen_gone = console.screen_failed_ || !console.screen_ ||
                           (stop != nullptr && stop->signal_number == SIGPIPE);
  if (stop != nullptr && stop->signal_number != 0) {
    // A stop signal shows no text; a line advance leaves the shell's prompt on
    // a line of its own, also after a prompt left open.
    if (!screen_gone && state != LineState::fresh) console.screen_ << '\n';
  } else if (stop != nullptr && stop->error_report) {
    show_report(console.screen_, console.error_output_, !screen_gone, state, stop->text);
  } else if (stop != nullptr) {
    if (state == LineState::closed) console.screen_ << '\n';
    console.screen_ << stop->text << '\n';
  } else if (state == LineState::closed) {
    console.screen_ << '\n';
  }
  state = LineState::fresh;
  sync_screen_state(console);
  // Every file completed; one that cannot be is reported after the stop text.
  for (int i = 1; i < Console::max_units; ++i) {
    Unit& unit = console.units_[static_cast<std::size_t>(i)];
    const std::string name = unit.name_;
    ErrorKind kind = ErrorKind::operation;
    if (!release(unit, kind)) {
      show_report(console.screen_, console.error_output_, !screen_gone, state,
                  error_report_text(kind, name));
      status = 2;
    }
  }
  errno = 0;
  if (!screen_gone && !console.screen_.flush() && (status == 0 || status == 1)) {
    // The screen failed at its last records: its reader has gone, or the
    // report goes to the error output.
    const int error_number = errno != 0 ? errno : EIO;
    if (pending_stop_signal() == SIGPIPE || error_number == EPIPE) {
      status = 128 + SIGPIPE;
    } else {
      console.error_output_ << error_report_text(error_kind_from_errno(error_number), user.name_) << '\n';
      status = 2;
    }
  }
  console.error_output_.flush();
  return status;
}

}  // namespace console
