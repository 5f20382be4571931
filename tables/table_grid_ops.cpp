// The grid operations of the table as the API offers them: each closes what is being edited,
// wraps the grid change into one undo group of the holding editor, keeps the cell selection
// consistent and tells the editor that the table changed.
//
// Every grid change is made of recorded steps (table_grid_undo.h): undoing them gives back the
// very rows and cells that were taken out.
#include <algorithm>
#include <vector>

#include "editor/edit_data.h"
#include "editor/undo_lists.h"
#include "foundation/zt_error.h"
#include "tables/table_grid_undo.h"
#include "tables/table_item.h"

namespace zt {

namespace {

// Runs change(changer) inside one undo group of the table (closed also when change() raises),
// with the steps recorded when the editor records and the item reformatted in place afterwards.
template <class Change>
void GridChange(TZTTableItemInfo& table, Change change) {
  // Nothing may point at cells that the change frees or takes out of the grid.
  table.ForgetCellReferences();
  // List markers and notes of the cells that go or come back renumber those after the table.
  TZTEditZTData* holder = table.Rows().EditorDocument();
  const Integer holding = holder ? holder->FindContainingItem(0, &table) : -1;
  const TZTNumberingSnapshot numbering =
      holding >= 0 ? holder->PrepareNumberingForDeletion(holding, holding) : TZTNumberingSnapshot{};
  const Integer numbered = holder ? holder->NumberedItemCount() : 0;
  table.BeginTableUndoGroup();
  const Integer modifyData = table.BeginModify();
  try {
    std::unique_ptr<TZTGridChanger> changer = RecordingGridChanger(table);
    change(changer.get());
  } catch (...) {
    table.Changed();
    table.EndTableUndoGroup();
    throw;
  }
  table.EndTableUndoGroup();
  table.Changed();
  table.EndModify(modifyData);
  if (holder && holder->NumberedItemCount() != numbered && !holder->NotFormatted()) {
    holder->Reformat(true, true, false, table.GetMyItemNo(), false);
    // The tables after it would keep the lines their cells had under the former numbers.
    if (holding >= 0) holder->RenumberAfterDeletion(numbering, holding);
  }
  table.RecheckSpelling();
  table.NotifyEditorChange();
}

// The slot of the edited cell, or none (-1, -1).
struct TZTEditedSlot {
  Integer Row = -1, Col = -1;
};

TZTEditedSlot EditedSlot(const TZTTableItemInfo& table) {
  TZTEditedSlot slot;
  if (!table.GetEditedCell(slot.Row, slot.Col)) slot = {};
  return slot;
}

// After rows or columns were deleted the cell editor opens on the cell that now covers the
// edited slot, clamped into the grid, so that typing goes on in the table.
void ReopenEditorAt(TZTTableItemInfo& table, TZTEditedSlot slot) {
  if (table.RowCount() == 0 || table.ColCount() == 0 || !table.IsInEditorDocument() ||
      !table.Options().Contains(zttoEditing))
    return;
  Integer row = 0, col = 0;
  if (!table.Rows().GetMainCell(std::min(slot.Row, table.RowCount() - 1), std::min(slot.Col, table.ColCount() - 1),
                                row, col))
    return;
  table.CreateInplace(table.GetMyItemNo(), row, col, false, true, false, false, false);
}

// Deletes Count rows (or columns) at each of Starts, highest first, in one undo group; the
// editor reopens on the edited cell's slot as the deletions moved it, or, without one, at the
// start of the last deleted place.
void RemoveLinesAt(TZTTableItemInfo& table, bool Rows, const std::vector<Integer>& Starts, Integer Count,
                   bool DecreaseSize) {
  TZTEditedSlot slot = EditedSlot(table);
  Integer& moved = Rows ? slot.Row : slot.Col;
  for (Integer start : Starts) {
    if (moved < 0)
      slot = Rows ? TZTEditedSlot{start, 0} : TZTEditedSlot{0, start};
    else if (moved >= start + Count)
      moved -= Count;
  }
  table.Deselect();
  GridChange(table, [&](TZTGridChanger* changer) {
    for (Integer start : Starts)
      Rows ? table.Rows().DeleteRowsAt(start, Count, DecreaseSize, changer)
           : table.Rows().DeleteColsAt(start, Count, DecreaseSize, changer);
  });
  ReopenEditorAt(table, slot);
}

}  // namespace

// ---- The holding editor.

bool TZTTableItemInfo::IsInEditorDocument() const { return FRows->EditorDocument() != nullptr; }

bool TZTTableItemInfo::UndoLimitAllows() const {
  if (!State.Contains(zttsInserted) || !FRows->FMainZTData) return false;
  auto* root = dynamic_cast<TZTEditZTData*>(FRows->FMainZTData->GetAbsoluteRootData());
  return root && root->UndoList->Limit != 0;
}

Integer TZTTableItemInfo::GetUndoItemNo() {
  return UndoApplies() && UndoLimitAllows() ? GetMyItemNo() : -1;
}

void TZTTableItemInfo::BeginTableUndoGroup() {
  if (!UndoApplies()) return;
  TZTEditZTData* data = FRows->EditorDocument();
  data->BeginUndoSequence(ztutModifyItem, true);
  data->SetUndoGroupMode(true);
}

void TZTTableItemInfo::EndTableUndoGroup() {
  if (!UndoApplies()) return;
  TZTEditZTData* data = FRows->EditorDocument();
  data->SetUndoGroupMode(false);
  // A change that recorded nothing leaves no empty group to undo.
  data->UndoList->PopIfEmpty();
}

bool TZTTableItemInfo::CanChangeDocument() {
  TZTEditZTData* data = FRows->EditorDocument();
  return data && data->BeforeChange(true);
}

void TZTTableItemInfo::NotifyEditorChange(bool ClearRedo) {
  if (!State.Contains(zttsInserted)) return;
  if (TZTEditZTData* data = FRows->EditorDocument()) data->ChangeEx(ClearRedo);
}

Integer TZTTableItemInfo::BeginModify() {
  TZTEditZTData* data = FRows->EditorDocument();
  const Integer itemNo = GetMyItemNo();
  if (!State.Contains(zttsInserted) || !data || itemNo < 0 || data->NotFormatted()) return 0;
  Integer modifyData = 0;
  data->BeginItemModify(itemNo, modifyData);
  return modifyData;
}

void TZTTableItemInfo::EndModify(Integer ModifyData) {
  TZTEditZTData* data = FRows->EditorDocument();
  const Integer itemNo = GetMyItemNo();
  if (!State.Contains(zttsInserted) || !data || itemNo < 0 || data->NotFormatted()) return;
  data->EndItemModify(itemNo, ModifyData);
}

void TZTTableItemInfo::ForgetCellReferences() {
  DestroyInplace(true);
  Deselect();
  CleanUpChosen();
  MouseRow = MouseCol = -1;
  FocusedCellRow = FocusedCellCol = -1;
}

std::vector<std::unique_ptr<TZTTableRow>> TZTTableItemInfo::TakeRowsForUndo(Integer Row, Integer Count,
                                                                             platform::TObject* Keeper) {
  ForgetCellReferences();
  std::vector<std::unique_ptr<TZTTableRow>> taken = FRows->TakeRows(Row, Count);
  for (auto& row : taken)
    for (Integer c = 0; c < row->SlotCount(); ++c)
      if (TZTTableCellData* cell = row->Cells(c)) cell->MovingToUndoList(Keeper);
  return taken;
}

void TZTTableItemInfo::PutRowsFromUndo(Integer Row, std::vector<std::unique_ptr<TZTTableRow>> Rows) {
  std::vector<TZTTableRow*> back;
  for (auto& row : Rows) back.push_back(row.get());
  FRows->PutRows(Row, std::move(Rows));
  for (TZTTableRow* row : back)
    for (Integer c = 0; c < row->SlotCount(); ++c)
      if (TZTTableCellData* cell = row->Cells(c)) cell->MovingFromUndoList();
}

std::vector<std::unique_ptr<TZTTableCellData>> TZTTableItemInfo::TakeColsForUndo(Integer Col, Integer Count,
                                                                                  platform::TObject* Keeper) {
  ForgetCellReferences();
  std::vector<std::unique_ptr<TZTTableCellData>> taken = FRows->TakeCols(Col, Count);
  for (auto& cell : taken)
    if (cell) cell->MovingToUndoList(Keeper);
  return taken;
}

void TZTTableItemInfo::PutColsFromUndo(Integer Col, Integer Count, std::vector<std::unique_ptr<TZTTableCellData>> Cells) {
  FRows->PutCols(Col, Count, std::move(Cells));
  // In document order: a list marker joins its list after the markers before it, which must be
  // there already (the cells are stored from the last column to the first).
  for (Integer r = 0; r < RowCount(); ++r) {
    TZTTableRow* row = FRows->GetItems(r);
    for (Integer c = Col; c < Col + Count && c < row->SlotCount(); ++c)
      if (TZTTableCellData* cell = row->Cells(c)) cell->MovingFromUndoList();
  }
}

bool TZTTableItemInfo::AskCellEditing(Integer Row, Integer Col, bool Automatic) {
  bool allow = true;
  if (OnCellEditing) OnCellEditing(this, Row, Col, Automatic, allow);
  return allow;
}

// ---- Rows and columns.

void TZTTableItemInfo::InsertRows(Integer Index, Integer Count, Integer CopyIndex, bool Select) {
  RequireValidIndexes(Index >= 0 && Index <= RowCount() && CopyIndex >= -1 && CopyIndex < RowCount());
  Deselect();
  GridChange(*this, [&](TZTGridChanger* changer) { FRows->InsertRowsAt(Index, Count, false, CopyIndex, changer); });
  if (Select && Count > 0) this->Select(Index, 0, Count - 1, ColCount() - 1);
}

void TZTTableItemInfo::InsertCols(Integer Index, Integer Count, Integer CopyIndex, bool Select) {
  RequireValidIndexes(Index >= 0 && Index <= ColCount() && CopyIndex >= -1 && CopyIndex < ColCount());
  Deselect();
  GridChange(*this, [&](TZTGridChanger* changer) { FRows->InsertColsAt(Index, Count, false, CopyIndex, changer); });
  if (Select && Count > 0) this->Select(0, Index, RowCount() - 1, Count - 1);
}

void TZTTableItemInfo::InsertRowsAbove(Integer Count) {
  Integer top = 0, left = 0, cols = 0, rows = 0;
  if (!GetNormalizedSelectionBounds(true, top, left, cols, rows)) return FRows->Beep();
  InsertRows(top, Count, top, true);
}

void TZTTableItemInfo::InsertRowsBelow(Integer Count) {
  Integer top = 0, left = 0, cols = 0, rows = 0;
  if (!GetNormalizedSelectionBounds(true, top, left, cols, rows)) return FRows->Beep();
  InsertRows(top + rows, Count, top + rows - 1, true);
}

void TZTTableItemInfo::InsertColsLeft(Integer Count) {
  Integer top = 0, left = 0, cols = 0, rows = 0;
  if (!GetNormalizedSelectionBounds(true, top, left, cols, rows)) return FRows->Beep();
  InsertCols(left, Count, left, true);
}

void TZTTableItemInfo::InsertColsRight(Integer Count) {
  Integer top = 0, left = 0, cols = 0, rows = 0;
  if (!GetNormalizedSelectionBounds(true, top, left, cols, rows)) return FRows->Beep();
  InsertCols(left + cols, Count, left + cols - 1, true);
}

void TZTTableItemInfo::DeleteRows(Integer Index, Integer Count, bool DecreaseHeight) {
  if (FRows->Empty()) return;
  RequireValidIndexes(Index >= 0 && Index < RowCount() && Count > 0 && (Index > 0 || Count <= RowCount()));
  RemoveLinesAt(*this, true, {Index}, Count, DecreaseHeight);
}

void TZTTableItemInfo::DeleteCols(Integer Index, Integer Count, bool DecreaseWidth) {
  if (FRows->Empty()) return;
  RequireValidIndexes(Index >= 0 && Index < ColCount() && Count > 0 && (Index > 0 || Count <= ColCount()));
  RemoveLinesAt(*this, false, {Index}, Count, DecreaseWidth);
}

void TZTTableItemInfo::DeleteSelectedRows() {
  Integer top = 0, left = 0, cols = 0, rows = 0;
  if (!GetNormalizedSelectionBounds(true, top, left, cols, rows)) return FRows->Beep();
  DeleteRows(top, rows, true);
}

void TZTTableItemInfo::DeleteSelectedCols() {
  Integer top = 0, left = 0, cols = 0, rows = 0;
  if (!GetNormalizedSelectionBounds(true, top, left, cols, rows)) return FRows->Beep();
  DeleteCols(left, cols, true);
}

void TZTTableItemInfo::DeleteEmptyRows() {
  std::vector<Integer> empty;
  for (Integer r = RowCount() - 1; r >= 0; --r) {
    const TZTTableRow* row = FRows->GetItems(r);
    bool hasCell = false;
    for (Integer c = 0; c < row->SlotCount() && !hasCell; ++c) hasCell = row->Cells(c) != nullptr;
    if (!hasCell) empty.push_back(r);
  }
  if (!empty.empty()) RemoveLinesAt(*this, true, empty, 1, false);
}

void TZTTableItemInfo::DeleteEmptyCols() {
  if (FRows->Empty()) return;
  std::vector<Integer> empty;
  for (Integer c = ColCount() - 1; c >= 0; --c) {
    bool hasCell = false;
    for (Integer r = 0; r < RowCount() && !hasCell; ++r) hasCell = FRows->CellAt(r, c) != nullptr;
    if (!hasCell) empty.push_back(c);
  }
  if (!empty.empty()) RemoveLinesAt(*this, false, empty, 1, false);
}

// ---- Merging, unmerging, splitting.

bool TZTTableItemInfo::CanMergeCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan,
                                     bool AllowMergeRC) const {
  return FRows->CanMergeCells(TopRow, LeftCol, ColSpan, RowSpan, AllowMergeRC);
}

bool TZTTableItemInfo::CanMergeSelectedCells(bool AllowMergeRC) {
  Integer top = 0, left = 0, cols = 0, rows = 0;
  if (!State.Contains(zttsSelExists) || !GetNormalizedSelectionBounds(false, top, left, cols, rows)) return false;
  return CanMergeCells(top, left, cols, rows, AllowMergeRC);
}

void TZTTableItemInfo::MergeCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan,
                                  bool AllowMergeRC) {
  // Nothing to merge is no mistake; cells that cannot be merged beep, and neither records anything.
  if (!FRows->HasCellsToMerge(TopRow, LeftCol, ColSpan, RowSpan)) return;
  if (!FRows->CanMergeCells(TopRow, LeftCol, ColSpan, RowSpan, AllowMergeRC)) return FRows->Beep();
  Deselect();
  GridChange(*this, [&](TZTGridChanger* changer) {
    FRows->MergeCells(TopRow, LeftCol, ColSpan, RowSpan, AllowMergeRC, true, changer);
  });
}

void TZTTableItemInfo::MergeSelectedCells(bool AllowMergeRC) {
  Integer top = 0, left = 0, cols = 0, rows = 0;
  if (!State.Contains(zttsSelExists) || !GetNormalizedSelectionBounds(false, top, left, cols, rows)) return;
  MergeCells(top, left, cols, rows, AllowMergeRC);
}

void TZTTableItemInfo::UnmergeCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan,
                                    bool UnmergeRows, bool UnmergeCols) {
  // The edited cell stays in its slot: its editor comes back with its caret.
  SaveInplace();
  GridChange(*this, [&](TZTGridChanger* changer) {
    FRows->UnmergeCells(TopRow, LeftCol, ColSpan, RowSpan, UnmergeCols, UnmergeRows, changer);
  });
  RestoreInplace();
}

void TZTTableItemInfo::UnmergeSelectedCells(bool UnmergeRows, bool UnmergeCols) {
  Integer top = 0, left = 0, cols = 0, rows = 0;
  if (!GetNormalizedSelectionBounds(true, top, left, cols, rows)) return;
  UnmergeCells(top, left, cols, rows, UnmergeRows, UnmergeCols);
}

void TZTTableItemInfo::SplitSelectedCellsVertically(Integer ColCount) {
  Integer top = 0, left = 0, cols = 0, rows = 0;
  if (!GetNormalizedSelectionBounds(true, top, left, cols, rows)) return;
  Deselect();
  Integer added = 0;
  GridChange(*this, [&](TZTGridChanger* changer) {
    added = FRows->SplitCellsVertically(top, left, cols, rows, ColCount, changer);
  });
  Select(top, left, rows - 1, cols + added - 1);
}

void TZTTableItemInfo::SplitSelectedCellsHorizontally(Integer RowCount) {
  Integer top = 0, left = 0, cols = 0, rows = 0;
  if (!GetNormalizedSelectionBounds(true, top, left, cols, rows)) return;
  Deselect();
  Integer added = 0;
  GridChange(*this, [&](TZTGridChanger* changer) {
    added = FRows->SplitCellsHorizontally(top, left, cols, rows, RowCount, changer);
  });
  Select(top, left, rows + added - 1, cols - 1);
}

void TZTTableItemInfo::DoAfterFillingRows(Integer Row, Integer Count) {
  if (Count <= 0 || Row < 0 || Row >= RowCount()) return;
  Count = std::min(Count, RowCount() - Row);
  TZTIntegerList rows, cols;
  for (Integer r = Row; r < Row + Count; ++r)
    for (Integer c = 0; c < ColCount(); ++c)
      if (FRows->CellAt(r, c)) {
        rows.Add(r);
        cols.Add(c);
      }
  if (rows.Count() == 0) return;
  TZTEditZTData* data = FRows->EditorDocument();
  const Integer itemNo = GetUndoItemNo();
  BeginTableUndoGroup();
  try {
    // Recorded in its redo form at once: undoing empties the cells, and its opposite keeps what
    // they hold now.
    if (data && itemNo >= 0)
      if (auto* info = static_cast<TZTUndoCellsClear*>(
              AddTableUndoInfo(*data, TZTUndoCellsClear::StaticClass(), itemNo, true, true))) {
        info->RowList.Assign(rows);
        info->ColList.Assign(cols);
        info->Flag = true;
      }
  } catch (...) {
    EndTableUndoGroup();
    throw;
  }
  EndTableUndoGroup();
  NotifyEditorChange();
}

std::vector<std::unique_ptr<TZTTableCellData>> TZTTableItemInfo::ReplaceCells(
    const TZTIntegerList& Rows, const TZTIntegerList& Cols, std::vector<std::unique_ptr<TZTTableCellData>> Cells,
    platform::TObject* Keeper) {
  DestroyInplace(true);
  auto* holder = dynamic_cast<TCustomZTFormattedData*>(FRows->FMainZTData);
  TCustomZTData* chosen = holder ? holder->GetChosenZTData() : nullptr;
  Integer chosenAt = -1;
  for (Integer i = 0; chosen && i < Rows.Count() && chosenAt < 0; ++i)
    if (FRows->CellAt(Rows[i], Cols[i]) == chosen) chosenAt = i;
  if (chosenAt >= 0) holder->UnassignChosenZTData(chosen);
  std::vector<std::unique_ptr<TZTTableCellData>> taken = FRows->SwapCells(Rows, Cols, std::move(Cells), Keeper);
  if (chosenAt >= 0) {
    ChosenCellRow = Rows[chosenAt];
    ChosenCellCol = Cols[chosenAt];
    holder->AssignChosenZTData(FRows->CellAt(ChosenCellRow, ChosenCellCol), this);
  }
  MouseRow = MouseCol = -1;
  return taken;
}

// ---- Clearing the selected cells.

bool TZTTableItemInfo::CanDeletePartiallySelected() const {
  if (!FOptions.Contains(zttoEditing)) return false;
  auto& self = const_cast<TZTTableItemInfo&>(*this);
  if (!State.Contains(zttsSelExists) || !IsInEditorDocument()) return true;
  for (Integer r = 0; r < RowCount(); ++r)
    for (Integer c = 0; c < ColCount(); ++c)
      if (TZTTableCellData* cell = FRows->CellAt(r, c); cell && self.IsCellSelected(r, c) && !cell->IsCellDeletable())
        return false;
  return true;
}

void TZTTableItemInfo::DeletePartiallySelected() {
  if (!State.Contains(zttsSelExists) || !CanChangeDocument()) return;
  TZTIntegerList rows, cols;
  for (Integer r = 0; r < RowCount(); ++r)
    for (Integer c = 0; c < ColCount(); ++c)
      // A cell holding a delete-protected item keeps its content.
      if (TZTTableCellData* cell = FRows->CellAt(r, c);
          cell && IsCellSelected(r, c) && cell->IsCellDeletable() && AskCellEditing(r, c, false)) {
        rows.Add(r);
        cols.Add(c);
      }
  if (rows.Count() == 0) return;
  DestroyInplace(true);
  TZTEditZTData* data = FRows->EditorDocument();
  const Integer itemNo = GetUndoItemNo();
  const Integer modifyData = BeginModify();
  BeginTableUndoGroup();
  auto finish = [&] {
    EndTableUndoGroup();
    Changed();
    EndModify(modifyData);
  };
  try {
    auto* info = data && itemNo >= 0 ? static_cast<TZTUndoCellsClear*>(AddTableUndoInfo(
                                           *data, TZTUndoCellsClear::StaticClass(), itemNo, true, true))
                                     : nullptr;
    if (info) {
      // The cells as they were stay with the undo item; fresh empty ones take their places.
      info->RowList.Assign(rows);
      info->ColList.Assign(cols);
      info->CellsList = ReplaceCells(rows, cols, {}, info);
    } else {
      for (Integer i = 0; i < rows.Count(); ++i) FRows->ClearCell(FRows->CellAt(rows[i], cols[i]));
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  RecheckSpelling();
  NotifyEditorChange();
  UpdateCellSelectionStates();
}

}  // namespace zt
