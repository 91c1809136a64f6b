// The toolkit's banner and main menu.
#include "mulberan/mulberan.h"

namespace mulberan {
void toolkit_main(console::Console&) {}
}  // namespace mulberan
