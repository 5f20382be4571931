// Inserting and deleting rows and columns, and emptying cells. Every change keeps the grid's
// invariants: cells reaching across the place of a change grow or shrink instead of overlapping.
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "foundation/zt_error.h"
#include "tables/table_rows.h"

namespace zt {

namespace {

// A new cell in place of copy's row or column: copy's look with its sizes divided as asked and
// one empty item of copy's first styles.
void CopyLook(TZTGridChanger& change, TZTTableRows& rows, Integer row, Integer col, TZTTableCellData& copy,
              Integer divColSpan, Integer divRowSpan) {
  change.AssignAttributes(rows, row, col, copy, true, divColSpan, divRowSpan);
  Integer textStyle = 0, paraStyle = 0;
  copy.GetFirstStyles(textStyle, paraStyle);
  change.ChangeEmptyCellStyles(rows, row, col, textStyle, paraStyle);
}

}  // namespace

void TZTTableRows::InsertRowsAt(Integer ARow, Integer Count, bool DivideHeight, Integer CopyIndex,
                                TZTGridChanger* Changer) {
  RequireValidIndexes(ARow >= 0 && ARow <= RowCount() && CopyIndex >= -1 && CopyIndex < RowCount());
  if (Count < 1) return;
  TZTGridChanger direct;
  TZTGridChanger& change = Changer ? *Changer : direct;
  const Integer cols = ColCount();
  std::vector<bool> marked(static_cast<std::size_t>(cols), false);
  if (ARow < RowCount()) {
    std::set<TZTTableCellData*> grown;
    for (Integer c = 0; c < cols; ++c) {
      Integer mr = 0, mc = 0;
      TZTTableCellData* cell = GetMainCell(ARow, c, mr, mc);
      if (!cell || mr >= ARow) continue;
      if (grown.insert(cell).second) change.SetSpan(*this, mr, mc, false, cell->RowSpan() + Count);
      marked[static_cast<std::size_t>(c)] = true;
    }
  }
  if (CopyIndex >= ARow) CopyIndex += Count;
  change.InsertRows(*this, ARow, Count);
  for (Integer c = 0; c < cols;) {
    if (marked[static_cast<std::size_t>(c)]) {
      // The enlarged cells cover these slots.
      Integer run = 1;
      while (c + run < cols && marked[static_cast<std::size_t>(c + run)]) ++run;
      change.FreeCells(*this, ARow, c, run, Count);
      c += run;
      continue;
    }
    TZTTableCellData* copy = CopyIndex >= 0 ? GetItems(CopyIndex)->Cells(c) : nullptr;
    if (!copy) {
      ++c;
      continue;
    }
    if (DivideHeight)
      change.SetBestHeight(*this, CopyIndex, c, ShareOfSize(copy->BestHeight(), copy->RowSpan(), copy->RowSpan() + Count));
    // The new cell spreads over the copy's columns, but never over a column a taller cell covers.
    Integer span = 1;
    while (span < copy->ColSpan() && c + span < cols && !marked[static_cast<std::size_t>(c + span)]) ++span;
    for (Integer r = ARow; r < ARow + Count; ++r) {
      CopyLook(change, *this, r, c, *copy, 1, copy->RowSpan());
      if (span > 1) change.SpreadOverEmptyCells(*this, r, c, span);
    }
    c += span;
  }
}

void TZTTableRows::InsertColsAt(Integer ACol, Integer Count, bool DivideWidth, Integer CopyIndex,
                                TZTGridChanger* Changer) {
  const Integer cols = ColCount();
  RequireValidIndexes(ACol >= 0 && ACol <= cols && CopyIndex >= -1 && CopyIndex < cols);
  if (Count < 1) return;
  TZTGridChanger direct;
  TZTGridChanger& change = Changer ? *Changer : direct;
  const Integer rows = RowCount();
  std::vector<bool> done(static_cast<std::size_t>(rows), false);
  // Cells reaching across the place grow; their rows get empty slots there.
  // (Found before anything moves: the walks read the grid as it was.)
  struct Across {
    Integer row, col;
    TZTTableCellData* cell;
  };
  std::vector<Across> across;
  for (Integer r = 0; ACol < cols && r < rows; ++r) {
    Integer mr = 0, mc = 0;
    TZTTableCellData* cell = GetMainCell(r, ACol, mr, mc);
    if (cell && mc < ACol && mr == r) across.push_back({r, mc, cell});
  }
  for (const Across& a : across) {
    change.SetSpan(*this, a.row, a.col, true, a.cell->ColSpan() + Count);
    const Integer covered = std::min(rows, a.row + a.cell->RowSpan()) - a.row;
    change.InsertEmptySlots(*this, a.row, ACol, Count, covered);
    for (Integer k = a.row; k < a.row + covered; ++k) done[static_cast<std::size_t>(k)] = true;
  }
  for (Integer r = 0; r < rows; ++r) {
    if (done[static_cast<std::size_t>(r)]) continue;
    TZTTableRow* row = GetItems(r);
    TZTTableCellData* copy = CopyIndex >= 0 ? row->Cells(CopyIndex) : nullptr;
    // The new cells reach down as far as the copy does, but never into a row already given slots.
    Integer span = 1;
    if (copy)
      while (span < copy->RowSpan() && r + span < rows && !done[static_cast<std::size_t>(r + span)]) ++span;
    if (copy && DivideWidth)
      change.SetBestWidth(*this, r, CopyIndex, ShareOfSize(copy->BestWidth(), copy->ColSpan(), copy->ColSpan() + Count));
    for (Integer i = 0; i < Count; ++i) {
      change.InsertCell(*this, r, ACol);
      if (!copy) continue;
      CopyLook(change, *this, r, ACol, *copy, copy->ColSpan(), 1);
      if (span > 1) change.SetSpan(*this, r, ACol, false, span);
    }
    done[static_cast<std::size_t>(r)] = true;
    if (span > 1) change.InsertEmptySlots(*this, r + 1, ACol, Count, span - 1);
    for (Integer k = r + 1; k < r + span; ++k) done[static_cast<std::size_t>(k)] = true;
  }
}

std::vector<std::unique_ptr<TZTTableRow>> TZTTableRows::TakeRows(Integer Row, Integer Count) {
  RequireValidIndexes(Row >= 0 && Count >= 0 && Row + Count <= RowCount());
  std::vector<std::unique_ptr<TZTTableRow>> taken;
  for (Integer i = 0; i < Count; ++i) {
    taken.emplace_back(GetItems(Row));
    DeleteAsPointer(Row);
  }
  return taken;
}

void TZTTableRows::PutRows(Integer Row, std::vector<std::unique_ptr<TZTTableRow>> Taken) {
  RequireValidIndexes(Row >= 0 && Row <= RowCount());
  for (std::size_t i = 0; i < Taken.size(); ++i) {
    TZTTableRow* row = Taken[i].release();
    TZTList::Insert(Row + static_cast<Integer>(i), row);
    for (Integer c = 0; c < row->SlotCount(); ++c)
      if (TZTTableCellData* cell = row->Cells(c)) cell->LinkToRow(row);
  }
}

void TZTTableRows::DeleteRowsAt(Integer ARow, Integer Count, bool DecreaseHeight, TZTGridChanger* Changer) {
  RequireValidIndexes(ARow >= 0 && ARow < RowCount() && Count >= 1 && (ARow > 0 || Count <= RowCount()));
  TZTGridChanger direct;
  TZTGridChanger& change = Changer ? *Changer : direct;
  Count = std::min(Count, RowCount() - ARow);
  const Integer last = ARow + Count - 1;
  const Integer cols = ColCount();
  // Cells starting in the deleted rows and reaching below them leave their lower part behind.
  for (Integer r = ARow; r <= last; ++r) {
    TZTTableRow* row = GetItems(r);
    for (Integer c = row->SlotCount() - 1; c >= 0; --c) {
      TZTTableCellData* cell = row->Cells(c);
      if (!cell || r + cell->RowSpan() - 1 <= last) continue;
      // (A span past the grid or a slot below that holds a cell already only happen in a grid
      // that breaks the rules: the cell is cut, the cell below keeps the rows.)
      if (last + 1 >= RowCount() || GetItems(last + 1)->Cells(c))
        change.SetSpan(*this, r, c, false, last + 1 - r);
      else
        change.SplitCellAtRow(*this, r, c, last + 1, DecreaseHeight);
    }
  }
  // Cells starting above reaching into the deleted rows shrink.
  std::set<TZTTableCellData*> seen;
  for (Integer c = 0; c < cols; ++c) {
    Integer mr = 0, mc = 0;
    TZTTableCellData* cell = GetMainCell(ARow, c, mr, mc);
    if (!cell || mr >= ARow || !seen.insert(cell).second) continue;
    const Integer oldSpan = cell->RowSpan();
    const Integer newSpan = mr + oldSpan - 1 > last ? oldSpan - Count : ARow - mr;
    if (DecreaseHeight) change.SetBestHeight(*this, mr, mc, ShareOfSize(cell->BestHeight(), newSpan, oldSpan));
    change.SetSpan(*this, mr, mc, false, newSpan);
  }
  change.DeleteRows(*this, ARow, Count);
}

void TZTTableRows::DeleteColsAt(Integer ACol, Integer Count, bool DecreaseWidth, TZTGridChanger* Changer) {
  const Integer cols = ColCount();
  RequireValidIndexes(ACol >= 0 && ACol < cols && Count >= 1 && (ACol > 0 || Count <= cols));
  TZTGridChanger direct;
  TZTGridChanger& change = Changer ? *Changer : direct;
  Count = std::min(Count, cols - ACol);
  const Integer last = ACol + Count - 1;
  const Integer rows = RowCount();
  // Cells starting in the deleted columns and reaching right of them leave their right part.
  for (Integer r = 0; r < rows; ++r) {
    TZTTableRow* row = GetItems(r);
    for (Integer c = std::min(last, row->SlotCount() - 1); c >= ACol; --c) {
      TZTTableCellData* cell = row->Cells(c);
      if (!cell || c + cell->ColSpan() - 1 <= last) continue;
      if (last + 1 >= row->SlotCount() || row->Cells(last + 1))
        change.SetSpan(*this, r, c, true, last + 1 - c);
      else
        change.SplitCellAtCol(*this, r, c, last + 1, DecreaseWidth);
    }
  }
  // Cells starting left of the deleted columns reaching into them shrink.
  std::set<TZTTableCellData*> seen;
  for (Integer r = 0; r < rows; ++r) {
    Integer mr = 0, mc = 0;
    TZTTableCellData* cell = GetMainCell(r, ACol, mr, mc);
    if (!cell || mc >= ACol || !seen.insert(cell).second) continue;
    const Integer oldSpan = cell->ColSpan();
    const Integer newSpan = mc + oldSpan - 1 > last ? oldSpan - Count : ACol - mc;
    if (DecreaseWidth) change.SetBestWidth(*this, mr, mc, ShareOfSize(cell->BestWidth(), newSpan, oldSpan));
    change.SetSpan(*this, mr, mc, true, newSpan);
  }
  change.DeleteCols(*this, ACol, Count);
}

void TZTTableRows::ClearCell(TZTTableCellData* Cell) {
  if (!Cell) return;
  Integer textStyle = 0, paraStyle = 0;
  Cell->GetFirstStyles(textStyle, paraStyle);
  Cell->MakeEmpty(textStyle, paraStyle);
}

std::vector<std::unique_ptr<TZTTableCellData>> TZTTableRows::SwapCells(
    const TZTIntegerList& Rows, const TZTIntegerList& Cols, std::vector<std::unique_ptr<TZTTableCellData>> Cells,
    platform::TObject* Keeper) {
  RequireValidIndexes(Rows.Count() == Cols.Count());
  for (Integer i = 0; i < Rows.Count(); ++i) RequireValidIndexes(CellAt(Rows[i], Cols[i]) != nullptr);
  std::vector<std::unique_ptr<TZTTableCellData>> taken;
  for (Integer i = 0; i < Rows.Count(); ++i) {
    TZTTableRow* row = GetItems(Rows[i]);
    TZTTableCellData* old = row->Cells(Cols[i]);
    const auto at = static_cast<std::size_t>(i);
    std::unique_ptr<TZTTableCellData> next = at < Cells.size() ? std::move(Cells[at]) : nullptr;
    const bool returning = next != nullptr;
    if (!next) {
      next = std::make_unique<TZTTableCellData>(row);
      next->AssignAttributesFrom(*old, true, 1, 1);
      next->FColSpan = old->FColSpan;
      next->FRowSpan = old->FRowSpan;
      next->CopyGeometry(*old);
      Integer textStyle = 0, paraStyle = 0;
      old->GetFirstStyles(textStyle, paraStyle);
      next->MakeEmpty(textStyle, paraStyle);
    }
    old->MovingToUndoList(Keeper);
    taken.emplace_back(old);
    row->SetCell(Cols[i], next.get());
    TZTTableCellData* placed = next.release();
    if (returning) placed->MovingFromUndoList();
  }
  return taken;
}

}  // namespace zt
