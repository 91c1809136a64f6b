// hidden_figure_line: "NAME 1.862e-09", a figure that its field shows as
// zeros or asterisks, given in full after the dialogue's lines.
#include <string>

#include "onecommand/hidden_figures.h"

namespace onecommand {

std::string hidden_figure_line(std::string_view name, double value) {
  std::string line(name);
  line.push_back(' ');
  line.append(four_digits(value));
  return line;
}

}  // namespace onecommand
