// four_digits: a figure to 4 significant digits in the exponent form, for the
// lines that give in full the figures a dialogue's field hides.
#include <charconv>
#include <string>

#include "onecommand/hidden_figures.h"

namespace onecommand {

std::string four_digits(double value) {
  char text[32];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 3);
  return std::string(text, result.ptr);
}

}  // namespace onecommand
