// The steps of which every grid change is made, each with its inverse, and the changer that
// makes them at once. Undo items run the same steps, so a step and its inverse must give back
// exactly the grid they started from (given the same cells).
#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/zt_error.h"
#include "tables/table_rows.h"

namespace zt {

namespace {

void RequireRect(const TZTTableRows& rows, Integer Row, Integer Col, Integer ColSpan, Integer RowSpan) {
  RequireValidIndexes(Row >= 0 && Col >= 0 && ColSpan >= 0 && RowSpan >= 0 && Row + RowSpan <= rows.RowCount());
  // Each row is measured by itself, since single rows can be longer or shorter between the steps
  // of one change. Spans of 0 are allowed and make an empty rectangle.
  for (Integer r = Row; r < Row + RowSpan; ++r) RequireValidIndexes(Col + ColSpan <= rows[r]->SlotCount());
}

// A slot covered by a neighbour's span holds no cell, so naming one raises here: steps must be
// given the slot where the cell itself sits.
TZTTableCellData& RequireCell(const TZTTableRows& rows, Integer Row, Integer Col) {
  TZTTableCellData* cell = rows.CellAt(Row, Col);
  RequireValidIndexes(cell != nullptr);
  return *cell;
}

// A new cell in the empty slot (row, col) with Source's attributes (not its sizes).
TZTTableCellData& NewCellInFreeSlot(TZTTableRows& rows, Integer row, Integer col, TZTTableCellData& source) {
  TZTTableRow* r = rows[row];
  // Raising before the cell is created keeps a cell already in the slot from being replaced.
  RequireValidIndexes(r->Cells(col) == nullptr);
  auto* cell = new TZTTableCellData(r);
  r->SetCell(col, cell);
  cell->AssignAttributesFrom(source, false, 1, 1);
  return *cell;
}

}  // namespace

void RequireValidIndexes(bool Valid) {
  if (!Valid) throw EZentrovaError(errInvalidRowOrColumnIndex);
}

// The product is taken in long long so that a large size cannot overflow before the division. 100
// shared as 2 of 3 gives 66 and as 1 of 3 gives 33; the lost unit is why the joining steps are
// handed the old size. A Whole of 0 returns Value unchanged.
Integer ShareOfSize(Integer Value, Integer Part, Integer Whole) {
  return Whole != 0 ? static_cast<Integer>(static_cast<long long>(Value) * Part / Whole) : Value;
}

void MoveCellItems(TZTTableCellData& From, Integer FirstItemNo, TZTTableCellData& To) {
  // A negative number means the whole content of the cell.
  FirstItemNo = std::max<Integer>(FirstItemNo, 0);
  // Sequences and list markers leave the lists with their old places and join them again at
  // their new ones, so that the lists stay in document order; a moved table's markers move too.
  for (Integer i = FirstItemNo; i < From.ItemCount(); ++i) From.DeleteSeqFromList(From.GetItem(i), false);
  // Taken before the move, this count marks where the moved items begin in To, so that only they
  // join the lists again.
  const Integer first = To.ItemCount();
  To.DrainFrom(From, FirstItemNo);
  for (Integer i = first; i < To.ItemCount(); ++i) To.AddSeqInList(i);
  To.ReseatListMarkers(first);
}

// ---- Rows, cells and slots.

void TZTTableRows::InsertFreshRows(Integer Row, Integer Count) {
  RequireValidIndexes(Row >= 0 && Row <= RowCount() && Count >= 0);
  // Read before the first insertion, so all new rows get the same number of columns.
  const Integer cols = ColCount();
  for (Integer i = 0; i < Count; ++i) Insert(Row, cols);
}

void TZTTableRows::FreeRows(Integer Row, Integer Count) {
  RequireValidIndexes(Row >= 0 && Count >= 0 && Row + Count <= RowCount());
  // From the last row up, so that the indexes still to be deleted stay right: for rows 2 to 4 it
  // is 4, 3, 2.
  for (Integer r = Row + Count - 1; r >= Row; --r) Delete(r);
}

// Col may equal the slot count, which appends. Only this row gets longer, so the caller has to
// bring the rows back into line with each other.
void TZTTableRows::InsertCellAt(Integer Row, Integer Col) {
  RequireValidIndexes(Row >= 0 && Row < RowCount() && Col >= 0 && Col <= GetItems(Row)->SlotCount());
  GetItems(Row)->InsertCell(Col);
}

void TZTTableRows::DeleteSlot(Integer Row, Integer Col) {
  RequireRect(*this, Row, Col, 1, 1);
  GetItems(Row)->Delete(Col);
}

// The new slots hold no cell, so the caller must let the span of some cell cover them. The
// parameters hide the methods of the same names, hence this->RowCount().
void TZTTableRows::InsertEmptySlots(Integer Row, Integer Col, Integer ColCount, Integer RowCount) {
  RequireValidIndexes(Row >= 0 && Col >= 0 && ColCount >= 0 && RowCount >= 0 && Row + RowCount <= this->RowCount());
  for (Integer r = Row; r < Row + RowCount; ++r) {
    RequireValidIndexes(Col <= GetItems(r)->SlotCount());
    for (Integer i = 0; i < ColCount; ++i) GetItems(r)->InsertEmptySlot(Col);
  }
}

void TZTTableRows::DeleteEmptySlots(Integer Row, Integer Col, Integer ColCount, Integer RowCount) {
  RequireRect(*this, Row, Col, ColCount, RowCount);
  // All slots are checked before the first is removed: one that holds a cell raises while the grid
  // is still whole, and no cell is dropped without being freed.
  for (Integer r = Row; r < Row + RowCount; ++r)
    for (Integer c = Col; c < Col + ColCount; ++c) RequireValidIndexes(GetItems(r)->Cells(c) == nullptr);
  for (Integer r = Row; r < Row + RowCount; ++r)
    for (Integer i = 0; i < ColCount; ++i) GetItems(r)->DeleteAsPointer(Col);
}

// Frees the cells but keeps their slots, so the rows stay as long as they were. Slots already
// empty are allowed, as deleting null does nothing.
void TZTTableRows::FreeCells(Integer Row, Integer Col, Integer ColSpan, Integer RowSpan) {
  RequireRect(*this, Row, Col, ColSpan, RowSpan);
  for (Integer r = Row; r < Row + RowSpan; ++r)
    for (Integer c = Col; c < Col + ColSpan; ++c) {
      TZTTableRow* row = GetItems(r);
      delete row->Cells(c);
      row->ClearSlot(c);
    }
}

void TZTTableRows::CreateCells(Integer Row, Integer Col, Integer ColSpan, Integer RowSpan) {
  RequireRect(*this, Row, Col, ColSpan, RowSpan);
  for (Integer r = Row; r < Row + RowSpan; ++r)
    for (Integer c = Col; c < Col + ColSpan; ++c) {
      TZTTableRow* row = GetItems(r);
      // Cells already there are kept with their content; only empty slots are filled.
      if (!row->Cells(c)) row->SetCell(c, new TZTTableCellData(row));
    }
}

// The cell takes over the ColSpan - 1 slots to its right, and cells in them are freed with their
// content. A ColSpan of 1 frees nothing; 0 passes the check here but reaches FreeCells as -1 and
// raises there, before the span is changed.
void TZTTableRows::SpreadOverEmptyCells(Integer Row, Integer Col, Integer ColSpan) {
  TZTTableCellData& cell = RequireCell(*this, Row, Col);
  RequireRect(*this, Row, Col, std::max<Integer>(ColSpan, 1), 1);
  FreeCells(Row, Col + 1, ColSpan - 1, 1);
  cell.FColSpan = ColSpan;
}

// The inverse of SpreadOverEmptyCells. The slots given up get plain new cells, which do not take
// over the attributes of this one.
void TZTTableRows::ShrinkToOneColumn(Integer Row, Integer Col, Integer ColSpan) {
  TZTTableCellData& cell = RequireCell(*this, Row, Col);
  CreateCells(Row, Col + 1, ColSpan - 1, 1);
  cell.FColSpan = 1;
}

// ---- Cutting a cell and joining it again.

void TZTTableRows::SplitCellAtRow(Integer Row, Integer Col, Integer Row2, bool DecreaseHeight) {
  TZTTableCellData& cell = RequireCell(*this, Row, Col);
  const Integer oldSpan = cell.RowSpan();
  // Rows from Row2 down go to the new cell: a cell at row 2 spanning 5, cut at row 4, gives 2 + 5
  // - 4 = 3 rows to the lower part and keeps 2.
  const Integer below = Row + oldSpan - Row2;
  RequireValidIndexes(Row2 > Row && below >= 1 && Row2 < RowCount());
  TZTTableCellData& part = NewCellInFreeSlot(*this, Row2, Col, cell);
  part.SetBestWidth(cell.BestWidth());
  // Worked out before the upper cell's own height changes below. With a height of 100 and 3 of 5
  // rows, the part gets 60; the upper cell drops to 40 only with DecreaseHeight and otherwise
  // stays at 100.
  part.SetBestHeight(ShareOfSize(cell.BestHeight(), below, oldSpan));
  part.FColSpan = cell.ColSpan();
  part.FRowSpan = below;
  if (DecreaseHeight) cell.SetBestHeight(ShareOfSize(cell.BestHeight(), oldSpan - below, oldSpan));
  cell.FRowSpan = oldSpan - below;
}

// Takes back SplitCellAtRow. The lower part is freed with whatever it holds, and the old height is
// passed in because rounding, or a height that was not decreased, makes the sum of the two parts
// differ from it.
void TZTTableRows::JoinCellAtRow(Integer Row, Integer Col, Integer Row2, TZTStyleLength OldBestHeight) {
  TZTTableCellData& cell = RequireCell(*this, Row, Col);
  TZTTableCellData& part = RequireCell(*this, Row2, Col);
  cell.FRowSpan += part.RowSpan();
  cell.SetBestHeight(OldBestHeight);
  // The slot is emptied first, so the grid does not point at a freed cell.
  GetItems(Row2)->ClearSlot(Col);
  delete &part;
}

void TZTTableRows::SplitCellAtCol(Integer Row, Integer Col, Integer Col2, bool DecreaseWidth) {
  TZTTableCellData& cell = RequireCell(*this, Row, Col);
  const Integer oldSpan = cell.ColSpan();
  // The same cut as in SplitCellAtRow, along columns: a cell at column 1 spanning 4, cut at column
  // 2, gives 1 + 4 - 2 = 3 columns to the right part and keeps 1. A width of 200 gives that part
  // 150.
  const Integer right = Col + oldSpan - Col2;
  RequireValidIndexes(Col2 > Col && right >= 1 && Col2 < GetItems(Row)->SlotCount());
  TZTTableCellData& part = NewCellInFreeSlot(*this, Row, Col2, cell);
  part.SetBestHeight(cell.BestHeight());
  part.SetBestWidth(ShareOfSize(cell.BestWidth(), right, oldSpan));
  part.FRowSpan = cell.RowSpan();
  part.FColSpan = right;
  if (DecreaseWidth) cell.SetBestWidth(ShareOfSize(cell.BestWidth(), oldSpan - right, oldSpan));
  cell.FColSpan = oldSpan - right;
}

// Takes back SplitCellAtCol in the way JoinCellAtRow does for rows: the spans are added, the old
// width is set and the right part is freed.
void TZTTableRows::JoinCellAtCol(Integer Row, Integer Col, Integer Col2, TZTHTMLLength OldBestWidth) {
  TZTTableCellData& cell = RequireCell(*this, Row, Col);
  TZTTableCellData& part = RequireCell(*this, Row, Col2);
  cell.FColSpan += part.ColSpan();
  cell.SetBestWidth(OldBestWidth);
  GetItems(Row)->ClearSlot(Col2);
  delete &part;
}

// ---- Columns out of the grid and back.

std::vector<std::unique_ptr<TZTTableCellData>> TZTTableRows::TakeCols(Integer Col, Integer Count) {
  RequireRect(*this, 0, Col, Count, RowCount());
  std::vector<std::unique_ptr<TZTTableCellData>> taken;
  // With the room reserved, adding a pointer needs no new memory, so it cannot fail between
  // reading a cell and owning it.
  taken.reserve(static_cast<std::size_t>(Count * RowCount()));
  for (Integer r = 0; r < RowCount(); ++r) {
    TZTTableRow* row = GetItems(r);
    // From the right, so that a removal does not shift the columns still to be taken. Columns 1
    // and 2 of two rows come out as (0,2), (0,1), (1,2), (1,1), the order PutCols expects.
    for (Integer c = Col + Count - 1; c >= Col; --c) {
      // Empty slots are stored as null, so an entry's position alone tells where it belongs.
      taken.emplace_back(row->Cells(c));
      row->DeleteAsPointer(c);
    }
  }
  return taken;
}

void TZTTableRows::PutCols(Integer Col, Integer Count, std::vector<std::unique_ptr<TZTTableCellData>> Taken) {
  // The grid must have as many rows as when the columns were taken, or the entries would land in
  // wrong rows. This and the column check of every row come before the first change.
  RequireValidIndexes(Count >= 0 && static_cast<Integer>(Taken.size()) == Count * RowCount());
  for (Integer r = 0; r < RowCount(); ++r) RequireValidIndexes(Col >= 0 && Col <= GetItems(r)->SlotCount());
  std::size_t next = 0;
  for (Integer r = 0; r < RowCount(); ++r) {
    TZTTableRow* row = GetItems(r);
    // Stored from the last column to the first: each one goes in front of the one before.
    for (Integer i = 0; i < Count; ++i) {
      TZTTableCellData* cell = Taken[next++].release();
      // The slot is made first and filled only if there was a cell; a null entry stays an empty
      // slot under the span of its neighbour.
      row->InsertEmptySlot(Col);
      if (cell) row->SetCell(Col, cell);
    }
  }
}

// ---- The direct changer.

void TZTGridChanger::SetSpan(TZTTableRows& Rows, Integer Row, Integer Col, bool IsColSpan, Integer Span) {
  // Only the number is set. The slots that the cell then covers or leaves are not touched, so
  // other steps must keep them in agreement with the span.
  TZTTableCellData& cell = RequireCell(Rows, Row, Col);
  (IsColSpan ? cell.FColSpan : cell.FRowSpan) = Span;
}

void TZTGridChanger::SetBestHeight(TZTTableRows& Rows, Integer Row, Integer Col, TZTStyleLength Value) {
  RequireCell(Rows, Row, Col).SetBestHeight(Value);
}

void TZTGridChanger::SetBestWidth(TZTTableRows& Rows, Integer Row, Integer Col, TZTHTMLLength Value) {
  RequireCell(Rows, Row, Col).SetBestWidth(Value);
}

void TZTGridChanger::AssignAttributes(TZTTableRows& Rows, Integer Row, Integer Col, TZTTableCellData& Source,
                                      bool IncludeSize, Integer DivColSpan, Integer DivRowSpan) {
  RequireCell(Rows, Row, Col).AssignAttributesFrom(Source, IncludeSize, DivColSpan, DivRowSpan);
}

void TZTGridChanger::ChangeEmptyCellStyles(TZTTableRows& Rows, Integer Row, Integer Col, Integer StyleNo,
                                           Integer ParaNo) {
  RequireCell(Rows, Row, Col).MakeEmpty(StyleNo, ParaNo);
}

void TZTGridChanger::InsertRows(TZTTableRows& Rows, Integer Row, Integer Count) { Rows.InsertFreshRows(Row, Count); }

void TZTGridChanger::InsertCell(TZTTableRows& Rows, Integer Row, Integer Col) { Rows.InsertCellAt(Row, Col); }

void TZTGridChanger::InsertEmptySlots(TZTTableRows& Rows, Integer Row, Integer Col, Integer ColCount,
                                      Integer RowCount) {
  Rows.InsertEmptySlots(Row, Col, ColCount, RowCount);
}

void TZTGridChanger::FreeCells(TZTTableRows& Rows, Integer Row, Integer Col, Integer ColSpan, Integer RowSpan) {
  Rows.FreeCells(Row, Col, ColSpan, RowSpan);
}

void TZTGridChanger::SpreadOverEmptyCells(TZTTableRows& Rows, Integer Row, Integer Col, Integer ColSpan) {
  Rows.SpreadOverEmptyCells(Row, Col, ColSpan);
}

void TZTGridChanger::SplitCellAtRow(TZTTableRows& Rows, Integer Row, Integer Col, Integer Row2, bool DecreaseHeight) {
  Rows.SplitCellAtRow(Row, Col, Row2, DecreaseHeight);
}

void TZTGridChanger::SplitCellAtCol(TZTTableRows& Rows, Integer Row, Integer Col, Integer Col2, bool DecreaseWidth) {
  Rows.SplitCellAtCol(Row, Col, Col2, DecreaseWidth);
}

// The rows are not kept, so this plain changer leaves nothing from which they could be put back.
void TZTGridChanger::DeleteRows(TZTTableRows& Rows, Integer Row, Integer Count) { Rows.FreeRows(Row, Count); }

void TZTGridChanger::DeleteCols(TZTTableRows& Rows, Integer Col, Integer Count) {
  Rows.TakeCols(Col, Count);  // freed as they go
}

// Nothing is checked here: the rectangle must have been found mergeable before this step.
void TZTGridChanger::Merge(TZTTableRows& Rows, Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan,
                           bool ChangeBestWidth) {
  Rows.MergeCheckedCells(TopRow, LeftCol, ColSpan, RowSpan, ChangeBestWidth);
}

// This is where UnmergeCell ends up without a changer of its own. Called directly it is stricter,
// as UnmergeOneCell raises for a slot without a cell, where UnmergeCell just returns.
void TZTGridChanger::Unmerge(TZTTableRows& Rows, Integer Row, Integer Col, bool UnmergeCols, bool UnmergeRows) {
  Rows.UnmergeOneCell(Row, Col, UnmergeCols, UnmergeRows);
}

}  // namespace zt
