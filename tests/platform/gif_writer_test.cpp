// GIF files written into streams, read back with giflib: the colour table each kind of picture
// gets, pixels that keep their colours exactly where the picture has few, and pictures of many
// colours reduced to 256 close ones with their large areas exact.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics/gif_writer.h"
#include "platform/rtl/streams.h"

namespace platform {
namespace {

// The first image of a GIF as giflib reads it: its pixels as 0x00BBGGRR, top row first.
struct ReadBack {
  int width = 0, height = 0;
  int tableSize = 0;  // entries of the global colour table
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y * width + x)); }
};

int ReadFromString(GifFileType* gif, GifByteType* bytes, int length) {
  auto* source = static_cast<std::pair<const std::string*, std::size_t>*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), source->first->size() - source->second);
  std::copy_n(source->first->data() + source->second, n, bytes);
  source->second += n;
  return static_cast<int>(n);
}

ReadBack Read(const std::string& bytes) {
  std::pair<const std::string*, std::size_t> source{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, ReadFromString, &error);
  ReadBack back;
  if (!gif) {
    ADD_FAILURE() << "giflib cannot open it: " << GifErrorString(error);
    return back;
  }
  if (DGifSlurp(gif) != GIF_OK || gif->ImageCount != 1 || !gif->SColorMap) {
    ADD_FAILURE() << "giflib cannot read it: " << GifErrorString(gif->Error);
  } else {
    back.width = gif->SWidth;
    back.height = gif->SHeight;
    back.tableSize = gif->SColorMap->ColorCount;
    const SavedImage& image = gif->SavedImages[0];
    for (int i = 0; i < back.width * back.height; ++i) {
      const GifColorType c = gif->SColorMap->Colors[image.RasterBits[i]];
      back.pixels.push_back(c.Red | (c.Green << 8) | (static_cast<std::uint32_t>(c.Blue) << 16));
    }
  }
  DGifCloseFile(gif, &error);
  return back;
}

std::string Written(const TPixelSurface& surface) {
  TStringStream out;
  WriteGif(surface, out);
  return out.DataString();
}

TEST(GifWriter, IndexedPicturesKeepTheirTables) {
  TPixelSurface mono(9, 3, 1);
  mono.SetPalette({RGBQUAD{255, 255, 255, 0}, RGBQUAD{0, 0, 0, 0}});
  mono.SetPixelValue(8, 2, 1);
  mono.SetPixelValue(0, 0, 1);
  const std::string bytes = Written(mono);
  EXPECT_EQ(bytes.substr(0, 6), "GIF87a");
  ReadBack back = Read(bytes);
  EXPECT_EQ(back.tableSize, 2);
  EXPECT_EQ(back.At(0, 0), 0u);
  EXPECT_EQ(back.At(1, 0), 0xFFFFFFu);
  EXPECT_EQ(back.At(8, 2), 0u);

  // Three entries: the table is padded to four; a 4-bit picture's values past them show black.
  TPixelSurface eight(5, 2, 8);
  eight.SetPalette({RGBQUAD{0, 0, 255, 0}, RGBQUAD{0, 255, 0, 0}, RGBQUAD{255, 0, 0, 0}});
  eight.SetPixelValue(1, 0, 1);
  eight.SetPixelValue(4, 1, 2);
  back = Read(Written(eight));
  EXPECT_EQ(back.tableSize, 256);  // an 8-bit table keeps its 256 entries
  EXPECT_EQ(back.At(0, 0), 0x0000FFu);
  EXPECT_EQ(back.At(1, 0), 0x00FF00u);
  EXPECT_EQ(back.At(4, 1), 0xFF0000u);

  TPixelSurface four(3, 1, 4);
  four.SetPalette({RGBQUAD{255, 255, 255, 0}});
  four.SetPixelValue(2, 0, 9);
  back = Read(Written(four));
  EXPECT_EQ(back.tableSize, 16);
  EXPECT_EQ(back.At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(back.At(2, 0), 0u);
}

TEST(GifWriter, FewColoursStayExact) {
  for (int bits : {24, 32, 16}) {
    SCOPED_TRACE(bits);
    TPixelSurface page(40, 30, bits);
    page.Fill(0xFFFFFF);
    for (int x = 0; x < 20; ++x) page.SetPixel(x, 5, 0x336699);
    page.SetPixel(39, 29, 0x0000FF);
    const ReadBack back = Read(Written(page));
    ASSERT_EQ(back.width, 40);
    ASSERT_EQ(back.height, 30);
    EXPECT_EQ(back.tableSize, 4);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) ASSERT_EQ(back.At(x, y), page.GetPixel(x, y)) << x << "," << y;
  }
}

// 1024 colours of a gradient beside white paper and black text: 256 colours, each pixel near its
// own, the white and the black exact.
TEST(GifWriter, ManyColoursBecomeTheNearest256) {
  TPixelSurface page(64, 48, 24);
  page.Fill(0xFFFFFF);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) page.SetPixel(x, y, static_cast<std::uint32_t>((x * 8) | (y * 8) << 8 | 0x40 << 16));
  for (int x = 40; x < 60; ++x) page.SetPixel(x, 40, 0);
  const TIndexedPicture picture = IndexedColours(page);
  EXPECT_EQ(picture.colours.size(), 256u);
  const ReadBack back = Read(Written(page));
  EXPECT_EQ(back.tableSize, 256);
  int worst = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const std::uint32_t a = page.GetPixel(x, y), b = back.At(x, y);
      for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
  EXPECT_LE(worst, 16);
  EXPECT_EQ(back.At(63, 0), 0xFFFFFFu);
  EXPECT_EQ(back.At(50, 40), 0u);
}

TEST(GifWriter, RefusesWhatAGifCannotHold) {
  TStringStream out;
  EXPECT_THROW(WriteGif(TPixelSurface(0, 5, 24), out), EGifWriteError);
  EXPECT_THROW(WriteGif(TPixelSurface(70000, 1, 1), out), EGifWriteError);
  EXPECT_EQ(out.DataString(), "");
}

}  // namespace
}  // namespace platform
