// What the screen painter adds to the pages: the table icon at a table's corner, the frame of
// the printer's printable area, and pages placed freely painted in their stacking order.
#include <gtest/gtest.h>

#include <vector>

#include "pageeditor/printer_metrics.h"
#include "pageeditor/rect_utils.h"
#include "platform/printing/printer.h"
#include "tables/table_item.h"
#include "tests/pageeditor/small_doc_fixture.h"
#include "tests/support/golden_image.h"

namespace nmb::test {
namespace {

using namespace platform;

class ScreenMarksTest : public SmallDocTest {
 protected:
  ScreenMarksTest() : SmallDocTest(u"A table below") {}
  zt::TZTTableItemInfo* AddTable() {
    auto table = std::make_unique<zt::TZTTableItemInfo>(2, 3, Main().ZTData);
    zt::TZTTableItemInfo* t = table.get();
    t->ParaNo = 0;
    Main().AddItem(u"", std::move(table));
    return t;
  }
  // The client point of the table's top-left corner.
  TPoint TableCorner(Integer itemNo) {
    const TRect r = edit->GetItemBounds(Main().ZTData, itemNo, 0);
    const TRect page = edit->GetPageClientRect(1);
    return TPoint{page.left + r.left, page.top + r.top};
  }
};

// ---- The table icon.

TEST_F(ScreenMarksTest, TheTableIconSitsAtTheTablesTopLeftCornerAtAnyZoom) {
  AddTable();
  for (float zoom : {50.0f, 100.0f}) {
    SCOPED_TRACE(zoom);
    Ready(zoom);
    edit->SetTableIcon(Main().ZTData, 1, false);
    ASSERT_EQ(edit->GetTableIconItem(), Main().ZTData->GetItem(1));
    EXPECT_EQ(edit->GetTableIconZTData(), Main().ZTData);
    TBitmap& shot = PaintAll();
    const TPoint corner = TableCorner(1);
    const TRect icon = edit->TableIconRealRect();
    EXPECT_EQ(icon, (TRect{corner.x - 16, corner.y - 16, corner.x, corner.y}));
    EXPECT_EQ(edit->TableIconPageNo(), 1);
    // The icon's blue heading row, in client coordinates of the back buffer.
    const TRect client = edit->GetClientRect();
    EXPECT_EQ(ColorToRGB(shot.GetPixel(icon.left + 8 - client.left, icon.top + 3 - client.top)), RGB(49, 106, 197));
    if (zoom == 100.0f) {
      TBitmap crop(48, 48, pf24bit);
      crop.Canvas()->CopyRect(TRect{0, 0, 48, 48}, shot.Canvas(),
                              Bounds(icon.left - client.left - 16, icon.top - client.top - 16, 48, 48));
      zt_test::ExpectMatchesGoldenFile(crop, zt_test::GoldenPath("pageeditor", "table_icon_zoom100"));
    }
  }
}

// A zoom moves the table, so the icon is placed again at once: until a paint draws it at its
// new place, the spot where it was is no longer the icon.
TEST_F(ScreenMarksTest, AZoomPlacesTheTableIconAgain) {
  AddTable();
  Ready(100);
  edit->SetTableIcon(Main().ZTData, 1, false);
  PaintAll();
  const TRect before = edit->TableIconRealRect();
  ASSERT_FALSE(IsRectEmpty(before));
  edit->ViewProperty().SetZoomPercent(50);
  EXPECT_NE(edit->TableIconRealRect(), before);
  EXPECT_EQ(edit->TableIconPageNo(), 1);
  PaintAll();
  const TPoint corner = TableCorner(1);
  EXPECT_EQ(edit->TableIconRealRect(), (TRect{corner.x - 16, corner.y - 16, corner.x, corner.y}));
}

TEST_F(ScreenMarksTest, TheTableIconFollowsTheSettingAndItsTable) {
  AddTable();
  Ready(100);
  edit->SetTableIcon(Main().ZTData, 1, true);
  EXPECT_TRUE(edit->TableIconPerCursor());
  edit->ViewProperty().SetUseTableIcons(false);
  PaintAll();
  EXPECT_TRUE(IsRectEmpty(edit->TableIconRealRect()));
  edit->ViewProperty().SetUseTableIcons(true);
  // Not a table: no icon.
  edit->SetTableIcon(Main().ZTData, 0, false);
  EXPECT_EQ(edit->GetTableIconItem(), nullptr);
  // The table goes away: the next paint drops the icon instead of following it.
  edit->SetTableIcon(Main().ZTData, 1, false);
  Main().Clear();
  Main().AddNL(u"No table now", 0, 0);
  Ready(100);
  PaintAll();
  EXPECT_EQ(edit->GetTableIconItem(), nullptr);
  EXPECT_TRUE(IsRectEmpty(edit->TableIconRealRect()));
}

// ---- The printable-area frame.

class PrintableAreaTest : public ScreenMarksTest {
 protected:
  void SetUp() override {
    ScreenMarksTest::SetUp();
    saved = Printer().Setup();
    savedOrientation = Printer().Orientation();
    Printer().SetOrientation(TPaperOrientation::Portrait);
    TPrinterSetup setup = saved;
    setup.PixelsPerInchX = setup.PixelsPerInchY = 300;
    setup.MarginLeft = 150;  // half an inch
    setup.MarginTop = 75;
    setup.MarginRight = setup.MarginBottom = 60;
    Printer().SetSetup(setup);
  }
  void TearDown() override {
    Printer().SetSetup(saved);
    Printer().SetOrientation(savedOrientation);
    ScreenMarksTest::TearDown();
  }
  TPrinterSetup saved;
  TPaperOrientation savedOrientation = TPaperOrientation::Portrait;
};

TEST_F(PrintableAreaTest, AFrameInsetByThePrintersOffsetsWhenThePenIsSet) {
  Ready(50);
  const TRect page = edit->GetPageClientRect(1);
  const TRect client = edit->GetClientRect();
  TPen pen;
  pen.SetColor(clRed);
  pen.SetStyle(psSolid);
  edit->PageProperty().SetPrintableAreaPen(pen);
  TBitmap& shot = PaintAll();
  const TNMBPrinterMetrics& now = PrinterMetrics();
  ASSERT_GT(now.PrinterPhysicalWidth, 0);
  EXPECT_EQ(now.PrinterOffsetX, 150);
  EXPECT_EQ(now.PrinterOffsetY, 75);
  const Integer dx = RoundInt(static_cast<double>(page.Width()) * 150 / now.PrinterPhysicalWidth);
  const Integer dy = RoundInt(static_cast<double>(page.Height()) * 75 / now.PrinterPhysicalHeight);
  const Integer midY = (page.top + page.bottom) / 2 - client.top, midX = (page.left + page.right) / 2 - client.left;
  EXPECT_EQ(shot.GetPixel(page.left + dx - client.left, midY), clRed);
  EXPECT_EQ(shot.GetPixel(page.right - dx - 1 - client.left, midY), clRed);
  EXPECT_EQ(shot.GetPixel(midX, page.top + dy - client.top), clRed);
  EXPECT_EQ(shot.GetPixel(midX, page.bottom - dy - 1 - client.top), clRed);
  EXPECT_NE(shot.GetPixel(page.left + dx - 2 - client.left, midY), clRed);
}

TEST_F(PrintableAreaTest, NoFrameWithoutAPrinterOrWithAClearPen) {
  Ready(50);
  TPen pen;
  pen.SetColor(clRed);
  pen.SetStyle(psClear);
  edit->PageProperty().SetPrintableAreaPen(pen);
  const TRect page = edit->GetPageClientRect(1);
  const TRect client = edit->GetClientRect();
  auto redInColumn = [&](TBitmap& shot) {
    const Integer x = page.left + 24 - client.left;  // about the frame's place at zoom 50
    int red = 0;
    for (Integer y = page.top + 100; y < page.top + 300; ++y) red += shot.GetPixel(x, y - client.top) == clRed;
    for (Integer dx = -3; dx <= 3; ++dx)
      red += shot.GetPixel(x + dx, (page.top + page.bottom) / 2 - client.top) == clRed;
    return red;
  };
  EXPECT_EQ(redInColumn(PaintAll()), 0);
  pen.SetStyle(psSolid);
  edit->PageProperty().SetPrintableAreaPen(pen);
  Printer().SetInstalled(false);
  EXPECT_EQ(redInColumn(PaintAll()), 0);
  Printer().SetInstalled(true);
}

// ---- Free page positions with stacking orders.

TEST_F(ScreenMarksTest, FreelyPlacedPagesArePaintedInAscendingStackingOrder) {
  for (int i = 0; i < 200; ++i) Main().AddNL(u"Text enough for a few pages", 0, 0);
  edit->OnGetPagePos = [](TObject*, Integer pageNo, Integer, Integer, Integer, Integer, Integer, TPoint& pos,
                          float&, Integer& order) {
    pos = TPoint{20 + 30 * pageNo, 20 + 30 * pageNo};  // overlapping pages
    order = pageNo == 1 ? 5 : (pageNo == 2 ? 1 : 3);
  };
  edit->PageProperty().SetUsePageOrders(true);
  edit->ViewProperty().SetFreePosPage(true);
  Ready(25);
  ASSERT_GE(edit->PageCount(), 3);
  std::vector<Integer> painted;
  edit->OnPaintPage = [&](TObject*, Integer pageNo, TRect, TRect, TCanvas*, bool before, bool) {
    if (before) painted.push_back(pageNo);
  };
  PaintAll();
  ASSERT_GE(painted.size(), 3u);
  // Page 2 (order 1) first, page 1 (order 5) last, so it lies on top.
  EXPECT_EQ(painted.front(), 2);
  EXPECT_EQ(painted.back(), 1);
  // Without stacking orders the pages come in their own order.
  edit->PageProperty().SetUsePageOrders(false);
  H().Pump();
  painted.clear();
  PaintAll();
  ASSERT_GE(painted.size(), 2u);
  EXPECT_EQ(painted[0], 1);
  EXPECT_EQ(painted[1], 2);
}

}  // namespace
}  // namespace nmb::test
