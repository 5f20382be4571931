// Blits: ternary raster operations, stretching, masks and DIB sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/raster_test_util.h"

namespace platform {
namespace {

using test::Picture;
using test::TSurface;

// Checks blits by painting small surfaces with known colours, running one operation and reading
// the pixels back, singly or as a text picture with one letter per pixel and a line per row. The
// cases run from plain, stretched and masked copies between contexts to device-independent bitmaps
// (DIBs) drawn from raw memory and read back out. One large test compares two drawing calls with
// each other over many formats and placements, and the last tests cover refused input and memory
// contexts.
HBRUSH SolidBrush(COLORREF c) { return CreateSolidBrush(c); }

// The right and bottom edges of the rectangle are excluded, so {1, 0, 2, 1} paints the single
// pixel (1, 0).
void Fill(HDC dc, const TRect& r, COLORREF c) {
  HBRUSH b = SolidBrush(c);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

TEST(RasterBlit, TernaryOperationTable) {
  // Colours as COLORREF; the operations work bitwise on all 24 bits.
  const std::uint32_t S = 0x00F0AA, D = 0x3355CC, P = 0x0F0F0F;
  // The expected result is computed on whole 32-bit values, so an inversion also sets the unused
  // top byte; the comparison below masks that byte off.
  struct Case {
    const char* name;
    std::uint32_t rop;
    std::function<std::uint32_t(std::uint32_t, std::uint32_t, std::uint32_t)> want;  // (p, s, d)
  };
  // The low bytes AA, CC and 0F of source, destination and pattern already hold all eight
  // combinations of the three bits, so a wrong entry in an operation's truth table shows up. The
  // last operation, for example, keeps the destination where the source bit is 1 and takes the
  // pattern where it is 0, which gives 0x0F5F8D.
  const Case cases[] = {
      {"SRCCOPY", SRCCOPY, [](auto, auto s, auto) { return s; }},
      {"SRCAND", SRCAND, [](auto, auto s, auto d) { return s & d; }},
      {"SRCPAINT", SRCPAINT, [](auto, auto s, auto d) { return s | d; }},
      {"SRCINVERT", SRCINVERT, [](auto, auto s, auto d) { return s ^ d; }},
      {"SRCERASE", SRCERASE, [](auto, auto s, auto d) { return s & ~d; }},
      {"NOTSRCCOPY", NOTSRCCOPY, [](auto, auto s, auto) { return ~s; }},
      {"NOTSRCERASE", NOTSRCERASE, [](auto, auto s, auto d) { return ~(s | d); }},
      {"MERGECOPY", MERGECOPY, [](auto p, auto s, auto) { return p & s; }},
      {"MERGEPAINT", MERGEPAINT, [](auto, auto s, auto d) { return ~s | d; }},
      {"PATCOPY", PATCOPY, [](auto p, auto, auto) { return p; }},
      {"PATPAINT", PATPAINT, [](auto p, auto s, auto d) { return p | ~s | d; }},
      {"PATINVERT", PATINVERT, [](auto p, auto, auto d) { return p ^ d; }},
      {"DSTINVERT", DSTINVERT, [](auto, auto, auto d) { return ~d; }},
      {"BLACKNESS", BLACKNESS, [](auto, auto, auto) { return 0u; }},
      {"WHITENESS", WHITENESS, [](auto, auto, auto) { return 0xFFFFFFu; }},
      {"DPa", 0xA000C9, [](auto p, auto, auto d) { return p & d; }},
      {"DPo", 0xFA0089, [](auto p, auto, auto d) { return p | d; }},
      {"PSDPxax", 0xB8074A, [](auto p, auto s, auto d) { return ((d ^ p) & s) ^ p; }},
  };
  for (const Case& c : cases) {
    // Each case gets new surfaces, because the blit before it has changed its destination.
    TSurface src(2, 2), dst(2, 2);
    Fill(src, {0, 0, 2, 2}, S);
    Fill(dst, {0, 0, 2, 2}, D);
    HBRUSH brush = SolidBrush(P);
    SelectObject(dst, brush);
    // Only column 0 of the two is blitted; column 1 is the control that must keep its colour.
    EXPECT_TRUE(BitBlt(dst, 0, 0, 1, 2, src, 0, 0, c.rop)) << c.name;
    EXPECT_EQ(GetPixel(dst, 0, 1), c.want(P, S, D) & 0xFFFFFF) << c.name;
    EXPECT_EQ(GetPixel(dst, 1, 1), D) << c.name;  // outside the blit
    // The brush has to leave the context before it is deleted, since GDI does not allow deleting
    // an object that is still selected.
    SelectObject(dst, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
  }
  // Operations without a source need none.
  TSurface dst(1, 1);
  // Blackness depends on neither source nor pattern, so a null source context is accepted; the
  // source copy below needs one and must report failure.
  EXPECT_TRUE(BitBlt(dst, 0, 0, 1, 1, nullptr, 0, 0, BLACKNESS));
  EXPECT_EQ(GetPixel(dst, 0, 0), 0u);
  EXPECT_FALSE(BitBlt(dst, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

TEST(RasterBlit, StretchNearest) {
  TSurface src(2, 2);
  Fill(src, {0, 0, 1, 1}, 0x0000FF);
  Fill(src, {1, 0, 2, 1}, 0x00FF00);
  Fill(src, {0, 1, 1, 2}, 0xFF0000);
  Fill(src, {1, 1, 2, 2}, 0x000000);
  TSurface big(4, 4);
  EXPECT_TRUE(StretchBlt(big, 0, 0, 4, 4, src, 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(Picture(big, {0, 0, 4, 4}), "rrgg\nrrgg\nbb##\nbb##\n");
  // Mirrored horizontally by a negative destination width.
  TSurface mirror(4, 2);
  // Starting at x = 4 with width -4 covers columns 3 down to 0, so the source's left column ends
  // up on the right.
  StretchBlt(mirror, 4, 0, -4, 2, src, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(Picture(mirror, {0, 0, 4, 2}), "ggrr\n##bb\n");
  // Shrinking picks the pixels under the destination pixel centres.
  TSurface small(2, 2);
  // The destination centres 0.5 and 1.5 scale to 1 and 3 in the enlarged picture, one in each
  // two-pixel block, which brings the original four colours back.
  StretchBlt(small, 0, 0, 2, 2, big, 0, 0, 4, 4, SRCCOPY);
  EXPECT_EQ(Picture(small, {0, 0, 2, 2}), "rg\nb#\n");
}

TEST(RasterBlit, CopyIsClippedAndReadsOnlyTheSource) {
  TSurface src(6, 6), dst(6, 6);
  Fill(src, {0, 0, 6, 6}, 0x0000FF);
  IntersectClipRect(dst, 2, 2, 4, 4);
  EXPECT_TRUE(BitBlt(dst, 0, 0, 6, 6, src, 0, 0, SRCCOPY));
  // The clip from 2 to 4 on both axes leaves 2 x 2 pixels of the 36.
  EXPECT_EQ(test::CountPixels(dst, {0, 0, 6, 6}, 0x0000FF), 4);
  // Source pixels outside the source leave the destination alone.
  SelectClipRgn(dst, 0);
  TSurface other(6, 6);
  BitBlt(other, 0, 0, 6, 6, src, 3, 3, SRCCOPY);
  // Reading from (3, 3) finds only columns and rows 3 to 5 inside the source, hence 3 x 3 painted
  // pixels.
  EXPECT_EQ(test::CountPixels(other, {0, 0, 6, 6}, 0x0000FF), 9);
  // Blitting a surface onto itself moves pixels like a copy through a buffer.
  TSurface self(4, 1);
  Fill(self, {0, 0, 1, 1}, 0x0000FF);
  Fill(self, {1, 0, 2, 1}, 0x00FF00);
  // Source and destination overlap by two pixels. Copying left to right without a buffer would
  // read pixels already overwritten and smear red across the row, giving rrrr.
  BitBlt(self, 1, 0, 3, 1, self, 0, 0, SRCCOPY);
  EXPECT_EQ(Picture(self, {0, 0, 4, 1}), "rrg.\n");
}

// A one-bit bitmap has no colours of its own; the destination context supplies them. The highest
// bit is the leftmost pixel, so 0xA0 reads 1 0 1 0 and becomes green, red, green, red.
TEST(RasterBlit, MonochromeSourceTakesTextAndBackgroundColours) {
  const std::uint8_t rows[1] = {0xA0};  // 1 0 1 0
  HBITMAP mono = CreateMonoBitmap(4, 1, rows, 1);
  HDC src = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(src, mono);
  EXPECT_EQ(old, DefaultBitmapHandle());
  TSurface dst(4, 1);
  SetTextColor(dst, 0x0000FF);  // bit 0
  SetBkColor(dst, 0x00FF00);    // bit 1
  BitBlt(dst, 0, 0, 4, 1, src, 0, 0, SRCCOPY);
  EXPECT_EQ(Picture(dst, {0, 0, 4, 1}), "grgr\n");
  // The default bitmap goes back in first, so the test's bitmap is no longer selected when it is
  // deleted.
  SelectObject(src, old);
  DeleteDC(src);
  DeleteObject(mono);
}

TEST(RasterBlit, MaskBltPicksOperationPerMaskBit) {
  TSurface src(4, 1), dst(4, 1);
  Fill(src, {0, 0, 4, 1}, 0x0000FF);
  const std::uint8_t bits[1] = {0x60};  // 0 1 1 0
  HBITMAP mask = CreateMonoBitmap(4, 1, bits, 1);
  // Foreground SRCCOPY where the mask is 1, background "leave the destination".
  std::uint32_t rop = (0xAAu << 24) | SRCCOPY;
  // The top byte of the operation code applies where the mask bit is 0, and 0xAA there yields the
  // destination. Mask 0x60 therefore lets red through in the two middle pixels only.
  EXPECT_TRUE(MaskBlt(dst, 0, 0, 4, 1, src, 0, 0, mask, 0, 0, rop));
  EXPECT_EQ(Picture(dst, {0, 0, 4, 1}), ".rr.\n");
  DeleteObject(mask);
}

TEST(RasterBlit, StretchDIBitsFromDibs) {
  // A 2 x 2 24-bit bottom-up DIB: the bottom row comes first.
  std::uint8_t bits24[2 * 8] = {
      0, 0, 255, 0, 255, 0, 0, 0,   // bottom: red, green
      255, 0, 0, 0, 0, 0, 0, 0,     // top: blue, black
  };
  // Zeroing the structure also sets the compression to BI_RGB. Each row of two pixels takes 6
  // bytes and is padded to 8, with the bytes of a pixel in the order blue, green, red.
  BITMAPINFO info{};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = 2;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  TSurface dst(4, 4);
  // The return value counts source rows, so it is 2 although four destination rows are painted.
  EXPECT_EQ(StretchDIBits(dst, 0, 0, 4, 4, 0, 0, 2, 2, bits24, &info, DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(Picture(dst, {0, 0, 4, 4}), "bb##\nbb##\nrrgg\nrrgg\n");
  // Source rows count from the bottom: row 0 of the source rectangle is the bottom row.
  TSurface part(2, 1);
  StretchDIBits(part, 0, 0, 2, 1, 0, 0, 2, 1, bits24, &info, DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(Picture(part, {0, 0, 2, 1}), "rg\n");
  // Top-down 1-bit DIB with a colour table.
  struct {
    // BITMAPINFO has room for one colour only, so this structure puts both table entries directly
    // behind the header, where a DIB's colour table belongs.
    BITMAPINFOHEADER h;
    RGBQUAD colors[2];
  } mono{};
  mono.h.biSize = 40;
  mono.h.biWidth = 3;
  // A negative height marks the rows as stored from the top down.
  mono.h.biHeight = -1;
  mono.h.biPlanes = 1;
  mono.h.biBitCount = 1;
  mono.colors[0] = {0, 0, 255, 0};  // red
  mono.colors[1] = {255, 0, 0, 0};  // blue
  std::uint8_t bits1[4] = {0x40, 0, 0, 0};  // 0 1 0
  TSurface m(3, 1);
  // Unlike the monochrome bitmap above, a one-bit DIB takes its colours from its own table: bits 0
  // 1 0 give red, blue, red.
  SetDIBitsToDevice(m, 0, 0, 3, 1, 0, 0, 0, 1, bits1, reinterpret_cast<BITMAPINFO*>(&mono), DIB_RGB_COLORS);
  EXPECT_EQ(Picture(m, {0, 0, 3, 1}), "rbr\n");
}

// An unscaled copy of a DIB takes whole rows at once; the pixels must be those the general road
// (SetDIBitsToDevice, pixel by pixel) stores, for every format, both row orders, source and
// destination offsets, sources read partly outside the picture, clipping, a moved viewport and
// bottom-up destinations.
TEST(RasterBlit, UnscaledDibCopyStoresTheGeneralRoadsPixels) {
  // The bitFields flag means that three colour masks follow the header in place of a fixed channel
  // layout.
  struct Format {
    const char* name;
    std::uint16_t bitCount;
    bool bitFields;
  };
  const Format formats[] = {{"1", 1, false},  {"4", 4, false},  {"8", 8, false},  {"16", 16, false},
                            {"16 masks", 16, true}, {"24", 24, false}, {"32", 32, false}, {"32 masks", 32, true}};
  // A position on the destination, a size used for both source and destination, and the source
  // offset. A rectangle without width counts as absent.
  struct Placement {
    const char* name;
    int x, y, w, h, xSrc, ySrc;
    TRect clip;          // empty: none
    TRect exclude;       // empty: none
    TPoint viewport;
  };
  // On the 20 x 16 surface "off the surface" shows just a 5 x 4 corner. "Before the picture"
  // starts at column -2 and row -1, so of its 6 x 6 pixels only 4 x 5 lie in the source.
  const Placement placements[] = {
      {"whole", 0, 0, 13, 9, 0, 0, {}, {}, {0, 0}},
      {"offsets", 3, 4, 7, 5, 2, 3, {}, {}, {0, 0}},
      {"past the picture", 5, 2, 13, 9, 4, 2, {}, {}, {0, 0}},
      {"before the picture", 1, 1, 6, 6, -2, -1, {}, {}, {0, 0}},
      {"clipped", 0, 0, 13, 9, 0, 0, {2, 1, 9, 7}, {}, {0, 0}},
      {"clipped around a hole", 1, 2, 12, 8, 1, 0, {}, {4, 3, 7, 6}, {0, 0}},
      {"off the surface", 15, 12, 13, 9, 0, 0, {}, {}, {0, 0}},
      {"moved viewport", 0, 0, 9, 7, 2, 1, {}, {}, {5, -2}},
  };
  // Thirteen pixels do not fill whole bytes at 1 or 4 bits and need row padding at 24 bits, so
  // mistakes at row ends become visible.
  const int width = 13, height = 9;
  // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
  unsigned seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, static_cast<std::uint8_t>(seed >> 16); };
  for (const Format& format : formats) {
    for (int topDown = 0; topDown < 2; ++topDown) {
      std::vector<std::uint8_t> info(40);
      BITMAPINFOHEADER header{};
      header.biSize = 40;
      header.biWidth = width;
      header.biHeight = topDown ? -height : height;
      header.biPlanes = 1;
      header.biBitCount = format.bitCount;
      header.biCompression = format.bitFields ? BI_BITFIELDS : BI_RGB;
      std::memcpy(info.data(), &header, 40);
      // Appends a value in little-endian order behind the header, where masks and colour tables
      // are expected.
      auto word = [&](std::uint32_t v) {
        for (int b = 0; b < 4; ++b) info.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
      };
      if (format.bitFields && format.bitCount == 16) {
        // These masks mean 5, 6 and 5 bits for red, green and blue, whereas plain 16-bit DIBs use
        // 5 bits for each channel.
        word(0xF800), word(0x07E0), word(0x001F);
      } else if (format.bitFields) {
        // The masks spell out the layout that a plain 32-bit DIB has anyway.
        word(0xFF0000), word(0x00FF00), word(0x0000FF);
      } else if (format.bitCount <= 8) {
        // One entry for each possible index: 2, 16 or 256, with the fourth byte left at zero.
        for (int c = 0; c < (1 << format.bitCount); ++c) word(next() | (next() << 8) | (next() << 16));
      }
      // Rows are rounded up to whole 32-bit units: 13 pixels take 4 bytes at 1 bit, 8 at 4 bits
      // and 40 at 24 bits.
      const std::size_t stride = ((static_cast<std::size_t>(width) * format.bitCount + 31) / 32) * 4;
      std::vector<std::uint8_t> bits(stride * height);
      for (std::uint8_t& b : bits) b = next();
      for (const Placement& p : placements) {
        for (int bottomUpSurface = 0; bottomUpSurface < 2; ++bottomUpSurface) {
          const std::string what = std::string(format.name) + (topDown ? " top-down, " : " bottom-up, ") + p.name +
                                    (bottomUpSurface ? ", bottom-up destination" : "");
          // Both calls run in freshly made, identically prepared contexts, so a difference in the
          // result can only come from the drawing call.
          auto paint = [&](bool unscaledCopy) {
            HDC dc = CreateSurfaceDC(20, 16, bottomUpSurface != 0);
            TRect all{0, 0, 20, 16};
            HBRUSH grey = CreateSolidBrush(0x808080);
            FillRect(dc, &all, grey);
            DeleteObject(grey);
            if (p.clip.right > p.clip.left) IntersectClipRect(dc, p.clip.left, p.clip.top, p.clip.right, p.clip.bottom);
            if (p.exclude.right > p.exclude.left)
              ExcludeClipRect(dc, p.exclude.left, p.exclude.top, p.exclude.right, p.exclude.bottom);
            // The clip is set while the origin is still at zero, so its rectangles are plain
            // surface coordinates.
            SetViewportOrgEx(dc, p.viewport.x, p.viewport.y, nullptr);
            if (unscaledCopy)
              dc->StretchDIBits(p.x, p.y, p.w, p.h, p.xSrc, p.ySrc, p.w, p.h, bits.data(), bits.size(), info.data(),
                                info.size(), DIB_RGB_COLORS, SRCCOPY);
            else
              dc->SetDIBitsToDevice(p.x, p.y, p.w, p.h, p.xSrc, p.ySrc, 0, height, bits.data(), bits.size(),
                                    info.data(), info.size(), DIB_RGB_COLORS);
            // GetPixel takes logical coordinates, so the origin must go back to zero before the
            // whole surface is read.
            SetViewportOrgEx(dc, 0, 0, nullptr);
            std::vector<COLORREF> pixels;
            for (int y = 0; y < 16; ++y)
              for (int x = 0; x < 20; ++x) pixels.push_back(GetPixel(dc, x, y));
            DeleteDC(dc);
            return pixels;
          };
          const std::vector<COLORREF> general = paint(false);
          EXPECT_EQ(paint(true), general) << what;
          // The copy drew something where the destination showed the picture.
          EXPECT_NE(std::count(general.begin(), general.end(), 0x808080u), static_cast<long>(general.size()))
              << what;
        }
      }
    }
  }
}

// The context's own methods are called here because they take the sizes of the bits and of the
// header block, which lets a test announce too few bytes.
TEST(RasterBlit, MalformedDibsAreRefused) {
  HDC dc = CreateSurfaceDC(4, 4);
  BITMAPINFOHEADER h{};
  h.biSize = 40;
  h.biWidth = 4;
  h.biHeight = 4;
  h.biPlanes = 1;
  h.biBitCount = 32;
  std::vector<std::uint8_t> bits(4 * 4 * 4, 0xFF);
  // Bits shorter than the rows: only whole rows present are drawn.
  EXPECT_EQ(dc->StretchDIBits(0, 0, 4, 4, 0, 0, 4, 4, bits.data(), 20, &h, 40, DIB_RGB_COLORS, SRCCOPY), 4);
  // A row of four 32-bit pixels needs 16 bytes, so 15 hold no whole row and the call returns 0,
  // while the 20 above hold one row and the full height of 4 is reported.
  EXPECT_EQ(dc->StretchDIBits(0, 0, 4, 4, 0, 0, 4, 4, bits.data(), 15, &h, 40, DIB_RGB_COLORS, SRCCOPY), 0);
  // The header block is said to be 39 bytes long, one less than the header itself.
  EXPECT_EQ(dc->StretchDIBits(0, 0, 4, 4, 0, 0, 4, 4, bits.data(), bits.size(), &h, 39, DIB_RGB_COLORS, SRCCOPY), 0);
  // Each refused header starts again from the valid one, so a single changed field is what causes
  // the refusal.
  BITMAPINFOHEADER bad = h;
  bad.biBitCount = 7;
  EXPECT_EQ(dc->StretchDIBits(0, 0, 4, 4, 0, 0, 4, 4, bits.data(), bits.size(), &bad, 40, DIB_RGB_COLORS, SRCCOPY), 0);
  bad = h;
  bad.biCompression = BI_RLE8;
  EXPECT_EQ(dc->StretchDIBits(0, 0, 4, 4, 0, 0, 4, 4, bits.data(), bits.size(), &bad, 40, DIB_RGB_COLORS, SRCCOPY), 0);
  bad = h;
  // A negative width is refused; only the height may carry a sign, for the row order.
  bad.biWidth = -4;
  EXPECT_EQ(dc->StretchDIBits(0, 0, 4, 4, 0, 0, 4, 4, bits.data(), bits.size(), &bad, 40, DIB_RGB_COLORS, SRCCOPY), 0);
  // An 8-bit DIB whose table is cut short reads the missing entries as black.
  BITMAPINFOHEADER eight = h;
  eight.biBitCount = 8;
  std::uint8_t indices[16] = {};
  // The block ends after the 40-byte header, so no table entry is present at all, and index 0 has
  // to come out black without a read past the end.
  EXPECT_EQ(dc->StretchDIBits(0, 0, 4, 4, 0, 0, 4, 4, indices, sizeof indices, &eight, 40, DIB_RGB_COLORS, SRCCOPY), 4);
  EXPECT_EQ(GetPixel(dc, 0, 0), 0u);
  DeleteDC(dc);
}

TEST(RasterBlit, GetDIBitsRoundTrip) {
  TSurface s(3, 2);
  Fill(s, {0, 0, 1, 1}, 0x0000FF);
  Fill(s, {2, 1, 3, 2}, 0xFF0000);
  HBITMAP bitmap = GetCurrentObject(s, OBJ_BITMAP);
  BITMAPINFO info{};
  info.bmiHeader.biSize = 40;
  // With a bit count of zero and no buffer the call only describes the bitmap, filling in the
  // header that the next steps build on.
  EXPECT_EQ(GetDIBits(s, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(info.bmiHeader.biWidth, 3);
  EXPECT_EQ(info.bmiHeader.biHeight, 2);
  EXPECT_EQ(info.bmiHeader.biBitCount, 32);
  info.bmiHeader.biBitCount = 24;
  // This query has to come after the depth is set to 24 and before the buffer is allocated,
  // because it supplies the buffer's size.
  GetDIBits(s, bitmap, 0, 2, nullptr, &info, DIB_RGB_COLORS);
  EXPECT_EQ(info.bmiHeader.biSizeImage, 24u);  // rows of 9 bytes padded to 12
  std::vector<std::uint8_t> bits(info.bmiHeader.biSizeImage);
  EXPECT_EQ(GetDIBits(s, bitmap, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
  TSurface copy(3, 2);
  StretchDIBits(copy, 0, 0, 3, 2, 0, 0, 3, 2, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(Picture(copy, {0, 0, 3, 2}), Picture(s, {0, 0, 3, 2}));
  // The literal picture guards against both surfaces being equally wrong, which the comparison
  // above would let pass.
  EXPECT_EQ(Picture(copy, {0, 0, 3, 2}), "r..\n..b\n");
}

TEST(RasterBlit, MemoryContextAndCompatibleBitmap) {
  HDC screen = GetDC(0);
  HDC mem = CreateCompatibleDC(screen);
  EXPECT_EQ(mem->ObjectType(), OBJ_MEMDC);
  EXPECT_EQ(GetDeviceCaps(mem, LOGPIXELSX), 96);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 5, 3);
  ASSERT_NE(bmp, 0u);
  HGDIOBJ old = SelectObject(mem, bmp);
  TRect r{0, 0, 5, 3};
  FillRect(mem, &r, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetPixel(mem, 4, 2), 0xFFFFFFu);
  // Columns run from 0 to 4, so x = 5 is the first one outside and yields the invalid colour.
  EXPECT_EQ(GetPixel(mem, 5, 2), CLR_INVALID);
  TRect box;
  GetClipBox(mem, &box);
  EXPECT_EQ(box, (TRect{0, 0, 5, 3}));
  SelectObject(mem, old);
  EXPECT_EQ(GetPixel(mem, 0, 0), CLR_INVALID);  // the 1x1 default bitmap cannot be drawn
  DeleteDC(mem);
  // A context obtained with GetDC is released, whereas the one created for memory is deleted.
  ReleaseDC(0, screen);
  DeleteObject(bmp);
  // A width of zero yields a null handle, not an empty bitmap.
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 5), 0u);
}

}  // namespace
}  // namespace platform
