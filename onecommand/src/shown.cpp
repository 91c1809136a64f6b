// shown: a field quoted for a one-line message.
#include <string>

#include "onecommand/input_error.h"
#include "onecommand/shown_text.h"

namespace onecommand {

std::string shown(std::string_view field) { return '"' + shown_name(field) + '"'; }

}  // namespace onecommand
