// A whole file's bytes, as the tests compare them.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace zt_test {

// Empty when the file cannot be read.
inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace zt_test
