// fields_as_first: whether a record has as many fields as the first line,
// the one message of every mode when it has not.
#include <string>

#include "onecommand/csv_input.h"

namespace onecommand {

bool fields_as_first(const CsvRecords& records, std::size_t fields, InputError& error) {
  if (records.fields() == fields) return true;
  error = {records.record_line(), 1,
           std::to_string(records.fields()) + (records.fields() == 1 ? " field" : " fields") +
               ", where the first line has " + std::to_string(fields)};
  return false;
}

}  // namespace onecommand
