// write_result: a whole result to standard output, or to a file through a
// temporary file renamed over it when complete.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "onecommand/output.h"

namespace onecommand {
namespace {

int cannot_write(std::string_view program, int error) {
  std::cerr << program << ": cannot write the output: " << std::strerror(error) << '\n'
            << std::flush;
  return 2;
}

// The stop signals held back while the temporary file is written and
// renamed; a signal that comes meanwhile ends the run after the rename, as
// it would have before the writing began.
class HeldStopSignals {
 public:
  HeldStopSignals() {
    sigset_t stops;
    sigemptyset(&stops);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&stops, signal);
    sigprocmask(SIG_BLOCK, &stops, &before_);
  }
  ~HeldStopSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  HeldStopSignals(const HeldStopSignals&) = delete;
  HeldStopSignals& operator=(const HeldStopSignals&) = delete;

 private:
  sigset_t before_;
};

int write_file(std::string_view program, std::string_view text, const std::string& output_file) {
  const std::size_t slash = output_file.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : output_file.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? output_file : output_file.substr(slash + 1);
  if (base.empty() || base == "." || base == "..") return cannot_write(program, EISDIR);
  std::string temporary = folder + "." + base + ".XXXXXX";
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');

  const HeldStopSignals held;
  const int descriptor = ::mkstemp(name.data());
  if (descriptor < 0) return cannot_write(program, errno);
  temporary = name.data();
  // A new file gets the mode an ordinary one would (mkstemp gives 0600); an
  // existing one keeps its own.
  struct stat existing;
  mode_t mode = 0666;
  if (::stat(output_file.c_str(), &existing) == 0) {
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  int error = 0;
  if (::fchmod(descriptor, mode) != 0 || !write_all(descriptor, text) || ::fsync(descriptor) != 0) {
    error = errno;
  }
  if (::close(descriptor) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), output_file.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return cannot_write(program, error);
  }
  return 0;
}

}  // namespace

bool write_to_standard_output(std::string_view text) {
  errno = 0;
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
  std::cout.flush();
  if (std::cout) return true;
  if (errno == 0) errno = EIO;
  std::cout.clear();
  return false;
}

bool write_all(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

int write_result(std::string_view program, std::string_view text, const std::string& output_file) {
  if (!output_file.empty() && output_file != "-") return write_file(program, text, output_file);
  if (!write_to_standard_output(text)) return cannot_write(program, errno);
  return 0;
}

}  // namespace onecommand
