// The cell selection as a rectangle: grown to the cells covering its corners, or to every cell
// met along its edges; and whether a cell lies in it.
#include <algorithm>

#include "layout/formatted_data.h"
#include "tables/table_item.h"

namespace zt {

namespace {

// The covering cell of a slot inside the grid; nullptr (and -1, -1) outside it or where a
// broken grid leaves the slot uncovered.
TZTTableCellData* CoveringCell(const TZTTableRows& rows, Integer row, Integer col, Integer& mainRow, Integer& mainCol) {
  mainRow = mainCol = -1;
  if (row < 0 || row >= rows.RowCount() || col < 0 || col >= rows[row]->SlotCount()) return nullptr;
  return rows.GetMainCell(row, col, mainRow, mainCol);
}

// A selection whose start another piece of code set to -1 is dropped with the cell editor it put
// aside: the holding document lets go of the table's mouse capture and chosen cell.
void DropBrokenSelection(TZTTableItemInfo& table) {
  if (!table.State.Contains(zttsSelExists) || (table.FSelStartRow >= 0 && table.FSelStartCol >= 0)) return;
  table.State.Exclude(zttsSelExists);
  table.FStoredInplace.Stored = false;
  table.FMakingSelection = false;
  if (auto* holder = dynamic_cast<TCustomZTFormattedData*>(table.Rows().FMainZTData)) {
    if (holder->CaptureMouseItem() == &table) holder->FCaptureMouseItem = nullptr;
    holder->SilentReplaceChosenZTData(nullptr);
  }
}

}  // namespace

bool TZTTableItemInfo::GetNormalizedSelectionBounds(bool, Integer& TopRow, Integer& LeftCol, Integer& ColSpan,
                                                    Integer& RowSpan) {
  DropBrokenSelection(*this);
  // No cell is edited in place, so without a selection there is no rectangle.
  if (!State.Contains(zttsSelExists)) return false;
  Integer r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  TZTTableCellData* a = CoveringCell(*FRows, FSelStartRow, FSelStartCol, r1, c1);
  TZTTableCellData* b = CoveringCell(*FRows, FSelStartRow + FSelRowOffs, FSelStartCol + FSelColOffs, r2, c2);
  if (!a || !b) return false;
  TopRow = std::min(r1, r2);
  LeftCol = std::min(c1, c2);
  const Integer bottom = std::max(r1 + a->RowSpan(), r2 + b->RowSpan()) - 1;
  const Integer right = std::max(c1 + a->ColSpan(), c2 + b->ColSpan()) - 1;
  RowSpan = std::min(bottom, RowCount() - 1) - TopRow + 1;
  ColSpan = std::min(right, ColCount() - 1) - LeftCol + 1;
  return true;
}

bool TZTTableItemInfo::GetEdgeSelectionBounds(bool, Integer& TopRow, Integer& LeftCol, Integer& ColSpan,
                                              Integer& RowSpan) {
  DropBrokenSelection(*this);
  if (!State.Contains(zttsSelExists)) return false;
  const Integer startRow = FSelStartRow, startCol = FSelStartCol;
  const Integer endRow = FSelStartRow + FSelRowOffs, endCol = FSelStartCol + FSelColOffs;
  Integer mr = 0, mc = 0;
  if (!CoveringCell(*FRows, startRow, startCol, mr, mc) || !CoveringCell(*FRows, endRow, endCol, mr, mc)) return false;
  TopRow = RowCount();
  LeftCol = ColCount();
  Integer bottom = -1, right = -1;
  auto meet = [&](Integer row, Integer col, bool vertical) {
    Integer mr = 0, mc = 0;
    TZTTableCellData* cell = CoveringCell(*FRows, row, col, mr, mc);
    if (!cell) return;
    if (vertical) {
      TopRow = std::min(TopRow, mr);
      bottom = std::max(bottom, mr + cell->RowSpan() - 1);
    } else {
      LeftCol = std::min(LeftCol, mc);
      right = std::max(right, mc + cell->ColSpan() - 1);
    }
  };
  const Integer colStep = endCol >= startCol ? 1 : -1, rowStep = endRow >= startRow ? 1 : -1;
  for (Integer c = startCol;; c += colStep) {
    meet(startRow, c, true);
    meet(endRow, c, true);
    if (c == endCol) break;
  }
  for (Integer r = startRow;; r += rowStep) {
    meet(r, startCol, false);
    meet(r, endCol, false);
    if (r == endRow) break;
  }
  RowSpan = std::min(bottom, RowCount() - 1) - TopRow + 1;
  ColSpan = std::min(right, ColCount() - 1) - LeftCol + 1;
  return true;
}

bool TZTTableItemInfo::IsCellSelected(Integer Row, Integer Col) {
  if (!State.Contains(zttsSelExists)) return false;
  Integer mr = 0, mc = 0, top = 0, left = 0, cols = 0, rows = 0;
  TZTTableCellData* cell = CoveringCell(*FRows, Row, Col, mr, mc);
  if (!cell || !GetNormalizedSelectionBounds(false, top, left, cols, rows)) return false;
  return mr < top + rows && mr + cell->RowSpan() > top && mc < left + cols && mc + cell->ColSpan() > left;
}

}  // namespace zt
