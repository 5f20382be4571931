// Data deflated in pieces on several threads read back as one zlib stream, whose check value
// zlib verifies.
#include <gtest/gtest.h>

#include <random>

#include "export/core/support/parallel_deflate.h"

namespace ox {
namespace {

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

TEST(ParallelDeflate, PiecesReadBackAsTheWholeData) {
  ToxFlateFilter filter;
  const std::size_t sizes[] = {2 * ParallelDeflatePieceSize, 5 * ParallelDeflatePieceSize + 7,
                               40 * ParallelDeflatePieceSize + 1};
  for (std::size_t size : sizes) {
    const std::string runs = RunsAndNoise(size, static_cast<unsigned>(size));
    // A run that spans every piece boundary.
    const std::string oneByte(size, 'q');
    for (const std::string* input : {&runs, &oneByte}) {
      for (TFlateStrategy strategy : {fsRunLength, fsDefault}) {
        const std::string packed = ParallelDeflate(*input, clMax, strategy);
        ASSERT_GE(packed.size(), 6u);
        EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78);
        EXPECT_EQ(filter.Decode(packed), *input) << size << " " << strategy;
      }
    }
  }
}

TEST(ParallelDeflate, SmallDataAreDeflatedWhole) {
  ToxFlateFilter filter;
  for (const std::string& input : {std::string(), std::string("abc"), RunsAndNoise(2 * ParallelDeflatePieceSize - 1, 3)})
    for (TFlateStrategy strategy : {fsRunLength, fsDefault})
      EXPECT_EQ(ParallelDeflate(input, clMax, strategy), filter.Encode(input, clMax, strategy)) << input.size();
}

TEST(ParallelDeflate, RunLengthKeepsRunsSmall) {
  const std::string page(8 * ParallelDeflatePieceSize, static_cast<char>(0xFF));
  EXPECT_LT(ParallelDeflate(page, clMax, fsRunLength).size(), page.size() / 200);
}

}  // namespace
}  // namespace ox
