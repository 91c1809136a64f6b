// run_command: a one-command run in process, its standard output and
// standard error captured, for the tests of every program's one-command mode.
#include <iostream>
#include <sstream>

#include "console/testing/session.h"

namespace console::testing {

CommandRun run_command(const std::function<int()>& entry) {
  std::ostringstream out, err;
  std::streambuf* old_out = std::cout.rdbuf(out.rdbuf());
  std::streambuf* old_err = std::cerr.rdbuf(err.rdbuf());
  CommandRun r;
  r.status = entry();
  std::cout.rdbuf(old_out);
  std::cerr.rdbuf(old_err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace console::testing
