// number_text: a real as the shortest text that reads back as the same
// double, for the JSON and CSV outputs.
#include <charconv>
#include <cmath>
#include <string>

#include "onecommand/decimal.h"

namespace onecommand {

std::string number_text(double value) {
  if (!std::isfinite(value)) return "null";
  char text[40];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace onecommand
