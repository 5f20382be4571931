// The lookups of a grid's main cells for passes over many slots (the sweep, a row's main cells
// at once, the rows covered from above, the cells covering a row) give, slot by slot and row by
// row, what GetMainCell gives: on sound grids of merged cells and on grids that break the
// invariants (overlapping spans, spans of 0 or past the grid, uncovered slots, rows of other
// lengths).
#include <random>

#include "tables/table_main_cell_sweep.h"
#include "tests/tables/main_cell_lookups.h"
#include "tests/tables/table_test_support.h"

namespace zt::table_test {
namespace {

class TableMainCellSweep : public ::testing::Test {
 protected:
  TZTTableRows& g() { return table.Rows(); }
  void Empty(Integer r, Integer c) {
    delete g()[r]->Cells(c);
    g()[r]->ClearSlot(c);
  }
  THostDoc doc;
  TZTTableItemInfo& table = doc.AddTable(8, 9);
};

TEST_F(TableMainCellSweep, SoundGridsOfMergedCells) {
  g().MergeCells(0, 0, 3, 4, true, true);
  g().MergeCells(2, 4, 5, 3, true, true);
  g().MergeCells(5, 0, 2, 3, true, true);
  g().MergeCells(6, 6, 3, 2, true, true);
  g().MergeCells(1, 7, 2, 1, true, true);
  EXPECT_EQ(FirstMainCellDifference(g()), "");
  // Rows whose boundaries move right row by row, as a file of shifting cells gives.
  TZTTableItemInfo& shifting = doc.AddTable(6, 12);
  for (Integer r = 0; r < 6; ++r) {
    shifting.Rows().MergeCells(r, 0, 1 + r, 1, true, true);
    shifting.Rows().MergeCells(r, 1 + r, 11 - r, 1, true, true);
  }
  EXPECT_EQ(FirstMainCellDifference(shifting.Rows()), "");
}

TEST_F(TableMainCellSweep, BrokenGridsOfEveryKind) {
  // Overlapping spans, a span past the grid, spans of 0, an uncovered slot, an empty slot 0.
  g()[0]->Cells(1)->FColSpan = 3;
  g()[0]->Cells(1)->FRowSpan = 20;
  g()[1]->Cells(0)->FColSpan = 4;
  Empty(1, 3);
  Empty(2, 0);
  Empty(2, 1);
  g()[3]->Cells(5)->FColSpan = 0;
  g()[3]->Cells(6)->FRowSpan = 0;
  Empty(3, 7);
  Empty(4, 7);
  // A short row, an empty row and a long row.
  g()[5]->Delete(8);
  g()[5]->Delete(7);
  while (g()[6]->SlotCount() > 0) g()[6]->Delete(0);
  g()[7]->AddCell()->FRowSpan = 3;
  EXPECT_EQ(FirstMainCellDifference(g()), "");
}

TEST_F(TableMainCellSweep, RandomBrokenGrids) {
  std::mt19937 random(77);
  for (int grid = 0; grid < 300; ++grid) {
    TZTTableItemInfo& t = doc.AddTable(1 + random() % 7, 1 + random() % 7);
    TZTTableRows& rows = t.Rows();
    for (Integer r = 0; r < rows.RowCount(); ++r) {
      TZTTableRow* row = rows[r];
      for (Integer c = 0; c < row->SlotCount(); ++c) {
        if (random() % 3 == 0) {
          delete row->Cells(c);
          row->ClearSlot(c);
        } else if (random() % 2 == 0) {
          row->Cells(c)->FColSpan = static_cast<Integer>(random() % 5);
          row->Cells(c)->FRowSpan = static_cast<Integer>(random() % 5);
        }
      }
      if (random() % 4 == 0) row->AddCell();
      if (random() % 4 == 0 && row->SlotCount() > 0 && !row->Cells(row->SlotCount() - 1))
        row->Delete(row->SlotCount() - 1);
    }
    ASSERT_EQ(FirstMainCellDifference(rows, grid), "") << "grid " << grid << ": " << ::testing::PrintToString(Dump(rows));
  }
}

// Rows whose two cells drift right row by row, each new column at the right held for the rows
// before by a cell from row 0 (as the RTF reader makes them), and cells spanning rows across
// the drift.
TEST_F(TableMainCellSweep, DriftingRowsWithCellsSpanningRows) {
  constexpr Integer kRows = 12, kCols = 2 * kRows + 1;
  TZTTableItemInfo& drifting = doc.AddTable(kRows, kCols);
  TZTTableRows& rows = drifting.Rows();
  auto end = [&](Integer r) { return kCols - 2 * (kRows - 1 - r); };
  for (Integer r = 0; r < kRows; ++r) {
    const Integer a = 1 + r / 2;
    rows.MergeCells(r, 0, a, 1, true, true);
    rows.MergeCells(r, a, end(r) - a, 1, true, true);
  }
  for (Integer c = end(0); c < kCols; ++c) {
    Integer held = 0;
    while (end(held) <= c) ++held;
    rows.MergeCells(0, c, 1, held, true, true);
  }
  // Cells spanning rows across the drift: the first cells of rows 4 and 5, and of rows 8 and 9.
  rows.MergeCells(4, 0, 3, 2, true, true);
  rows.MergeCells(8, 0, 5, 2, true, true);
  ASSERT_EQ(rows.CheckGrid(), std::vector<std::string>{});
  ASSERT_EQ(rows[0]->Cells(kCols - 1)->RowSpan(), kRows - 1);
  ASSERT_EQ(rows[4]->Cells(0)->RowSpan(), 2);
  ASSERT_EQ(rows[8]->Cells(0)->RowSpan(), 2);
  TMainCellLookupCount count;
  EXPECT_EQ(FirstMainCellDifference(rows, 5, &count), "");
  EXPECT_GT(count.FromAbove, kRows);
  EXPECT_GT(count.RowsCoveredFromAbove, kRows / 2);
}

TEST_F(TableMainCellSweep, AnEarlierRowOrASlotOutsideTheGridIsRefused) {
  TZTMainCellSweep sweep(g());
  Integer mr = 0, mc = 0;
  EXPECT_EQ(sweep.MainCell(3, 2, mr, mc), g()[3]->Cells(2));
  EXPECT_THROW(sweep.MainCell(2, 2, mr, mc), EZentrovaError);
  EXPECT_THROW(sweep.MainCell(3, 9, mr, mc), EZentrovaError);
  EXPECT_THROW(sweep.MainCell(8, 0, mr, mc), EZentrovaError);
  EXPECT_EQ(sweep.MainCell(7, 8, mr, mc), g()[7]->Cells(8));
  EXPECT_THROW(MainCellsOfRow(g(), 8), EZentrovaError);
  EXPECT_THROW(MainCellsOfRow(g(), -1), EZentrovaError);
  TZTRowsCoveredFromAbove covered(g());
  EXPECT_THROW(covered.Covered(8), EZentrovaError);
  EXPECT_FALSE(covered.Covered(7));
  TZTCoveringCells covering(g());
  EXPECT_THROW(covering.OfRow(8), EZentrovaError);
  EXPECT_THROW(covering.OfRow(-1), EZentrovaError);
  EXPECT_EQ(covering.OfRow(7).size(), 9u);
}

}  // namespace
}  // namespace zt::table_test
