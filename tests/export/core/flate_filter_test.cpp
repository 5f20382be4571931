// Deflate and inflate of whole buffers in the zlib format, and the checks on what is decoded.
#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

#include "export/core/support/flate_filter.h"
#include "platform/rtl/zlib_deflate.h"

namespace ox {
namespace {

std::string Random(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() % 7 == 0 ? random() : 'a' + random() % 4);
  return bytes;
}

const std::pair<TCompressionLevel, unsigned char> kLevels[] = {
    {clNone, 0x01}, {clFastest, 0x01}, {clDefault, 0x9C}, {clMax, 0xDA}};

TEST(FlateFilter, EveryLevelRoundTripsEveryInput) {
  ToxFlateFilter filter;
  const std::string inputs[] = {"", "hello", std::string(10240 * 3, 'x'), Random(100000, 1), std::string(1, '\0')};
  for (const auto& [level, secondByte] : kLevels) {
    for (const std::string& input : inputs) {
      const std::string encoded = filter.Encode(input, level);
      ASSERT_GE(encoded.size(), 6u);  // header and check value around any data
      EXPECT_EQ(static_cast<unsigned char>(encoded[0]), 0x78);
      EXPECT_EQ(static_cast<unsigned char>(encoded[1]), secondByte) << level;
      EXPECT_EQ(filter.Decode(encoded), input) << level << " " << input.size();
    }
  }
  // Stored blocks hold the data as they are.
  EXPECT_NE(filter.Encode("stored as it is", clNone).find("stored as it is"), std::string::npos);
  EXPECT_LT(filter.Encode(std::string(10000, 'z'), clMax).size(), 100u);
}

// Runs of one byte with noise between them, as rows of a page image have.
std::string RunsAndNoise(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes;
  while (bytes.size() < size) {
    bytes.append(random() % 3000, static_cast<char>(0xFF));
    for (unsigned n = random() % 40; n > 0; --n) bytes += static_cast<char>(random());
  }
  bytes.resize(size);
  return bytes;
}

TEST(ZlibDeflate, EveryLevelReadsBackAsTheData) {
  ToxFlateFilter filter;
  const std::string inputs[] = {"", std::string(1, '\0'), Random(70000, 5), RunsAndNoise(3 << 20, 6),
                                std::string(5 << 20, 'q')};
  for (int level = platform::MinDeflateLevel; level <= 9; ++level)
    for (const std::string& input : inputs)
      EXPECT_EQ(filter.Decode(platform::ZlibDeflate(input, level)), input) << level << " " << input.size();
  // Levels out of range are the nearest one.
  EXPECT_EQ(platform::ZlibDeflate("abcabcabc", -3), platform::ZlibDeflate("abcabcabc", 0));
  EXPECT_EQ(filter.Decode(platform::ZlibDeflate("abcabcabc", 40)), "abcabcabc");
  // A page of one colour stays small at the fastest level.
  EXPECT_LT(platform::ZlibDeflate(std::string(4 << 20, static_cast<char>(0xFF)), 1).size(), 10000u);
}

// Each thread compresses with its own compressors; what one writes does not depend on others.
TEST(ZlibDeflate, ThreadsDeflateAtOnce) {
  const std::string input = RunsAndNoise(1 << 20, 7);
  const std::string alone = platform::ZlibDeflate(input, 4);
  std::vector<std::string> results(4);
  {
    std::vector<std::jthread> threads;
    for (std::string& result : results)
      threads.emplace_back([&input, &result] {
        for (int round = 0; round < 3; ++round) result = platform::ZlibDeflate(input, 4 + round % 2 * 2);
      });
  }
  for (const std::string& result : results) EXPECT_EQ(result, alone);
}

TEST(FlateFilter, StreamsAreReadFromTheirStartAndReturnedAtZero) {
  ToxFlateFilter filter;
  platform::TMemoryStream input;
  input.WriteString("stream content, stream content, stream content");  // position at the end
  const std::unique_ptr<platform::TMemoryStream> encoded = filter.Encode(input, clDefault);
  EXPECT_EQ(encoded->Position(), 0);
  encoded->Seek(0, platform::soFromEnd);
  const std::unique_ptr<platform::TMemoryStream> decoded = filter.Decode(*encoded);
  EXPECT_EQ(decoded->Position(), 0);
  EXPECT_EQ(std::string(static_cast<const char*>(decoded->Memory()), static_cast<std::size_t>(decoded->Size())),
            "stream content, stream content, stream content");
  platform::TMemoryStream empty;
  EXPECT_EQ(filter.Decode(empty)->Size(), 0);
}

TEST(FlateFilter, TruncatedCorruptAndOversizedDataAreErrors) {
  ToxFlateFilter filter;
  const std::string data = Random(50000, 2);
  const std::string encoded = filter.Encode(data, clDefault);
  struct Case {
    std::string input, error;
  };
  const Case cases[] = {
      {encoded.substr(0, encoded.size() - 4), "end before the end of the compressed stream"},  // no check value
      {encoded.substr(0, encoded.size() / 2), "end before the end of the compressed stream"},
      {encoded.substr(0, 2), "end before the end of the compressed stream"},
      {"\x78\x9C\xFF\xFF\xFF", "corrupt"},
      {"\x12\x34", "corrupt"},
      {std::string(encoded).replace(encoded.size() - 1, 1, "\x01"), "corrupt"},  // wrong check value
  };
  for (const Case& c : cases) {
    try {
      filter.Decode(c.input);
      ADD_FAILURE() << "decoded " << c.input.size() << " bytes";
    } catch (const EFlateError& error) {
      EXPECT_NE(error.Message().find(c.error), std::string::npos) << error.Message();
      EXPECT_EQ(error.Message().rfind("Flate data at offset ", 0), 0u) << error.Message();
    }
  }

  const std::string thousand = filter.Encode(std::string(1000, 'a'), clMax);
  EXPECT_EQ(ToxFlateFilter(1000).Decode(thousand).size(), 1000u);  // exactly the limit
  try {
    ToxFlateFilter(999).Decode(thousand);
    FAIL();
  } catch (const EFlateError& error) {
    EXPECT_NE(error.Message().find("exceed 999 bytes"), std::string::npos) << error.Message();
  }
  // A small bomb: 64 MiB of zeros stop at the limit instead of being decoded whole.
  const std::string bomb = filter.Encode(std::string(std::size_t{64} << 20, '\0'), clMax);
  EXPECT_THROW(ToxFlateFilter(1 << 20).Decode(bomb), EFlateError);
}

}  // namespace
}  // namespace ox
