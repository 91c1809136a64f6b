// HiddenFigures: the figures of the one-command text lines that their fields
// show as only zeros or as asterisks, found through the format's own
// descriptors and written afterwards to 4 significant digits.
#include "hidden_figures.h"

#include <span>
#include <stdexcept>

#include "console/descriptor_walk.h"
#include "mulberan/one_command_formats.h"
#include "mulberan/table_formats.h"
#include "onecommand/hidden_figures.h"

namespace mulberan::one_command {

namespace {

// Walks the format and the figures in step, tests each figure against the field it lands in, and
// appends a line to lines for each one the field does not show. Lines appended before a throw stay
// in lines.
void add_lines(std::vector<std::string>& lines, console::FormatText format,
               std::span<const LineFigure> figures) {
  console::DescriptorWalk walk(format, figures.size());
  std::size_t met = 0;
  for (console::WalkStep step = walk.next(); step.what != console::WalkStep::What::done;
       step = walk.next()) {
    // Steps that are not items carry no figure, so they must not be counted in met.
    if (step.what != console::WalkStep::What::item) continue;
    const console::Descriptor& d = *step.descriptor;
    const LineFigure& figure = figures[step.item];
    // Starts as an integer field; the fixed and general cases below change only the kind, keeping
    // the descriptor's width and decimals.
    onecommand::EditField field{onecommand::FieldKind::integer, d.width, d.decimals};
    onecommand::FieldShows shows = onecommand::FieldShows::figure;
    switch (d.kind) {
      case console::DescriptorKind::integer:
        shows = onecommand::field_shows(figure.value, field);
        break;
      case console::DescriptorKind::fixed:
        field.kind = onecommand::FieldKind::fixed;
        shows = onecommand::single_field_shows(figure.value, field);
        break;
      case console::DescriptorKind::general:
        field.kind = onecommand::FieldKind::general;
        shows = onecommand::single_field_shows(figure.value, field);
        break;
      default:
        throw std::logic_error("the figure '" + figure.name + "' meets no I, F or G field");
    }
    ++met;
    if (shows != onecommand::FieldShows::figure) {
      // Takes the unrounded double, even where the test above used single precision.
      lines.push_back(onecommand::hidden_figure_line(figure.name, figure.value));
    }
  }
  // A walk that ends early would otherwise leave the remaining figures untested without notice.
  if (met != figures.size()) throw std::logic_error("more figures than the format's fields");
}

}  // namespace

void HiddenFigures::add(console::FormatText format, std::initializer_list<LineFigure> figures) {
  // The span only views the caller's list during the call; what lines_ keeps are finished strings.
  add_lines(lines_, format, std::span<const LineFigure>(figures.begin(), figures.size()));
}

void HiddenFigures::add(console::FormatText format, const std::vector<LineFigure>& figures) {
  add_lines(lines_, format, figures);
}

void HiddenFigures::write(console::Unit& unit) const {
  // Returning here also keeps the separating empty line out of the output. The lines are not
  // cleared by writing, so a second call repeats them.
  if (lines_.empty()) return;
  console::write_formatted(unit, table_formats::kEmptyLine);
  for (const std::string& line : lines_) {
    console::write_formatted(unit, one_command_formats::kFigureInFull, line);
  }
}

// Gathers before it writes, so a std::logic_error from add leaves unit without any of these lines.
void write_hidden_figures(console::Unit& unit, console::FormatText format,
                          std::initializer_list<LineFigure> figures) {
  HiddenFigures hidden;
  hidden.add(format, figures);
  hidden.write(unit);
}

}  // namespace mulberan::one_command
