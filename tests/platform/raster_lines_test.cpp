// Pixel tests of lines and outlined shapes on the raster device context.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "tests/platform/raster_test_util.h"

namespace platform {
namespace {

using test::Picture;
using test::TSurface;

// These tests draw lines, curves and outlined shapes with various pens and compare the result
// pixel by pixel, as a set of black coordinates, a text picture or single pixel reads. BlackPixels
// scans a w x h area from the top left corner and gathers the coordinates in a set, so the order
// of drawing plays no part in a comparison. Much of the file rests on one rule: a line leaves out
// its end point, so joined segments do not draw a shared corner twice. Inverting pen modes make
// such double drawing visible, since a second pass over a pixel undoes the first.
std::set<std::pair<int, int>> BlackPixels(HDC dc, int w, int h) {
  std::set<std::pair<int, int>> s;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (GetPixel(dc, x, y) == 0) s.insert({x, y});
    }
  }
  return s;
}

TEST(RasterLines, EndPointIsExcluded) {
  struct Case {
    const char* name;
    TPoint from, to;
    std::set<std::pair<int, int>> pixels;
  };
  // The slanted cases fix the rounding to the nearest pixel. For "steep", x = 1 + (y - 1) / 3: row
  // 2 gives 1.33 and stays in column 1, row 3 gives 1.67 and moves to column 2.
  const Case cases[] = {
      {"horizontal", {1, 1}, {6, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
      {"leftwards", {6, 1}, {1, 1}, {{6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}}},
      {"vertical", {2, 1}, {2, 5}, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
      {"diagonal", {1, 1}, {5, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {"steep", {1, 1}, {3, 7}, {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 6}}},
      {"flat", {0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
      {"point", {3, 3}, {3, 3}, {}},
  };
  for (const Case& c : cases) {
    TSurface s(10, 10);
    MoveToEx(s, c.from.x, c.from.y, nullptr);
    EXPECT_TRUE(LineTo(s, c.to.x, c.to.y));
    EXPECT_EQ(BlackPixels(s, 10, 10), c.pixels) << c.name;
    TPoint cp;
    // The current position moves to the end point although that pixel is not drawn, so a following
    // LineTo starts there and fills it in. This holds for the zero-length "point" too.
    GetCurrentPositionEx(s, &cp);
    EXPECT_EQ(cp, c.to) << c.name;
  }
}

TEST(RasterLines, PolylineDrawsEachVertexOnce) {
  TSurface s(8, 8);
  SetROP2(s, R2_NOT);  // a pixel drawn twice would come back white
  // The last point repeats the first. Four sides of four pixels give 16 pixels, and the start is
  // not inverted again because the end point of the last side is left out.
  TPoint pts[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {1, 1}};
  Polyline(s, pts, 5);
  EXPECT_EQ(Picture(s, {0, 0, 7, 7}),
            ".......\n"
            ".#####.\n"
            ".#...#.\n"
            ".#...#.\n"
            ".#...#.\n"
            ".#####.\n"
            ".......\n");
}

// A polyline going round the same outline a thousand times (far more plotted pixels than the
// outline's box holds) still draws each pixel once, as the single outline does.
TEST(RasterLines, APolylineCrossingItselfThousandsOfTimesDrawsEachPixelOnce) {
  TSurface once(8, 8), many(8, 8);
  SetROP2(once, R2_NOT);
  SetROP2(many, R2_NOT);
  const std::vector<TPoint> outline = {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {1, 1}};
  std::vector<TPoint> rounds;
  // Each round leaves out its closing point, as the next round begins there; the final push_back
  // closes the last one. That makes 1001 * 4 + 1 = 4005 points and 4004 * 4 = 16016 plotted steps
  // on the same 16 pixels.
  for (int i = 0; i < 1001; ++i) rounds.insert(rounds.end(), outline.begin(), outline.end() - 1);
  rounds.push_back(outline.back());
  Polyline(once, outline.data(), static_cast<int>(outline.size()));
  Polyline(many, rounds.data(), static_cast<int>(rounds.size()));
  EXPECT_EQ(Picture(many, {0, 0, 7, 7}), Picture(once, {0, 0, 7, 7}));
}

TEST(RasterLines, CosmeticStylesAndBackground) {
  struct Case {
    int style;
    const char* transparent;
    const char* opaque;
  };
  // Runs are multiples of three pixels: a dot is 3 on and 3 off, a dash 18 on and 6 off, a
  // dash-dot 9, 6, 3, 6. Each style repeats after 6 or 24 steps, so a line of 24 pixels shows
  // whole periods.
  const Case cases[] = {
      {PS_DOT, "###...###...###...###.....", "###rrr###rrr###rrr###rrr.."},
      {PS_DASH, "##################......##", "##################rrrrrr##"},
      {PS_DASHDOT, "#########......###......##", "#########rrrrrr###rrrrrr##"},
      {PS_DASHDOTDOT, "#########...###...###....#", "#########rrr###rrr###rrr##"},
  };
  for (const Case& c : cases) {
    for (bool opaque : {false, true}) {
      TSurface s(26, 1);
      HPEN pen = CreatePen(c.style, 0, 0);
      SelectObject(s, pen);
      SetBkColor(s, 0x0000FF);
      // In opaque mode the gaps are painted in the background colour, in transparent mode they
      // keep the white of the surface.
      SetBkMode(s, opaque ? OPAQUE : TRANSPARENT);
      MoveToEx(s, 0, 0, nullptr);
      LineTo(s, 24, 0);
      std::string want = opaque ? c.opaque : c.transparent;
      // The end point (24) and beyond stay white.
      want.replace(24, 2, "..");
      EXPECT_EQ(Picture(s, {0, 0, 26, 1}), want + "\n") << c.style << " opaque " << opaque;
      DeleteObject(pen);
    }
  }
}

TEST(RasterLines, StyleContinuesAlongPolyline) {
  TSurface s(6, 6);
  HPEN pen = CreatePen(PS_DOT, 0, 0);
  SelectObject(s, pen);
  SetBkMode(s, TRANSPARENT);
  TPoint pts[] = {{0, 0}, {4, 0}, {4, 5}};
  // The style counter runs on through the corner. The first side takes steps 0 to 3, the second
  // starts with step 4 at (4, 0), and step 6 falls on (4, 2), the first black pixel there. A
  // restart at the corner would blacken (4, 0).
  Polyline(s, pts, 3);
  // Steps 0-2 on, 3-5 off, 6-8 on: the corner (step 4) is in a gap.
  EXPECT_EQ(Picture(s, {0, 0, 5, 5}),
            "###..\n"
            ".....\n"
            "....#\n"
            "....#\n"
            "....#\n");
  DeleteObject(pen);
}

TEST(RasterLines, AlternateAndUserStyles) {
  TSurface s(12, 2);
  LOGBRUSH lb{BS_SOLID, 0, 0};
  HPEN alt = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &lb, 0, nullptr);
  // Run lengths alternate between on and off: two pixels drawn, one skipped. The alternate pen
  // needs no such list, as it draws every other pixel.
  std::uint32_t runs[] = {2, 1};
  HPEN user = ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &lb, 2, runs);
  ASSERT_TRUE(alt && user);
  SetBkMode(s, TRANSPARENT);
  SelectObject(s, alt);
  MoveToEx(s, 0, 0, nullptr);
  LineTo(s, 12, 0);
  SelectObject(s, user);
  MoveToEx(s, 0, 1, nullptr);
  LineTo(s, 12, 1);
  EXPECT_EQ(Picture(s, {0, 0, 12, 2}),
            "#.#.#.#.#.#.\n"
            "##.##.##.##.\n");
  SelectObject(s, GetStockObject(BLACK_PEN));
  DeleteObject(alt);
  DeleteObject(user);
  EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_SOLID, 3, &lb, 0, nullptr), 0u);  // cosmetic pens are 1 wide
  // A user style with no runs has no pattern to draw, so no pen is made.
  EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 3, &lb, 0, nullptr), 0u);
}

TEST(RasterShapes, RectangleOutlineAndInterior) {
  TSurface s(8, 7);
  HBRUSH red = CreateSolidBrush(0x0000FF);
  SelectObject(s, red);
  // The right and bottom bounds are excluded: the outline lies on columns 1 to 6 and rows 1 to 5,
  // and the brush fills what is inside it.
  Rectangle(s, 1, 1, 7, 6);
  EXPECT_EQ(Picture(s, {0, 0, 8, 7}),
            "........\n"
            ".######.\n"
            ".#rrrr#.\n"
            ".#rrrr#.\n"
            ".#rrrr#.\n"
            ".######.\n"
            "........\n");
  // Without a pen the filled area is one pixel smaller.
  TSurface n(8, 7);
  SelectObject(n, red);
  SelectObject(n, GetStockObject(NULL_PEN));
  // The area that the brush fills now starts at the box corner but still stops short of the last
  // column and row, where the outline would have been: columns 1 to 5, rows 1 to 4.
  Rectangle(n, 1, 1, 7, 6);
  EXPECT_EQ(Picture(n, {0, 0, 8, 7}),
            "........\n"
            ".rrrrr..\n"
            ".rrrrr..\n"
            ".rrrrr..\n"
            ".rrrrr..\n"
            "........\n"
            "........\n");
  // Both surfaces hold the red brush, so both must let go of it before it is deleted.
  SelectObject(s, GetStockObject(WHITE_BRUSH));
  SelectObject(n, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(RasterShapes, InsideFramePenStaysInTheBox) {
  for (int style : {PS_INSIDEFRAME, PS_SOLID}) {
    TSurface s(30, 30);
    HPEN pen = CreatePen(style, 5, 0);
    SelectObject(s, pen);
    SelectObject(s, GetStockObject(NULL_BRUSH));
    Rectangle(s, 4, 4, 24, 24);
    TRect box;
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    // Bounding box of the black pixels.
    int l = 99, t = 99, rr = -1, b = -1;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 30; ++x) {
        if (GetPixel(s, x, y) == 0) {
          l = std::min(l, x), t = std::min(t, y), rr = std::max(rr, x), b = std::max(b, y);
        }
      }
    }
    // The largest coordinates found are still inside the shape, so 1 is added to get the excluded
    // right and bottom bounds.
    box = {l, t, rr + 1, b + 1};
    if (style == PS_INSIDEFRAME) {
      // The extra parentheses keep the commas inside the braces from being taken as separators of
      // macro arguments.
      EXPECT_EQ(box, (TRect{4, 4, 24, 24}));
      EXPECT_EQ(GetPixel(s, 8, 12), 0u);      // 5 pixels wide: 4..8
      EXPECT_EQ(GetPixel(s, 9, 12), 0xFFFFFFu);
    } else {
      // The outline runs along pixels 4 to 23. A pen 5 wide reaches two pixels to each side, 2 to
      // 25, hence a right bound of 26.
      EXPECT_EQ(box, (TRect{2, 2, 26, 26}));  // centred on the one-pixel outline
    }
    DeleteObject(r);
    SelectObject(s, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
}

TEST(RasterShapes, EllipseFitsItsBoxAndIsSymmetric) {
  TSurface s(13, 13);
  SelectObject(s, GetStockObject(NULL_BRUSH));
  Ellipse(s, 1, 1, 12, 12);
  std::string pic = Picture(s, {0, 0, 13, 13});
  for (int y = 0; y < 13; ++y) {
    for (int x = 0; x < 13; ++x) {
      // A picture row is 13 characters and a line break, so rows start 14 apart.
      char c = pic[static_cast<std::size_t>(y * 14 + x)];
      if (x == 0 || y == 0 || x == 12 || y == 12) {
        EXPECT_EQ(c, '.') << x << "," << y;
      }
      // The ellipse covers pixels 1 to 11 with its centre at 6, so x mirrors to 12 - x and y to 12
      // - y.
      EXPECT_EQ(c, pic[static_cast<std::size_t>(y * 14 + (12 - x))]) << x << "," << y;
      EXPECT_EQ(c, pic[static_cast<std::size_t>((12 - y) * 14 + x)]) << x << "," << y;
    }
  }
  // Extreme points of the outline touch the box.
  EXPECT_EQ(GetPixel(s, 6, 1), 0u);
  EXPECT_EQ(GetPixel(s, 1, 6), 0u);
  EXPECT_EQ(GetPixel(s, 11, 6), 0u);
  EXPECT_EQ(GetPixel(s, 6, 11), 0u);
  EXPECT_EQ(GetPixel(s, 6, 6), 0xFFFFFFu);
}

// Draws a bit of everything with XOR-like pen modes; a second pass must restore every pixel.
TEST(RasterShapes, XorAndNotDrawingTwiceRestores) {
  // Each of these modes is its own inverse for a fixed pen: D xor P xor P is D. The picture comes
  // back only if a shape touches the same pixels equally often in both passes.
  for (int rop2 : {R2_XORPEN, R2_NOT, R2_NOTXORPEN}) {
    TSurface s(40, 40);
    for (int i = 0; i < 40; ++i) {
      // One-pixel columns in different colours give the modes varied values to work on. The
      // largest factor, 39, keeps each colour byte below 256 (39 * 5 = 195), so no carry spills
      // into the next.
      TRect band{i, 0, i + 1, 40};
      HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(i * 0x050301));
      FillRect(s, &band, b);
      DeleteObject(b);
    }
    std::vector<COLORREF> before;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) before.push_back(GetPixel(s, x, y));
    }
    HPEN pen = CreatePen(PS_SOLID, 0, 0x808080);
    // A wide line is drawn as an area, so its joins and overlaps are tested apart from those of
    // the thin pen.
    HPEN wide = CreatePen(PS_SOLID, 3, 0x00FF00);
    HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, 0x123456);
    SelectObject(s, brush);
    SetROP2(s, rop2);
    for (int pass = 0; pass < 2; ++pass) {
      SelectObject(s, pen);
      Rectangle(s, 2, 2, 30, 20);
      Ellipse(s, 5, 5, 35, 35);
      TPoint tri[] = {{1, 38}, {20, 1}, {38, 30}};
      Polygon(s, tri, 3);
      MoveToEx(s, 0, 0, nullptr);
      LineTo(s, 39, 27);
      RoundRect(s, 10, 10, 30, 30, 8, 8);
      Pie(s, 3, 3, 25, 25, 20, 3, 3, 20);
      SelectObject(s, wide);
      Polyline(s, tri, 3);
      Chord(s, 8, 8, 36, 30, 36, 8, 8, 30);
    }
    // Differences are added up into one number, so a failure gives a single message and not one
    // for each of 1600 pixels.
    int changed = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) changed += GetPixel(s, x, y) != before[static_cast<std::size_t>(y * 40 + x)];
    }
    EXPECT_EQ(changed, 0) << "rop2 " << rop2;
    SelectObject(s, GetStockObject(BLACK_PEN));
    SelectObject(s, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(wide);
    DeleteObject(brush);
  }
}

TEST(RasterShapes, PenColourThroughXor) {
  TSurface s(4, 1);
  HPEN pen = CreatePen(PS_SOLID, 1, 0x808080);
  SelectObject(s, pen);
  SetROP2(s, R2_XORPEN);
  MoveToEx(s, 0, 0, nullptr);
  LineTo(s, 2, 0);
  // White xor the pen gives 0xFFFFFF ^ 0x808080 = 0x7F7F7F. Pixel 2 is the end point and stays
  // white.
  EXPECT_EQ(GetPixel(s, 0, 0), 0x7F7F7Fu);
  EXPECT_EQ(GetPixel(s, 2, 0), 0xFFFFFFu);
  SelectObject(s, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST(RasterShapes, ArcRunsCounterclockwiseFromStartToEnd) {
  TSurface s(21, 21);
  // From the right-most point to the top: the upper right quarter only.
  Arc(s, 0, 0, 21, 21, 20, 10, 10, 0);
  EXPECT_EQ(GetPixel(s, 20, 10), 0u);
  EXPECT_EQ(GetPixel(s, 17, 3), 0u);
  EXPECT_EQ(test::CountPixels(s, {0, 0, 10, 21}, 0), 0);   // nothing on the left half
  EXPECT_EQ(test::CountPixels(s, {0, 12, 21, 21}, 0), 0);  // nor below the middle
  TSurface c(21, 21);
  // The direction is a setting of the context. With the same start and end points, clockwise takes
  // the other three quarters, through the bottom and the left.
  SetArcDirection(c, AD_CLOCKWISE);
  Arc(c, 0, 0, 21, 21, 20, 10, 10, 0);
  EXPECT_GT(test::CountPixels(c, {0, 0, 10, 21}, 0), 10);  // the long way round
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(RasterCurves, BezierAndPolyDrawFollowTheirPoints) {
  // A Bezier curve with its control points on the line is the line.
  test::TSurface a(12, 3), b(12, 3);
  TPoint bez[] = {{0, 1}, {3, 1}, {7, 1}, {10, 1}};
  // Four points are a start and one curve of three more. Three points leave the curve short of
  // one, so the call is refused.
  EXPECT_TRUE(PolyBezier(a, bez, 4));
  EXPECT_FALSE(PolyBezier(a, bez, 3));  // 1 + 3n points
  MoveToEx(b, 0, 1, nullptr);
  LineTo(b, 10, 1);
  EXPECT_EQ(test::Picture(a, {0, 0, 12, 3}), test::Picture(b, {0, 0, 12, 3}));
  // PolyDraw: move, two lines, closing the figure, like a triangle outline.
  test::TSurface c(8, 8), d(8, 8);
  TPoint pts[] = {{1, 1}, {6, 1}, {1, 6}};
  // The close flag is added to the type of the last point and draws the side from (1, 6) back to
  // (1, 1). Polygon closes its outline by itself, so the pictures must agree.
  std::uint8_t types[] = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
  SelectObject(c, GetStockObject(NULL_BRUSH));
  SelectObject(d, GetStockObject(NULL_BRUSH));
  EXPECT_TRUE(PolyDraw(c, pts, types, 3));
  Polygon(d, pts, 3);
  EXPECT_EQ(test::Picture(c, {0, 0, 8, 8}), test::Picture(d, {0, 0, 8, 8}));
  // Bezier points have to come in threes; one followed by a line makes the whole list invalid.
  std::uint8_t bad[] = {PT_MOVETO, PT_BEZIERTO, PT_LINETO};
  EXPECT_FALSE(PolyDraw(c, pts, bad, 3));
}

TEST(RasterCurves, WideGeometricPenWithFlatCaps) {
  test::TSurface s(20, 9);
  LOGBRUSH lb{BS_SOLID, 0, 0};
  // Round caps are the default for geometric pens, so flat ones are asked for. Rounded ends would
  // blacken (4, 4), which must stay white. The line covers columns 5 to 14 and rows 2 to 6.
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 5, &lb, 0, nullptr);
  ASSERT_NE(pen, 0u);
  SelectObject(s, pen);
  MoveToEx(s, 5, 4, nullptr);
  LineTo(s, 15, 4);
  // Five rows centred on row 4; flat caps end at the end points' pixel centres.
  EXPECT_EQ(test::CountPixels(s, {0, 0, 20, 9}, 0), 5 * 10);
  EXPECT_EQ(GetPixel(s, 5, 2), 0u);
  EXPECT_EQ(GetPixel(s, 14, 6), 0u);
  EXPECT_EQ(GetPixel(s, 4, 4), 0xFFFFFFu);
  SelectObject(s, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST(RasterCurves, PathsRecordOnMeasuringContexts) {
  HDC dc = GetDC(0);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  EXPECT_NE(dc->CurrentFont(), nullptr);  // the stock font is made on first use
  BeginPath(dc);
  // The directions run from right to top, so the recorded figure is the upper right quarter of the
  // circle, closed through the centre (10, 10).
  Pie(dc, 0, 0, 20, 20, 20, 10, 10, 0);
  EndPath(dc);
  ASSERT_EQ(dc->Path().figures.size(), 1u);
  EXPECT_TRUE(dc->Path().figures[0].closed);
  EXPECT_TRUE(SelectClipPath(dc, RGN_COPY));
  TRect box;
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  // The quarter spans columns 10 to 20 and rows 0 to 10. The bounds allow a pixel of rounding at
  // the centre but none beyond the circle's own box.
  EXPECT_TRUE(box.left >= 9 && box.right <= 20 && box.top >= 0 && box.bottom <= 11) << box.left << " " << box.right;
  ReleaseDC(0, dc);
}

}  // namespace
}  // namespace platform
