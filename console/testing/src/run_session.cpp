// One whole run over a fresh session: its screen, error output and status.
#include "console/testing/session.h"

namespace console::testing {

Run run_session(std::string answers, const std::function<void(Console&)>& dialogue,
                SessionSetup setup) {
  Session session(std::move(answers), std::move(setup));
  Run run;
  run.status = session.run(dialogue);
  run.screen = session.screen.str();
  run.error_output = session.err.str();
  return run;
}

}  // namespace console::testing
