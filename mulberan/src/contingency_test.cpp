// Placeholder until the dialogue is written.
#include "mulberan/table_analyses.h"

namespace mulberan {
void contingency_test(console::Unit&, console::Unit&) {}
}  // namespace mulberan
