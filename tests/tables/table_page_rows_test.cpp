// A page's share of a table on the screen (the rows a paginated view puts on one page): only
// those rows are painted, and the table's border, background and rules stop where the rows go
// on on another page, with no side drawn across the cut; a row cut by the clip rectangle stops
// at it.
#include "tests/tables/table_paint_support.h"
#include "tests/tables/table_test_support.h"

namespace zt::table_test {
namespace {

// The table's border and rules, the cells' borders, the cells, the table.
constexpr platform::TColor kRuleRed = 0x0000FF, kCellBorderBlue = 0xFF0000, kCellYellow = 0x00FFFF,
                           kTableGreen = 0x00C000;

class TablePageRows : public ::testing::Test {
 protected:
  // Six rows of two yellow cells with blue borders in a green table with a red border and red
  // rules between the rows.
  void SetUp() override {
    doc.width = 200;
    TZTTableItemInfo& t = doc.AddTable(6, 2);
    t.SetColor(kTableGreen);
    t.SetBorderWidth(2);
    t.SetBorderStyle(zttbColor);
    t.SetBorderColor(kRuleRed);
    t.SetCellBorderWidth(1);
    t.SetCellBorderStyle(zttbColor);
    t.SetCellBorderColor(kCellBorderBlue);
    t.SetCellVSpacing(4);
    t.SetHRuleWidth(1);
    t.SetHRuleColor(kRuleRed);
    t.SetHOutermostRule(true);
    NameCells(t);
    for (Integer r = 0; r < 6; ++r)
      for (Integer c = 0; c < 2; ++c) t.GetCells(r, c)->SetColor(kCellYellow);
    doc.FormatAll();
  }
  TZTTableItemInfo& table() { return *static_cast<TZTTableItemInfo*>(doc.GetItem(0)); }
  // The table painted with rows first..last as a page's share.
  std::unique_ptr<platform::TBitmap> Shot(Integer first, Integer last) {
    table().PageRows = TZTTableRowRange{first, last};
    auto shot = PaintShot(doc, table().Fmt.FWidth, table().Fmt.FHeight);
    table().PageRows.reset();
    return shot;
  }
  // Rows of pixels from y1 to y2 - 1 that hold anything but white.
  Integer InkedRows(const platform::TBitmap& shot, Integer y1, Integer y2) {
    Integer inked = 0;
    for (Integer y = y1; y < y2; ++y)
      inked += CountInRow(shot, y, 0, shot.Width(), 0xFFFFFF) < shot.Width() ? 1 : 0;
    return inked;
  }
  THostDoc doc;
};

TEST_F(TablePageRows, OnlyThePagesRowsArePaintedAndTheCutsStayOpen) {
  const TZTTableItemFormattingInfo& f = table().Fmt;
  const Integer cvs = 4, cbw = 1;
  // Rows 2 and 3: from the top of row 2's cell borders to the end of row 3's.
  const Integer top = f.RowStarts[2] - cbw, bottom = f.RowStarts[4] - cvs;
  auto shot = Shot(2, 3);
  EXPECT_EQ(InkedRows(*shot, 0, top), 0);
  EXPECT_EQ(InkedRows(*shot, bottom, f.FHeight), 0);
  EXPECT_EQ(InkedRows(*shot, top, bottom), bottom - top);
  // The table's sides run the band's height; no side of it crosses the cuts.
  EXPECT_EQ(CountInColumn(*shot, 0, top, bottom, kRuleRed), bottom - top);
  const Integer middle = f.ColStarts[0] + f.ColWidths[0] / 2;
  EXPECT_NE(shot->GetPixel(middle, top), kRuleRed);
  EXPECT_NE(shot->GetPixel(middle, bottom - 1), kRuleRed);
  // The cells, their borders and the rule between the two rows.
  const TZTTableCellData& cell = *table().GetCells(2, 0);
  EXPECT_EQ(shot->GetPixel(middle, cell.Top() + 1), kCellYellow);
  EXPECT_EQ(shot->GetPixel(middle, cell.Top() - 1), kCellBorderBlue);
  EXPECT_EQ(CountInColumn(*shot, middle, f.RowStarts[3] - cvs - cbw, f.RowStarts[3] - cbw, kRuleRed), 1);

  // The first rows keep the table's top side, the last rows its bottom side.
  auto head = Shot(0, 1);
  EXPECT_EQ(head->GetPixel(middle, 0), kRuleRed);
  EXPECT_EQ(InkedRows(*head, f.RowStarts[2] - cvs, f.FHeight), 0);
  auto tail = Shot(4, 5);
  EXPECT_EQ(tail->GetPixel(middle, f.FHeight - 1), kRuleRed);
  EXPECT_EQ(InkedRows(*tail, 0, f.RowStarts[4] - cbw), 0);

  // Without a range every row is painted, as before.
  auto whole = PaintShot(doc, f.FWidth, f.FHeight);
  EXPECT_EQ(InkedRows(*whole, 0, f.FHeight), f.FHeight);
}

}  // namespace
}  // namespace zt::table_test
