// The grid operations of the table as the API offers them: each closes what is being edited,
// wraps the grid change into one undo group of the holding editor, keeps the cell selection
// consistent and tells the editor that the table changed.
//
// Deleting rows and emptying cells record their own steps (the rows and cells taken out stay
// with their undo items); the other grid changes are recorded as one item that keeps the grid as
// it was (TZTUndoTableGrid).
#include <algorithm>
#include <vector>

#include "editor/edit_data.h"
#include "editor/undo_lists.h"
#include "foundation/zt_error.h"
#include "platform/rtl/streams.h"
#include "tables/table_item.h"
#include "tables/table_undo.h"

namespace zt {

namespace {

void RequireValidIndexes(bool valid) {
  if (!valid) throw EZentrovaError(errInvalidRowOrColumnIndex);
}

TZTEditZTData* EditorDocument(const TZTTableRows& rows) { return dynamic_cast<TZTEditZTData*>(rows.FMainZTData); }

// Runs change() inside one undo group of the table (closed also when change() raises), with
// the grid recorded first (unless change() records its own steps) and the item reformatted in
// place afterwards.
template <class Change>
void GridChange(TZTTableItemInfo& table, Change change, bool recordGrid = true) {
  // The grid is recorded and changed with every cell's items at home.
  table.DestroyInplace(true);
  table.BeginTableUndoGroup();
  const Integer modifyData = table.BeginModify();
  try {
    if (recordGrid) table.RecordGridState();
    change();
  } catch (...) {
    table.Changed();
    table.EndTableUndoGroup();
    throw;
  }
  table.EndTableUndoGroup();
  table.Changed();
  table.EndModify(modifyData);
  table.RecheckSpelling();
  table.NotifyEditorChange();
}

}  // namespace

// ---- The holding editor.

bool TZTTableItemInfo::IsInEditorDocument() const { return EditorDocument(*FRows) != nullptr; }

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
  TZTEditZTData* data = EditorDocument(*FRows);
  data->BeginUndoSequence(ztutModifyItem, true);
  data->SetUndoGroupMode(true);
}

void TZTTableItemInfo::EndTableUndoGroup() {
  if (!UndoApplies()) return;
  TZTEditZTData* data = EditorDocument(*FRows);
  data->SetUndoGroupMode(false);
  // A change that recorded nothing leaves no empty group to undo.
  data->UndoList->PopIfEmpty();
}

bool TZTTableItemInfo::CanChangeDocument() {
  TZTEditZTData* data = EditorDocument(*FRows);
  return data && data->BeforeChange(true);
}

void TZTTableItemInfo::NotifyEditorChange(bool ClearRedo) {
  if (!State.Contains(zttsInserted)) return;
  if (TZTEditZTData* data = EditorDocument(*FRows)) data->ChangeEx(ClearRedo);
}

Integer TZTTableItemInfo::BeginModify() {
  TZTEditZTData* data = EditorDocument(*FRows);
  const Integer itemNo = GetMyItemNo();
  if (!State.Contains(zttsInserted) || !data || itemNo < 0 || data->NotFormatted()) return 0;
  Integer modifyData = 0;
  data->BeginItemModify(itemNo, modifyData);
  return modifyData;
}

void TZTTableItemInfo::EndModify(Integer ModifyData) {
  TZTEditZTData* data = EditorDocument(*FRows);
  const Integer itemNo = GetMyItemNo();
  if (!State.Contains(zttsInserted) || !data || itemNo < 0 || data->NotFormatted()) return;
  data->EndItemModify(itemNo, ModifyData);
}

std::string TZTTableItemInfo::SaveGridState() {
  platform::TStringStream stream;
  SaveToStream(stream);
  return stream.DataString();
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

void TZTTableItemInfo::RestoreGridState(const std::string& Bytes) {
  // The cells are replaced: nothing may keep pointing at them.
  ForgetCellReferences();
  platform::TStringStream stream(Bytes);
  LoadFromStream(stream);
  // The replaced cells took their sequences and list markers out of the document's lists as
  // they went; the rebuilt ones join them in their place.
  if (State.Contains(zttsInserted)) JoinCellItemsToLists([](TCustomZTData&, Integer) {});
}

void TZTTableItemInfo::RecordGridState() {
  TZTEditZTData* data = EditorDocument(*FRows);
  const Integer itemNo = GetUndoItemNo();
  if (!data || itemNo < 0) return;
  std::string state = SaveGridState();
  if (auto* info =
          static_cast<TZTUndoTableGrid*>(AddTableUndoInfo(*data, TZTUndoTableGrid::StaticClass(), itemNo, true, true)))
    info->State = std::move(state);
}

bool TZTTableItemInfo::AskCellEditing(Integer Row, Integer Col, bool Automatic) {
  bool allow = true;
  if (OnCellEditing) OnCellEditing(this, Row, Col, Automatic, allow);
  return allow;
}

// ---- Recorded grid steps.

namespace {

// Makes the steps of a grid change as undoable changes of the table in its editor document.
class TRecordingChanger : public TZTGridChanger {
 public:
  TRecordingChanger(TZTTableItemInfo& table, TZTEditZTData& data, Integer itemNo)
      : table_(table), data_(data), itemNo_(itemNo) {}
  void SetSpan(TZTTableCellData& Cell, Integer Row, Integer Col, bool IsColSpan, Integer Span) override {
    Integer& span = IsColSpan ? Cell.FColSpan : Cell.FRowSpan;
    if (span == Span) return;
    if (auto* info = Record<TZTUndoSpan>()) {
      info->IsColSpan = IsColSpan;
      info->Row = Row;
      info->Col = Col;
      info->OldSpan = span;
    }
    span = Span;
  }
  void SetBestHeight(TZTTableCellData&, Integer Row, Integer Col, TZTStyleLength Value) override {
    table_.SetCellBestHeight(Value, Row, Col);
  }
  void SetBestWidth(TZTTableCellData&, Integer Row, Integer Col, TZTHTMLLength Value) override {
    table_.SetCellBestWidth(Value, Row, Col);
  }
  TZTTableCellData& NewCellLike(TZTTableRows& Rows, Integer Row, Integer Col, TZTTableCellData& Source) override {
    TZTTableRow* row = Rows.GetItems(Row);
    auto* cell = new TZTTableCellData(row);
    row->SetCell(Col, cell);
    if (auto* info = Record<TZTUndoFreeEmptyCell>()) {
      info->Flag = true;
      info->Row = Row;
      info->Col = Col;
    }
    table_.AssignCellAttributes(itemNo_, Row, Col, Source, false, 1, 1);
    return *cell;
  }
  void DeleteRows(TZTTableRows&, Integer Row, Integer Count) override {
    auto* info = Record<TZTUndoDeleteRows>();
    std::vector<std::unique_ptr<TZTTableRow>> taken = table_.TakeRowsForUndo(Row, Count, info);
    if (!info) return;  // freed here
    info->Row = Row;
    info->Count = Count;
    info->Rows = std::move(taken);
  }

 private:
  template <class T>
  T* Record() {
    return static_cast<T*>(AddTableUndoInfo(data_, T::StaticClass(), itemNo_, true, true));
  }
  TZTTableItemInfo& table_;
  TZTEditZTData& data_;
  Integer itemNo_;
};

}  // namespace

// ---- Rows and columns.

void TZTTableItemInfo::InsertRows(Integer Index, Integer Count, Integer CopyIndex, bool Select) {
  RequireValidIndexes(Index >= 0 && Index <= RowCount() && CopyIndex >= -1 && CopyIndex < RowCount());
  Deselect();
  GridChange(*this, [&] { FRows->InsertRowsAt(Index, Count, false, CopyIndex); });
  if (Select && Count > 0) this->Select(Index, 0, Count - 1, ColCount() - 1);
}

void TZTTableItemInfo::InsertCols(Integer Index, Integer Count, Integer CopyIndex, bool Select) {
  RequireValidIndexes(Index >= 0 && Index <= ColCount() && CopyIndex >= -1 && CopyIndex < ColCount());
  Deselect();
  GridChange(*this, [&] { FRows->InsertColsAt(Index, Count, false, CopyIndex); });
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
  Deselect();
  // Recorded step by step: undo gives back the very rows and cells.
  GridChange(
      *this,
      [&] {
        TZTEditZTData* data = EditorDocument(*FRows);
        const Integer itemNo = GetUndoItemNo();
        if (data && itemNo >= 0) {
          TRecordingChanger changer(*this, *data, itemNo);
          FRows->DeleteRowsAt(Index, Count, DecreaseHeight, &changer);
        } else {
          FRows->DeleteRowsAt(Index, Count, DecreaseHeight);
        }
      },
      false);
}

void TZTTableItemInfo::DeleteCols(Integer Index, Integer Count, bool DecreaseWidth) {
  if (FRows->Empty()) return;
  RequireValidIndexes(Index >= 0 && Index < ColCount() && Count > 0 && (Index > 0 || Count <= ColCount()));
  Deselect();
  GridChange(*this, [&] { FRows->DeleteColsAt(Index, Count, DecreaseWidth); });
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
  for (Integer r = RowCount() - 1; r >= 0; --r) {
    const TZTTableRow* row = FRows->GetItems(r);
    bool empty = true;
    for (Integer c = 0; c < row->SlotCount() && empty; ++c) empty = row->Cells(c) == nullptr;
    if (empty) DeleteRows(r, 1, false);
  }
}

void TZTTableItemInfo::DeleteEmptyCols() {
  if (FRows->Empty()) return;
  for (Integer c = ColCount() - 1; c >= 0; --c) {
    bool empty = true;
    for (Integer r = 0; r < RowCount() && empty; ++r) empty = FRows->CellAt(r, c) == nullptr;
    if (empty) DeleteCols(c, 1, false);
  }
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
  // The grid checks (and beeps) itself; an impossible merge records nothing.
  if (!FRows->CanMergeCells(TopRow, LeftCol, ColSpan, RowSpan, AllowMergeRC)) return FRows->Beep();
  Deselect();
  GridChange(*this, [&] { FRows->MergeCells(TopRow, LeftCol, ColSpan, RowSpan, AllowMergeRC, true); });
}

void TZTTableItemInfo::MergeSelectedCells(bool AllowMergeRC) {
  Integer top = 0, left = 0, cols = 0, rows = 0;
  if (!State.Contains(zttsSelExists) || !GetNormalizedSelectionBounds(false, top, left, cols, rows)) return;
  MergeCells(top, left, cols, rows, AllowMergeRC);
}

void TZTTableItemInfo::UnmergeCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan,
                                    bool UnmergeRows, bool UnmergeCols) {
  GridChange(*this, [&] { FRows->UnmergeCells(TopRow, LeftCol, ColSpan, RowSpan, UnmergeCols, UnmergeRows); });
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
  GridChange(*this, [&] { added = FRows->SplitCellsVertically(top, left, cols, rows, ColCount); });
  Select(top, left, rows - 1, cols + added - 1);
}

void TZTTableItemInfo::SplitSelectedCellsHorizontally(Integer RowCount) {
  Integer top = 0, left = 0, cols = 0, rows = 0;
  if (!GetNormalizedSelectionBounds(true, top, left, cols, rows)) return;
  Deselect();
  Integer added = 0;
  GridChange(*this, [&] { added = FRows->SplitCellsHorizontally(top, left, cols, rows, RowCount); });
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
  TZTEditZTData* data = EditorDocument(*FRows);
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
  TZTEditZTData* data = EditorDocument(*FRows);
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
