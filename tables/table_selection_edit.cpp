// Making and changing the cell selection: by the API, by dragging across cells, by Shift and the
// arrow keys; and the completely-selected marks by which the selected cells paint themselves.
#include "layout/formatted_data.h"
#include "layout/selection.h"
#include "platform/ui/messages.h"
#include "tables/table_inplace_edit.h"
#include "tables/table_item.h"

namespace zt {

namespace {

TCustomZTFormattedData* FormattedHolder(const TZTTableRows& rows) {
  return dynamic_cast<TCustomZTFormattedData*>(rows.FMainZTData);
}

bool HolderAllowsSelection(const TZTTableRows& rows) {
  TCustomZTFormattedData* holder = FormattedHolder(rows);
  return holder && (holder->GetOptions() & ztoAllowSelection) != 0;
}

}  // namespace

bool TZTTableItemInfo::GetSelectionBounds(Integer& StartRow, Integer& StartCol, Integer& RowOffs,
                                          Integer& ColOffs) const {
  StartRow = FSelStartRow;
  StartCol = FSelStartCol;
  RowOffs = FSelRowOffs;
  ColOffs = FSelColOffs;
  return State.Contains(zttsSelExists);
}

void TZTTableItemInfo::Select(Integer StartRow, Integer StartCol, Integer RowOffs, Integer ColOffs) {
  if (!State.Contains(zttsInserted)) return;
  // No cell editor stays open beside a cell selection.
  DestroyInplace(true);
  if (!HolderAllowsSelection(*FRows)) return;
  // A corner outside the grid would make every later normalisation fail.
  if (StartRow < 0 || StartCol < 0 || StartRow >= RowCount() || StartCol >= ColCount() ||
      StartRow + RowOffs < 0 || StartRow + RowOffs >= RowCount() || StartCol + ColOffs < 0 ||
      StartCol + ColOffs >= ColCount())
    return;
  TCustomZTFormattedData* holder = FormattedHolder(*FRows);
  holder->SetPartialSelectedItem(this);
  // A selection made here replaces any other: an editor put aside for that one is not reopened.
  FStoredInplace.Stored = false;
  State.Include(zttsSelExists);
  FSelStartRow = StartRow;
  FSelStartCol = StartCol;
  FSelRowOffs = RowOffs;
  FSelColOffs = ColOffs;
  UpdateCellSelectionStates();
  holder->Invalidate();
  holder->DoSelect();
}

void TZTTableItemInfo::Deselect() {
  DestroyInplace(true);
  // The cell editor put aside when the selection began ends with the selection. (Without one,
  // an editor put aside around a grid change stays to be reopened after it.)
  if (State.Contains(zttsSelExists) || FMakingSelection) FStoredInplace.Stored = false;
  State.Exclude(zttsSelExists);
  FSelStartRow = FSelStartCol = -1;
  FSelRowOffs = FSelColOffs = 0;
  FMakingSelection = false;
  UpdateCellSelectionStates();
  TCustomZTFormattedData* holder = FormattedHolder(*FRows);
  if (holder && ChosenCellRow >= 0) {
    TZTTableCellData* chosen = FRows->CellAt(ChosenCellRow, ChosenCellCol);
    if (chosen && holder->GetChosenZTData() == chosen) holder->UnassignChosenZTData(chosen);
  }
  ChosenCellRow = ChosenCellCol = -1;
  if (holder) {
    holder->Invalidate();
    holder->DoSelect();
  }
}

void TZTTableItemInfo::UpdateCellSelectionStates() {
  for (Integer r = 0; r < RowCount(); ++r) {
    TZTTableRow* row = FRows->GetItems(r);
    for (Integer c = 0; c < row->SlotCount(); ++c) {
      TZTTableCellData* cell = row->Cells(c);
      if (!cell) continue;
      if (IsCellSelected(r, c)) {
        cell->State.Include(ztstCompletelySelected);
        continue;
      }
      if (r != FSelStartRow || c != FSelStartCol) cell->Deselect(nullptr, true);
      cell->State.Exclude(ztstCompletelySelected);
    }
  }
  if (TCustomZTFormattedData* holder = FormattedHolder(*FRows)) holder->ResetAniBackground();
}

bool TZTTableItemInfo::StartSelecting(Integer Row, Integer Col, bool FromKeyboard) {
  if (!HolderAllowsSelection(*FRows) || FOptions.Contains(zttoNoCellSelect)) return false;
  if (Row < 0 || Col < 0 || Row >= RowCount() || Col >= ColCount()) return false;
  // The open editor is remembered: a keyboard selection that shrinks back to nothing gives it back.
  FStoredInplace.Stored = FInplaceEditor != nullptr;
  if (FInplaceEditor) {
    FStoredInplace.Row = FInplaceEditor->FRow;
    FStoredInplace.Col = FInplaceEditor->FCol;
    UpdateStoredInplaceSelection();
  }
  FSelStartRow = Row;
  FSelStartCol = Col;
  FSelRowOffs = FSelColOffs = 0;
  State.Set(zttsSelExists, FromKeyboard);
  TCustomZTFormattedData* holder = FormattedHolder(*FRows);
  holder->SetPartialSelectedItem(this);
  if (!FromKeyboard) holder->SetMouseCapture(this, MyLeft, MyTop);
  UpdateCellSelectionStates();
  FMakingSelection = !FromKeyboard;
  return true;
}

void TZTTableItemInfo::KeyDown(platform::Word Key, bool) {
  if (!State.Contains(zttsSelExists) || !HolderAllowsSelection(*FRows) || FOptions.Contains(zttoNoCellSelect)) return;
  switch (Key) {
    case platform::VK_LEFT:
      if (FSelStartCol + FSelColOffs <= 0) return;
      --FSelColOffs;
      break;
    case platform::VK_UP:
      if (FSelStartRow + FSelRowOffs <= 0) return;
      --FSelRowOffs;
      break;
    case platform::VK_RIGHT:
      if (FSelStartCol + FSelColOffs >= ColCount() - 1) return;
      ++FSelColOffs;
      break;
    case platform::VK_DOWN:
      if (FSelStartRow + FSelRowOffs >= RowCount() - 1) return;
      ++FSelRowOffs;
      break;
    default:
      break;
  }
  // Back at the start cell the selection stays shown unless the cell editor it put aside can
  // take its place again.
  if (FSelRowOffs != 0 || FSelColOffs != 0)
    State.Include(zttsSelExists);
  else if (FStoredInplace.Stored)
    State.Exclude(zttsSelExists);
  UpdateCellSelectionStates();
  if (TCustomZTFormattedData* holder = FormattedHolder(*FRows)) holder->Invalidate();
  if (!State.Contains(zttsSelExists)) RestoreInplace();
}

bool TZTTableItemInfo::IsInsideDocumentSelection() {
  TCustomZTFormattedData* holder = FormattedHolder(*FRows);
  if (!holder) return false;
  if (holder->State.Contains(ztstCompletelySelected)) return true;
  Integer startNo = -1, startOffs = 0, endNo = -1, endOffs = 0;
  zt::GetSelectionBounds(*holder, startNo, startOffs, endNo, endOffs, true);
  const Integer itemNo = GetMyItemNo();
  if (startNo < 0 || itemNo < 0) return false;
  const bool startsBefore = startNo < itemNo || (startNo == itemNo && startOffs == 0);
  const bool endsAfter = endNo > itemNo || (endNo == itemNo && endOffs == 1);
  return startsBefore && endsAfter;
}

}  // namespace zt
