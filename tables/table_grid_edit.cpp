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

void RequireValidIndexes(bool valid) {
  if (!valid) throw EZentrovaError(errInvalidRowOrColumnIndex);
}

// A new cell in an empty slot made to look like Source (sizes divided as asked) with one empty
// item of Source's first styles.
void CopyLook(TZTTableCellData& cell, TZTTableCellData& source, Integer divColSpan, Integer divRowSpan) {
  cell.AssignAttributesFrom(source, true, divColSpan, divRowSpan);
  Integer textStyle = 0, paraStyle = 0;
  source.GetFirstStyles(textStyle, paraStyle);
  cell.MakeEmpty(textStyle, paraStyle);
}

Integer Share(Integer value, Integer part, Integer whole) {
  return whole != 0 ? static_cast<Integer>(static_cast<long long>(value) * part / whole) : value;
}

}  // namespace

void TZTTableRows::InsertRowsAt(Integer ARow, Integer Count, bool DivideHeight, Integer CopyIndex) {
  RequireValidIndexes(ARow >= 0 && ARow <= RowCount() && CopyIndex >= -1 && CopyIndex < RowCount());
  if (Count < 1) return;
  const Integer cols = ColCount();
  std::vector<bool> marked(static_cast<std::size_t>(cols), false);
  if (ARow < RowCount()) {
    std::set<TZTTableCellData*> grown;
    for (Integer c = 0; c < cols; ++c) {
      Integer mr = 0, mc = 0;
      TZTTableCellData* cell = GetMainCell(ARow, c, mr, mc);
      if (!cell || mr >= ARow) continue;
      if (grown.insert(cell).second) cell->FRowSpan += Count;
      marked[static_cast<std::size_t>(c)] = true;
    }
  }
  if (CopyIndex >= ARow) CopyIndex += Count;
  for (Integer i = 0; i < Count; ++i) Insert(ARow, cols);
  for (Integer c = 0; c < cols;) {
    if (marked[static_cast<std::size_t>(c)]) {
      for (Integer r = ARow; r < ARow + Count; ++r) {
        delete GetItems(r)->Cells(c);
        GetItems(r)->ClearSlot(c);
      }
      ++c;
      continue;
    }
    TZTTableCellData* copy = CopyIndex >= 0 ? GetItems(CopyIndex)->Cells(c) : nullptr;
    if (!copy) {
      ++c;
      continue;
    }
    if (DivideHeight) copy->SetBestHeight(Share(copy->BestHeight(), copy->RowSpan(), copy->RowSpan() + Count));
    // The new cell spreads over the copy's columns, but never over a column a taller cell covers.
    Integer span = 1;
    while (span < copy->ColSpan() && c + span < cols && !marked[static_cast<std::size_t>(c + span)]) ++span;
    for (Integer r = ARow; r < ARow + Count; ++r) {
      TZTTableRow* row = GetItems(r);
      TZTTableCellData* cell = row->Cells(c);
      CopyLook(*cell, *copy, 1, copy->RowSpan());
      cell->FColSpan = span;
      for (Integer k = c + 1; k < c + span; ++k) {
        delete row->Cells(k);
        row->ClearSlot(k);
      }
    }
    c += span;
  }
}

void TZTTableRows::InsertColsAt(Integer ACol, Integer Count, bool DivideWidth, Integer CopyIndex) {
  const Integer cols = ColCount();
  RequireValidIndexes(ACol >= 0 && ACol <= cols && CopyIndex >= -1 && CopyIndex < cols);
  if (Count < 1) return;
  const Integer rows = RowCount();
  std::vector<bool> done(static_cast<std::size_t>(rows), false);
  // Cells reaching across the place grow; their rows get empty slots there.
  // (Found before anything moves: the walks read the grid as it was.)
  std::vector<std::pair<Integer, TZTTableCellData*>> across;
  for (Integer r = 0; ACol < cols && r < rows; ++r) {
    Integer mr = 0, mc = 0;
    TZTTableCellData* cell = GetMainCell(r, ACol, mr, mc);
    if (cell && mc < ACol && mr == r) across.emplace_back(r, cell);
  }
  for (auto [r, cell] : across) {
    cell->FColSpan += Count;
    for (Integer k = r; k < std::min(rows, r + cell->RowSpan()); ++k) {
      for (Integer i = 0; i < Count; ++i) GetItems(k)->InsertEmptySlot(ACol);
      done[static_cast<std::size_t>(k)] = true;
    }
  }
  for (Integer r = 0; r < rows; ++r) {
    if (done[static_cast<std::size_t>(r)]) continue;
    TZTTableRow* row = GetItems(r);
    TZTTableCellData* copy = CopyIndex >= 0 ? row->Cells(CopyIndex) : nullptr;
    // The new cells reach down as far as the copy does, but never into a row already given slots.
    Integer span = 1;
    if (copy)
      while (span < copy->RowSpan() && r + span < rows && !done[static_cast<std::size_t>(r + span)]) ++span;
    if (copy && DivideWidth) copy->SetBestWidth(Share(copy->BestWidth(), copy->ColSpan(), copy->ColSpan() + Count));
    for (Integer i = 0; i < Count; ++i) {
      TZTTableCellData* cell = row->InsertCell(ACol);
      if (copy) {
        CopyLook(*cell, *copy, copy->ColSpan(), 1);
        cell->FRowSpan = span;
      }
    }
    done[static_cast<std::size_t>(r)] = true;
    for (Integer k = r + 1; k < r + span; ++k) {
      for (Integer i = 0; i < Count; ++i) GetItems(k)->InsertEmptySlot(ACol);
      done[static_cast<std::size_t>(k)] = true;
    }
  }
}

// ---- The direct changer.

void TZTGridChanger::SetSpan(TZTTableCellData& Cell, Integer, Integer, bool IsColSpan, Integer Span) {
  (IsColSpan ? Cell.FColSpan : Cell.FRowSpan) = Span;
}

void TZTGridChanger::SetBestHeight(TZTTableCellData& Cell, Integer, Integer, TZTStyleLength Value) {
  Cell.SetBestHeight(Value);
}

void TZTGridChanger::SetBestWidth(TZTTableCellData& Cell, Integer, Integer, TZTHTMLLength Value) {
  Cell.SetBestWidth(Value);
}

TZTTableCellData& TZTGridChanger::NewCellLike(TZTTableRows& Rows, Integer Row, Integer Col, TZTTableCellData& Source) {
  TZTTableRow* row = Rows.GetItems(Row);
  auto* cell = new TZTTableCellData(row);
  row->SetCell(Col, cell);
  cell->AssignAttributesFrom(Source, false, 1, 1);
  return *cell;
}

void TZTGridChanger::DeleteRows(TZTTableRows& Rows, Integer Row, Integer Count) {
  for (Integer r = Row + Count - 1; r >= Row; --r) Rows.Delete(r);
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
      const Integer oldSpan = cell->RowSpan();
      const Integer below = r + oldSpan - (last + 1);
      TZTTableCellData* part = GetItems(last + 1)->Cells(c);
      // (A slot below that holds a cell already only happens in a grid that breaks the rules.)
      if (part)
        part->AssignAttributesFrom(*cell, false, 1, 1);
      else
        part = &change.NewCellLike(*this, last + 1, c, *cell);
      change.SetBestWidth(*part, last + 1, c, cell->BestWidth());
      change.SetBestHeight(*part, last + 1, c, Share(cell->BestHeight(), below, oldSpan));
      change.SetSpan(*part, last + 1, c, true, cell->ColSpan());
      change.SetSpan(*part, last + 1, c, false, below);
      if (DecreaseHeight) change.SetBestHeight(*cell, r, c, Share(cell->BestHeight(), oldSpan - below, oldSpan));
      change.SetSpan(*cell, r, c, false, oldSpan - below);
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
    if (DecreaseHeight) change.SetBestHeight(*cell, mr, mc, Share(cell->BestHeight(), newSpan, oldSpan));
    change.SetSpan(*cell, mr, mc, false, newSpan);
  }
  change.DeleteRows(*this, ARow, Count);
}

void TZTTableRows::DeleteColsAt(Integer ACol, Integer Count, bool DecreaseWidth) {
  const Integer cols = ColCount();
  RequireValidIndexes(ACol >= 0 && ACol < cols && Count >= 1 && (ACol > 0 || Count <= cols));
  Count = std::min(Count, cols - ACol);
  const Integer last = ACol + Count - 1;
  const Integer rows = RowCount();
  // Cells starting in the deleted columns and reaching right of them leave their right part.
  for (Integer r = 0; r < rows; ++r) {
    TZTTableRow* row = GetItems(r);
    for (Integer c = std::min(last, row->SlotCount() - 1); c >= ACol; --c) {
      TZTTableCellData* cell = row->Cells(c);
      if (!cell || c + cell->ColSpan() - 1 <= last) continue;
      const Integer oldSpan = cell->ColSpan();
      const Integer right = c + oldSpan - (last + 1);
      TZTTableCellData* part = row->Cells(last + 1);
      if (!part) {
        part = new TZTTableCellData(row);
        row->SetCell(last + 1, part);
      }
      part->AssignAttributesFrom(*cell, false, 1, 1);
      part->SetBestHeight(cell->BestHeight());
      part->SetBestWidth(Share(cell->BestWidth(), right, oldSpan));
      part->FRowSpan = cell->RowSpan();
      part->FColSpan = right;
      if (DecreaseWidth) cell->SetBestWidth(Share(cell->BestWidth(), oldSpan - right, oldSpan));
      cell->FColSpan = oldSpan - right;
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
    if (DecreaseWidth) cell->SetBestWidth(Share(cell->BestWidth(), newSpan, oldSpan));
    cell->FColSpan = newSpan;
  }
  for (Integer r = 0; r < rows; ++r) {
    TZTTableRow* row = GetItems(r);
    for (Integer c = std::min(last, row->SlotCount() - 1); c >= ACol; --c) row->Delete(c);
  }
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
