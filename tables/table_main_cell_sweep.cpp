#include "tables/table_main_cell_sweep.h"

#include <algorithm>

namespace zt {

TZTMainCellSweep::TZTMainCellSweep(const TZTTableRows& Rows) : FRows(Rows) {
  for (Integer r = 0; r < Rows.RowCount(); ++r) FWidth = std::max(FWidth, Rows.GetItems(r)->SlotCount());
  FReaches.resize(static_cast<std::size_t>(FWidth));
}

// GetMainCell's look along row Row for column c: the nearest cell at or left of min(c, last slot).
void TZTMainCellSweep::TakeInRow(Integer Row) {
  const TZTTableRow* row = FRows.GetItems(Row);
  const Integer slots = row->SlotCount();
  Integer nearest = -1;
  TZTTableCellData* cell = nullptr;
  for (Integer c = 0; c < FWidth; ++c) {
    if (c < slots && row->Cells(c)) {
      nearest = c;
      cell = row->Cells(c);
    }
    if (!cell || c - nearest >= cell->ColSpan()) continue;
    const TReach reach{platform::Int64{Row} + cell->RowSpan(), Row, nearest, cell};
    std::vector<TReach>& reaches = FReaches[static_cast<std::size_t>(c)];
    while (!reaches.empty() && reaches.back().EndRow <= reach.EndRow) reaches.pop_back();
    reaches.push_back(reach);
  }
}

TZTTableCellData* TZTMainCellSweep::MainCell(Integer ARow, Integer ACol, Integer& MRow, Integer& MCol) {
  RequireValidIndexes(ARow >= FAskedRow && ARow < FRows.RowCount() && ACol >= 0 &&
                      ACol < FRows.GetItems(ARow)->SlotCount());
  FAskedRow = ARow;
  MRow = ARow;
  MCol = ACol;
  if (TZTTableCellData* own = FRows.GetItems(ARow)->Cells(ACol)) return own;
  for (; FNextRow <= ARow; ++FNextRow) TakeInRow(FNextRow);
  std::vector<TReach>& reaches = FReaches[static_cast<std::size_t>(ACol)];
  while (!reaches.empty() && reaches.back().EndRow <= ARow) reaches.pop_back();
  if (reaches.empty()) {
    MRow = MCol = -1;
    return nullptr;
  }
  MRow = reaches.back().Row;
  MCol = reaches.back().Col;
  return reaches.back().Cell;
}

// Only the empty slots that no cell of the row itself reaches over are asked of the sweep: so a
// row whose own cells cover it is answered from its cells, and the sweep takes in the rows above
// only when a later row asks it.
bool TZTRowsCoveredFromAbove::HasSlotFromAbove(Integer Row) {
  const TZTTableRow* row = FRows.GetItems(Row);
  const Integer columns = std::min(row->SlotCount(), FRows.ColCount());
  // The empty slots from..to-1 are not covered by a cell of the row.
  auto fromAbove = [&](Integer from, Integer to) {
    for (Integer c = from; c < to; ++c) {
      Integer mr = -1, mc = -1;
      if (FSweep.MainCell(Row, c, mr, mc) && mr < Row) return true;
    }
    return false;
  };
  // GetMainCell's look left along the row ends at slot 0: the slots before the first cell have
  // none of the row's own.
  Integer c = row->NextCellFrom(0);
  if (fromAbove(0, std::min(c, columns))) return true;
  while (c < columns) {
    const TZTTableCellData* cell = row->Cells(c);
    const Integer next = row->NextCellFrom(c + 1);
    const Integer ownEnd =
        cell->RowSpan() > 0 ? c + std::min<Integer>(std::max<Integer>(cell->ColSpan(), 1), next - c) : c + 1;
    if (fromAbove(ownEnd, std::min(next, columns))) return true;
    c = next;
  }
  return false;
}

bool TZTRowsCoveredFromAbove::Covered(Integer Row) {
  RequireValidIndexes(Row >= 0 && Row < FRows.RowCount());
  for (auto next = static_cast<Integer>(FCovered.size()); next <= Row; ++next)
    FCovered.push_back(HasSlotFromAbove(next));
  return FCovered[static_cast<std::size_t>(Row)];
}

std::vector<TZTSlotMainCell> MainCellsOfRow(const TZTTableRows& Rows, Integer Row) {
  RequireValidIndexes(Row >= 0 && Row < Rows.RowCount());
  const TZTTableRow* asked = Rows.GetItems(Row);
  std::vector<TZTSlotMainCell> found(static_cast<std::size_t>(asked->SlotCount()));
  std::vector<Integer> open;  // the slots not answered yet, left to right
  for (Integer c = 0; c < asked->SlotCount(); ++c) {
    if (TZTTableCellData* own = asked->Cells(c))
      found[static_cast<std::size_t>(c)] = {own, Row, c};
    else
      open.push_back(c);
  }
  // Row by row upwards, as GetMainCell goes: in each row the nearest cell at or left of the slot
  // (of the row's last slot when the row is shorter; slot 0 when none is), taken when it reaches
  // over the slot and down to Row. The open slots are looked at from the right, so that a slot of
  // the row is passed over once: the nearest cell of an open slot is that of the next open slot
  // right of it when none lies between them.
  for (Integer r = Row; r >= 0 && !open.empty(); --r) {
    const TZTTableRow* row = Rows.GetItems(r);
    Integer nearest = row->SlotCount();  // for the slots from here up to the last one looked at
    for (auto k = static_cast<Integer>(open.size()) - 1; k >= 0; --k) {
      const Integer c = open[static_cast<std::size_t>(k)];
      const Integer x = std::min(c, row->SlotCount() - 1);
      if (x < nearest) {
        nearest = x;
        while (nearest > 0 && !row->Cells(nearest)) --nearest;
      }
      TZTTableCellData* cell = nearest >= 0 ? row->Cells(nearest) : nullptr;
      if (cell && c - nearest < cell->ColSpan() && Row - r < cell->RowSpan()) {
        found[static_cast<std::size_t>(c)] = {cell, r, nearest};
        open[static_cast<std::size_t>(k)] = -1;
      }
    }
    open.erase(std::remove(open.begin(), open.end(), -1), open.end());
  }
  return found;
}

std::vector<TZTSlotMainCell> TZTCoveringCells::OfRow(Integer Row) {
  RequireValidIndexes(Row >= 0 && Row < FRows.RowCount());
  const TZTTableRow* row = FRows.GetItems(Row);
  const Integer columns = std::min(row->SlotCount(), FRows.ColCount());
  std::vector<TZTSlotMainCell> cells;
  if (!FCovered.Covered(Row)) {
    // Every slot's main cell is one of the row's own, found at its own slot.
    for (Integer c = row->NextCellFrom(0); c < columns; c = row->NextCellFrom(c + 1)) cells.push_back({row->Cells(c), Row, c});
    return cells;
  }
  if (!FSweep || Row < FSweptRow) FSweep.emplace(FRows);
  FSweptRow = Row;
  for (Integer c = 0; c < columns; ++c) {
    Integer mr = -1, mc = -1;
    TZTTableCellData* cell = FSweep->MainCell(Row, c, mr, mc);
    if (cell && mc == c) cells.push_back({cell, mr, mc});
  }
  return cells;
}

}  // namespace zt
