// available_cores: the cores this process may run on, from its affinity
// mask (a container or taskset may allow fewer than the machine has).
#include <sched.h>

#include <thread>

#include "onecommand/command_line.h"

namespace onecommand {

std::int64_t available_cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware > 0 ? hardware : 1;
}

std::string_view alternative_name(Alternative alternative) {
  switch (alternative) {
    case Alternative::less:
      return "less";
    case Alternative::greater:
      return "greater";
    case Alternative::two_sided:
      break;
  }
  return "two-sided";
}

}  // namespace onecommand
