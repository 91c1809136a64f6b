// The keyboard of a program: standard input read through the system, so that
// the wait for a typed line acts on the stop signals without a gap
// (wait_ready): a signal can never slip in between the check and the wait and
// leave the run waiting for a line that may never come.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "console_internal.h"

namespace console {

KeyboardBuffer::KeyboardBuffer(int descriptor)
    : descriptor_(descriptor), terminal_(::isatty(descriptor) != 0) {
  setg(buffer_, buffer_, buffer_);
}

KeyboardBuffer::int_type KeyboardBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  const int ready = wait_ready(descriptor_, POLLIN, -1);
  if (ready <= 0) return traits_type::eof();  // a stop signal, or the wait failed
  ssize_t n;
  do {
    n = ::read(descriptor_, buffer_, sizeof buffer_);
  } while (n < 0 && errno == EINTR && pending_stop_signal() == 0);
  if (n <= 0) {
    // A terminal that hangs up (its window closed) gives the end of the
    // input, and perhaps no SIGHUP at all: it ends the run as SIGHUP does.
    const bool hung_up = (n < 0 && errno == EIO) || (n == 0 && (ready & POLLHUP) != 0);
    if (terminal_ && hung_up) record_hang_up();
    return traits_type::eof();
  }
  setg(buffer_, buffer_, buffer_ + n);
  return traits_type::to_int_type(*gptr());
}

}  // namespace console
