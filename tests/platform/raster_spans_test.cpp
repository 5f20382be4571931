// Whole-row pixel copies and solid fills of 24- and 32-bit raster targets give the pixels the
// pixel-at-a-time paths give.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/raster_target.h"

namespace platform {
namespace {

std::uint32_t PatternValue(int x, int y) { return static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u) & 0xFFFFFFu; }

TEST(RasterSpans, LoadSpanAndStoreSpanMatchLoadAndStore) {
  for (int bits : {24, 32}) {
    for (bool bottomUp : {false, true}) {
      TSurfaceBitmap byPixel(37, 7, bits, bottomUp), bySpan(37, 7, bits, bottomUp);
      const TRasterTarget& a = *byPixel.Target();
      const TRasterTarget& b = *bySpan.Target();
      // Spans of every start and length class of the four-pixel steps: none, fewer than four,
      // whole steps, steps plus a tail.
      struct TSpan {
        int x0, x1;
      };
      const TSpan spans[] = {{3, 30}, {0, 37}, {5, 5}, {1, 4}, {2, 10}, {7, 16}, {33, 37}};
      for (int y = 0; y < 7; ++y) {
        const TSpan span = spans[y];
        // Values with a high byte set: the fourth byte of a 32-bit pixel stays 0.
        std::vector<std::uint32_t> values;
        for (int x = span.x0; x < span.x1; ++x) values.push_back(PatternValue(x, y) | 0xAB000000u);
        for (int x = span.x0; x < span.x1; ++x) a.Store(x, y, values[x - span.x0]);
        b.StoreSpan(span.x0, span.x1, y, values.data());
        std::vector<std::uint32_t> loaded(values.size() + 1, 0xDEADBEEFu);
        b.LoadSpan(span.x0, span.x1, y, loaded.data());
        for (int x = span.x0; x < span.x1; ++x)
          EXPECT_EQ(loaded[x - span.x0], a.Load(x, y)) << bits << " " << x << "," << y;
        EXPECT_EQ(loaded.back(), 0xDEADBEEFu) << bits << " row " << y;
      }
      for (int y = 0; y < 7; ++y)
        EXPECT_EQ(std::memcmp(a.Row(y), b.Row(y), a.Stride()), 0) << bits << " row " << y;
    }
  }
}

// The pixels of a surface after a fill of `rect` with a solid brush of `color` under `rop`.
std::vector<std::uint32_t> FilledPixels(int bits, COLORREF color, std::uint32_t rop) {
  TRasterTarget target;
  HBITMAP bitmap = CreateSurfaceBitmap(23, 9, bits, true, &target);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 23; ++x) target.Store(x, y, PatternValue(x, y));
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(color);
  SelectObject(dc, brush);
  PatBlt(dc, 2, 1, 17, 6, rop);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 23; ++x) pixels.push_back(target.Load(x, y));
  DeleteDC(dc);
  DeleteObject(brush);
  DeleteObject(bitmap);
  return pixels;
}

TEST(RasterSpans, SolidFillsOf24BitSurfacesMatch32BitOnes) {
  for (COLORREF color : {RGB(255, 255, 255), RGB(12, 34, 56), RGB(7, 7, 7)}) {
    for (std::uint32_t rop : {PATCOPY, PATINVERT}) {
      const std::vector<std::uint32_t> wide = FilledPixels(32, color, rop);
      EXPECT_EQ(FilledPixels(24, color, rop), wide) << std::hex << color << " " << rop;
      EXPECT_EQ(wide[1 * 23 + 2], rop == PATCOPY ? ColorRefToPixel(color) : (ColorRefToPixel(color) ^ PatternValue(2, 1)));
      EXPECT_EQ(wide[0], PatternValue(0, 0));
    }
  }
}

}  // namespace
}  // namespace platform
