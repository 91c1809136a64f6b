// Placeholder until the dialogue is written.
#include "mulberan/table_analyses.h"

namespace mulberan {
void mantel_haenszel_test(console::Unit&, console::Unit&) {}
}  // namespace mulberan
