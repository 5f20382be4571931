// Pixel tests of area fills: brushes, hatches, patterns, clipping and mapping.
#include <gtest/gtest.h>

#include "tests/platform/raster_test_util.h"

namespace platform {
namespace {

using test::CountPixels;
using test::Picture;
using test::TSurface;

// These tests paint with brushes through the drawing calls, then read the surface back as a text
// picture or a count of pixels of one colour. In the pictures '.' is white, '#' black, and 'r',
// 'g' and 'b' are the pure colours. Colours are written 0xBBGGRR, so 0x0000FF is red. Rectangles
// are half-open: {2, 1, 5, 4} covers columns 2 to 4 and rows 1 to 3, nine pixels. A TSurface
// starts out white, so black counts need no clearing first.
TEST(RasterFill, FillRectExcludesRightAndBottom) {
  TSurface s(7, 6);
  TRect r{2, 1, 5, 4};
  EXPECT_EQ(FillRect(s, &r, GetStockObject(BLACK_BRUSH)), 1);
  EXPECT_EQ(Picture(s, {0, 0, 7, 6}),
            ".......\n"
            "..###..\n"
            "..###..\n"
            "..###..\n"
            ".......\n"
            ".......\n");
  // Reversed corners are put in order, as PatBlt takes negative extents.
  TRect reversed{5, 4, 2, 1};
  // White over the same nine pixels wipes the black square, so a count of zero shows that the
  // swapped corners reached all of it.
  FillRect(s, &reversed, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(CountPixels(s, {0, 0, 7, 6}, 0), 0);
  SelectObject(s, GetStockObject(BLACK_BRUSH));
  // Extents of -3 from (5, 4) run back to (2, 1), covering columns 2 to 4 and rows 1 to 3 again.
  // The two counts of 9, inside and overall, show that nothing spilled out.
  PatBlt(s, 5, 4, -3, -3, PATCOPY);
  EXPECT_EQ(CountPixels(s, {2, 1, 5, 4}, 0), 9);
  EXPECT_EQ(CountPixels(s, {0, 0, 7, 6}, 0), 9);
  SelectObject(s, GetStockObject(WHITE_BRUSH));
}

TEST(RasterFill, SixHatchesWithOpaqueAndTransparentBackground) {
  struct Case {
    int hatch;
    const char* rows;  // 8 x 8, '#' = hatch line
  };
  const Case cases[] = {
      {HS_HORIZONTAL, "........" "........" "........" "........" "........" "........" "........" "########"},
      {HS_VERTICAL, ".......#" ".......#" ".......#" ".......#" ".......#" ".......#" ".......#" ".......#"},
      {HS_FDIAGONAL, "#......." ".#......" "..#....." "...#...." "....#..." ".....#.." "......#." ".......#"},
      {HS_BDIAGONAL, ".......#" "......#." ".....#.." "....#..." "...#...." "..#....." ".#......" "#......."},
      {HS_CROSS, ".......#" ".......#" ".......#" ".......#" ".......#" ".......#" ".......#" "########"},
      {HS_DIAGCROSS, "#......#" ".#....#." "..#..#.." "...##..." "...##..." "..#..#.." ".#....#." "#......#"},
  };
  for (const Case& c : cases) {
    // The gaps between hatch lines depend on the background mode: OPAQUE paints them in the
    // background colour (red), TRANSPARENT leaves the green below. A 16 x 16 surface holds the 8 x
    // 8 tile twice each way, so the repeat is checked too.
    for (bool opaque : {true, false}) {
      TSurface s(16, 16);
      TRect all{0, 0, 16, 16};
      HBRUSH green = CreateSolidBrush(0x00FF00);
      FillRect(s, &all, green);
      HBRUSH hatch = CreateHatchBrush(c.hatch, 0x000000);
      // The hatch brush carries only its line colour; the colour and mode of the gaps belong to
      // the context and must be set before the fill.
      SetBkColor(s, 0x0000FF);
      SetBkMode(s, opaque ? OPAQUE : TRANSPARENT);
      FillRect(s, &all, hatch);
      std::string want;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          // The eight rows are joined into one string of 64 characters. Pixel (10, 9) reads index
          // (9 % 8) * 8 + 10 % 8 = 10, the third column of the second row.
          char h = c.rows[(y % 8) * 8 + (x % 8)];
          want += h == '#' ? '#' : (opaque ? 'r' : 'g');
        }
        want += '\n';
      }
      EXPECT_EQ(Picture(s, all), want) << "hatch " << c.hatch << " opaque " << opaque;
      DeleteObject(green);
      DeleteObject(hatch);
    }
  }
}

TEST(RasterFill, HatchFollowsBrushOrigin) {
  TSurface s(8, 8);
  HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, 0);
  // With the origin at row 3, surface row y shows tile row (y - 3) mod 8. The line in tile row 7
  // therefore lands on row 2.
  SetBrushOrgEx(s, 0, 3, nullptr);
  TRect all{0, 0, 8, 8};
  FillRect(s, &all, hatch);
  EXPECT_EQ(CountPixels(s, {0, 2, 8, 3}, 0), 8);  // row 3 + 7 - 8
  // The same count over the whole surface rules out a second line elsewhere.
  EXPECT_EQ(CountPixels(s, {0, 0, 8, 8}, 0), 8);
  DeleteObject(hatch);
}

// Shading as done for header bands: a 0x55/0xAA mono pattern, then DPa and DPo.
TEST(RasterFill, MonoPatternShadingWithTernaryOps) {
  const std::uint8_t rows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  // Moving the origin by one pixel shifts the checkerboard sideways, which swaps the red and blue
  // columns.
  for (int originX : {0, 1}) {
    TSurface s(8, 4);
    TRect all{0, 0, 8, 4};
    HBRUSH blue = CreateSolidBrush(0xFF0000);
    FillRect(s, &all, blue);
    HBRUSH pattern = CreateMonoPatternBrush(rows);
    SelectObject(s, pattern);
    SetBrushOrgEx(s, originX, 0, nullptr);
    // A mono pattern has no colours of its own: 0 bits take the text colour and 1 bits the
    // background colour when PatBlt runs. One brush can thus serve both passes with different
    // colours. In this pass white under the 1 bits keeps the blue, as D and white is D.
    SetTextColor(s, 0x000000);
    SetBkColor(s, 0xFFFFFF);
    PatBlt(s, 0, 0, 8, 4, 0xA000C9);  // D and P: bits 0 (text colour, black) clear the pixel
    SetTextColor(s, 0x0000FF);
    // Black under the 1 bits changes nothing in an OR, so blue stays blue, while the pixels
    // cleared by the first pass become 0 or red = red.
    SetBkColor(s, 0x000000);
    PatBlt(s, 0, 0, 8, 4, 0xFA0089);  // D or P: those pixels take the colour
    std::string even = originX == 0 ? "rbrbrbrb" : "brbrbrbr";
    std::string odd = originX == 0 ? "brbrbrbr" : "rbrbrbrb";
    EXPECT_EQ(Picture(s, all), even + "\n" + odd + "\n" + even + "\n" + odd + "\n") << originX;
    // The stock brush goes back in first, so the context is not left holding a deleted brush.
    SelectObject(s, GetStockObject(WHITE_BRUSH));
    DeleteObject(pattern);
    DeleteObject(blue);
  }
}

TEST(RasterFill, ColourPatternBrush) {
  TBrushPattern p;
  p.width = 2;
  p.height = 1;
  p.pixels = {0x0000FF, 0x00FF00};
  HBRUSH brush = CreatePatternBrush(p);
  ASSERT_NE(brush, 0u);
  TSurface s(5, 1);
  // Five columns are not a multiple of the pattern's two, so the last repeat is cut after its red
  // pixel.
  TRect r{0, 0, 5, 1};
  FillRect(s, &r, brush);
  EXPECT_EQ(Picture(s, r), "rgrgr\n");
  DeleteObject(brush);
  p.pixels.pop_back();
  EXPECT_EQ(CreatePatternBrush(p), 0u);  // pixel count does not match the size
}

TEST(RasterFill, ClipRectsAndSavedStates) {
  TSurface s(8, 8);
  TRect all{0, 0, 8, 8};
  int saved = SaveDC(s);
  // One rectangle is left, columns and rows 1 to 6. Cutting the 2 x 2 hole out of it next makes
  // the region complex, with 36 - 4 = 32 pixels open to painting.
  EXPECT_EQ(IntersectClipRect(s, 1, 1, 7, 7), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(s, 3, 3, 5, 5), COMPLEXREGION);
  FillRect(s, &all, GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(Picture(s, all),
            "........\n"
            ".######.\n"
            ".######.\n"
            ".##..##.\n"
            ".##..##.\n"
            ".######.\n"
            ".######.\n"
            "........\n");
  // Restoring the saved state drops both clip changes, so the next fill also reaches the border
  // and the hole and all 64 pixels turn black.
  EXPECT_TRUE(RestoreDC(s, saved));
  FillRect(s, &all, GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(CountPixels(s, all, 0), 64);
}

TEST(RasterFill, RegionClipAndLines) {
  TSurface s(10, 10);
  TPoint tri[] = {{0, 0}, {10, 0}, {0, 10}};
  HRGN rgn = CreatePolygonRgn(tri, 3, ALTERNATE);
  EXPECT_EQ(SelectClipRgn(s, rgn), COMPLEXREGION);
  for (int y = 0; y < 10; ++y) {
    MoveToEx(s, 0, y, nullptr);
    // The end point is not drawn, so going to x = 10 covers columns 0 to 9. The clip then leaves
    // 10 - y pixels in row y, and 10 + 9 + ... + 1 = 55.
    LineTo(s, 10, y);
  }
  EXPECT_EQ(CountPixels(s, {0, 0, 10, 10}, 0), 55);
  EXPECT_EQ(GetPixel(s, 9, 0), 0u);
  EXPECT_EQ(GetPixel(s, 5, 5), CLR_INVALID);  // outside the clip
  // A region of 0 removes the clip. Pixel (5, 5) can be read again and is still white, so the
  // lines were held back there.
  SelectClipRgn(s, 0);
  EXPECT_EQ(GetPixel(s, 5, 5), 0xFFFFFFu);
  DeleteObject(rgn);
}

TEST(RasterFill, AnisotropicMapping) {
  TSurface s(60, 30);
  SetMapMode(s, MM_ANISOTROPIC);
  // The extents count only in a mapping mode that lets them be set, so the mode comes first. Here
  // x is scaled by 50/100 and y by 25/100, turning the 100 x 100 rectangle into 50 x 25 pixels.
  SetWindowExtEx(s, 100, 100, nullptr);
  SetViewportExtEx(s, 50, 25, nullptr);
  TRect r{0, 0, 100, 100};
  FillRect(s, &r, GetStockObject(BLACK_BRUSH));
  // Pixels are addressed in logical units, so the mapping is switched off before device pixels are
  // checked.
  SetMapMode(s, MM_TEXT);
  EXPECT_EQ(CountPixels(s, {0, 0, 60, 30}, 0), 50 * 25);
  EXPECT_EQ(GetPixel(s, 49, 24), 0u);
  EXPECT_EQ(GetPixel(s, 50, 24), 0xFFFFFFu);
}

TEST(RasterFill, RotatedWorldTransform) {
  TSurface s(32, 32);
  // World transforms are accepted only in the advanced graphics mode.
  SetGraphicsMode(s, GM_ADVANCED);
  XFORM turn{0, 1, -1, 0, 30, 0};  // 90 degrees: (x, y) -> (30 - y, x)
  ASSERT_TRUE(SetWorldTransform(s, &turn));
  TRect r{2, 5, 10, 8};
  FillRect(s, &r, GetStockObject(BLACK_BRUSH));
  // The transform must go before counting, or the check rectangles would be rotated as well.
  ModifyWorldTransform(s, nullptr, MWT_IDENTITY);
  // Corners (2,5) -> (25,2) and (10,8) -> (22,10): 3 wide, 8 tall.
  EXPECT_EQ(CountPixels(s, {0, 0, 32, 32}, 0), 24);
  EXPECT_EQ(CountPixels(s, {22, 2, 25, 10}, 0), 24);
}

TEST(RasterFill, FocusRectAndInvertRectAreInvolutions) {
  TSurface s(12, 10);
  // Half the surface is red and half white, so the focus frame crosses two colours and inversion
  // is tested on both.
  TRect band{0, 0, 6, 10};
  HBRUSH red = CreateSolidBrush(0x0000FF);
  FillRect(s, &band, red);
  std::string before = Picture(s, {0, 0, 12, 10});
  TRect focus{1, 1, 11, 9};
  DrawFocusRect(s, &focus);
  std::string once = Picture(s, {0, 0, 12, 10});
  // Without this check a DrawFocusRect that drew nothing would pass the comparison after the
  // second call.
  EXPECT_NE(once, before);
  EXPECT_EQ(GetPixel(s, 1, 1), 0xFFFF00u);  // red inverted
  EXPECT_EQ(GetPixel(s, 2, 1), 0x0000FFu);  // dotted: every other pixel
  EXPECT_EQ(GetPixel(s, 10, 8), 0x000000u);
  EXPECT_EQ(GetPixel(s, 5, 5), 0x0000FFu);  // inside untouched
  DrawFocusRect(s, &focus);
  EXPECT_EQ(Picture(s, {0, 0, 12, 10}), before);
  InvertRect(s, &focus);
  InvertRect(s, &focus);
  EXPECT_EQ(Picture(s, {0, 0, 12, 10}), before);
  DeleteObject(red);
}

TEST(RasterFill, FrameRectAndFrameRgn) {
  TSurface s(6, 5);
  TRect r{1, 1, 5, 4};
  FrameRect(s, &r, GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(Picture(s, {0, 0, 6, 5}),
            "......\n"
            ".####.\n"
            ".#..#.\n"
            ".####.\n"
            "......\n");
  TSurface t(8, 8);
  HRGN rgn = CreateRectRgn(1, 1, 7, 7);
  // The two widths are separate: 2 for the left and right sides, 1 for the top and bottom.
  FrameRgn(t, rgn, GetStockObject(BLACK_BRUSH), 2, 1);
  EXPECT_EQ(Picture(t, {0, 0, 8, 8}),
            "........\n"
            ".######.\n"
            ".##..##.\n"
            ".##..##.\n"
            ".##..##.\n"
            ".##..##.\n"
            ".######.\n"
            "........\n");
  DeleteObject(rgn);
}

TEST(RasterFill, PathsFillAndClip) {
  TSurface s(10, 10);
  BeginPath(s);
  MoveToEx(s, 1, 1, nullptr);
  LineTo(s, 8, 1);
  LineTo(s, 8, 8);
  LineTo(s, 1, 8);
  CloseFigure(s);
  EXPECT_TRUE(EndPath(s));
  EXPECT_EQ(CountPixels(s, {0, 0, 10, 10}, 0), 0);  // recording draws nothing
  // FillPath uses the brush selected when it is called, not one from the time of recording. The
  // corners at 1 and 8 enclose 7 x 7 = 49 pixels.
  SelectObject(s, GetStockObject(BLACK_BRUSH));
  EXPECT_TRUE(FillPath(s));
  EXPECT_EQ(CountPixels(s, {0, 0, 10, 10}, 0), 49);
  EXPECT_FALSE(FillPath(s));  // the path is used up
  // A path as clip region.
  TSurface c(10, 10);
  BeginPath(c);
  // Between BeginPath and EndPath the rectangle is recorded, not drawn. Its outline runs along
  // pixels 2 to 5, and as a region that leaves 3 x 3 = 9 pixels.
  Rectangle(c, 2, 2, 6, 6);
  EndPath(c);
  EXPECT_TRUE(SelectClipPath(c, RGN_COPY));
  TRect all{0, 0, 10, 10};
  FillRect(c, &all, GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(CountPixels(c, all, 0), 9);
}

TEST(RasterFill, OpaqueTextRectangle) {
  TSurface s(6, 4);
  SetBkColor(s, 0x0000FF);
  TRect r{1, 1, 4, 3};
  // A rectangle without ETO_OPAQUE paints no background. With the flag and zero characters the
  // call is a plain fill of 3 x 2 = 6 pixels.
  EXPECT_TRUE(ExtTextOutW(s, 1, 1, 0, &r, u"", 0, nullptr));
  EXPECT_EQ(CountPixels(s, {0, 0, 6, 4}, 0x0000FF), 0);
  EXPECT_TRUE(ExtTextOutW(s, 1, 1, ETO_OPAQUE, &r, u"", 0, nullptr));
  EXPECT_EQ(CountPixels(s, {0, 0, 6, 4}, 0x0000FF), 6);
  EXPECT_EQ(CountPixels(s, {1, 1, 4, 3}, 0x0000FF), 6);
  EXPECT_FALSE(ExtTextOutW(s, 1, 1, 0, nullptr, nullptr, 3, nullptr));
}

TEST(RasterFill, BottomUpSurfaceAndFastFill) {
  HDC dc = CreateSurfaceDC(300, 200, true);
  ASSERT_NE(dc, nullptr);
  TRect r{10, 20, 290, 30};
  HBRUSH red = CreateSolidBrush(0x0000FF);
  FillRect(dc, &r, red);
  EXPECT_EQ(GetPixel(dc, 10, 20), 0x0000FFu);
  EXPECT_EQ(GetPixel(dc, 289, 29), 0x0000FFu);
  // A surface made this way starts at 0, unlike the white TSurface.
  EXPECT_EQ(GetPixel(dc, 10, 30), 0u);
  // Rows come out bottom-up in a DIB with a positive height.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 300;
  info.bmiHeader.biHeight = 200;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  HBITMAP bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  // With no buffer the call only completes the header. biSizeImage then gives the size for the
  // buffer of the second call.
  EXPECT_EQ(GetDIBits(dc, bitmap, 0, 200, nullptr, &info, DIB_RGB_COLORS), 200);
  EXPECT_EQ(info.bmiHeader.biSizeImage, 300u * 200u * 4u);
  std::vector<std::uint8_t> bits(info.bmiHeader.biSizeImage);
  EXPECT_EQ(GetDIBits(dc, bitmap, 0, 200, bits.data(), &info, DIB_RGB_COLORS), 200);
  std::size_t row = 199 - 20;  // picture row 20
  // A row takes 300 * 4 = 1200 bytes and pixel 10 starts at byte 40. The bytes of a 32-bit pixel
  // are in the order blue, green, red, so red is at offset 2.
  EXPECT_EQ(bits[row * 1200 + 40 + 2], 0xFF);  // red byte of pixel 10
  EXPECT_EQ(bits[row * 1200 + 40 + 0], 0x00);
  DeleteDC(dc);
  DeleteObject(red);
}

}  // namespace
}  // namespace platform
