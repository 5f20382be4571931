// RLE-compressed bitmaps in metafile records (LibreOffice writes its 8-bit pictures so) play
// like uncompressed ones; bad run data draw nothing and harm nothing.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/metafile/emf_player.h"
#include "platform/metafile/emf_writer.h"
#include "tests/platform/pure_colours.h"

namespace platform {
namespace {

constexpr int kSize = 60;
using test::kRed;
using test::kGreen;
using test::kBlue;
using test::kYellow;
using test::kWhite;

// A 4 x 4 picture: blue | yellow above, red | green below; palette red, green, blue, yellow.
std::vector<Byte> Info(Word bitCount, std::uint32_t compression, std::size_t bitsSize) {
  BITMAPINFOHEADER h{};
  h.biWidth = 4;
  h.biHeight = 4;
  h.biBitCount = bitCount;
  h.biCompression = compression;
  h.biSizeImage = static_cast<std::uint32_t>(bitsSize);
  h.biClrUsed = 4;
  std::vector<Byte> info(sizeof h);
  std::memcpy(info.data(), &h, sizeof h);
  const Byte table[16] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 255, 0};
  info.insert(info.end(), table, table + 16);
  return info;
}

// Bottom row first: runs, an absolute run, end of line (0 0), end of picture (0 1).
const std::vector<Byte> kRle8 = {2, 0, 2, 1, 0, 0,  2, 0, 2, 1, 0, 0,  0, 4, 2, 2, 3, 3, 0, 0,  2, 2, 2, 3, 0, 1};
const std::vector<Byte> kRle4 = {2, 0x00, 2, 0x11, 0, 0,  2, 0x00, 2, 0x11, 0, 0,  0, 4, 0x22, 0x33, 0, 0,
                                 2, 0x22, 2, 0x33, 0, 1};

std::vector<Byte> Metafile(const std::vector<Byte>& info, const std::vector<Byte>& bits) {
  TEmfWriterOptions options;
  options.frame = RECTL{0, 0, EmfPixelsToHimetric(kSize), EmfPixelsToHimetric(kSize)};
  TEmfWriter w(options);
  EMRSTRETCHDIBITS dib{};
  dib.rclBounds = {10, 10, 49, 49};
  dib.xDest = 10;
  dib.yDest = 10;
  dib.cxDest = 40;
  dib.cyDest = 40;
  dib.cxSrc = 4;
  dib.cySrc = 4;
  dib.dwRop = SRCCOPY;
  w.StretchDIBits(dib, info, bits);
  w.IncludeBounds(dib.rclBounds);
  return w.Close();
}

HDC Played(const std::vector<Byte>& emf, bool& ok) {
  HDC dc = CreateSurfaceDC(kSize, kSize);
  const TRect all{0, 0, kSize, kSize};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ok = PlayEnhMetaFileBytes(dc, emf, all);
  return dc;
}

TEST(EmfPlayerRle, CompressedBitmapsPlayLikeUncompressedOnes) {
  struct TCase {
    const char* name;
    Word bitCount;
    std::uint32_t compression;
    const std::vector<Byte>& bits;
  } cases[] = {{"RLE8", 8, BI_RLE8, kRle8}, {"RLE4", 4, BI_RLE4, kRle4}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    bool ok = false;
    HDC dc = Played(Metafile(Info(c.bitCount, c.compression, c.bits.size()), c.bits), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GetPixel(dc, 20, 20), kBlue);
    EXPECT_EQ(GetPixel(dc, 40, 20), kYellow);
    EXPECT_EQ(GetPixel(dc, 20, 40), kRed);
    EXPECT_EQ(GetPixel(dc, 40, 40), kGreen);
    EXPECT_EQ(GetPixel(dc, 5, 5), kWhite);
    EXPECT_EQ(GetPixel(dc, 52, 52), kWhite);
    DeleteDC(dc);
  }
}

TEST(EmfPlayerRle, BadRunsDrawNothing) {
  const std::vector<std::vector<Byte>> bad = {
      {0, 2, 9, 9, 2, 0, 0, 1},  // a delta far past the picture
      {0, 200, 1, 2},            // an absolute run longer than the data
  };
  for (const auto& bits : bad) {
    bool ok = false;
    HDC dc = Played(Metafile(Info(8, BI_RLE8, bits.size()), bits), ok);
    EXPECT_TRUE(ok);  // the record itself is sound
    for (int y = 0; y < kSize; y += 5)
      for (int x = 0; x < kSize; x += 5) ASSERT_EQ(GetPixel(dc, x, y), kWhite) << x << "," << y;
    DeleteDC(dc);
  }
}

// A record declaring 4 x 2,000,000 pixels in a few bytes of runs (a picture of 8 MB, every row
// but the first unset) is skipped: nothing drawn.
TEST(EmfPlayerRle, APictureFarLargerThanItsRunsIsSkipped) {
  std::vector<Byte> info = Info(8, BI_RLE8, 6);
  const std::int32_t height = 2000000;
  std::memcpy(info.data() + offsetof(BITMAPINFOHEADER, biHeight), &height, 4);
  const std::vector<Byte> runs = {4, 2, 0, 0, 0, 1};
  bool ok = false;
  HDC dc = Played(Metafile(info, runs), ok);
  EXPECT_TRUE(ok);
  for (int y = 0; y < kSize; y += 5)
    for (int x = 0; x < kSize; x += 5) ASSERT_EQ(GetPixel(dc, x, y), kWhite) << x << "," << y;
  DeleteDC(dc);
}

}  // namespace
}  // namespace platform
