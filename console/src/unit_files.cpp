// The files of a unit: what a name connects (the console, the error output,
// the printer, the serial line or a disk file), open_unit and close_unit, and
// the release that completes a file. A close that fails is reported.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console_internal.h"
#include "onecommand/file_lock.h"

namespace console {
namespace {

constexpr std::string_view printer_spool = "printer.out";

enum class Device : std::uint8_t { none, console, printer, serial_line, error_output };

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

// Opens path, waiting as long as the open waits (a FIFO with no one at its
// other end) but no longer than until a stop signal comes: the run then ends
// as the signal says, never with a file-system report. -1 with errno set when
// the open fails.
int open_descriptor(const char* path, int flags) {
  for (;;) {
    check_stop_signal();
    const int descriptor = ::open(path, flags | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor >= 0 || errno != EINTR) return descriptor;
    check_stop_signal();
  }
}

// A disk file for writing, held under an exclusive lock from its opening to
// its close, so that two runs naming one file never mix it: the file is
// opened without being emptied, locked, and only then emptied, and a file
// another run holds is left untouched and refused as in use. Only a regular
// file is locked and emptied (a FIFO or a device such as /dev/null is shared
// as it is); where the file system keeps no locks it is written unlocked.
std::FILE* open_for_writing(const char* path, ErrorKind& kind) {
  const int descriptor = open_descriptor(path, O_WRONLY | O_CREAT);
  if (descriptor < 0) {
    kind = error_kind_from_errno(errno);
    return nullptr;
  }
  const auto refuse = [&](ErrorKind k) -> std::FILE* {
    ::close(descriptor);
    kind = k;
    return nullptr;
  };
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) return refuse(error_kind_from_errno(errno));
  if (S_ISREG(info.st_mode)) {
    if (onecommand::lock_for_writing(descriptor) == onecommand::FileLock::in_use) {
      return refuse(ErrorKind::file_in_use);
    }
    if (::ftruncate(descriptor, 0) != 0) return refuse(error_kind_from_errno(errno));
  }
  std::FILE* file = ::fdopen(descriptor, "wb");
  if (file == nullptr) return refuse(error_kind_from_errno(errno));
  return file;
}

// A disk file for reading: anything but a folder.
std::FILE* open_for_reading(const char* path, ErrorKind& kind) {
  const int descriptor = open_descriptor(path, O_RDONLY);
  if (descriptor < 0) {
    kind = error_kind_from_errno(errno);
    return nullptr;
  }
  struct stat info {};
  std::FILE* file = nullptr;
  if (::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
    kind = ErrorKind::file_name;
  } else if ((file = ::fdopen(descriptor, "rb")) == nullptr) {
    kind = error_kind_from_errno(errno);
  }
  if (file == nullptr) ::close(descriptor);
  return file;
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

}  // namespace

int connect(UnitState& unit, std::string_view name, Direction direction, ErrorKind& kind) {
  ConsoleState& console = *unit.console;
  unit.name = std::string(name);
  unit.direction = direction;
  unit.line = LineState::fresh;
  unit.record.clear();
  unit.at_end = false;
  const auto fail = [&](ErrorKind k) {
    kind = k;
    unit.target = Target::none;
    return describe(k).code;
  };
  switch (device_named(name)) {
    case Device::console:
      unit.target = Target::keyboard_screen;
      unit.carriage_control = true;
      return 0;
    case Device::error_output:
      if (direction == Direction::read) return fail(ErrorKind::operation);
      unit.target = Target::error_output;
      unit.carriage_control = true;
      return 0;
    case Device::printer: {
      if (direction == Direction::read) return fail(ErrorKind::operation);
      const std::filesystem::path spool = console.directory.empty()
                                              ? std::filesystem::path(printer_spool)
                                              : console.directory / printer_spool;
      unit.file = std::fopen(spool.c_str(), "ab");
      if (unit.file == nullptr) return fail(error_kind_from_errno(errno));
      unit.target = Target::printer;
      unit.carriage_control = true;
      return 0;
    }
    case Device::serial_line: {
      const int flags = (direction == Direction::read ? O_RDONLY : O_WRONLY) | O_NONBLOCK;
      unit.descriptor = open_descriptor(console.serial_line.c_str(), flags);
      if (unit.descriptor < 0) return fail(error_kind_from_errno(errno));
      unit.target = Target::serial_line;
      unit.carriage_control = true;
      return 0;
    }
    case Device::none:
      break;
  }
  if (name.find('\0') != std::string_view::npos) return fail(ErrorKind::file_name);
  const std::filesystem::path typed{std::string(name)};
  const std::filesystem::path path =
      console.directory.empty() || typed.is_absolute() ? typed : console.directory / typed;
  ErrorKind failure = ErrorKind::operation;
  unit.file = direction == Direction::read ? open_for_reading(path.c_str(), failure)
                                           : open_for_writing(path.c_str(), failure);
  if (unit.file == nullptr) return fail(failure);
  unit.target = Target::file;
  unit.carriage_control = false;
  return 0;
}

bool release(UnitState& unit, ErrorKind& kind) {
  if (unit.number == 0) return true;  // the console stays
  int error_number = 0;
  switch (unit.target) {
    case Target::error_output:
    case Target::printer:
    case Target::serial_line:
      if (unit.line == LineState::closed) error_number = put_bytes(unit, "\n");  // the owed advance
      break;
    default:
      break;
  }
  errno = 0;
  if (unit.target == Target::error_output && !unit.console->error_output.flush() &&
      error_number == 0) {
    error_number = errno != 0 ? errno : EIO;
  }
  if (unit.file != nullptr) {
    errno = 0;
    const bool written = std::ferror(unit.file) == 0;
    if ((std::fclose(unit.file) != 0 || !written) && error_number == 0) {
      error_number = errno != 0 ? errno : EIO;
    }
  }
  if (unit.descriptor >= 0 && ::close(unit.descriptor) != 0 && error_number == 0 &&
      unit.direction == Direction::write) {
    error_number = errno;
  }
  unit.file = nullptr;
  unit.descriptor = -1;
  unit.target = Target::none;
  unit.carriage_control = false;
  unit.line = LineState::fresh;
  unit.name.clear();
  unit.record.clear();
  unit.at_end = false;
  if (error_number != 0) kind = error_kind_from_errno(error_number);
  return error_number == 0;
}

int open_unit(Unit& unit, std::string_view name, Direction direction, OnOpenFailure on_failure) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  UnitState& u = state_of(unit);
  if (u.number == 0) {  // the console is Unit 0 for the whole run
    if (on_failure == OnOpenFailure::status) return describe(ErrorKind::operation).code;
    raise_error_report(ErrorKind::operation, u.name);
  }
  if (unit.is_connected()) close_unit(unit);
  std::string chosen = name.empty() ? take_pool_name(u) : std::string(name);
  ErrorKind kind = ErrorKind::operation;
  const int code = connect(u, chosen, direction, kind);
  if (code != 0 && on_failure == OnOpenFailure::report) raise_error_report(kind, chosen);
  return code;
}

void close_unit(Unit& unit) {
  const std::string name(unit.name());
  ErrorKind kind = ErrorKind::operation;
  if (!release(state_of(unit), kind)) raise_error_report(kind, name);
}

}  // namespace console
