// Golden-file comparison for tests that write text or other bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zt_test {

// The bytes as `od -c` shows them, without offsets: printable ASCII as it is, the usual escapes
// (\r \n \t \f \0) and every other byte in three octal digits, each followed by one space, so
// that a difference in line ends or page breaks is plain in a failure message.
inline std::string OctalDump(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    switch (b) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\f': out += "\\f"; break;
      case '\0': out += "\\0"; break;
      default:
        if (b >= 0x20 && b < 0x7F) {
          out += static_cast<char>(b);
        } else {
          out += static_cast<char>('0' + (b >> 6));
          out += static_cast<char>('0' + ((b >> 3) & 7));
          out += static_cast<char>('0' + (b & 7));
        }
    }
    out += ' ';
  }
  return out;
}

// Compares `bytes` with the file exactly. With ZT_UPDATE_GOLDEN=1 in the environment the file is
// (re)written instead.
inline void ExpectMatchesGoldenBytes(const std::string& bytes, const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  const char* update = std::getenv("ZT_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return;
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in.good()) << file << " is missing; run with ZT_UPDATE_GOLDEN=1 to make it";
  const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(OctalDump(bytes), OctalDump(expected)) << file.filename().string();
}

}  // namespace zt_test
