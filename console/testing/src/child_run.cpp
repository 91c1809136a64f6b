// A built program as a child process over pipes or a pseudo-terminal.
#include "console/testing/child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace console::testing {
namespace {

constexpr int wait_limit_ms = 10000;

// Reads what the descriptor gives within the wait into text; false at its end
// or when nothing comes in time.
bool read_some(int descriptor, std::string& text, int wait_ms) {
  pollfd p{descriptor, POLLIN, 0};
  if (::poll(&p, 1, wait_ms) <= 0) return false;
  char buffer[4096];
  const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
  if (n <= 0) return false;
  text.append(buffer, static_cast<std::size_t>(n));
  return true;
}

}  // namespace

ChildRun::ChildRun(const std::filesystem::path& program, const std::filesystem::path& folder,
                   const ChildSetup& setup) {
  int keyboard[2] = {-1, -1};
  int screen[2] = {-1, -1};
  int errors[2];
  std::string terminal_name;
  if (::pipe(errors) != 0) throw std::runtime_error("pipe");
  if (setup.terminal) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
      throw std::runtime_error("pseudo-terminal");
    }
    terminal_name = ::ptsname(master);
    keyboard_ = master;
    screen_ = ::dup(master);
  } else {
    if (::pipe(keyboard) != 0 || ::pipe(screen) != 0) throw std::runtime_error("pipe");
  }
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), setup.words.begin(), setup.words.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    // The stop signals as a shell leaves them for a program it starts.
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (setup.terminal) {
      // A session of its own with no controlling terminal: a hang-up of the
      // pseudo-terminal sends no SIGHUP, as for a program that is not in the
      // terminal's session.
      ::setsid();
      const int slave = ::open(terminal_name.c_str(), O_RDWR | O_NOCTTY);
      if (slave < 0) ::_exit(125);
      ::dup2(slave, 0);
      ::dup2(slave, 1);
      ::close(slave);
      ::close(keyboard_);
      ::close(screen_);
    } else {
      ::dup2(keyboard[0], 0);
      ::dup2(screen[1], 1);
      for (const int d : {keyboard[0], keyboard[1], screen[0], screen[1]}) ::close(d);
    }
    ::dup2(errors[1], 2);
    ::close(errors[0]);
    ::close(errors[1]);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(errors[1]);
  errors_ = errors[0];
  if (!setup.terminal) {
    ::close(keyboard[0]);
    ::close(screen[1]);
    keyboard_ = keyboard[1];
    screen_ = screen[0];
  }
}

ChildRun::~ChildRun() {
  close_keyboard();
  close_screen();
  if (errors_ >= 0) ::close(errors_);
  if (pid_ > 0 && !waited_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

bool ChildRun::type(std::string_view text) {
  return keyboard_ >= 0 &&
         ::write(keyboard_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool ChildRun::wait_for(std::string_view text) {
  while (!screen_text_.ends_with(text)) {
    if (screen_ < 0 || !read_some(screen_, screen_text_, wait_limit_ms)) return false;
  }
  return true;
}

const std::string& ChildRun::screen_to_end() {
  while (screen_ >= 0 && read_some(screen_, screen_text_, wait_limit_ms)) {
  }
  return screen_text_;
}

void ChildRun::fill_screen() {
  // The child's own end of the pipe, opened once more without blocking: the
  // flag must not reach the child's opening.
  const std::string path = "/proc/" + std::to_string(pid_) + "/fd/1";
  const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (writer < 0) throw std::runtime_error("cannot reach the child's screen");
  const std::string filler(4096, '#');
  while (::write(writer, filler.data(), filler.size()) > 0) {
  }
  const char one = '#';
  while (::write(writer, &one, 1) > 0) {
  }
  ::close(writer);
}

bool ChildRun::screen_full() const {
  const int capacity = ::fcntl(screen_, F_GETPIPE_SZ);
  for (int tick = 0; capacity > 0 && tick < wait_limit_ms / 5; ++tick) {
    int held = 0;
    // A pipe keeps its bytes in pages: within a page of its capacity it
    // takes no more of a long output.
    if (::ioctl(screen_, FIONREAD, &held) == 0 && held >= capacity - 4096) return true;
    ::usleep(5000);
  }
  return false;
}

std::string ChildRun::error_output() {
  std::string text;
  while (errors_ >= 0 && read_some(errors_, text, wait_limit_ms)) {
  }
  return text;
}

void ChildRun::signal_it(int signal_number) { ::kill(pid_, signal_number); }

int ChildRun::signal_until_exit(int signal_number) {
  for (int tick = 0; tick < wait_limit_ms / 20; ++tick) {
    ::kill(pid_, signal_number);
    int status = 0;
    for (int wait = 0; wait < 4; ++wait) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        waited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return status_;
      }
      ::usleep(5000);
    }
  }
  return exit_status();
}

bool ChildRun::keyboard_taken() const {
  for (int tick = 0; keyboard_ >= 0 && tick < wait_limit_ms / 5; ++tick) {
    int held = 0;
    if (::ioctl(keyboard_, FIONREAD, &held) == 0 && held == 0) return true;
    ::usleep(5000);
  }
  return false;
}

void ChildRun::close_keyboard() {
  if (keyboard_ >= 0) ::close(keyboard_);
  keyboard_ = -1;
}

void ChildRun::close_screen() {
  if (screen_ >= 0) ::close(screen_);
  screen_ = -1;
}

int ChildRun::exit_status() {
  if (waited_) return status_;
  for (int tick = 0; tick < wait_limit_ms / 10; ++tick) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      waited_ = true;
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return status_;
    }
    ::usleep(10000);
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  waited_ = true;
  return -1;
}

}  // namespace console::testing
