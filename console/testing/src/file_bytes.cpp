// What a file holds, byte for byte.
#include <fstream>
#include <iterator>

#include "console/testing/session.h"

namespace console::testing {

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace console::testing
