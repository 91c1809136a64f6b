// The keyboard of a program: standard input read through the system, so that
// the wait for a typed line acts on the stop signals without a gap. They are
// blocked from the check of the recorded signal until ppoll, which lets them
// through only while it waits: a signal can never slip in between the check
// and the wait and leave the run waiting for a line that may never come.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "console_internal.h"

namespace console {

KeyboardBuffer::KeyboardBuffer(int descriptor) : descriptor_(descriptor) {
  setg(buffer_, buffer_, buffer_);
}

KeyboardBuffer::int_type KeyboardBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  const sigset_t stops = stop_signal_set();
  sigset_t running;
  ::sigprocmask(SIG_BLOCK, &stops, &running);
  int ready = 0;
  if (pending_stop_signal() == 0) {
    // The stop signals are let through only while waiting here.
    pollfd wait{descriptor_, POLLIN, 0};
    do {
      ready = ::ppoll(&wait, 1, nullptr, &running);
    } while (ready < 0 && errno == EINTR && pending_stop_signal() == 0);
  }
  ::sigprocmask(SIG_SETMASK, &running, nullptr);
  if (ready <= 0) return traits_type::eof();  // a stop signal, or the wait failed
  ssize_t n;
  do {
    n = ::read(descriptor_, buffer_, sizeof buffer_);
  } while (n < 0 && errno == EINTR && pending_stop_signal() == 0);
  if (n <= 0) return traits_type::eof();
  setg(buffer_, buffer_, buffer_ + n);
  return traits_type::to_int_type(*gptr());
}

}  // namespace console
