// write_result: a whole result to standard output, or to the file -o names:
// a regular file (or a new one) through a temporary file renamed over it
// when complete, any other kind of file (a device, a FIFO, a socket) written
// straight into; never a node replaced.
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "onecommand/file_lock.h"
#include "onecommand/output.h"

namespace onecommand {
namespace {

int cannot_write(std::string_view program, std::string_view reason) {
  std::cerr << program << ": cannot write the output: " << reason << '\n' << std::flush;
  return 2;
}

int cannot_write(std::string_view program, int error) {
  return cannot_write(program, std::strerror(error));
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

// SIGPIPE ignored while a FIFO or socket is written, so that a reader gone
// away is a failed write (EPIPE) reported as every other, not the end of the
// run without a word.
class IgnoredBrokenPipe {
 public:
  IgnoredBrokenPipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &before_);
  }
  ~IgnoredBrokenPipe() { ::sigaction(SIGPIPE, &before_, nullptr); }
  IgnoredBrokenPipe(const IgnoredBrokenPipe&) = delete;
  IgnoredBrokenPipe& operator=(const IgnoredBrokenPipe&) = delete;

 private:
  struct sigaction before_ {};
};

// A descriptor closed when it goes out of scope (the lock on FILE is held
// until then).
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

enum class Kind : std::uint8_t { missing, regular, directory, other };

// What -o names, its symbolic links followed: the file they end at (path:
// the name to make or replace it by), or the name to open for any other
// kind (a link such as /dev/stdout is opened through itself). 0, or the
// errno of the failure.
int resolve(const std::string& name, std::string& path, Kind& kind) {
  struct stat info {};
  path = name;
  if (::lstat(name.c_str(), &info) != 0) {
    if (errno != ENOENT) return errno;
    kind = Kind::missing;
    return 0;
  }
  if (S_ISLNK(info.st_mode)) {
    if (::stat(name.c_str(), &info) == 0) {
      if (S_ISREG(info.st_mode)) {
        const std::unique_ptr<char, decltype(&std::free)> real(::realpath(name.c_str(), nullptr),
                                                               &std::free);
        if (real == nullptr) return errno;
        path = real.get();
      }
    } else {
      if (errno != ENOENT) return errno;
      // A link to no file: the file is made where the last link points,
      // each link's text read relative to the folder the link is in.
      for (int hops = 0; hops < 40; ++hops) {
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), PATH_MAX);
        if (length < 0) return errno;
        const std::string text(target.data(), static_cast<std::size_t>(length));
        const std::size_t slash = path.rfind('/');
        path = text.starts_with('/') || slash == std::string::npos
                   ? text
                   : path.substr(0, slash + 1) + text;
        if (::lstat(path.c_str(), &info) != 0) {
          if (errno != ENOENT) return errno;
          kind = Kind::missing;
          return 0;
        }
        if (!S_ISLNK(info.st_mode)) return ENOENT;
      }
      return ELOOP;
    }
  }
  kind = S_ISREG(info.st_mode)   ? Kind::regular
         : S_ISDIR(info.st_mode) ? Kind::directory
                                 : Kind::other;
  return 0;
}

// The file as it is, opened to lock it: for reading, or, where it may only
// be written, for writing. -1 when it is missing or cannot be opened at all:
// it is then replaced unlocked, as where no locks are kept.
int open_to_lock(const std::string& path) {
  constexpr int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  const int descriptor = ::open(path.c_str(), O_RDONLY | flags);
  if (descriptor >= 0 || errno != EACCES) return descriptor;
  return ::open(path.c_str(), O_WRONLY | flags);
}

// A regular file, or a new one: the text into a temporary file in the same
// folder, renamed over it when complete, under the lock the dialogues take
// on the files they write, so that a file a running dialogue holds is left
// as it is.
int replace_file(std::string_view program, std::string_view text, const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty() || base == "." || base == "..") return cannot_write(program, EISDIR);

  const HeldStopSignals held;
  const Descriptor existing(open_to_lock(path));
  if (existing.get() >= 0 && lock_for_writing(existing.get()) == FileLock::in_use) {
    return cannot_write(program, "File in use");
  }

  std::string temporary = folder + "." + base + ".XXXXXX";
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  const int descriptor = ::mkstemp(name.data());
  if (descriptor < 0) return cannot_write(program, errno);
  temporary = name.data();
  // A new file gets the mode an ordinary one would (mkstemp gives 0600); an
  // existing one keeps its own.
  struct stat info {};
  mode_t mode = 0666;
  if (::stat(path.c_str(), &info) == 0) {
    mode = info.st_mode & 07777;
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
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return cannot_write(program, error);
  }
  return 0;
}

// A socket is opened by connecting to it: a stream socket, or a datagram
// one. -1 with errno set when neither connects.
int connect_socket(const std::string& path) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), path.size());
  for (int type : {SOCK_STREAM, SOCK_DGRAM}) {
    const int descriptor = ::socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return -1;
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      return descriptor;
    }
    const int error = errno;
    ::close(descriptor);
    errno = error;
    if (error != EPROTOTYPE) return -1;
  }
  return -1;
}

// A device, a FIFO or a socket: written straight into, as a shell's
// redirection would; the node stays what it is.
int write_into(std::string_view program, std::string_view text, const std::string& path) {
  const IgnoredBrokenPipe ignored;
  int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0 && errno == ENXIO) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
      descriptor = connect_socket(path);
    } else {
      errno = ENXIO;
    }
  }
  if (descriptor < 0) return cannot_write(program, errno);
  int error = write_all(descriptor, text) ? 0 : errno;
  if (::close(descriptor) != 0 && error == 0 && errno != EINTR) error = errno;
  return error == 0 ? 0 : cannot_write(program, error);
}

int write_file(std::string_view program, std::string_view text, const std::string& output_file) {
  std::string path;
  Kind kind = Kind::missing;
  if (const int error = resolve(output_file, path, kind); error != 0) {
    return cannot_write(program, error);
  }
  switch (kind) {
    case Kind::missing:
    case Kind::regular:
      return replace_file(program, text, path);
    case Kind::directory:
      return cannot_write(program, EISDIR);
    case Kind::other:
      break;
  }
  return write_into(program, text, path);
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
