// single_field_shows: what a field shows of a double figure written, as the
// dialogues' lines are, in single precision: a figure below the float range
// is still a figure the field hides as zeros.
#include "onecommand/hidden_figures.h"

namespace onecommand {

FieldShows single_field_shows(double figure, EditField field) {
  const float written = static_cast<float>(figure);
  if (written == 0.0f && figure == figure && figure != 0.0) {
    return field_shows(0.0, field) == FieldShows::asterisks ? FieldShows::asterisks
                                                            : FieldShows::zeros;
  }
  return field_shows(written, field);
}

}  // namespace onecommand
