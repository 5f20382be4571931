/*
 * Parses a file with no event handlers set, so only its error code remains.
 */
#include "tests/peer/rtf_read_back.h"

#include "interchange/rtf/rtf_reader.h"

namespace ox_test {

int RTFReadBackError(const std::string& fileName) {
  zt::TZTRTFReader reader;
  return static_cast<int>(reader.ReadFromFile(fileName));
}

}  // namespace ox_test
