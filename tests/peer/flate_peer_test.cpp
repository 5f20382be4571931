// The flate filter against Python's zlib: what we compress at each level Python decompresses
// to the same bytes (and reads the level we asked for from the header), and what Python
// compresses we decompress.
#include <gtest/gtest.h>

#include <string>

#include "export/core/support/flate_filter.h"
#include "tests/peer/tool_runner.h"

namespace ox {
namespace {

// Text that compresses well, then every byte value.
std::string Sample() {
  std::string bytes;
  for (int i = 0; i < 2000; ++i) bytes += "Row " + std::to_string(i) + ": The quick brown fox jumps over the lazy dog.\r\n";
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

// Prints the header's level bits (0 fastest .. 3 best) as one byte, then the decompressed data.
constexpr const char* kDecompress =
    "import sys, zlib\n"
    "data = sys.stdin.buffer.read()\n"
    "sys.stdout.buffer.write(bytes([data[1] >> 6]) + zlib.decompress(data))\n";

TEST(FlatePeer, PythonDecompressesWhatWeCompressAtEveryLevel) {
  const std::string sample = Sample();
  const std::pair<TCompressionLevel, char> levels[] = {{clNone, 0}, {clFastest, 0}, {clDefault, 2}, {clMax, 3}};
  for (const auto& [level, levelBits] : levels) {
    const std::string encoded = ToxFlateFilter().Encode(sample, level);
    const peer::ToolResult result = peer::RunTool({"python3", "-c", kDecompress}, encoded);
    if (!result.started) GTEST_SKIP() << "python3 is not installed";
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    ASSERT_FALSE(result.output.empty());
    EXPECT_EQ(result.output[0], levelBits) << level;
    EXPECT_TRUE(result.output.substr(1) == sample) << level;
  }
  // Nothing compressed is a valid stream too.
  const peer::ToolResult empty = peer::RunTool({"python3", "-c", kDecompress}, ToxFlateFilter().Encode("", clMax));
  EXPECT_EQ(empty.exitCode, 0) << empty.errors;
  EXPECT_EQ(empty.output, std::string(1, '\3'));
}

TEST(FlatePeer, WeDecompressWhatPythonCompresses) {
  const std::string sample = Sample();
  for (const int level : {0, 1, 6, 9}) {
    const peer::ToolResult result = peer::RunTool(
        {"python3", "-c", "import sys, zlib; sys.stdout.buffer.write(zlib.compress(sys.stdin.buffer.read(), " +
                              std::to_string(level) + "))"},
        sample);
    if (!result.started) GTEST_SKIP() << "python3 is not installed";
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(ToxFlateFilter().Decode(result.output) == sample) << level;
    // Python's stream without its last bytes is no whole stream.
    EXPECT_THROW(ToxFlateFilter().Decode(result.output.substr(0, result.output.size() - 1)), EFlateError) << level;
  }
}

}  // namespace
}  // namespace ox
