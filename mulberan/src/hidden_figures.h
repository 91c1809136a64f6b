// The figures of the one-command text output that the dialogue's fields hide
// (a P-value of 1.9e-9 as .00000, a large statistic as asterisks), given in
// full after the dialogue's lines. Internal to the program's library.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/format_text.h"

namespace mulberan::one_command {

// A figure written in a dialogue's line, and the name its line in full gives.
struct LineFigure {
  std::string name;
  double value = 0.0;
};

// The hidden figures of the lines written, gathered line by line.
class HiddenFigures {
 public:
  // The figures written under format, in order: each meets the field the
  // format's own descriptors give it (groups and reversion as in writing), a
  // real field getting the figure rounded to single precision as the line
  // writes it. A figure that meets no I, F or G field is a fault of the
  // caller (std::logic_error).
  void add(console::FormatText format, std::initializer_list<LineFigure> figures);
  void add(console::FormatText format, const std::vector<LineFigure>& figures);

  // After the dialogue's lines: an empty line and one line a hidden figure,
  // "P-value 1.862e-09"; nothing when no figure is hidden.
  void write(console::Unit& unit) const;

 private:
  std::vector<std::string> lines_;
};

// The hidden figures of one line, written after it.
void write_hidden_figures(console::Unit& unit, console::FormatText format,
                          std::initializer_list<LineFigure> figures);

}  // namespace mulberan::one_command
