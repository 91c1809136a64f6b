// open_csv: the CSV file a command names, opened, its first record read.
#include "onecommand/csv_input.h"

namespace onecommand {

bool open_csv(const std::string& file, CsvSource& source, InputError& error) {
  const bool opened = source.input.open(file, error);
  source.display_name = source.input.display_name();
  if (!opened) return false;
  source.records = std::make_unique<CsvRecords>(source.input.file());
  return first_record(*source.records, error);
}

}  // namespace onecommand
