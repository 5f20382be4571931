/*
 * Undoes, redoes and records the steps of a change to a table's grid. TRecordingChanger adds an
 * undo item for a grid step and then makes the step, while the Undo methods make the inverse step
 * and record an opposite item of the same class, so undo and redo share one path. Old values are
 * read before the grid changes, because the step overwrites them. Where Flag picks the direction,
 * an item starts with False and its opposite gets the negated value. Rows and cells taken out of
 * the grid move by unique_ptr between the table and the items, so at each moment one side owns
 * them. Positions are plain indexes, so items must be undone in the reverse order of recording.
 */
#include "tables/table_grid_undo.h"

#include "editor/edit_data.h"
#include "foundation/zt_error.h"
#include "tables/table_item.h"

namespace zt {

namespace {

// The opposite of an item of class T, when the list records.
template <class T>
T* RecordOpposite(TZTEditZTData& data, Integer itemNo, bool affectSize = true, bool affectWidth = true) {
  // The cast is valid because the class passed in is T's own, so the item made is a T. The result
  // may be null when nothing is recorded, so callers test it before filling it in, and they still
  // make the step.
  return static_cast<T*>(AddTableUndoInfo(data, T::StaticClass(), itemNo, affectSize, affectWidth));
}

// The table at ItemNo, with nothing pointing at cells any more: every grid step may free some.
TZTTableItemInfo& GridTable(TZTEditZTData& data, Integer itemNo) {
  TZTTableItemInfo& table = UndoTableAt(data, itemNo);
  table.ForgetCellReferences();
  return table;
}

}  // namespace

// The base constructor runs before the derived one, so TZTUndoCellSpitHorz can switch AffectWidth
// off afterwards. Flag keeps its False from the declaration, which is what a newly recorded step
// needs.
TZTUndoGridStep::TZTUndoGridStep() {
  AffectWidth = true;
  AffectSize = true;
}

// ---- Spans.

const TZTUndoInfoClass& TZTUndoSpan::StaticClass() { return ZTUndoInfoClassOf<TZTUndoSpan>("TZTUndoSpan"); }

// Swaps the stored span with the cell's span, which is why no Flag is needed. If a ColSpan went
// from 1 to 3, the item holds 1; undoing stores 3 in the opposite and sets 1, and undoing the
// opposite stores 1 and sets 3.
void TZTUndoSpan::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = GridTable(ZTData, ItemNo);
  TZTTableCellData& cell = table.Rows().ExistingCellAt(Row, Col);
  // A reference to the field itself: it is read for the opposite first and written afterwards.
  // Writing first would make the opposite record the new span, and redo would do nothing.
  Integer& span = IsColSpan ? cell.FColSpan : cell.FRowSpan;
  if (auto* opposite = RecordOpposite<TZTUndoSpan>(ZTData, ItemNo)) {
    opposite->IsColSpan = IsColSpan;
    opposite->Row = Row;
    opposite->Col = Col;
    opposite->OldSpan = span;
  }
  span = OldSpan;
  table.Changed();
}

// ---- Rows, cells and slots.

const TZTUndoInfoClass& TZTUndoInsertTableRows::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoInsertTableRows>("TZTUndoInsertTableRows");
}

// With Row 2 and Count 3, the recorded item (Flag False) frees rows 2 to 4, and its opposite (Flag
// True) inserts three fresh rows at 2. No cell content is kept, so this fits only rows that are
// fresh again by the time they are freed, which the reverse undo order provides.
void TZTUndoInsertTableRows::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = GridTable(ZTData, ItemNo);
  if (auto* opposite = RecordOpposite<TZTUndoInsertTableRows>(ZTData, ItemNo)) {
    opposite->Row = Row;
    opposite->Count = Count;
    opposite->Flag = !Flag;
  }
  if (Flag)
    table.Rows().InsertFreshRows(Row, Count);
  else
    table.Rows().FreeRows(Row, Count);
  table.Changed();
}

const TZTUndoInfoClass& TZTUndoInsertTableCell::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoInsertTableCell>("TZTUndoInsertTableCell");
}

// Row and Col are the same in both directions, so only Flag differs between the item and its
// opposite. The cell is not kept: redo makes another one in the slot.
void TZTUndoInsertTableCell::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = GridTable(ZTData, ItemNo);
  if (auto* opposite = RecordOpposite<TZTUndoInsertTableCell>(ZTData, ItemNo)) {
    opposite->Row = Row;
    opposite->Col = Col;
    opposite->Flag = !Flag;
  }
  if (Flag)
    table.Rows().InsertCellAt(Row, Col);
  else
    table.Rows().DeleteSlot(Row, Col);
  table.Changed();
}

const TZTUndoInfoClass& TZTUndoSpreadOverEmptyCells::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoSpreadOverEmptyCells>("TZTUndoSpreadOverEmptyCells");
}

// ColSpan is the wide span in both directions, not the cell's current one. With Col 1 and ColSpan
// 3, undoing narrows the cell to column 1 and refills slots 2 and 3; the opposite still carries 3,
// so redo covers the same slots.
void TZTUndoSpreadOverEmptyCells::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = GridTable(ZTData, ItemNo);
  if (auto* opposite = RecordOpposite<TZTUndoSpreadOverEmptyCells>(ZTData, ItemNo)) {
    opposite->Row = Row;
    opposite->Col = Col;
    opposite->ColSpan = ColSpan;
    opposite->Flag = !Flag;
  }
  if (Flag)
    table.Rows().SpreadOverEmptyCells(Row, Col, ColSpan);
  else
    table.Rows().ShrinkToOneColumn(Row, Col, ColSpan);
  table.Changed();
}

const TZTUndoInfoClass& TZTUndoFreeEmptyCell::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoFreeEmptyCell>("TZTUndoFreeEmptyCell");
}

// Flag True means free here, the reverse of the insert items, because the recorded step itself is
// the freeing. Undoing therefore creates cells, and redo frees them. The cells are new objects, so
// nothing they held earlier returns.
void TZTUndoFreeEmptyCell::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = GridTable(ZTData, ItemNo);
  if (auto* opposite = RecordOpposite<TZTUndoFreeEmptyCell>(ZTData, ItemNo)) {
    opposite->Row = Row;
    opposite->Col = Col;
    opposite->ColSpan = ColSpan;
    opposite->RowSpan = RowSpan;
    opposite->Flag = !Flag;
  }
  if (Flag)
    table.Rows().FreeCells(Row, Col, ColSpan, RowSpan);
  else
    table.Rows().CreateCells(Row, Col, ColSpan, RowSpan);
  table.Changed();
}

const TZTUndoInfoClass& TZTUndoChangeEmptyCellStyles::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoChangeEmptyCellStyles>("TZTUndoChangeEmptyCellStyles");
}

// Exchanges styles in the way TZTUndoSpan exchanges spans, so Flag plays no part. MakeEmpty
// replaces the content, so only cells without content worth keeping belong here.
void TZTUndoChangeEmptyCellStyles::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = GridTable(ZTData, ItemNo);
  TZTTableCellData& cell = table.Rows().ExistingCellAt(Row, Col);
  if (auto* opposite = RecordOpposite<TZTUndoChangeEmptyCellStyles>(ZTData, ItemNo)) {
    opposite->Row = Row;
    opposite->Col = Col;
    // The current styles must be read before MakeEmpty below replaces them. A cell with no items
    // has no item 0 to ask, so 0 stands in for both numbers.
    opposite->StyleNo = cell.ItemCount() > 0 ? cell.GetItemStyle(0) : 0;
    opposite->ParaNo = cell.ItemCount() > 0 ? cell.GetItemPara(0) : 0;
  }
  cell.MakeEmpty(StyleNo, ParaNo);
  table.Changed();
}

const TZTUndoInfoClass& TZTUndoInsertEmptyCell::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoInsertEmptyCell>("TZTUndoInsertEmptyCell");
}

// Handles slots that hold no cell, so nothing has to be kept to reverse the step. The rectangle's
// position and size go unchanged to the opposite, as both directions work on the same slots.
void TZTUndoInsertEmptyCell::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = GridTable(ZTData, ItemNo);
  if (auto* opposite = RecordOpposite<TZTUndoInsertEmptyCell>(ZTData, ItemNo)) {
    opposite->Row = Row;
    opposite->Col = Col;
    opposite->ColCount = ColCount;
    opposite->RowCount = RowCount;
    opposite->Flag = !Flag;
  }
  if (Flag)
    table.Rows().InsertEmptySlots(Row, Col, ColCount, RowCount);
  else
    table.Rows().DeleteEmptySlots(Row, Col, ColCount, RowCount);
  table.Changed();
}

// ---- Cutting cells.

TZTUndoCellSpitHorz::TZTUndoCellSpitHorz() { AffectWidth = false; }

const TZTUndoInfoClass& TZTUndoCellSpitHorz::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoCellSpitHorz>("TZTUndoCellSpitHorz");
}

// Cuts or rejoins a cell at Row2. The opposite is recorded with affectWidth false, matching the
// constructor, since a cut between rows is treated as leaving the width alone.
void TZTUndoCellSpitHorz::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = GridTable(ZTData, ItemNo);
  if (auto* opposite = RecordOpposite<TZTUndoCellSpitHorz>(ZTData, ItemNo, true, false)) {
    opposite->Row = Row;
    opposite->Col = Col;
    opposite->Row2 = Row2;
    // Copied from this item and not read from the cell, whose height may already be the reduced
    // one. If the height was 40 before the first cut, 40 travels through each undo and redo and is
    // what joining restores.
    opposite->OldBestHeight = OldBestHeight;
    opposite->DecreaseHeight = DecreaseHeight;
    opposite->Flag = !Flag;
  }
  if (Flag)
    table.Rows().SplitCellAtRow(Row, Col, Row2, DecreaseHeight);
  else
    table.Rows().JoinCellAtRow(Row, Col, Row2, OldBestHeight);
  table.Changed();
}

const TZTUndoInfoClass& TZTUndoCellSpitVert::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoCellSpitVert>("TZTUndoCellSpitVert");
}

// The column counterpart of TZTUndoCellSpitHorz::Undo, but the opposite is recorded as affecting
// both width and size. OldBestWidth is likewise carried over, so joining gives back the width from
// before the first cut.
void TZTUndoCellSpitVert::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = GridTable(ZTData, ItemNo);
  if (auto* opposite = RecordOpposite<TZTUndoCellSpitVert>(ZTData, ItemNo)) {
    opposite->Row = Row;
    opposite->Col = Col;
    opposite->Col2 = Col2;
    opposite->OldBestWidth = OldBestWidth;
    opposite->DecreaseWidth = DecreaseWidth;
    opposite->Flag = !Flag;
  }
  if (Flag)
    table.Rows().SplitCellAtCol(Row, Col, Col2, DecreaseWidth);
  else
    table.Rows().JoinCellAtCol(Row, Col, Col2, OldBestWidth);
  table.Changed();
}

// ---- Rows and columns out of the grid.

TZTUndoDeleteRows::~TZTUndoDeleteRows() = default;

const TZTUndoInfoClass& TZTUndoDeleteRows::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoDeleteRows>("TZTUndoDeleteRows");
}

// The opposite is created before any row moves, because TakeRowsForUndo needs to be given the item
// that will own the rows. Its Rows are filled in only on redo; after an undo the rows are in the
// table and the opposite has nothing to keep.
void TZTUndoDeleteRows::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = GridTable(ZTData, ItemNo);
  auto* opposite = RecordOpposite<TZTUndoDeleteRows>(ZTData, ItemNo);
  if (opposite) {
    opposite->Row = Row;
    opposite->Count = Count;
    opposite->Flag = !Flag;
  }
  if (Flag) {
    std::vector<std::unique_ptr<TZTTableRow>> taken = table.TakeRowsForUndo(Row, Count, opposite);
    // Without an opposite, the taken rows are destroyed with the local vector when this block
    // ends.
    if (opposite) opposite->Rows = std::move(taken);
  } else {
    // The list must match Count before it is handed over. An item whose rows have already gone
    // back has an empty list, so a second undo with Count 2 would compare 0 with 2 and throw.
    if (static_cast<Integer>(Rows.size()) != Count) throw EZentrovaError(errUndo);
    table.PutRowsFromUndo(Row, std::move(Rows));
    // Leaves the item owning nothing, whatever state the call left the moved-from vector in.
    Rows.clear();
  }
  table.Changed();
}

TCustomZTUndoWithCells::~TCustomZTUndoWithCells() = default;

const TZTUndoInfoClass& TZTUndoDeleteCols::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoDeleteCols>("TZTUndoDeleteCols");
}

// Works as TZTUndoDeleteRows::Undo does, with single slots in place of whole rows. The order of
// CellsList is what ties an entry to its slot, so the list must pass between TakeColsForUndo and
// PutColsFromUndo without being sorted or having null entries dropped.
void TZTUndoDeleteCols::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = GridTable(ZTData, ItemNo);
  auto* opposite = RecordOpposite<TZTUndoDeleteCols>(ZTData, ItemNo);
  if (opposite) {
    opposite->Col = Col;
    opposite->Count = Count;
    opposite->Flag = !Flag;
  }
  if (Flag) {
    std::vector<std::unique_ptr<TZTTableCellData>> taken = table.TakeColsForUndo(Col, Count, opposite);
    if (opposite) opposite->CellsList = std::move(taken);
  } else {
    table.PutColsFromUndo(Col, Count, std::move(CellsList));
    CellsList.clear();
  }
  table.Changed();
}

const TZTUndoInfoClass& TZTUndoCellsClear::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoCellsClear>("TZTUndoCellsClear");
}

// Both directions go through ReplaceCells; only what is passed in and who keeps the result differ.
// The row and column lists are copied with Assign, since this item's own lists are still needed
// for the call below.
void TZTUndoCellsClear::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = UndoTableAt(ZTData, ItemNo);
  auto* opposite = RecordOpposite<TZTUndoCellsClear>(ZTData, ItemNo);
  if (opposite) {
    opposite->RowList.Assign(RowList);
    opposite->ColList.Assign(ColList);
    opposite->Flag = !Flag;
  }
  // Emptying again: the content goes to the opposite item. Putting back: the empty cells go.
  std::vector<std::unique_ptr<TZTTableCellData>> back;
  // On redo this stays empty, so ReplaceCells is given no cells to put back. On undo the kept
  // cells move out of the item and into the table.
  if (!Flag) back = std::move(CellsList);
  CellsList.clear();
  std::vector<std::unique_ptr<TZTTableCellData>> taken =
      table.ReplaceCells(RowList, ColList, std::move(back), Flag ? opposite : nullptr);
  // Only redo hands the cells on. On undo, or when nothing is recorded, the replaced cells are
  // freed with the local vector at the end of the method.
  if (Flag && opposite) opposite->CellsList = std::move(taken);
  table.Changed();
}

// ---- Merging and unmerging.

TZTUndoMerge::~TZTUndoMerge() = default;

const TZTUndoInfoClass& TZTUndoMerge::StaticClass() { return ZTUndoInfoClassOf<TZTUndoMerge>("TZTUndoMerge"); }

// MergedItemsList moves back into the table on undo, and redo collects a new list straight into
// the opposite. The old spans and width are copied from this item because on redo they must
// describe the cell before the merge, not after it.
void TZTUndoMerge::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = GridTable(ZTData, ItemNo);
  auto* opposite = RecordOpposite<TZTUndoMerge>(ZTData, ItemNo);
  if (opposite) {
    opposite->Row = Row;
    opposite->Col = Col;
    opposite->OldColSpan = OldColSpan;
    opposite->OldRowSpan = OldRowSpan;
    opposite->NewColSpan = NewColSpan;
    opposite->NewRowSpan = NewRowSpan;
    opposite->OldBestWidth = OldBestWidth;
    opposite->Flag = !Flag;
  }
  if (Flag) {
    // Merging without an opposite passes null for both the list and the owner, so there is no item
    // for the merged cells to go to.
    table.Rows().MergeCheckedCells(Row, Col, NewColSpan, NewRowSpan, true,
                                   opposite ? &opposite->MergedItemsList : nullptr, opposite);
  } else {
    table.Rows().SplitMergedCell(Row, Col, OldColSpan, OldRowSpan, OldBestWidth, std::move(MergedItemsList));
    MergedItemsList.clear();
  }
  table.Changed();
}

const TZTUndoInfoClass& TZTUndoUnmerge::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoUnmerge>("TZTUndoUnmerge");
}

// Each direction uses its own part of the fields: redo needs only the two Unmerge switches, while
// undo needs the old spans and sizes. The opposite gets them all, so it can be reversed in turn.
// For a former cell of 2 rows by 3 columns, the undo passes OldColSpan 3 and OldRowSpan 2.
void TZTUndoUnmerge::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = GridTable(ZTData, ItemNo);
  if (auto* opposite = RecordOpposite<TZTUndoUnmerge>(ZTData, ItemNo)) {
    opposite->Row = Row;
    opposite->Col = Col;
    opposite->OldColSpan = OldColSpan;
    opposite->OldRowSpan = OldRowSpan;
    opposite->UnmergeCols = UnmergeCols;
    opposite->UnmergeRows = UnmergeRows;
    opposite->OldBestWidth = OldBestWidth;
    opposite->OldBestHeight = OldBestHeight;
    opposite->Flag = !Flag;
  }
  if (Flag)
    table.Rows().UnmergeOneCell(Row, Col, UnmergeCols, UnmergeRows);
  else
    table.Rows().RejoinUnmergedCell(Row, Col, OldColSpan, OldRowSpan, OldBestWidth, OldBestHeight);
  table.Changed();
}

// ---- Recording the steps of a grid change.

namespace {

// Records each grid step as it is made. Overrides create the item first, read the old values from
// the still unchanged grid, then make the step, mostly through the base class. The table and data
// are held by reference and the item index is fixed at construction, so a changer must not outlive
// them or be kept across edits that shift the table's index.
class TRecordingChanger : public TZTGridChanger {
 public:
  TRecordingChanger(TZTTableItemInfo& table, TZTEditZTData& data, Integer itemNo)
      : table_(table), data_(data), itemNo_(itemNo) {}

  void SetSpan(TZTTableRows& Rows, Integer Row, Integer Col, bool IsColSpan, Integer Span) override {
    TZTTableCellData& cell = table_.Rows().ExistingCellAt(Row, Col);
    Integer& span = IsColSpan ? cell.FColSpan : cell.FRowSpan;
    // An unchanged span needs neither an item nor a write, which keeps steps without effect out of
    // the undo list.
    if (span == Span) return;
    // Only a column span change is recorded as affecting width; a row span change affects size
    // alone.
    if (auto* info = Record<TZTUndoSpan>(true, IsColSpan)) {
      info->IsColSpan = IsColSpan;
      info->Row = Row;
      info->Col = Col;
      info->OldSpan = span;
    }
    TZTGridChanger::SetSpan(Rows, Row, Col, IsColSpan, Span);
  }
  // No grid item is made here: the change goes through the table's own setter instead of the base
  // class. SetBestWidth and AssignAttributes do likewise.
  void SetBestHeight(TZTTableRows&, Integer Row, Integer Col, TZTStyleLength Value) override {
    table_.SetCellBestHeight(Value, Row, Col);
  }
  void SetBestWidth(TZTTableRows&, Integer Row, Integer Col, TZTHTMLLength Value) override {
    table_.SetCellBestWidth(Value, Row, Col);
  }
  void AssignAttributes(TZTTableRows&, Integer Row, Integer Col, TZTTableCellData& Source, bool IncludeSize,
                        Integer DivColSpan, Integer DivRowSpan) override {
    table_.AssignCellAttributes(itemNo_, Row, Col, Source, IncludeSize, DivRowSpan, DivColSpan);
  }
  // The item takes the cell's present styles, while the parameters are the new ones and go only to
  // the base call. Swapping them would make undo apply the new styles again.
  void ChangeEmptyCellStyles(TZTTableRows& Rows, Integer Row, Integer Col, Integer StyleNo, Integer ParaNo) override {
    TZTTableCellData& cell = table_.Rows().ExistingCellAt(Row, Col);
    if (auto* info = Record<TZTUndoChangeEmptyCellStyles>()) {
      info->Row = Row;
      info->Col = Col;
      info->StyleNo = cell.ItemCount() > 0 ? cell.GetItemStyle(0) : 0;
      info->ParaNo = cell.ItemCount() > 0 ? cell.GetItemPara(0) : 0;
    }
    TZTGridChanger::ChangeEmptyCellStyles(Rows, Row, Col, StyleNo, ParaNo);
  }
  void InsertRows(TZTTableRows& Rows, Integer Row, Integer Count) override {
    if (auto* info = Record<TZTUndoInsertTableRows>()) {
      info->Row = Row;
      info->Count = Count;
    }
    TZTGridChanger::InsertRows(Rows, Row, Count);
  }
  // Flag is left at False here and in the other overrides, so undoing the item deletes the slot
  // that this call adds.
  void InsertCell(TZTTableRows& Rows, Integer Row, Integer Col) override {
    if (auto* info = Record<TZTUndoInsertTableCell>()) {
      info->Row = Row;
      info->Col = Col;
    }
    TZTGridChanger::InsertCell(Rows, Row, Col);
  }
  void InsertEmptySlots(TZTTableRows& Rows, Integer Row, Integer Col, Integer ColCount, Integer RowCount) override {
    if (auto* info = Record<TZTUndoInsertEmptyCell>()) {
      info->Row = Row;
      info->Col = Col;
      info->ColCount = ColCount;
      info->RowCount = RowCount;
    }
    TZTGridChanger::InsertEmptySlots(Rows, Row, Col, ColCount, RowCount);
  }
  // Only the rectangle is stored, not the cells, so undo can supply no more than new empty cells.
  // Cells with content have to leave the grid by a step that keeps them, such as DeleteCols or
  // Merge.
  void FreeCells(TZTTableRows& Rows, Integer Row, Integer Col, Integer ColSpan, Integer RowSpan) override {
    if (auto* info = Record<TZTUndoFreeEmptyCell>()) {
      info->Row = Row;
      info->Col = Col;
      info->ColSpan = ColSpan;
      info->RowSpan = RowSpan;
    }
    TZTGridChanger::FreeCells(Rows, Row, Col, ColSpan, RowSpan);
  }
  void SpreadOverEmptyCells(TZTTableRows& Rows, Integer Row, Integer Col, Integer ColSpan) override {
    if (auto* info = Record<TZTUndoSpreadOverEmptyCells>()) {
      info->Row = Row;
      info->Col = Col;
      info->ColSpan = ColSpan;
    }
    TZTGridChanger::SpreadOverEmptyCells(Rows, Row, Col, ColSpan);
  }
  void SplitCellAtRow(TZTTableRows& Rows, Integer Row, Integer Col, Integer Row2, bool DecreaseHeight) override {
    if (auto* info = Record<TZTUndoCellSpitHorz>(true, false)) {
      info->Row = Row;
      info->Col = Col;
      info->Row2 = Row2;
      info->DecreaseHeight = DecreaseHeight;
      // Must be read before the split below, which may lower the height when DecreaseHeight is
      // set.
      info->OldBestHeight = table_.Rows().ExistingCellAt(Row, Col).BestHeight();
    }
    TZTGridChanger::SplitCellAtRow(Rows, Row, Col, Row2, DecreaseHeight);
  }
  void SplitCellAtCol(TZTTableRows& Rows, Integer Row, Integer Col, Integer Col2, bool DecreaseWidth) override {
    if (auto* info = Record<TZTUndoCellSpitVert>()) {
      info->Row = Row;
      info->Col = Col;
      info->Col2 = Col2;
      info->DecreaseWidth = DecreaseWidth;
      info->OldBestWidth = table_.Rows().ExistingCellAt(Row, Col).BestWidth();
    }
    TZTGridChanger::SplitCellAtCol(Rows, Row, Col, Col2, DecreaseWidth);
  }
  // Takes the rows out through the table instead of calling the base class, so that they can be
  // kept. The item has to exist first because it is passed along as their new owner; its fields
  // can be filled in afterwards, as Row and Count do not depend on the grid.
  void DeleteRows(TZTTableRows&, Integer Row, Integer Count) override {
    auto* info = Record<TZTUndoDeleteRows>();
    std::vector<std::unique_ptr<TZTTableRow>> taken = table_.TakeRowsForUndo(Row, Count, info);
    if (!info) return;  // freed here
    info->Row = Row;
    info->Count = Count;
    info->Rows = std::move(taken);
  }
  // Follows DeleteRows: with an item the slots move into CellsList, without one they are destroyed
  // when the local vector goes out of scope.
  void DeleteCols(TZTTableRows&, Integer Col, Integer Count) override {
    auto* info = Record<TZTUndoDeleteCols>();
    std::vector<std::unique_ptr<TZTTableCellData>> taken = table_.TakeColsForUndo(Col, Count, info);
    if (!info) return;  // freed here
    info->Col = Col;
    info->Count = Count;
    info->CellsList = std::move(taken);
  }
  // The one override that chooses between two ways of merging. With an item it calls
  // MergeCheckedCells itself, so that the merged cells land in the item's list; without one the
  // base class makes the merge.
  void Merge(TZTTableRows& Rows, Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan,
             bool ChangeBestWidth) override {
    TZTTableCellData& cell = table_.Rows().ExistingCellAt(TopRow, LeftCol);
    auto* info = Record<TZTUndoMerge>();
    if (!info) return TZTGridChanger::Merge(Rows, TopRow, LeftCol, ColSpan, RowSpan, ChangeBestWidth);
    info->Row = TopRow;
    info->Col = LeftCol;
    // The spans and width from before the merge, read while the cell still has them. Merging a
    // single cell over 2 rows and 3 columns stores old spans 1 and 1, NewColSpan 3 and NewRowSpan
    // 2.
    info->OldColSpan = cell.ColSpan();
    info->OldRowSpan = cell.RowSpan();
    info->NewColSpan = ColSpan;
    info->NewRowSpan = RowSpan;
    info->OldBestWidth = cell.BestWidth();
    Rows.MergeCheckedCells(TopRow, LeftCol, ColSpan, RowSpan, ChangeBestWidth, &info->MergedItemsList, info);
  }
  void Unmerge(TZTTableRows& Rows, Integer Row, Integer Col, bool UnmergeCols, bool UnmergeRows) override {
    TZTTableCellData& cell = table_.Rows().ExistingCellAt(Row, Col);
    if (auto* info = Record<TZTUndoUnmerge>()) {
      info->Row = Row;
      info->Col = Col;
      info->UnmergeCols = UnmergeCols;
      info->UnmergeRows = UnmergeRows;
      // All four old values are kept even if only columns or only rows are unmerged, because
      // RejoinUnmergedCell takes the full set.
      info->OldColSpan = cell.ColSpan();
      info->OldRowSpan = cell.RowSpan();
      info->OldBestWidth = cell.BestWidth();
      info->OldBestHeight = cell.BestHeight();
    }
    TZTGridChanger::Unmerge(Rows, Row, Col, UnmergeCols, UnmergeRows);
  }

 private:
  // The counterpart of RecordOpposite for a step made the first time, with the same null result
  // when nothing is recorded.
  template <class T>
  T* Record(bool affectSize = true, bool affectWidth = true) {
    return static_cast<T*>(AddTableUndoInfo(data_, T::StaticClass(), itemNo_, affectSize, affectWidth));
  }
  TZTTableItemInfo& table_;
  TZTEditZTData& data_;
  Integer itemNo_;
};

}  // namespace

std::unique_ptr<TZTGridChanger> RecordingGridChanger(TZTTableItemInfo& Table) {
  // The cast gives null both when there is no main data and when it is not an editor's, so either
  // case ends in the nullptr return below.
  auto* data = dynamic_cast<TZTEditZTData*>(Table.Rows().FMainZTData);
  const Integer itemNo = Table.GetUndoItemNo();
  // A negative index means there is no position an undo item could name the table by. Callers must
  // expect nullptr and make their steps without recording.
  if (!data || itemNo < 0) return nullptr;
  return std::make_unique<TRecordingChanger>(Table, *data, itemNo);
}

}  // namespace zt
