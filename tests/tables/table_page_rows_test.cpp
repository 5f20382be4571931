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

// Rows whose two cells drift right, the columns right of a row held by cells from row 0 (as the
// RTF reader makes them), and first cells merged down over two rows; every cell in a colour of
// its own. A page's share starting at any row shows, in every slot of its rows, the colour of
// the cell covering that slot: the cells reaching into its first row from above are painted.
TEST(TablePageRowsOfDriftingCells, EverySlotOfThePageShowsItsCoveringCell) {
  constexpr Integer kRows = 6, kCols = 8;
  THostDoc doc;
  doc.width = 400;
  TZTTableItemInfo& t = doc.AddTable(kRows, kCols);
  t.SetColor(kTableGreen);
  TZTTableOptions options = t.Options();
  options.Include(zttoHideGridLines);
  t.SetOptions(options);
  TZTTableRows& rows = t.Rows();
  auto end = [](Integer r) { return 3 + r; };
  for (Integer r = 0; r < kRows; ++r) {
    const Integer a = 1 + r / 2;
    rows.MergeCells(r, 0, a, 1, true, true);
    rows.MergeCells(r, a, end(r) - a, 1, true, true);
  }
  for (Integer c = end(1); c < kCols; ++c) rows.MergeCells(0, c, 1, c - 2, true, true);
  rows.MergeCells(2, 0, 2, 2, true, true);
  rows.MergeCells(4, 0, 3, 2, true, true);
  ASSERT_EQ(rows.CheckGrid(), std::vector<std::string>{});
  ASSERT_EQ(rows[0]->Cells(kCols - 1)->RowSpan(), kRows - 1);
  for (Integer r = 0, k = 0; r < kRows; ++r)
    for (Integer c = 0; c < kCols; ++c)
      if (TZTTableCellData* cell = rows[r]->Cells(c)) cell->SetColor(static_cast<platform::TColor>(0x300000 + 0x1830 * ++k));
  doc.FormatAll();
  const TZTTableItemFormattingInfo& f = t.Fmt;

  struct TShare {
    Integer First, Last;
  };
  for (const TShare share : {TShare{1, 2}, TShare{2, 3}, TShare{3, 4}, TShare{4, 5}, TShare{5, 5}, TShare{1, 5}}) {
    t.PageRows = TZTTableRowRange{share.First, share.Last};
    auto shot = PaintShot(doc, f.FWidth, f.FHeight);
    t.PageRows.reset();
    for (Integer r = share.First; r <= share.Last; ++r)
      for (Integer c = 0; c < kCols; ++c) {
        Integer mr = 0, mc = 0;
        const TZTTableCellData* cell = rows.GetMainCell(r, c, mr, mc);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(shot->GetPixel(f.ColStarts[c] + 2, f.RowStarts[r] + 2), RGBOf(cell->Color()))
            << "rows " << share.First << ".." << share.Last << ", slot (" << r << "," << c << ") of cell (" << mr
            << "," << mc << ")";
      }
  }
}

}  // namespace
}  // namespace zt::table_test
