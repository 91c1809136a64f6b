// The recoveries of a read statement: what a failed read or the end of the
// input gives back to the dialogue, and when it ends the run instead.
#include "reading.h"

namespace console {

// The recoveries, in their order: a failed read goes to the failure recovery
// or the report; the end of input to the end recovery, else the failure
// recovery, else the report.
ReadStatus settle(Unit& unit, Recovery recovery, Outcome outcome, bool ended_before) {
  const bool on_failure = recovery == Recovery::failure || recovery == Recovery::failure_and_end;
  const bool on_end = recovery == Recovery::end || recovery == Recovery::failure_and_end;
  switch (outcome.what) {
    case Outcome::What::ok:
      return ReadStatus::ok;
    case Outcome::What::failed:
      if (on_failure) return ReadStatus::failed;
      raise_error_report(outcome.kind, unit.name());
    case Outcome::What::ended:
      if (on_end) return ReadStatus::ended;
      // A file read at its end asked again with only a failure recovery ends the run.
      if (on_failure && !ended_before) return ReadStatus::failed;
      raise_error_report(ErrorKind::operation, unit.name());
  }
  return ReadStatus::failed;
}

}  // namespace console
