// The screen of a program: standard output written through the system, so
// that a stop signal never costs a record. A write the signal interrupts
// (a reader paused, a pager holding a long listing) keeps its bytes rather
// than failing: the line being handed over still goes to the session file,
// and the stop is honoured at the next record. From then on the screen is
// given only what it takes at once; what is left when the run ends is
// dropped, so that a paused reader never holds the end of the run.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "console_internal.h"

namespace console {
namespace {

constexpr std::size_t screen_buffer_size = 8192;
// At most this much is written to a screen that could only be asked whether
// it takes anything: a terminal or pipe that takes a byte takes this many.
constexpr std::size_t at_once_chunk = 512;

}  // namespace

ScreenBuffer::ScreenBuffer(int descriptor) : descriptor_(descriptor), buffer_(screen_buffer_size) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

ScreenBuffer::~ScreenBuffer() {
  if (at_once_ >= 0) ::close(at_once_);
}

void ScreenBuffer::stop_waiting() {
  if (never_wait_) return;
  never_wait_ = true;
  // A pipe or a terminal is opened once more, without blocking, so that
  // writes through it return at once; the flag is on this opening only,
  // never on the one the screen shares with the shell.
  struct stat info {};
  if (::fstat(descriptor_, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode))) {
    const std::string path = "/proc/self/fd/" + std::to_string(descriptor_);
    at_once_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } else if (::fstat(descriptor_, &info) == 0 && S_ISREG(info.st_mode)) {
    at_once_ = -2;  // a disk file takes its bytes without waiting for anyone
  }
}

// Bytes written without waiting: their count, 0 or -1 when the screen takes
// nothing now.
long ScreenBuffer::write_at_once(const char* bytes, std::size_t count) {
  if (at_once_ >= 0) return ::write(at_once_, bytes, count);
  if (at_once_ == -2) return ::write(descriptor_, bytes, count);
  pollfd ready{descriptor_, POLLOUT, 0};
  if (::poll(&ready, 1, 0) <= 0 || (ready.revents & POLLOUT) == 0) return 0;
  return ::write(descriptor_, bytes, std::min(count, at_once_chunk));
}

// Writes out what the buffer holds. True when it is written, or kept because
// a stop signal has come (what the screen did not take stays at the front);
// false, with errno set, when the screen fails (the bytes are then dropped).
bool ScreenBuffer::write_out() {
  const char* next = pbase();
  std::size_t left = static_cast<std::size_t>(pptr() - pbase());
  while (left > 0) {
    long n;
    if (never_wait_) {
      n = write_at_once(next, left);
      if (n <= 0 && (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
    } else {
      // The wait for the reader lets the stop signals through only while it
      // waits, and a pipe that is ready takes this much without waiting: a
      // stop signal cannot leave the run blocked on a paused reader.
      if (wait_ready(descriptor_, POLLOUT, -1) < 0 && pending_stop_signal() != 0) {
        stop_waiting();
        continue;
      }
      n = ::write(descriptor_, next, std::min<std::size_t>(left, PIPE_BUF));
      if (n < 0 && errno == EINTR) continue;
    }
    if (n <= 0) {
      const int error_number = n < 0 ? errno : EIO;
      setp(buffer_.data(), buffer_.data() + buffer_.size());
      errno = error_number;
      return false;
    }
    next += n;
    left -= static_cast<std::size_t>(n);
  }
  std::memmove(buffer_.data(), next, left);
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  pbump(static_cast<int>(left));
  return true;
}

ScreenBuffer::int_type ScreenBuffer::overflow(int_type c) {
  if (!write_out()) return traits_type::eof();
  if (pptr() == epptr()) {  // kept after a stop signal: room for the rest of the record
    const std::size_t held = buffer_.size();
    buffer_.resize(held * 2);
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    pbump(static_cast<int>(held));
  }
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

std::streamsize ScreenBuffer::xsputn(const char* text, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    if (pptr() == epptr() &&
        traits_type::eq_int_type(overflow(traits_type::eof()), traits_type::eof())) {
      break;
    }
    const auto room = static_cast<std::streamsize>(epptr() - pptr());
    const std::streamsize part = std::min(room, count - done);
    std::memcpy(pptr(), text + done, static_cast<std::size_t>(part));
    pbump(static_cast<int>(part));
    done += part;
  }
  return done;
}

int ScreenBuffer::sync() { return write_out() ? 0 : -1; }

}  // namespace console
