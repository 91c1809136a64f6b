// Placeholder until the dialogue is written.
#include "mulberan/table_analyses.h"

namespace mulberan {
void mcnemar_test(console::Unit&, console::Unit&) {}
}  // namespace mulberan
