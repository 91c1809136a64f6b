// Writes a file of given bytes, for a dialogue to read.
#include <fstream>

#include "console/testing/session.h"

namespace console::testing {

void put_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace console::testing
