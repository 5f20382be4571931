// Pixel surfaces: DIB layout, pixel access per bit count, conversions and stretched drawing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics/graphic.h"
#include "platform/graphics/pixel_draw.h"
#include "platform/graphics/pixel_surface.h"

namespace platform {
namespace {

TEST(PixelSurface, RowsAreAlignedAndStoredBottomUp) {
  struct Case {
    int bits, width;
    std::size_t stride;
  };
  for (const Case& c : {Case{1, 33, 8}, Case{4, 9, 8}, Case{8, 5, 8}, Case{16, 3, 8}, Case{24, 5, 16}, Case{32, 3, 12}}) {
    TPixelSurface s(c.width, 4, c.bits);
    EXPECT_EQ(s.Stride(), c.stride) << c.bits;
    EXPECT_EQ(s.BitsSize(), c.stride * 4);
    // The top row is the last row of the buffer.
    EXPECT_EQ(s.ScanLine(0), s.Bits() + 3 * c.stride);
    EXPECT_EQ(s.ScanLine(0) - s.ScanLine(1), static_cast<std::ptrdiff_t>(c.stride));
  }
}

// A surface for decoders: the same layout as Reset, pixels left to the decoder, and only the
// row padding cleared (here over memory that held other bytes).
TEST(PixelSurface, ResetForOverwriteClearsOnlyTheRowPadding) {
  struct Case {
    int bits, width;
    std::size_t used;  // whole bytes of pixels in a row
  };
  for (const Case& c : {Case{1, 9, 1}, Case{4, 3, 1}, Case{8, 5, 5}, Case{24, 3, 9}, Case{24, 4, 12}, Case{32, 3, 12}}) {
    TPixelSurface s(c.width, 3, c.bits);
    s.Fill(0xFFFFFF, 0xFF);
    s.ResetForOverwrite(c.width, 3, c.bits);
    const TPixelSurface reset(c.width, 3, c.bits);
    EXPECT_EQ(s.Stride(), reset.Stride()) << c.bits;
    EXPECT_EQ(s.BitsSize(), reset.BitsSize());
    EXPECT_EQ(s.Palette().size(), reset.Palette().size());
    EXPECT_EQ(s.BitFields(), reset.BitFields());
    for (int row = 0; row < 3; ++row)
      for (std::size_t i = c.used; i < s.Stride(); ++i)
        ASSERT_EQ(s.ScanLine(row)[i], 0) << c.bits << " bits, row " << row << ", byte " << i;
  }
  TPixelSurface s;
  EXPECT_THROW(s.ResetForOverwrite(-1, 1, 24), EInvalidGraphicOperation);
  EXPECT_THROW(s.ResetForOverwrite(1, 1, 12), EInvalidGraphicOperation);
  EXPECT_THROW(s.ResetForOverwrite(1 << 30, 1 << 30, 32), EOutOfResources);
}

TEST(PixelSurface, PixelsRoundTripAtEveryBitCount) {
  const std::uint32_t colours[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x808080};
  for (int bits : {4, 8, 24, 32}) {
    TPixelSurface s(7, 3, bits);
    for (int i = 0; i < 6; ++i) s.SetPixel(i, 1, colours[i]);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.GetPixel(i, 1), colours[i]) << bits << " " << i;
    EXPECT_EQ(s.GetPixel(6, 1), 0u);
    EXPECT_EQ(s.GetPixel(7, 1), 0xFFFFFFFFu);
    EXPECT_EQ(s.GetPixel(0, -1), 0xFFFFFFFFu);
  }
  TPixelSurface mono(9, 2, 1);
  mono.SetPixel(8, 0, 0xF0F0F0);  // nearest: white
  mono.SetPixel(7, 0, 0x202020);
  EXPECT_EQ(mono.GetPixelValue(8, 0), 1u);
  EXPECT_EQ(mono.GetPixelValue(7, 0), 0u);
  EXPECT_EQ(mono.ScanLine(0)[1], 0x80);  // x = 8 is the high bit of the second byte
}

TEST(PixelSurface, SixteenBitLayouts) {
  TPixelSurface s(2, 1, 16);
  s.SetPixel(0, 0, RGB(255, 0, 0));
  EXPECT_EQ(s.GetPixelValue(0, 0), 0x7C00u);  // 555 by default
  s.SetBitFields(kBitFields565);
  s.SetPixel(1, 0, RGB(0, 255, 0));
  EXPECT_EQ(s.GetPixelValue(1, 0), 0x07E0u);
  s.SetPixelValue(0, 0, 0x8410);  // 565: 16/31, 32/63, 16/31
  EXPECT_EQ(s.GetPixel(0, 0), RGB(132, 130, 132));
  EXPECT_THROW(s.SetBitFields(TBitFields{0xF0F0, 0x0F00, 0x000F, 0}), EInvalidGraphicOperation);
}

TEST(PixelSurface, ConversionsKeepIndicesAndColours) {
  // A 1-bit picture becomes 8 bits with index 0 black and index 1 white.
  TPixelSurface mono(3, 1, 1);
  mono.SetPixelValue(1, 0, 1);
  TPixelSurface eight = mono.ConvertedTo(8);
  EXPECT_EQ(eight.ScanLine(0)[0], 0);
  EXPECT_EQ(eight.ScanLine(0)[1], 1);
  EXPECT_EQ(eight.GetPixel(1, 0), 0xFFFFFFu);

  // True colour to 4 bits with few colours: exact table.
  TPixelSurface rgb(4, 2, 24);
  rgb.SetPixel(0, 0, 0x123456);
  rgb.SetPixel(3, 1, 0x654321);
  TPixelSurface four = rgb.ConvertedTo(4);
  EXPECT_EQ(four.GetPixel(0, 0), 0x123456u);
  EXPECT_EQ(four.GetPixel(3, 1), 0x654321u);
  EXPECT_EQ(four.GetPixel(1, 1), 0u);

  // Back to 32 bits: the fourth byte is 0, colours unchanged.
  TPixelSurface wide = four.ConvertedTo(32);
  EXPECT_EQ(wide.GetPixelValue(0, 0), 0x00563412u);
  EXPECT_EQ(wide.ConvertedTo(16, kBitFields565).GetPixel(0, 0), RGB(0x52, 0x35, 0x10));

  // Many colours to 8 bits: nearest entries of the default table.
  TPixelSurface ramp(256, 2, 24);
  for (int x = 0; x < 256; ++x) {
    ramp.SetPixel(x, 0, RGB(x, 255 - x, x / 2));
    ramp.SetPixel(x, 1, RGB(x, x, x));
  }
  TPixelSurface indexed = ramp.ConvertedTo(8);
  ASSERT_EQ(indexed.Palette().size(), 256u);
  EXPECT_EQ(std::memcmp(indexed.Palette().data(), DefaultPalette(8).data(), 256 * sizeof(RGBQUAD)), 0);
  EXPECT_EQ(indexed.GetPixel(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(indexed.GetPixel(255, 0), RGB(255, 0, 102));
}

TEST(PixelSurface, LimitsAreEnforced) {
  TPixelSurface s;
  EXPECT_THROW(s.Reset(100000, 100000, 32), EOutOfResources);
  EXPECT_THROW(s.Reset(0x7FFFFFFF, 0, 32), EOutOfResources);  // even one row must fit
  EXPECT_THROW(s.Reset(1, 1, 2), EInvalidGraphicOperation);
  EXPECT_THROW(s.Reset(-1, 1, 8), EInvalidGraphicOperation);
  EXPECT_TRUE(s.Empty());
}

std::uint32_t At(const TPixelSurface& s, int x, int y) { return s.GetPixelValue(x, y); }

TEST(StretchSurface, NearestStretchMirrorAndClip) {
  TPixelSurface src(2, 2, 24);
  src.SetPixel(0, 0, 0x0000FF);
  src.SetPixel(1, 0, 0x00FF00);
  src.SetPixel(0, 1, 0xFF0000);
  src.SetPixel(1, 1, 0xFFFFFF);
  TPixelSurface dst(8, 4, 32);
  StretchSurface(src, TRect{0, 0, 2, 2}, dst, TRect{0, 0, 4, 4}, {});
  EXPECT_EQ(At(dst, 0, 0), 0xFFFF0000u);  // red, opaque
  EXPECT_EQ(At(dst, 3, 0), 0xFF00FF00u);
  EXPECT_EQ(At(dst, 1, 3), 0xFF0000FFu);
  EXPECT_EQ(At(dst, 4, 0), 0u);  // outside the destination
  // Mirrored horizontally into x 4..7, clipped to x < 6.
  const TRect clip{0, 0, 6, 4};
  StretchSurface(src, TRect{0, 0, 2, 2}, dst, TRect{8, 0, 4, 4}, {}, &clip);
  EXPECT_EQ(At(dst, 4, 0), 0xFF00FF00u);
  EXPECT_EQ(At(dst, 5, 3), 0xFFFFFFFFu);
  EXPECT_EQ(At(dst, 6, 0), 0u);
  EXPECT_EQ(At(dst, 7, 3), 0u);
}

TEST(StretchSurface, AlphaAndKeyColourBlending) {
  TPixelSurface src(2, 1, 32);
  src.SetPixelValue(0, 0, 0x80FF0000u);  // red at half coverage
  src.SetPixelValue(1, 0, 0x00FFFFFFu);  // fully clear
  TPixelSurface dst(2, 1, 32);
  dst.Fill(RGB(0, 0, 255), 0);  // blue, coverage 0
  StretchSurface(src, TRect{0, 0, 2, 1}, dst, TRect{0, 0, 2, 1}, {TTransparency::Alpha});
  EXPECT_EQ(At(dst, 0, 0), 0x8080007Fu);
  EXPECT_EQ(At(dst, 1, 0), 0x000000FFu);

  TPixelSurface keyed(2, 1, 24);
  keyed.SetPixel(0, 0, 0x00FF00);
  keyed.SetPixel(1, 0, 0x112233);
  TPixelSurface target(2, 1, 24);
  target.Fill(0x445566);
  StretchSurface(keyed, TRect{0, 0, 2, 1}, target, TRect{0, 0, 2, 1}, {TTransparency::KeyColour, 0x00FF00});
  EXPECT_EQ(target.GetPixel(0, 0), 0x445566u);
  EXPECT_EQ(target.GetPixel(1, 0), 0x112233u);

  // Other target bit counts go through the pixel accessors.
  TPixelSurface indexed(2, 1, 8);
  StretchSurface(keyed, TRect{0, 0, 2, 1}, indexed, TRect{0, 0, 2, 1}, {TTransparency::KeyColour, 0x00FF00});
  EXPECT_EQ(indexed.GetPixel(0, 0), 0u);
  EXPECT_EQ(indexed.GetPixel(1, 0), static_cast<std::uint32_t>(RGB(0x33, 0x33, 0x00)));
}

TEST(StretchSurface, BilinearKeepsEdgesAndAveragesBetween) {
  TPixelSurface src(2, 1, 24);
  src.SetPixel(0, 0, RGB(0, 0, 0));
  src.SetPixel(1, 0, RGB(200, 100, 0));
  TPixelSurface dst(4, 1, 24);
  TSurfaceDrawOptions options;
  options.filter = TStretchFilter::Bilinear;
  StretchSurface(src, TRect{0, 0, 2, 1}, dst, TRect{0, 0, 4, 1}, options);
  EXPECT_EQ(dst.GetPixel(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(dst.GetPixel(1, 0), RGB(50, 25, 0));
  EXPECT_EQ(dst.GetPixel(2, 0), RGB(150, 75, 0));
  EXPECT_EQ(dst.GetPixel(3, 0), RGB(200, 100, 0));
}

TEST(StretchSurface, HugeRectanglesDoNotOverflow) {
  TPixelSurface src(3, 3, 24);
  src.Fill(0x0000FF);
  TPixelSurface dst(4, 4, 32);
  StretchSurface(src, TRect{0, 0, 3, 3}, dst, TRect{-2000000000, -2000000000, 2000000000, 2000000000}, {});
  EXPECT_EQ(At(dst, 0, 0), 0xFFFF0000u);
  StretchSurface(src, TRect{0, 0, 3, 3}, dst, TRect{0, 0, 0, 4}, {});  // empty: nothing
}

}  // namespace
}  // namespace platform
