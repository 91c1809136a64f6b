// InputFile: the file a one-command mode reads.
#include "onecommand/input_file.h"

#include <cerrno>
#include <cstring>

namespace onecommand {

// Opens a named file or borrows standard input; owned_ records which, so that the destructor
// closes only a stream that open() got from fopen.
InputFile::~InputFile() {
  if (owned_) std::fclose(file_);
}

bool InputFile::open(const std::string& word, InputError& error) {
  if (word == "-") {
    file_ = stdin;
    display_name_ = "<stdin>";
    return true;
  }
  display_name_ = word;
  // Binary mode passes line ends through untranslated.
  file_ = std::fopen(word.c_str(), "rb");
  if (file_ == nullptr) {
    error = {0, 0, std::string("cannot open: ") + std::strerror(errno)};
    return false;
  }
  owned_ = true;
  return true;
}

}  // namespace onecommand
