// The graphics interface over a raster device context: the loops of the non-virtual
// operations, mode and clip bookkeeping, and the drawing helpers built on it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "foundation/graphics/drawing_helpers.h"
#include "foundation/graphics/win_graphic_interface.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/region.h"
#include "platform/graphics/canvas.h"
#include "platform/printing/printer.h"

namespace zt {
namespace {

namespace gdi = platform;

// A white raster canvas with a black 1-pixel pen.
class RasterCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = gdi::CreateSurfaceDC(64, 48);
    canvas_.SetHandle(dc_);
    canvas_.Brush().SetColor(platform::clWhite);
    canvas_.FillRect(platform::Rect(0, 0, 64, 48));
    canvas_.Pen().SetColor(platform::clBlack);
  }
  void TearDown() override {
    canvas_.SetHandle(nullptr);
    gdi::DeleteDC(dc_);
  }
  bool IsBlack(int x, int y) { return gdi::GetPixel(dc_, x, y) == 0; }
  // The black pixels inside a rectangle.
  std::set<std::pair<int, int>> BlackPixels(int x1, int y1, int x2, int y2) {
    std::set<std::pair<int, int>> black;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x)
        if (IsBlack(x, y)) black.insert({x, y});
    return black;
  }

  gdi::HDC dc_ = nullptr;
  platform::TCanvas canvas_;
  TZTWinGraphicInterface gi_;
};

TEST_F(RasterCanvas, DropCaretDrawsOnEvenRowsOnly) {
  gi_.LineDragDropCaret(&canvas_, 10, 3, 6);
  EXPECT_EQ(BlackPixels(0, 0, 64, 48), (std::set<std::pair<int, int>>{{10, 4}, {11, 4}, {10, 6}, {11, 6}}));
  gi_.LineDragDropCaret(&canvas_, 20, 6, 3);  // nothing for y2 < y1
  EXPECT_TRUE(BlackPixels(15, 0, 64, 48).empty());
}

TEST_F(RasterCanvas, TableResizeGuidesAreThreeDotGroups) {
  gi_.DrawTableResizeVLine(&canvas_, 5, 10, 30);
  std::set<std::pair<int, int>> expected;
  for (int group : {10, 18, 26})
    for (int k : {0, 2, 4}) expected.insert({5, group + k});
  EXPECT_EQ(BlackPixels(0, 0, 64, 48), expected);
}

TEST_F(RasterCanvas, MoveWindowOrgAdvancedInBothModes) {
  gi_.SetWindowOrgEx(&canvas_, 10, 10, nullptr);
  gi_.MoveWindowOrgAdvanced(&canvas_, 5, 7);
  TPoint origin;
  gi_.GetWindowOrgEx(&canvas_, origin);
  EXPECT_EQ(origin, (TPoint{5, 3}));

  gi_.SetWindowOrgEx(&canvas_, 0, 0, nullptr);
  EXPECT_FALSE(gi_.SetGraphicsMode(&canvas_, true));
  EXPECT_TRUE(gi_.SetGraphicsMode(&canvas_, true));  // already advanced: no change
  gi_.MoveWindowOrgAdvanced(&canvas_, 5, 7);
  gi_.FillColorRect(&canvas_, platform::Rect(0, 0, 1, 1), platform::clBlack);
  platform::XFORM xform;
  ASSERT_TRUE(gi_.GetWorldTransform(&canvas_, xform));
  EXPECT_FLOAT_EQ(xform.eDx, 5);
  // Leaving the advanced mode resets the transform first.
  EXPECT_TRUE(gi_.SetGraphicsMode(&canvas_, false));
  EXPECT_FALSE(gi_.IsAdvancedGraphicsMode(&canvas_));
  EXPECT_TRUE(IsBlack(5, 7));  // pixels are read in logical units: identity again
  EXPECT_FALSE(IsBlack(0, 0));
  gi_.SetGraphicsMode(&canvas_, true);
  gi_.GetWorldTransform(&canvas_, xform);
  EXPECT_FLOAT_EQ(xform.eDx, 0);
  EXPECT_FLOAT_EQ(xform.eM11, 1);
}

TEST_F(RasterCanvas, ClipSaveAndRestoreNest) {
  gdi::HRGN outer = 0, inner = 0;
  bool outerValid = true, innerValid = false;
  gi_.IntersectClipRectEx(&canvas_, 0, 0, 20, 20, outer, outerValid);
  EXPECT_FALSE(outerValid);  // no clip region before
  gi_.IntersectClipRectEx(&canvas_, 10, 10, 40, 40, inner, innerValid);
  EXPECT_TRUE(innerValid);
  gi_.FillColorRect(&canvas_, platform::Rect(0, 0, 64, 48), platform::clBlack);
  EXPECT_EQ(BlackPixels(0, 0, 64, 48).size(), 100u);  // 10..19 x 10..19
  gi_.RestoreClipRgn(&canvas_, inner, innerValid);
  gi_.FillColorRect(&canvas_, platform::Rect(0, 0, 64, 48), platform::clBlack);
  EXPECT_EQ(BlackPixels(0, 0, 64, 48).size(), 400u);  // back to 0..19 x 0..19
  gi_.RestoreClipRgn(&canvas_, outer, outerValid);
  gi_.FillColorRect(&canvas_, platform::Rect(0, 0, 64, 48), platform::clBlack);
  EXPECT_EQ(BlackPixels(0, 0, 64, 48).size(), 64u * 48u);  // no clipping at all
}

TEST_F(RasterCanvas, FillColorRectLeavesTheCanvasBrush) {
  canvas_.Brush().SetColor(platform::clRed);
  gi_.FillColorRect(&canvas_, platform::Rect(0, 0, 4, 4), platform::clBlack);
  EXPECT_TRUE(IsBlack(3, 3));
  EXPECT_FALSE(IsBlack(4, 4));
  gi_.FillRect(&canvas_, platform::Rect(0, 0, 2, 2));
  EXPECT_EQ(gdi::GetPixel(dc_, 1, 1), 0x0000FFu);
  EXPECT_EQ(gi_.TextWidth(&canvas_, u""), 0);
}

TEST_F(RasterCanvas, ShadeRectangleIsACheckerboard) {
  ShadeRectangle(&canvas_, platform::Rect(0, 0, 4, 2), platform::clBlack);
  // Every other pixel turns to the colour; the rest keep theirs.
  int shaded = 0;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      shaded += IsBlack(x, y);
      EXPECT_NE(IsBlack(x, y), IsBlack(x + 1 < 4 ? x + 1 : x - 1, y)) << x << "," << y;
    }
  EXPECT_EQ(shaded, 4);
  EXPECT_NE(IsBlack(0, 0), IsBlack(0, 1));
}

TEST_F(RasterCanvas, StyledLines) {
  // Kind 2 (dots), width 1 from 0 to 5, no period: dots at 0, 2 and 4.
  DrawStyledHorizontalLine(&canvas_, platform::clBlack, ztslDots, 1, 0, 5, 10, 0, &gi_);
  EXPECT_EQ(BlackPixels(0, 0, 64, 48), (std::set<std::pair<int, int>>{{0, 10}, {2, 10}, {4, 10}}));
  // Dashes of width 2: dash 4 pixels, step 6; the band runs from y - 1.
  DrawStyledHorizontalLine(&canvas_, platform::clBlack, ztslDashes, 2, 0, 12, 20, 0, &gi_);
  for (int x : {0, 3, 6, 9}) EXPECT_TRUE(IsBlack(x, 19) && IsBlack(x, 20)) << x;
  for (int x : {4, 5, 10, 11}) EXPECT_FALSE(IsBlack(x, 20)) << x;
  // Degenerate widths and periods finish.
  DrawStyledHorizontalLine(&canvas_, platform::clBlack, ztslDashDot, 0, 0, 60, 30, 0, &gi_);
  DrawStyledHorizontalLine(&canvas_, platform::clBlack, ztslDashDotDot, 1, 0, 60, 30, 1, &gi_);
  DrawStyledHorizontalLine(&canvas_, platform::clBlack, ztslDots, 1, 0, 60, 32, -96, &gi_);
}

TEST_F(RasterCanvas, LineBetweenRectsJoinsTheClosestEdges) {
  // A box at (2, 2, 4x4) and one at (20, 10, 4x4): closest x edges 6 and 20, y edges 6 and 10.
  DrawLineBetweenRects(2, 2, 4, 4, 20, 10, 4, 4, &canvas_, &gi_);
  EXPECT_TRUE(IsBlack(6, 6));
  EXPECT_FALSE(IsBlack(20, 10));  // the end point is excluded
  EXPECT_TRUE(IsBlack(19, 10) || IsBlack(19, 9));
}

TEST_F(RasterCanvas, DiagonalBrushIsOpaqueWithTheBackColour) {
  gi_.SetDiagonalBrush(&canvas_, platform::clRed, platform::clBlack, 0, 0);
  EXPECT_EQ(gdi::GetBkMode(dc_), gdi::OPAQUE);
  EXPECT_EQ(gdi::GetBkColor(dc_), 0x0000FFu);
  gi_.FillRect(&canvas_, platform::Rect(0, 0, 16, 16));
  int black = static_cast<int>(BlackPixels(0, 0, 16, 16).size());
  EXPECT_GT(black, 0);
  EXPECT_LT(black, 16 * 16);
  EXPECT_EQ(gdi::GetPixel(dc_, 0, 1) == 0 || gdi::GetPixel(dc_, 0, 1) == 0x0000FFu, true);
}

TEST_F(RasterCanvas, OutlineMetricsOfTheCanvasFont) {
  canvas_.Font().SetName("Arial");
  canvas_.Font().SetHeight(-16);
  auto otm = AllocOutlineTextMetrics(&canvas_, &gi_);
  ASSERT_TRUE(otm.has_value());
  EXPECT_GE(otm->otmsUnderscoreSize, 1);
  EXPECT_EQ(otm->otmTextMetrics.tmAscent + otm->otmTextMetrics.tmDescent, otm->otmTextMetrics.tmHeight);
}

TEST(ScreenAndDevice, InitTakesBothResolutions) {
  TZTWinGraphicInterface gi;
  platform::TCanvas* screen = gi.CreateScreenCanvas();
  TZTScreenAndDevice sad{0, 0, 0, 0, 7, 9};
  InitScreenAndDevice(sad, screen, &gi);
  EXPECT_EQ(sad.ppixScreen, 96);
  EXPECT_EQ(sad.ppiyDevice, 96);
  EXPECT_EQ(sad.LeftMargin, 7);  // margins untouched
  gi.DestroyScreenCanvas(screen);
}

// A canvas of the current printer: its resolution and printable area, fonts measured in its
// pixels; none once no printer is installed.
TEST(PrinterCanvas, IsACanvasOfTheCurrentPrinter) {
  platform::TPrinter& printer = platform::Printer();
  platform::TPrinterSetup setup;
  setup.PixelsPerInchX = setup.PixelsPerInchY = 150;
  setup.PaperWidthMM = 100 * 25.4 / 150;  // 100 x 80 device pixels
  setup.PaperHeightMM = 80 * 25.4 / 150;
  printer.SetSetup(setup);
  TZTWinGraphicInterface gi;
  platform::TCanvas* canvas = gi.CreatePrinterCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_NE(canvas->Handle(), printer.Handle());  // the caller's own context
  EXPECT_EQ(gi.GetDeviceCaps(canvas, platform::LOGPIXELSY), 150);
  EXPECT_EQ(gi.GetDeviceCaps(canvas, platform::HORZRES), 100);
  EXPECT_EQ(gi.GetDeviceCaps(canvas, platform::VERTRES), 80);
  EXPECT_EQ(canvas->Font().PixelsPerInch(), 150);
  canvas->Brush().SetColor(platform::clRed);
  canvas->FillRect(platform::TRect{0, 0, 10, 10});  // drawing on it is harmless
  platform::HDC dc = canvas->Handle();
  canvas->SetHandle(nullptr);
  delete canvas;
  platform::DeleteDC(dc);

  printer.SetInstalled(false);
  EXPECT_EQ(gi.CreatePrinterCanvas(), nullptr);
  printer.SetInstalled(true);
  printer.SetSetup(platform::TPrinterSetup{});
}

TEST(ScreenAndDevice, WithoutCanvasOrInterfaceTheDeviceIsTheScreen) {
  TZTWinGraphicInterface gi;
  TZTGraphicInterface* none = nullptr;
  for (TZTGraphicInterface* interface : {static_cast<TZTGraphicInterface*>(&gi), none}) {
    TZTScreenAndDevice sad;
    InitScreenAndDevice(sad, nullptr, interface);
    EXPECT_EQ(sad.ppixScreen, 96);
    EXPECT_EQ(sad.ppiyScreen, 96);
    EXPECT_EQ(sad.ppixDevice, 96);
    EXPECT_EQ(sad.ppiyDevice, 96);
  }
}

}  // namespace
}  // namespace zt
