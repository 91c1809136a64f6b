// The input file of a one-command mode: a named file, or standard input
// for "-".
#pragma once

#include <cstdio>
#include <string>

#include "onecommand/input_error.h"

namespace onecommand {

class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens the file a command-line word names ("-" for standard input);
  // false sets error ("cannot open: REASON").
  bool open(const std::string& word, InputError& error);

  std::FILE* file() const { return file_; }
  // The name messages give: the word, or "<stdin>".
  const std::string& display_name() const { return display_name_; }

 private:
  std::FILE* file_ = nullptr;
  bool owned_ = false;
  std::string display_name_;
};

}  // namespace onecommand
