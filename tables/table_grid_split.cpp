// Unmerging and splitting cells. Content stays in the cell that is split; the new cells are
// empty and look like it.
#include <set>

#include "foundation/zt_error.h"
#include "tables/table_rows.h"

namespace zt {

namespace {

// A new cell in slot (row, col) with cell's attributes (sizes left to the caller).
TZTTableCellData* NewCellLikeIn(TZTTableRow* row, Integer col, TZTTableCellData& cell) {
  auto* created = new TZTTableCellData(row);
  // The slot holds the cell before the attributes are copied, so a raise during the copying does
  // not lose it. The slot is not checked: callers must pass one that the span of the split cell
  // used to cover.
  row->SetCell(col, created);
  created->AssignAttributesFrom(cell, false, 1, 1);
  return created;
}

}  // namespace

// Returns without running a step when the slot has no cell of its own or when neither wanted
// direction has a span above 1. Otherwise the changer runs the step; without a changer the plain
// one calls UnmergeOneCell at once.
void TZTTableRows::UnmergeCell(Integer Row, Integer Col, bool UnmergeCols, bool UnmergeRows,
                               TZTGridChanger* Changer) {
  TZTTableCellData* cell = CellAt(Row, Col);
  if (!cell || !((UnmergeCols && cell->ColSpan() > 1) || (UnmergeRows && cell->RowSpan() > 1))) return;
  TZTGridChanger direct;
  (Changer ? *Changer : direct).Unmerge(*this, Row, Col, UnmergeCols, UnmergeRows);
}

// The original cell keeps its content and its top left slot, while new cells fill the other slots
// it covered. A direction that is not unmerged keeps its span in every resulting cell: 3 rows by 2
// columns with only the rows unmerged gives 3 cells, each 2 columns wide.
void TZTTableRows::UnmergeOneCell(Integer Row, Integer Col, bool UnmergeCols, bool UnmergeRows) {
  TZTTableCellData* cell = CellAt(Row, Col);
  if (!cell) throw EZentrovaError(errInvalidRowOrColumnIndex);
  const bool cols = UnmergeCols && cell->ColSpan() > 1;
  const bool rows = UnmergeRows && cell->RowSpan() > 1;
  if (!cols && !rows) return;
  // Spans are cut to the grid first, so that a broken span never leads outside it.
  const Integer cs = std::min(cell->ColSpan(), GetItems(Row)->SlotCount() - Col);
  const Integer rs = std::min(cell->RowSpan(), RowCount() - Row);
  TZTHTMLLength w = cell->BestWidth();
  if (cols) {
    const TZTHTMLLength whole = w;
    w = whole / cs;
    // A width smaller than the span would divide to 0 and be lost: 2 over 3 columns becomes 1 and
    // -2 becomes -1, while 0 stays 0.
    if (w == 0 && whole != 0) w = whole > 0 ? 1 : -1;
  }
  if (rows) {
    const TZTStyleLength h = cell->BestHeight() / rs;
    // The first column of the rectangle is filled before anything to its right. When columns are
    // unmerged too, the full width set here is replaced below by the share of one column.
    for (Integer r = Row + 1; r < Row + rs; ++r) {
      TZTTableCellData* created = NewCellLikeIn(GetItems(r), Col, *cell);
      created->SetBestWidth(cell->BestWidth());
      created->SetBestHeight(h);
      created->FColSpan = cols ? 1 : cs;
    }
    cell->FRowSpan = 1;
    cell->SetBestHeight(h);
    if (cols) {
      // Each row now has its own cell in Col, so the remaining columns can be filled row by row,
      // starting with the row of the original cell.
      for (Integer r = Row; r < Row + rs; ++r) {
        for (Integer c = Col + 1; c < Col + cs; ++c) NewCellLikeIn(GetItems(r), c, *cell)->SetBestWidth(w);
        GetItems(r)->Cells(Col)->FColSpan = 1;
        GetItems(r)->Cells(Col)->SetBestWidth(w);
      }
    }
    return;
  }
  for (Integer c = Col + 1; c < Col + cs; ++c) {
    TZTTableCellData* created = NewCellLikeIn(GetItems(Row), c, *cell);
    created->SetBestWidth(w);
    // Only the columns are parted here, so each new cell stays as tall as the original within the
    // grid.
    created->FRowSpan = rs;
  }
  cell->FColSpan = 1;
  cell->SetBestWidth(w);
}

// Takes back UnmergeOneCell. The old sizes are passed in because division loses them: a width of
// 100 over 3 columns leaves 33 in each cell, which adds up to 99. Whatever the other cells of the
// rectangle hold is freed with them.
void TZTTableRows::RejoinUnmergedCell(Integer Row, Integer Col, Integer OldColSpan, Integer OldRowSpan,
                                      TZTHTMLLength OldBestWidth, TZTStyleLength OldBestHeight) {
  TZTTableCellData* cell = CellAt(Row, Col);
  if (!cell || OldColSpan < 1 || OldRowSpan < 1) throw EZentrovaError(errInvalidRowOrColumnIndex);
  // The unmerge cut a span past the grid to the grid: so is the rectangle freed here.
  for (Integer r = Row; r < std::min(Row + OldRowSpan, RowCount()); ++r) {
    TZTTableRow* row = GetItems(r);
    for (Integer c = Col; c < std::min(Col + OldColSpan, row->SlotCount()); ++c) {
      // This cell holds the content and becomes the joined cell again.
      if (r == Row && c == Col) continue;
      delete row->Cells(c);
      row->ClearSlot(c);
    }
  }
  // The spans come back as they were, even if they reach past the grid, so that the undo restores
  // the former values exactly.
  cell->FColSpan = OldColSpan;
  cell->FRowSpan = OldRowSpan;
  cell->SetBestWidth(OldBestWidth);
  cell->SetBestHeight(OldBestHeight);
}

void TZTTableRows::UnmergeCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan, bool UnmergeCols,
                                bool UnmergeRows, TZTGridChanger* Changer) {
  // Going from the bottom right to the top left means the cells that an unmerge creates lie in
  // slots already visited. A cell is unmerged only if its own top left slot is in the rectangle.
  for (Integer r = std::min(TopRow + RowSpan, RowCount()) - 1; r >= std::max<Integer>(TopRow, 0); --r)
    for (Integer c = LeftCol + ColSpan - 1; c >= std::max<Integer>(LeftCol, 0); --c)
      UnmergeCell(r, c, UnmergeCols, UnmergeRows, Changer);
}

// Makes N cells side by side out of one and returns how many columns the grid gained. The cell is
// first parted into its k columns; then columns are inserted if k is too few, or neighbours merged
// if k is too many.
Integer TZTTableRows::SplitCellVertically(Integer Row, Integer Col, Integer N, TZTGridChanger* Changer) {
  TZTTableCellData* cell = CellAt(Row, Col);
  if (N <= 1 || !cell) return 0;
  const Integer k = cell->ColSpan();
  if (k > 1) UnmergeCell(Row, Col, true, false, Changer);
  const Integer rs = cell->RowSpan();
  if (k < N) {
    Integer remaining = N;
    // Shares the N parts among the k columns, from the right so that insertions do not shift
    // columns still to be handled. With k = 2 and N = 5 the right column gets 2 parts and the left
    // one 3, which inserts 1 and 2 columns.
    for (Integer m = k; m >= 1; --m) {
      const Integer c = Col + m - 1;
      const Integer q = remaining / m;
      remaining -= q;
      if (q <= 1) continue;
      InsertColsAt(c + 1, q - 1, true, c, Changer);
      // Only the split cell's rows gain cells: in the other rows the cell covering column c
      // takes the new columns in.
      std::set<TZTTableCellData*> seen;
      for (Integer r = 0; r < RowCount(); ++r) {
        if (r >= Row && r < Row + rs) continue;
        Integer mr = 0, mc = 0;
        TZTTableCellData* other = GetMainCell(r, c, mr, mc);
        // A cell spanning several rows is met once per row but must grow only once. One that ends
        // to the right of c already spans the place of insertion and is left alone.
        if (!other || !seen.insert(other).second || mc + other->ColSpan() - 1 != c) continue;
        MergeCells(mr, mc, other->ColSpan() + q - 1, other->RowSpan(), true, true, Changer);
      }
    }
    return N - k;
  }
  // More parts than wanted: adjacent parts are merged back from the right.
  Integer cells = k, parts = N;
  Integer right = Col + k;
  // With k = 5 and N = 2 the right group takes 2 columns and the left one 3. The loop ends early
  // once as many cells as parts remain, since these stay single; with k = N it does not run at
  // all.
  while (parts > 0 && cells > parts) {
    const Integer group = cells / parts;
    right -= group;
    if (group > 1) MergeCells(Row, right, group, rs, true, true, Changer);
    cells -= group;
    --parts;
  }
  return 0;
}

// Does the same as SplitCellVertically with rows: the return value is the number of rows added,
// and cells of other columns that end at row r grow down over the new rows.
Integer TZTTableRows::SplitCellHorizontally(Integer Row, Integer Col, Integer N, TZTGridChanger* Changer) {
  TZTTableCellData* cell = CellAt(Row, Col);
  if (N <= 1 || !cell) return 0;
  const Integer k = cell->RowSpan();
  if (k > 1) UnmergeCell(Row, Col, false, true, Changer);
  const Integer cs = cell->ColSpan();
  if (k < N) {
    Integer remaining = N;
    // Goes from the bottom up so that inserted rows do not move the ones above, which are still to
    // be split.
    for (Integer m = k; m >= 1; --m) {
      const Integer r = Row + m - 1;
      const Integer q = remaining / m;
      remaining -= q;
      if (q <= 1) continue;
      InsertRowsAt(r + 1, q - 1, true, r, Changer);
      std::set<TZTTableCellData*> seen;
      for (Integer c = 0; c < ColCount(); ++c) {
        if (c >= Col && c < Col + cs) continue;
        Integer mr = 0, mc = 0;
        TZTTableCellData* other = GetMainCell(r, c, mr, mc);
        if (!other || !seen.insert(other).second || mr + other->RowSpan() - 1 != r) continue;
        MergeCells(mr, mc, other->ColSpan(), other->RowSpan() + q - 1, true, true, Changer);
      }
    }
    return N - k;
  }
  Integer cells = k, parts = N;
  Integer bottom = Row + k;
  // With k = 7 and N = 3 the groups from the bottom up are 2, 2 and 3 rows.
  while (parts > 0 && cells > parts) {
    const Integer group = cells / parts;
    bottom -= group;
    if (group > 1) MergeCells(bottom, Col, cs, group, true, true, Changer);
    cells -= group;
    --parts;
  }
  return 0;
}

Integer TZTTableRows::SplitCellsVertically(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan,
                                           Integer N, TZTGridChanger* Changer) {
  Integer added = 0;
  // Columns go from right to left because an insertion moves only what lies to its right. Within a
  // column, the first split widens the cells of the other rows: three single cells split in 2 add
  // one column, and the second and third, by then 2 wide, are just unmerged and add 0.
  for (Integer c = LeftCol + ColSpan - 1; c >= LeftCol; --c)
    for (Integer r = TopRow; r < TopRow + RowSpan; ++r)
      if (CellAt(r, c)) added += SplitCellVertically(r, c, N, Changer);
  return added;
}

Integer TZTTableRows::SplitCellsHorizontally(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan,
                                             Integer N, TZTGridChanger* Changer) {
  Integer added = 0;
  // Rows go from the bottom up for the same reason. Slots covered by another cell are skipped, and
  // the sum lets the caller extend the selection over the new rows.
  for (Integer r = TopRow + RowSpan - 1; r >= TopRow; --r)
    for (Integer c = LeftCol; c < LeftCol + ColSpan; ++c)
      if (CellAt(r, c)) added += SplitCellHorizontally(r, c, N, Changer);
  return added;
}

}  // namespace zt
