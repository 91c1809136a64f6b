// deadline: the problem line of a computation stopped by --max-time.
#include "onecommand/deadline.h"

#include "onecommand/decimal.h"

namespace onecommand {

std::string Deadline::stopped(std::string_view what) const {
  const std::string shown = number_text(seconds_);
  return std::string(what) + " was stopped after " + shown + " s (--max-time " + shown + ")";
}

}  // namespace onecommand
