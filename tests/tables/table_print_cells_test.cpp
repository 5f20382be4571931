// What a table cell's printing document takes from the cell: the list state of its first
// paragraph, and the markers that merging cells brought into it; and the table's picture behind
// a printed cell's items, turned as the cell is.
#include <gtest/gtest.h>

#include "foundation/styles/list_levels.h"
#include "foundation/styles/list_styles.h"
#include "model/items/list_marker_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/picture.h"
#include "tests/tables/table_print_support.h"

namespace zt::test {
namespace {

class TablePrintCells : public TablePrintTest {};

// A cell whose first paragraph goes on from a list paragraph before it (a page of a cell saved
// and read again) prints that paragraph with the list's indent, as its later lines.
TEST_F(TablePrintCells, ACellsFirstParagraphContinuesItsList) {
  TZTListInfo* list = style.ListStyles()->Add();
  TZTListLevel* level = list->Levels().Add();
  level->SetListType(ztlstDecimal);
  level->SetLeftIndent(48);
  TZTTableItemInfo& table = AddTable(1, 2, 0);
  for (Integer c = 0; c < 2; ++c) {
    TZTTableCellData& cell = *table.GetCells(0, c);
    cell.Clear();
    cell.AddNL(u"go on", 0, 0);
  }
  TZTTableCellData& continued = *table.GetCells(0, 1);
  continued.State.Include(ztstFirstParaAborted);
  continued.State.Include(ztstLastParaAborted);
  continued.FirstParaListNo = style.ListStyles()->Count() - 1;
  continued.FirstParaLevel = 0;
  ASSERT_EQ(Paginate(), 1);
  TCellPtblZTData* plain = Info()->CellDoc(0, 0);
  TCellPtblZTData* doc = Info()->CellDoc(0, 1);
  ASSERT_TRUE(plain && doc);
  EXPECT_TRUE(doc->State.Contains(ztstFirstParaAborted));
  EXPECT_TRUE(doc->State.Contains(ztstLastParaAborted));
  EXPECT_FALSE(plain->State.Contains(ztstFirstParaAborted));
  ASSERT_GT(doc->DrawItems.Count(), 0);
  EXPECT_EQ(doc->DrawItems[0]->Left - plain->DrawItems[0]->Left, 48);
}

// A picture marker made in a cell that merging then frees lives on in the merged cell, and prints
// (through a bitmap) with the style sheet of the document that holds it now.
TEST_F(TablePrintCells, AMarkerMergedIntoAnotherCellPrintsFromThatCell) {
  // A red square on white: list pictures are transparent, keyed by their bottom-left pixel.
  platform::TBitmap red(6, 6, platform::pf24bit);
  red.Canvas()->Brush().SetColor(platform::clWhite);
  red.Canvas()->FillRect(platform::TRect{0, 0, 6, 6});
  red.Canvas()->Brush().SetColor(0x0000FF);
  red.Canvas()->FillRect(platform::TRect{1, 1, 5, 5});
  platform::TPicture picture;
  picture.SetGraphic(&red);
  TZTListLevel* level = style.ListStyles()->Add()->Levels().Add();
  level->SetListType(ztlstPicture);
  level->SetPicture(&picture);
  TZTTableItemInfo& table = AddTable(2, 1, 0);
  TZTTableCellData& lower = *table.GetCells(1, 0);
  lower.Clear();
  auto marker = std::make_unique<TZTMarkerItemInfo>(&lower, style.ListStyles()->Count() - 1, 0, 0, false);
  marker->ParaNo = 0;
  lower.AddItem(u"", std::move(marker));
  lower.AddMarkerInList(0);
  lower.AddNL(u"x", 0, -1);
  table.MergeCells(0, 0, 1, 2, true);
  ASSERT_EQ(table.GetCells(1, 0), nullptr);  // freed: its items went to the cell above
  ASSERT_EQ(Paginate(), 1);
  platform::TBitmap page(400, 300);
  page.Canvas()->Brush().SetColor(platform::clWhite);
  page.Canvas()->FillRect(platform::TRect{0, 0, 400, 300});
  print->PrintableViewer().DrawPage(1, page.Canvas(), false, false);
  Integer redPixels = 0;
  for (Integer y = 0; y < 300; ++y)
    for (Integer x = 0; x < 400; ++x) redPixels += (page.GetPixel(x, y) & 0xFFFFFF) == 0x0000FF;
  EXPECT_EQ(redPixels, 16);
}

// A 20 x 20 picture, red on the left, blue on the right, stretched over a table whose one cell is
// printed turned: behind the cell's items the halves lie one above the other (upright only for
// a cell that is not turned).
TEST(TablePrintTurnedCell, TheTablesPictureTurnsWithTheCell) {
  constexpr platform::TColor kLeft = 0x0000FF, kRight = 0xFF0000;
  platform::TBitmap picture(20, 20);
  picture.Canvas()->Brush().SetColor(kLeft);
  picture.Canvas()->FillRect(platform::TRect{0, 0, 10, 20});
  picture.Canvas()->Brush().SetColor(kRight);
  picture.Canvas()->FillRect(platform::TRect{10, 0, 20, 20});
  struct Case {
    TZTDocRotation rotation;
    // The colours at the middle of the left, right, top and bottom edges.
    platform::TColor left, right, top, bottom;
  };
  const Case cases[] = {
      {ztrotNone, kLeft, kRight, 0, 0},
      {ztrot90, 0, 0, kLeft, kRight},
      {ztrot180, kRight, kLeft, 0, 0},
      {ztrot270, 0, 0, kRight, kLeft},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.rotation));
    table_test::THostDoc doc;
    TZTTableItemInfo& t = doc.AddTable(1, 1);
    t.SetBackgroundImage(&picture);
    t.SetBackgroundStyle(ztbsStretched);
    doc.FormatAll();
    TZTTableCellData& cell = *t.GetCells(0, 0);
    cell.SetRotation(k.rotation);
    t.FPrintCell = &cell;
    t.FPrintCellRect = platform::TRect{0, 0, 40, 40};
    platform::TBitmap out(40, 40);
    const platform::TRect rect{0, 0, 40, 40};
    t.DrawBackgroundForPrinting(out.Canvas(), rect, rect, ztcmColor, 1, doc.sheet.GraphicInterface(), true);
    t.FPrintCell = nullptr;
    auto at = [&](Integer x, Integer y) { return out.GetPixel(x, y) & 0xFFFFFF; };
    if (k.left) {
      EXPECT_EQ(at(3, 20), k.left);
      EXPECT_EQ(at(36, 20), k.right);
      EXPECT_EQ(at(3, 3), at(3, 36));
    } else {
      EXPECT_EQ(at(20, 3), k.top);
      EXPECT_EQ(at(20, 36), k.bottom);
      EXPECT_EQ(at(3, 3), at(36, 3));
    }
  }
}

}  // namespace
}  // namespace zt::test
