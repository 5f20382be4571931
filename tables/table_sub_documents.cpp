// The table as a holder of documents: its cells enumerated and chosen as sub-documents, found
// under a point, stepped through in row and column order, the keyboard focus moved among
// their focusable items, their hyperlinks numbered, and the item hooks that reach every cell
// (undo lists, hiding, styles in use, soft page breaks).
#include <algorithm>

#include "foundation/styles/zt_style.h"
#include "layout/doc_transforms.h"
#include "layout/hyperlink_ids.h"
#include "layout/scroll_into_view.h"
#include "layout/selection.h"
#include "editor/undo_info.h"
#include "tables/table_inplace_edit.h"
#include "tables/table_item.h"

namespace zt {

namespace {

// Gives nullptr both for a null pointer and for a document that has no layout, so callers test the
// result once for either case.
TCustomZTFormattedData* Formatted(TCustomZTData* data) { return dynamic_cast<TCustomZTFormattedData*>(data); }

}  // namespace

// Calls fn for each slot that holds a cell of its own. Empty slots are skipped, so a merged cell
// is visited once, at its main position. The columns are bounded by the row's own SlotCount(), not
// by the table's ColCount().
template <class Fn>
void TZTTableItemInfo::ForEachOwnCell(Fn fn) const {
  for (Integer r = 0; r < RowCount(); ++r) {
    const TZTTableRow* row = FRows->GetItems(r);
    for (Integer c = 0; c < row->SlotCount(); ++c)
      if (TZTTableCellData* cell = row->Cells(c)) fn(r, c, *cell);
  }
}

// ---- Stepping through the cells.

bool TZTTableItemInfo::GetCellTo(Integer Row, Integer Col, TZTCellDirection Dir, Integer& NewRow, Integer& NewCol,
                                 bool Quiet, bool CanAddRow) {
  // Ends a failed step: the beep sounds unless Quiet is set, and the lambda's false is what
  // GetCellTo returns.
  auto fail = [&] {
    if (!Quiet) FRows->Beep();
    return false;
  };
  if (FRows->Empty() || Row < 0 || Row >= RowCount() || Col < 0 || Col >= ColCount()) return fail();
  Integer mr = -1, mc = -1;
  // Row and Col may name a slot covered by a merged cell. Right and Down therefore start from its
  // main position plus its span: with the main cell at column 1 and a ColSpan of 2, Right tries
  // column 3, because column 2 would resolve to the same cell again.
  TZTTableCellData* cell = FRows->GetMainCell(Row, Col, mr, mc);
  const Integer rowSpan = cell ? cell->RowSpan() : 1, colSpan = cell ? cell->ColSpan() : 1;
  // Writes the answer straight into NewRow and NewCol as the main position of the slot reached.
  // That position can lie above or to the left of the slot asked for when the neighbour is merged.
  auto mainOf = [&](Integer r, Integer c) {
    if (r < 0 || r >= RowCount() || c < 0 || c >= ColCount() || !FRows->GetMainCell(r, c, NewRow, NewCol))
      return fail();
    return true;
  };
  switch (Dir) {
    case ztcdLeft:
      if (Row == 0 && Col == 0) return fail();
      // From the first column the step wraps backwards in row order, towards the end of the row
      // above. Only the first slot of the table has nowhere to go.
      if (Col == 0) return GetCellTo(Row, Col, ztcdPrev, NewRow, NewCol, true);
      return mainOf(Row, Col - 1);
    case ztcdUp:
      return Row == 0 ? fail() : mainOf(Row - 1, Col);
    case ztcdRight:
      // A cell that reaches the last column wraps to the next cell in row order. If it reaches the
      // last row as well, the step fails here and no row is added.
      if (mc + colSpan >= ColCount()) {
        if (mr + rowSpan >= RowCount()) return fail();
        return GetCellTo(Row, Col, ztcdNext, NewRow, NewCol, true);
      }
      return mainOf(Row, mc + colSpan);
    case ztcdDown:
      return mr + rowSpan >= RowCount() ? fail() : mainOf(mr + rowSpan, Col);
    case ztcdNext:
      // The next slot holding its own cell, row by row.
      for (Integer r = Row, c = Col + 1; r < RowCount(); ++r, c = 0)
        for (; c < ColCount(); ++c)
          if (FRows->CellAt(r, c)) {
            NewRow = r;
            NewCol = c;
            return true;
          }
      // Past the last cell: a new row in an editable table, then its first cell.
      if (CanAddRow && State.Contains(zttsEditMode) && IsInEditorDocument() && CanChangeDocument()) {
        // The row goes in after the last one, so Row and Col still name the same slot for the
        // repeated search.
        InsertRows(RowCount(), 1, RowCount() - 1, false);  // reformats and reports the change itself
        // CanAddRow is false this time, which limits a call to one added row: if the search still
        // finds no cell, it fails instead of inserting again.
        return GetCellTo(Row, Col, ztcdNext, NewRow, NewCol, Quiet, false);
      }
      return fail();
    case ztcdPrev:
      // The mirror of ztcdNext: the first pass covers the slots left of Col, and each row above is
      // then scanned from its last column. From column 0 the first pass is empty and the scan
      // moves up at once.
      for (Integer r = Row, c = Col - 1; r >= 0; --r, c = ColCount() - 1)
        for (; c >= 0; --c)
          if (FRows->CellAt(r, c)) {
            NewRow = r;
            NewCol = c;
            return true;
          }
      return fail();
    default:
      return false;
  }
}

// Finds the cell under a point given in the table's own coordinates. The column comes before the
// row in the results, unlike in GetCellTo. With IgnoreBorders a point on a border, in a gap or
// outside the table gives the nearest row and column; otherwise it gives false.
bool TZTTableItemInfo::GetCellAtEx(Integer X, Integer Y, bool IgnoreBorders, Integer& Col, Integer& Row) {
  const Integer rows = RowCount(), cols = ColCount();
  // The row and column starts come from the layout. A table with more rows or columns than were
  // laid out cannot be searched, and indexing on would run past the arrays.
  if (FRows->Empty() || Fmt.RowStarts.Count() < rows || Fmt.ColStarts.Count() < cols) return false;
  TZTStyle* style = GetZTStyle();
  auto px = [&](TZTStyleLength v) { return style ? style->GetAsPixels(v) : v; };
  // Where spacing plus the two facing borders is 2 pixels or less, 3 pixels are taken from the
  // cell so that a border strip can still be hit. Spacing 0 and border 1 give 2, so fx is 3: the
  // hit area starts 3 / 2 + 1 = 2 pixels inside the cell and is 5 narrower. Spacing 2 and border 1
  // give 4, so fx is 0.
  const Integer fx = px(FCellHSpacing) + 2 * px(FCellBorderWidth) > 2 ? 0 : 3;
  const Integer fy = px(FCellVSpacing) + 2 * px(FCellBorderWidth) > 2 ? 0 : 3;
  const TZTTableCellData* first = FRows->CellAt(0, 0);
  // The outer margin is the offset of the first cell, but at least 3 pixels, so the table's edge
  // stays a border zone even when the cells start right at it.
  const Integer m = std::max<Integer>(first ? first->Left() : 0, 3), n = std::max<Integer>(first ? first->Top() : 0, 3);
  if (!IgnoreBorders && !IsPointInRect(X, Y, m, n, Fmt.FWidth - 2 * m - 1, Fmt.FHeight - 2 * n - 1)) return false;
  Row = rows - 1;
  // The last row is the default and the first row whose successor starts below Y replaces it. With
  // starts 0, 20 and 45, Y = 30 gives row 1 and Y = 60 gives row 2; a negative Y gives row 0.
  for (Integer r = 0; r + 1 < rows; ++r)
    if (Y < Fmt.RowStarts[r + 1]) {
      Row = r;
      break;
    }
  Col = cols - 1;
  for (Integer c = 0; c + 1 < cols; ++c)
    if (X < Fmt.ColStarts[c + 1]) {
      Col = c;
      break;
    }
  Integer mr = -1, mc = -1;
  // The slot found may be covered by a merged cell. The result moves to the main cell, and the
  // border test below uses that cell's full size, so the inside of a merged cell has no border
  // strips.
  const TZTTableCellData* cell = FRows->GetMainCell(Row, Col, mr, mc);
  if (!cell) return false;
  Row = mr;
  Col = mc;
  return IgnoreBorders || IsPointInRect(X, Y, cell->Left() + fx / 2 + 1, cell->Top() + fy / 2 + 1,
                                        cell->Width() - fx - 2, cell->Height() - fy - 2);
}

// ---- Sub-documents.

platform::TPersistent* TZTTableItemInfo::GetSubZTData(std::unique_ptr<TZTStoreSubZTData>& StoreState,
                                                      Integer Position) {
  // Answers a cell's document and notes its position in StoreState, from which a later ztdNext or
  // ztdPrev goes on. A store of another type, or none, is replaced by a new one; a slot without a
  // cell empties it.
  auto answer = [&](Integer row, Integer col) -> platform::TPersistent* {
    TZTTableCellData* cell = FRows->CellAt(row, col);
    if (!cell) {
      StoreState.reset();
      return nullptr;
    }
    if (auto* store = dynamic_cast<TZTTableStoreSubZTData*>(StoreState.get())) {
      store->Row = row;
      store->Col = col;
    } else {
      StoreState = std::make_unique<TZTTableStoreSubZTData>(row, col);
    }
    return cell->GetZTData();
  };
  Integer row = -1, col = -1;
  switch (Position) {
    case ztdFirst:
      if (FRows->Empty()) break;
      return answer(0, 0);
    case ztdLast:
      if (FRows->Empty()) break;
      // The last slot may be covered by a merged cell. Stepping back from it then finds the last
      // cell in row order.
      if (FRows->CellAt(RowCount() - 1, ColCount() - 1)) return answer(RowCount() - 1, ColCount() - 1);
      if (GetCellTo(RowCount() - 1, ColCount() - 1, ztcdPrev, row, col, true)) return answer(row, col);
      break;
    case ztdChosenUp:
    case ztdChosenDown: {
      // The answer's position is kept, so that ztdNext and ztdPrev go on from it.
      Integer top = 0, left = 0, colSpan = 0, rowSpan = 0;
      if (GetNormalizedSelectionBounds(true, top, left, colSpan, rowSpan)) {
        // A cell selection takes precedence over the chosen cell. Going up starts at its bottom
        // right corner, going down at its top left: with top 1, left 0, two rows and three columns
        // these are slots (2, 2) and (1, 0).
        const bool up = Position == ztdChosenUp;
        if (FRows->GetMainCell(up ? top + rowSpan - 1 : top, up ? left + colSpan - 1 : left, row, col))
          return answer(row, col);
        break;
      }
      ValidateChosenCell();
      if (ChosenCellRow >= 0) return answer(ChosenCellRow, ChosenCellCol);
      break;
    }
    case ztdNext:
    case ztdPrev: {
      // Stepping needs the position left by an earlier answer; without one there is nothing to go
      // on from and the result is nullptr.
      auto* store = dynamic_cast<TZTTableStoreSubZTData*>(StoreState.get());
      if (store && GetCellTo(store->Row, store->Col, Position == ztdNext ? ztcdNext : ztcdPrev, row, col, true))
        return answer(row, col);
      break;
    }
    default:
      break;
  }
  // Whenever no document is answered the position is dropped too, so a finished walk cannot be
  // continued by another ztdNext.
  StoreState.reset();
  return nullptr;
}

// Brings the chosen position in line with the present grid: a position outside it becomes -1, -1,
// and one now covered by a merged cell moves to the main cell. Afterwards a row of 0 or more names
// a real cell, which callers rely on when they use CellAt without a test.
void TZTTableItemInfo::ValidateChosenCell() {
  Integer mr = -1, mc = -1;
  if (ChosenCellRow < 0 || ChosenCellRow >= RowCount() || ChosenCellCol < 0 || ChosenCellCol >= ColCount() ||
      !FRows->GetMainCell(ChosenCellRow, ChosenCellCol, mr, mc)) {
    ChosenCellRow = ChosenCellCol = -1;
    return;
  }
  ChosenCellRow = mr;
  ChosenCellCol = mc;
}

// Makes the stored cell the chosen one, keeping its selection. The holder is told through
// AssignChosenZTData; if it is itself a cell, it has its own table choose it first, so the choice
// is made at every level outwards.
void TZTTableItemInfo::ChooseSubZTData(const TZTStoreSubZTData* StoreState) {
  const auto* store = dynamic_cast<const TZTTableStoreSubZTData*>(StoreState);
  // A cell that is already chosen is left alone, so repeated calls from its AssignChosenZTData
  // neither reset the holder's selection nor open the cell again.
  if (!store || (store->Row == ChosenCellRow && store->Col == ChosenCellCol)) return;
  TZTTableCellData* cell = FRows->CellAt(store->Row, store->Col);
  TCustomZTFormattedData* holder = Formatted(FRows->FMainZTData);
  const Integer itemNo = GetMyItemNo();
  if (!cell || !holder || itemNo < 0) return;
  Integer startNo = -1, startOffs = 0, endNo = -1, endOffs = 0;
  // The bounds are copied before anything is chosen, since the steps below change selections and
  // may move the items to another document.
  zt::GetSelectionBounds(*cell, startNo, startOffs, endNo, endOffs, false);
  SetSelectionBounds(*holder, itemNo, 1, itemNo, 1);
  holder->AssignChosenZTData(cell, this);
  // Set only after the holder was told: when that releases a previously chosen cell of this table,
  // CleanUpChosen resets these fields to -1 and would wipe out the new position.
  ChosenCellRow = store->Row;
  ChosenCellCol = store->Col;
  // In an editor the chosen cell is the one open for typing; opening it moves the cell's items
  // into the cell editor, so the selection goes there.
  if (State.Contains(zttsInserted) && State.Contains(zttsEditMode)) EditCell(store->Row, store->Col);
  // Asked for after EditCell, because the document that now holds the items may have been created
  // by it.
  TCustomZTFormattedData* chosen = cell->GetInplaceEditorData();
  if (!chosen) chosen = cell;
  if (startNo >= 0) SetSelectionBounds(*chosen, startNo, startOffs, endNo, endOffs);
  chosen->Invalidate();
}

// Records which document inside this cell is chosen, and through which item. The table chooses
// this cell first, so the outer levels are settled before the inner one is stored.
void TZTTableCellData::AssignChosenZTData(TCustomZTData* data, TCustomZTItemInfo* item) {
  if (TZTTableItemInfo* table = GetTable()) {
    Integer row = -1, col = -1;
    table->GetCellPosition(this, row, col);
    if (row >= 0) {
      const TZTTableStoreSubZTData where(row, col);
      table->ChooseSubZTData(&where);
    }
  }
  TZTItemFormattedData::AssignChosenZTData(data, item);
  // The old document is released while FChosenZTData still points to it, because
  // UnassignChosenZTData ignores a document that is not the recorded one.
  if (FChosenZTData && FChosenZTData != data) UnassignChosenZTData(FChosenZTData);
  FChosenZTData = data;
  FChosenItem = item;
}

void TZTTableCellData::UnassignChosenZTData(TCustomZTData* data) {
  TZTItemFormattedData::UnassignChosenZTData(data);
  TCustomZTData* live = GetZTData();
  // The chosen document may be named either by the recorded pointer or by the document its
  // GetZTData() gives. Null, another document, or a call made while this cell is already releasing
  // changes nothing here.
  if (State.Contains(ztstUnAssigningChosen) || !FChosenZTData || !data ||
      (data != FChosenZTData && data != FChosenZTData->GetZTData()))
    return;
  // Deselecting the chosen document comes back here through this cell's own selection.
  struct Unassigning {
    TCustomZTData* cell;
    TCustomZTData* live;
    // Both the cell and its live document carry the flag, since the selection change can come back
    // through either. The destructor takes it off again, also when an exception leaves the
    // function.
    Unassigning(TCustomZTData* c, TCustomZTData* l) : cell(c), live(l) {
      cell->State.Include(ztstUnAssigningChosen);
      live->State.Include(ztstUnAssigningChosen);
    }
    ~Unassigning() {
      cell->State.Exclude(ztstUnAssigningChosen);
      live->State.Exclude(ztstUnAssigningChosen);
    }
  } unassigning(this, live);
  if (auto* chosen = dynamic_cast<TCustomZTFormattedData*>(FChosenZTData->GetZTData())) chosen->Deselect(nullptr, false);
  // The item is copied and both fields are emptied before CleanUpChosen runs, so nothing called
  // from there finds the old choice still recorded.
  TCustomZTItemInfo* item = FChosenItem;
  FChosenZTData = nullptr;
  FChosenItem = nullptr;
  if (item) item->CleanUpChosen();
}

void TZTTableItemInfo::CleanUpChosen() {
  ValidateChosenCell();
  if (ChosenCellRow < 0) return;
  // Worked out first, because the chosen position it compares with is reset before the editor is
  // closed.
  const bool edited = FInplaceEditor && FInplaceEditor->FRow == ChosenCellRow && FInplaceEditor->FCol == ChosenCellCol;
  FRows->CellAt(ChosenCellRow, ChosenCellCol)->Deselect(nullptr, false);
  ChosenCellRow = ChosenCellCol = -1;
  // The editor of a cell that is no longer chosen closes with it: an editor nested in another
  // cell's editor must not outlive the document that holds it.
  if (edited) DestroyInplace(true);
}

// With ReturnClosest the borders are ignored and the nearest cell answers. A successful search
// always ends on a main cell, so CellAt needs no test here.
platform::TPersistent* TZTTableItemInfo::GetSubZTDataAt(Integer X, Integer Y, bool ReturnClosest) {
  Integer row = -1, col = -1;
  if (!GetCellAtEx(X, Y, ReturnClosest, col, row)) return nullptr;
  return FRows->CellAt(row, col)->GetZTData();
}

// Without a formatted holder the previous client coordinates stay as they are.
void TZTTableItemInfo::ResetSubCoords() {
  if (TCustomZTFormattedData* holder = Formatted(FRows->FMainZTData))
    GetItemClientCoords(*holder, GetMyItemNo(), MyClientLeft, MyClientTop);
}

// ---- Focus.

void TZTTableItemInfo::ValidateFocusedCell() {
  if (FocusedCellRow < 0 || FocusedCellRow >= RowCount() || FocusedCellCol < 0 || FocusedCellCol >= ColCount() ||
      !FRows->CellAt(FocusedCellRow, FocusedCellCol))
    FocusedCellRow = FocusedCellCol = -1;
}

// Moves the focus to the next or previous focusable item, through as many cells as needed. It
// returns true with the item's document and number, or false once the table is exhausted, so that
// the caller can go on beyond it.
bool TZTTableItemInfo::MoveFocus(bool GoForward, platform::TPersistent*& TopLevelZTData, Integer& TopLevelItemNo) {
  ValidateFocusedCell();
  if (FocusedCellRow < 0) {
    if (FRows->Empty()) return false;
    if (GoForward) {
      // With no focused cell the walk enters at the end it comes from: the first cell going
      // forward, the main cell of the last slot going backward.
      FocusedCellRow = FocusedCellCol = 0;
    } else if (!FRows->GetMainCell(RowCount() - 1, ColCount() - 1, FocusedCellRow, FocusedCellCol)) {
      FocusedCellRow = FocusedCellCol = -1;
      return false;
    }
    FRows->CellAt(FocusedCellRow, FocusedCellCol)->FocusedItemNo = -1;
  }
  for (;;) {
    TZTTableCellData* cell = FRows->CellAt(FocusedCellRow, FocusedCellCol);
    // The search resumes from the cell's FocusedItemNo. The value -1, set whenever a cell is
    // entered, means that no item of it has had its turn yet.
    const Integer next = GetNextFocusedItem(*cell, cell->FocusedItemNo, GoForward, TopLevelZTData, TopLevelItemNo);
    cell->FocusedItemNo = next;
    if (next >= 0) return true;
    Integer row = -1, col = -1;
    if (!GetCellTo(FocusedCellRow, FocusedCellCol, GoForward ? ztcdNext : ztcdPrev, row, col, true)) {
      // The position is forgotten when the focus leaves the table, so the next call enters afresh
      // from its own side.
      FocusedCellRow = FocusedCellCol = -1;
      return false;
    }
    FocusedCellRow = row;
    FocusedCellCol = col;
    FRows->CellAt(row, col)->FocusedItemNo = -1;
  }
}

void TZTTableItemInfo::ClearFocus() {
  ValidateFocusedCell();
  if (FocusedCellRow < 0) return;
  zt::ClearFocus(*FRows->CellAt(FocusedCellRow, FocusedCellCol));
  FocusedCellRow = FocusedCellCol = -1;
}

// Passes the focus outwards. If the holder is a cell, its AdjustFocus calls this method of the
// outer table, and so on up; the top-level document and item number travel along unchanged.
void TZTTableItemInfo::SetFocusedCell(Integer Row, Integer Col, TCustomZTFormattedData* TopLevelZTData,
                                      Integer TopLevelItemNo) {
  FocusedCellRow = Row;
  FocusedCellCol = Col;
  if (TCustomZTFormattedData* holder = Formatted(FRows->FMainZTData))
    holder->AdjustFocus(GetMyItemNo(), TopLevelZTData, TopLevelItemNo);
}

// Searches row by row and stops at the first item that owns the control. The item may itself be a
// table whose cells hold the control, since its OwnsControl searches the same way. The results are
// left untouched when nothing is found.
bool TZTTableItemInfo::GetCellWhichOwnsControl(platform::TControl* AControl, Integer& ARow, Integer& ACol,
                                               Integer& AItemNo) const {
  for (Integer r = 0; r < RowCount(); ++r) {
    const TZTTableRow* row = FRows->GetItems(r);
    for (Integer c = 0; c < row->SlotCount(); ++c) {
      TZTTableCellData* cell = row->Cells(c);
      if (!cell) continue;
      TCustomZTData* data = cell->GetZTData();
      for (Integer i = 0; i < data->ItemCount(); ++i)
        if (data->GetItem(i)->OwnsControl(AControl)) {
          ARow = r;
          ACol = c;
          AItemNo = i;
          return true;
        }
    }
  }
  return false;
}

bool TZTTableItemInfo::OwnsControl(platform::TControl* AControl) const {
  Integer row = -1, col = -1, itemNo = -1;
  return GetCellWhichOwnsControl(AControl, row, col, itemNo);
}

bool TZTTableItemInfo::AdjustFocusToControl(platform::TControl* Control, platform::TPersistent*& TopLevelZTData,
                                            Integer& TopLevelItemNo) {
  Integer row = -1, col = -1, itemNo = -1;
  if (!GetCellWhichOwnsControl(Control, row, col, itemNo)) return false;
  FocusedCellRow = row;
  FocusedCellCol = col;
  TCustomZTData* data = FRows->CellAt(row, col)->GetZTData();
  if (auto* formatted = Formatted(data)) formatted->FocusedItemNo = itemNo;
  TCustomZTItemInfo* item = data->GetItem(itemNo);
  // Goes down to the owner through nested tables, each of which sets its own focused cell on the
  // way.
  item->AdjustFocusToControl(Control, TopLevelZTData, TopLevelItemNo);
  // The item that holds the control directly is reported with its document.
  if (item->GetBoolValue(ztbpImmediateControlOwner)) {
    TopLevelItemNo = itemNo;
    TopLevelZTData = data;
  }
  return true;
}

// ---- Hyperlinks.

void TZTTableItemInfo::BuildJumps(Integer& StartJumpNo) {
  TCustomZTData* holder = FRows->FMainZTData;
  const Integer firstJumpNo = holder ? holder->FirstJumpNo : 0;
  ForEachOwnCell([&](Integer, Integer, TZTTableCellData& cell) {
    cell.FirstJumpNo = firstJumpNo;
    // The edited cell's items are in the editor's document: it numbers them from here on.
    if (FInplaceEditor && FInplaceEditor->FCell == &cell) {
      TZTTableInplaceZTData& data = FInplaceEditor->InplaceData();
      // StartJumpNo counts from the holder's FirstJumpNo, while the editor's document numbers from
      // its own. With a FirstJumpNo of 100 and a StartJumpNo of 4 the editor starts at 104; three
      // links then give 104 + 3 - 100 = 7 for the next cell.
      data.FirstJumpNo = StartJumpNo + firstJumpNo;
      data.ReallyBuildJumpsInfo();
      StartJumpNo = data.FirstJumpNo + data.nJmps - firstJumpNo;
      return;
    }
    zt::BuildJumps(cell, StartJumpNo);
  });
}

// ---- Undo lists, hiding, styles, page breaks.

void TZTTableItemInfo::MovingToUndoList(Integer ItemNo, platform::TObject* ZTData,
                                        platform::TObject* AContainerUndoItem) {
  // The cells are told before the table loses its document, so that their items can still report
  // to it while they move.
  ForEachOwnCell([&](Integer, Integer, TZTTableCellData& cell) { cell.MovingToUndoList(AContainerUndoItem); });
  FRows->FMainZTData = nullptr;
  TZTFullLineItemInfo::MovingToUndoList(ItemNo, ZTData, AContainerUndoItem);
}

void TZTTableItemInfo::MovingFromUndoList(Integer ItemNo, platform::TObject* ZTData) {
  // Restored in the opposite order: first the document, then each cell's link to its row, then the
  // cell's items, whose control news travels along exactly these links.
  FRows->FMainZTData = dynamic_cast<TCustomZTData*>(ZTData);
  for (Integer r = 0; r < RowCount(); ++r) {
    TZTTableRow* row = FRows->GetItems(r);
    for (Integer c = 0; c < row->SlotCount(); ++c)
      if (TZTTableCellData* cell = row->Cells(c)) {
        cell->LinkToRow(row);
        cell->MovingFromUndoList();
      }
  }
  TZTFullLineItemInfo::MovingFromUndoList(ItemNo, ZTData);
}

void TZTTableItemInfo::Hiding() {
  TZTFullLineItemInfo::Hiding();
  ForEachOwnCell([](Integer, Integer, TZTTableCellData& cell) { cell.Hiding(); });
  ClearTemporaryState();
}

void TZTTableItemInfo::MarkStylesInUse(TZTDeleteUnusedStylesData& Data) const {
  TZTFullLineItemInfo::MarkStylesInUse(Data);
  ForEachOwnCell([&](Integer, Integer, TZTTableCellData& cell) { cell.DoMarkStylesInUse(Data); });
}

// Only the cell's own items are visited here. A nested table is one of them and reaches its cells
// through this same method.
void TZTTableItemInfo::UpdateStyles(const TZTDeleteUnusedStylesData& Data) {
  TZTFullLineItemInfo::UpdateStyles(Data);
  ForEachOwnCell([&](Integer, Integer, TZTTableCellData& cell) {
    for (Integer i = 0; i < cell.ItemCount(); ++i) cell.GetItem(i)->UpdateStyles(Data);
  });
}

// Data is a row number and the answer is that row's top. With starts 0, 20 and 45, 1 gives 20,
// while -1 or 3 gives the table's full height.
Integer TZTTableItemInfo::GetSoftPageBreakDY(Integer Data) const {
  return Data >= 0 && Data < Fmt.RowStarts.Count() ? Fmt.RowStarts[Data] : Fmt.FHeight;
}

void TZTTableItemInfo::ClearSoftPageBreaks() {
  ForEachOwnCell([](Integer, Integer, TZTTableCellData& cell) { zt::ClearSoftPageBreaks(cell); });
}

bool TZTTableItemInfo::GetBoolValue(TZTItemBoolProperty Prop) const {
  switch (Prop) {
    case ztbpDrawingChangesFont:
    case ztbpCanSaveUnicode:
    case ztbpAlwaysInText:
    case ztbpHasSubZTData:
    case ztbpNoHTML_P:
      return true;
    default:
      return TZTFullLineItemInfo::GetBoolValue(Prop);
  }
}

bool TZTTableItemInfo::GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const {
  // The table sizes its drawing item as it lays itself out (printed: at the device's width and
  // with the device's line heights, which its screen size scaled would not give).
  if (Prop == ztbpActualPrintSize) return true;
  // Printing through a bitmap is refused whatever the base class would answer; other properties
  // are left to it.
  return Prop != ztbpPrintToBMP && TZTFullLineItemInfo::GetBoolValueEx(Prop, ZTStyle);
}

// Climbs from document to parent and keeps the item number found at each level. A table that is
// item 2 in a cell of a table that is item 7 of the document gives 7. A document naming itself as
// its parent ends the climb, which would otherwise not stop.
Integer TZTTableItemInfo::GetTopLevelItemNo() {
  Integer itemNo = GetMyItemNo();
  for (TCustomZTData* data = FRows->FMainZTData; data;) {
    Integer parentItemNo = -1;
    data->GetParentInfo(parentItemNo);
    TCustomZTData* parent = data->GetParentData();
    if (parentItemNo < 0 || !parent || parent == data) break;
    itemNo = parentItemNo;
    data = parent;
  }
  return itemNo;
}

// ---- The cell's side.

TCustomZTData* TZTTableCellData::ControlNewsTarget(TZTControlAction& Action, Integer& ItemNo) const {
  // Chooses who hears about a control in this cell. A cell in a table reports to its row's parent
  // document. A cell kept by an undo item reports to the owner of the undo list, with destruction
  // marked as happening there and no item number, as its items have no place in that document.
  if (!ContainerUndoItem) {
    TZTTableRow* row = GetRow();
    return row ? row->GetParentData() : nullptr;
  }
  if (Action == ztcaDestroy) Action = ztcaDestroyInUndoList;
  ItemNo = -1;
  auto* keeper = dynamic_cast<TZTUndoInfo*>(ContainerUndoItem);
  return keeper ? keeper->GetUndoListOwnerZTData() : nullptr;
}

void TZTTableCellData::ControlAction(TCustomZTData* Data, TZTControlAction Action, Integer ItemNo,
                                     TCustomZTItemInfo* Item) {
  // ControlNewsTarget changes Action and ItemNo by reference before they are passed on. News
  // without a target is dropped, and the test against this prevents endless recursion.
  if (TCustomZTData* target = ControlNewsTarget(Action, ItemNo); target && target != this)
    target->ControlAction(Data, Action, ItemNo, Item);
}

void TZTTableCellData::ControlAction2(TCustomZTData* Data, TZTControlAction Action, Integer ItemNo,
                                      platform::TControl*& Control) {
  if (TCustomZTData* target = ControlNewsTarget(Action, ItemNo); target && target != this)
    target->ControlAction2(Data, Action, ItemNo, Control);
}

void TZTTableCellData::MovingToUndoList(platform::TObject* AContainerUndoItem) {
  // The items move while the cell is still linked to its row and has no ContainerUndoItem, so news
  // they send meanwhile still goes to the table's document.
  for (Integer i = 0; i < ItemCount(); ++i) GetItem(i)->MovingToUndoList(i, this, AContainerUndoItem);
  ContainerUndoItem = AContainerUndoItem;
  LinkToRow(nullptr);
}

void TZTTableCellData::MovingFromUndoList() {
  // Cleared before the items return, so that their news goes through the row again. The table must
  // have called LinkToRow by then.
  ContainerUndoItem = nullptr;
  for (Integer i = 0; i < ItemCount(); ++i) GetItem(i)->MovingFromUndoList(i, this);
}

void TZTTableCellData::AdjustFocus(Integer newFocusedItemNo, TCustomZTFormattedData* topLevelData,
                                   Integer topLevelItemNo) {
  TZTItemFormattedData::AdjustFocus(newFocusedItemNo, topLevelData, topLevelItemNo);
  TZTTableItemInfo* table = GetTable();
  if (!table) return;
  Integer row = -1, col = -1;
  table->GetCellPosition(this, row, col);
  // The table notes this cell and tells its own holder, which continues the climb. A cell not
  // found in the table ends it.
  if (row >= 0) table->SetFocusedCell(row, col, topLevelData, topLevelItemNo);
}

}  // namespace zt
