// first_record: the first record of a CSV file, which fixes its separator
// and its number of fields; a file without one is an error of its own.
#include "onecommand/csv_input.h"

namespace onecommand {

bool first_record(CsvRecords& records, InputError& error) {
  switch (records.next(error)) {
    case CsvRecords::Next::record:
      return true;
    case CsvRecords::Next::end:
      error = {1, 1, "the file holds no records"};
      return false;
    case CsvRecords::Next::error:
      break;
  }
  return false;
}

}  // namespace onecommand
