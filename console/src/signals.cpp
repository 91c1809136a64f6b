// The signals that end a run: SIGINT, SIGTERM, SIGHUP, and SIGPIPE when the
// screen's reader has gone away.
//
// A handler may do almost nothing safely, so it only records the signal's
// number. The run acts on it where it can act soundly: at the next record
// handed to a unit, or in the wait for a typed line (KeyboardBuffer). The
// recorded number is the one piece of state outside the Console: a handler
// cannot be given an object.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "console_internal.h"

namespace console {
namespace {

// Written only by on_stop_signal, read by the run. sig_atomic_t is the one
// type a handler may store to; it lives outside the Console because a handler
// cannot be given an object.
volatile std::sig_atomic_t received_stop_signal = 0;

constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

extern "C" void on_stop_signal(int signal_number) {
  if (received_stop_signal == 0) received_stop_signal = signal_number;
}

}  // namespace

sigset_t stop_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : stop_signals) sigaddset(&set, s);
  return set;
}

void install_stop_signals() {
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read or write returns EINTR
  for (int s : stop_signals) {
    // A signal the caller chose to ignore (a run started with nohup) stays ignored.
    struct sigaction old {};
    if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN && s != SIGPIPE) continue;
    ::sigaction(s, &action, nullptr);
  }
}

int pending_stop_signal() { return static_cast<int>(received_stop_signal); }

void raise_signal_stop(int signal_number) {
  ProgramStop stop;
  stop.exit_status = 128 + signal_number;
  stop.signal_number = signal_number;
  throw stop;
}

void check_stop_signal() {
  if (const int s = pending_stop_signal(); s != 0) raise_signal_stop(s);
}

void record_hang_up() {
  struct sigaction current {};
  if (::sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != on_stop_signal) return;
  if (received_stop_signal == 0) received_stop_signal = SIGHUP;
}

int wait_ready(int descriptor, short events, int timeout_ms) {
  const sigset_t stops = stop_signal_set();
  sigset_t running;
  ::sigprocmask(SIG_BLOCK, &stops, &running);
  int ready = -1;
  if (pending_stop_signal() == 0) {
    pollfd wait{descriptor, events, 0};
    timespec limit{timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
    do {
      ready = ::ppoll(&wait, 1, timeout_ms < 0 ? nullptr : &limit, &running);
    } while (ready < 0 && errno == EINTR && pending_stop_signal() == 0);
    if (ready > 0) ready = wait.revents;
  }
  ::sigprocmask(SIG_SETMASK, &running, nullptr);
  return ready;
}

}  // namespace console
