// Decodes kept for the next draw of a picture share one budget over all pictures: a document of
// many large pictures keeps a few decoded, the least recently drawn given up first.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/graphics/kept_decode.h"
#include "platform/graphics/pixel_surface.h"

namespace platform {
namespace {

// 8 MiB of pixels: a quarter of the budget.
std::shared_ptr<const TPixelSurface> Decode(int width = 1024) {
  return std::make_shared<const TPixelSurface>(width, 2048, 32);
}

TEST(KeptDecode, AllPicturesShareOneBudgetTheLeastRecentlyDrawnGoingFirst) {
  std::vector<TKeptDecode> pictures(5);
  for (int i = 0; i < 4; ++i) pictures[static_cast<std::size_t>(i)].Keep(1, Decode());
  for (const TKeptDecode& picture : pictures) EXPECT_EQ(picture.Find(1) != nullptr, &picture != &pictures.back());
  EXPECT_TRUE(pictures[0].Find(1));  // drawn again: the most recent now
  pictures[4].Keep(1, Decode());
  EXPECT_TRUE(pictures[0].Find(1));
  EXPECT_FALSE(pictures[1].Find(1));
  EXPECT_TRUE(pictures[2].Find(1));
  EXPECT_TRUE(pictures[4].Find(1));
  EXPECT_FALSE(pictures[4].Find(2));  // kept for another size only
}

TEST(KeptDecode, OnlySmallDecodesAreKept) {
  TKeptDecode picture;
  picture.Keep(1, Decode(1025));
  EXPECT_FALSE(picture.Find(1));
  picture.Keep(1, Decode());
  EXPECT_TRUE(picture.Find(1));
  picture.Forget();
  EXPECT_FALSE(picture.Find(1));
}

}  // namespace
}  // namespace platform
