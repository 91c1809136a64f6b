// The error report: the kinds of error with their code numbers, the kind a
// system error number stands for, and the two lines that end a run.
#include <cerrno>
#include <string>

#include "console_internal.h"

namespace console {

// Turns a failure into the end of a run. A system error number is first mapped to a kind, the kind
// to a name and code, and these to a two-line text. That text travels in a thrown ProgramStop,
// which run_dialogue catches and hands to finish_run.
ErrorDescription describe(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::data_format:
      return {"Data format", 1};
    case ErrorKind::list_directed:
      return {"List directed", 2};
    case ErrorKind::record_length:
      return {"Record length", 3};
    case ErrorKind::operation:
      return {"Operation", 4};
    case ErrorKind::file_not_found:
      return {"File not found", 10};
    case ErrorKind::path_not_found:
      return {"Path not found", 11};
    case ErrorKind::protected_file:
      return {"Protected file", 12};
    case ErrorKind::file_in_use:
      return {"File in use", 13};
    case ErrorKind::device_full:
      return {"Device full", 14};
    case ErrorKind::file_name:
      return {"File name", 15};
    case ErrorKind::file_not_open:
      return {"File not open", 16};
    case ErrorKind::file_system:
      return {"File system", 19};
  }
  return {"Operation", 4};
}

// Callers pass EIO when errno was left at 0; it has no case here, so it becomes file_system, code
// 19.
ErrorKind error_kind_from_errno(int error_number) {
  switch (error_number) {
    case ENOENT:
      return ErrorKind::file_not_found;
    case ENOTDIR:
      return ErrorKind::path_not_found;
    case EACCES:
    case EPERM:
    case EROFS:
      return ErrorKind::protected_file;
    case EBUSY:
    case ETXTBSY:
      return ErrorKind::file_in_use;
    case ENOSPC:
    case EDQUOT:
      return ErrorKind::device_full;
    case EISDIR:
    case ENAMETOOLONG:
    case EINVAL:
      return ErrorKind::file_name;
    default:
      return ErrorKind::file_system;
  }
}

// For file_not_found on unit name X the lines are "? Error: File not found error in file X" and "
// Error Code 10"; the final newline is left to the caller.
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

// Never returns: settle relies on this, having no break after its calls.
void raise_error_report(ErrorKind kind, std::string_view unit_name) {
  ProgramStop stop;
  stop.text = error_report_text(kind, unit_name);
  // finish_run replaces only status 0 or 1 after a late signal or failed flush, so 2 survives.
  stop.exit_status = 2;
  stop.error_report = true;
  throw stop;
}

}  // namespace console
