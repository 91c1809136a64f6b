// A scratch folder of a test: made fresh with a name no other run can take,
// so tests that run at the same time never share their files.
#include <stdlib.h>

#include <stdexcept>
#include <system_error>

#include "console/testing/session.h"

namespace console::testing {

ScratchFolder::ScratchFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "console-testing-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a scratch folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::put(std::string_view name, std::string_view bytes) const {
  put_file(path_ / name, bytes);
}

std::string ScratchFolder::bytes(std::string_view name) const { return file_bytes(path_ / name); }

void ScratchFolder::empty() const {
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    std::filesystem::remove_all(entry.path());
  }
}

}  // namespace console::testing
