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

}  // namespace zt
