/*
 * Performs the undo items of tables. Each Undo finds its table and cell again by index, hands the
 * present state to an opposite item and then puts the stored state back. Simple items get their
 * opposite from AddTableUndoInfo and fill it in before they change the table. The two composite
 * items carry whole undo groups instead: they move them with MoveUndoGroups into the lists of a
 * cell's inplace editor or of a temporal editor, run them there and collect the inverses that this
 * records.
 */
#include "tables/table_undo.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "editor/edit_data.h"
#include "editor/undo_info.h"
#include "editor/undo_lists.h"
#include "foundation/zt_error.h"
#include "layout/selection.h"
#include "platform/graphics/graphic.h"
#include "tables/table_inplace_edit.h"
#include "tables/table_item.h"
#include "tables/table_temporal_editor.h"
#include "layout/min_widths.h"

namespace zt {

TZTUndoModifyItemProps* AddTableUndoInfo(TZTEditZTData& ZTData, const TZTUndoInfoClass& UndoInfoClass, Integer ItemNo,
                                         bool AffectSize, bool AffectWidth) {
  TZTUndoList* list = ZTData.PrepareRecord();
  // Callers must expect nullptr: the change itself still goes ahead, only without an opposite
  // item.
  if (!list) return nullptr;
  std::unique_ptr<TZTUndoInfo> made = UndoInfoClass.create();
  // This plain pointer is taken before ownership passes to the list, and the caller fills the
  // item's own fields through it after recording.
  auto* info = dynamic_cast<TZTUndoModifyItemProps*>(made.get());
  // Thrown before anything reaches the list, so a class of the wrong kind leaves no half-made item
  // behind.
  if (!info) throw EZentrovaError(std::string("Undo class ") + UndoInfoClass.name + " cannot record a table change");
  info->Action = ztuModifyItem;
  info->ItemNo = ItemNo;
  info->AffectSize = AffectSize;
  info->AffectWidth = AffectWidth;
  TZTEditZTData::Record(list, std::move(made));
  return info;
}

TZTTableItemInfo& UndoTableAt(TZTEditZTData& ZTData, Integer ItemNo) {
  // The index is checked before GetItem, so a negative one or one past the end reports the same
  // error as an item that is no table.
  auto* table = ItemNo >= 0 && ItemNo < ZTData.ItemCount() ? dynamic_cast<TZTTableItemInfo*>(ZTData.GetItem(ItemNo))
                                                            : nullptr;
  if (!table) throw EZentrovaError("Item " + std::to_string(ItemNo) + " of the undo item is no table");
  return *table;
}

namespace {

// The cell at (row, col) of the table; EZentrovaError when the slot holds none.
TZTTableCellData& UndoCellAt(TZTTableItemInfo& table, Integer row, Integer col) {
  TZTTableCellData* cell = table.Rows().CellAt(row, col);
  if (!cell) throw EZentrovaError(errInvalidRowOrColumnIndex);
  return *cell;
}

}  // namespace

// ---- Cell properties by name.

TZTTableCellData& UndoCellForProperty(TZTEditZTData& ZTData, Integer ItemNo, Integer Row, Integer Col) {
  TZTTableItemInfo& table = UndoTableAt(ZTData, ItemNo);
  table.Changed();
  return UndoCellAt(table, Row, Col);
}

const TZTUndoInfoClass& TZTUndoModifyCellIntProperty::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoModifyCellIntProperty>("TZTUndoModifyCellIntProperty");
}

const TZTUndoInfoClass& TZTUndoModifyCellStrProperty::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoModifyCellStrProperty>("TZTUndoModifyCellStrProperty");
}

const TZTUndoInfoClass& TZTUndoModifyCellIntProperties::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoModifyCellIntProperties>("TZTUndoModifyCellIntProperties");
}

// ---- Borders, pictures, rows.

const TZTUndoInfoClass& TZTUndoModifyVisibleBorders::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoModifyVisibleBorders>("TZTUndoModifyVisibleBorders");
}

void TZTUndoModifyVisibleBorders::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = UndoTableAt(ZTData, ItemNo);
  // A negative row or column selects the table itself, and the null cell carries that choice
  // through the rest of the method.
  TZTTableCellData* cell = Row < 0 || Col < 0 ? nullptr : &UndoCellAt(table, Row, Col);
  TZTBooleanRect& sides = cell ? *cell->VisibleBorders() : *table.VisibleBorders();
  // The static cast holds because the item was created from this same class.
  if (auto* opposite = static_cast<TZTUndoModifyVisibleBorders*>(
          AddTableUndoInfo(ZTData, StaticClass(), ItemNo, false, false))) {
    opposite->Row = Row;
    opposite->Col = Col;
    // The present sides have to be read before SetValues overwrites them, since sides refers to
    // the live borders.
    opposite->Left = sides.Left();
    opposite->Top = sides.Top();
    opposite->Right = sides.Right();
    opposite->Bottom = sides.Bottom();
  }
  sides.SetValues(Left, Top, Right, Bottom);
  SubObject = cell;
  table.Changed();
}

TZTUndoModifyBackgroundImage::TZTUndoModifyBackgroundImage() = default;
TZTUndoModifyBackgroundImage::~TZTUndoModifyBackgroundImage() = default;

const TZTUndoInfoClass& TZTUndoModifyBackgroundImage::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoModifyBackgroundImage>("TZTUndoModifyBackgroundImage");
}

void TZTUndoModifyBackgroundImage::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = UndoTableAt(ZTData, ItemNo);
  TZTTableCellData* cell = Row < 0 || Col < 0 ? nullptr : &UndoCellAt(table, Row, Col);
  // The present picture is released first, so its ownership can pass to the opposite item; when
  // nothing records, it is freed at the end of this method.
  std::unique_ptr<platform::TGraphic> current = cell ? cell->ReleaseBackgroundImage() : table.ReleaseBackgroundImage();
  if (auto* opposite = static_cast<TZTUndoModifyBackgroundImage*>(
          AddTableUndoInfo(ZTData, StaticClass(), ItemNo, false, false))) {
    opposite->Row = Row;
    opposite->Col = Col;
    opposite->Image = std::move(current);
  }
  // The picture moves out of this item, which is left without one.
  if (cell)
    cell->TakeBackgroundImage(std::move(Image));
  else
    table.TakeBackgroundImage(std::move(Image));
  table.Changed();
}

TZTUndoRowVAlign::TZTUndoRowVAlign() { AffectSize = true; }

const TZTUndoInfoClass& TZTUndoRowVAlign::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoRowVAlign>("TZTUndoRowVAlign");
}

void TZTUndoRowVAlign::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = UndoTableAt(ZTData, ItemNo);
  // The row is checked before it indexes the rows; unlike the border and picture items, a negative
  // row has no special meaning here.
  if (Row < 0 || Row >= table.RowCount()) throw EZentrovaError(errInvalidRowOrColumnIndex);
  TZTTableRow* row = table.Rows()[Row];
  // The opposite is marked as affecting the size but not the width.
  if (auto* opposite =
          static_cast<TZTUndoRowVAlign*>(AddTableUndoInfo(ZTData, StaticClass(), ItemNo, true, false))) {
    opposite->Row = Row;
    opposite->OldVAlign = row->VAlign();
  }
  row->SetVAlign(OldVAlign);
  table.Changed();
}

// ---- Cell editing.

std::unique_ptr<TZTUndoCellModify> TZTUndoCellModify::Make(Integer row, Integer col, TZTEditZTData& cellData,
                                                           Integer itemNo, bool isRedo,
                                                           std::unique_ptr<TZTUndoList> list) {
  auto item = MakeUndoItem<TZTUndoCellModify>(ztuModifyItem, itemNo);
  item->Row = row;
  item->Col = col;
  // The caret is read when the item is made, so an opposite built after the groups have run holds
  // the position they left behind.
  item->CaretItemNo = cellData.GetCurItemNo();
  item->CaretOffs = cellData.GetOffsetInCurItem();
  item->IsRedo = isRedo;
  item->UndoList = std::move(list);
  return item;
}

void TZTUndoCellModify::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = UndoTableAt(ZTData, ItemNo);
  Integer row = -1, col = -1;
  // The inplace editor is opened only when no cell or another cell is being edited; an editor
  // already on this cell is used as it is.
  if (!table.GetEditedCell(row, col) || row != Row || col != Col)
    table.CreateInplace(ItemNo, Row, Col, false, false, false, false, true);
  // Asked again because the edited cell may have changed just now. If the editor did not open on
  // the wanted cell, the item returns with its groups untouched.
  TZTTableInplaceEdit* editor = table.GetEditedCell(row, col);
  if (!editor || row != Row || col != Col || !UndoList) return;
  TZTEditZTData& cellData = editor->EditData();
  if (CaretItemNo >= 0 && CaretItemNo < cellData.ItemCount()) {
    // The stored offset is fitted to the item as it is now: offset 12 in an item that ends at 8
    // puts the caret at 8.
    const Integer offs = std::clamp(CaretOffs, cellData.GetOffsBeforeItem(CaretItemNo),
                                    cellData.GetOffsAfterItem(CaretItemNo));
    SetSelectionBounds(cellData, CaretItemNo, offs, CaretItemNo, offs);
  }
  // The cell's groups are performed on lists of their own: what the editor holds besides stays
  // its own, and the inverses recorded are those of this step alone. A group limit must not drop
  // what is handed over.
  std::unique_ptr<TZTUndoList> ownUndo = std::exchange(cellData.UndoList, std::make_unique<TZTUndoList>(UndoList->FZTData));
  std::unique_ptr<TZTUndoList> ownRedo = std::exchange(cellData.RedoList, std::make_unique<TZTRedoList>(UndoList->FZTData));
  // An undo item performs from the undo list and collects its inverses from the redo list; a redo
  // item does the reverse.
  TZTUndoList& performed = IsRedo ? *cellData.RedoList : *cellData.UndoList;
  std::unique_ptr<TZTUndoList>& recorded = IsRedo ? cellData.UndoList : cellData.RedoList;
  MoveUndoGroups(*UndoList, performed);
  // Done, or left by a failure: the groups not performed stay with this item, the inverses of
  // those performed join the holding editor's open group, and the editor gets its lists back.
  auto settle = [&] {
    // After a full run this list is empty and nothing moves; after a failure it returns what is
    // left.
    MoveUndoGroups(performed, *UndoList);
    std::unique_ptr<TZTUndoList> inverses = std::move(recorded);
    cellData.UndoList = std::move(ownUndo);
    cellData.RedoList = std::move(ownRedo);
    // No opposite is recorded when no inverse came out, so the holding editor gets no empty step.
    if (inverses->Count() > 0)
      if (TZTUndoList* list = ZTData.PrepareRecord())
        TZTEditZTData::Record(list, Make(Row, Col, cellData, table.GetUndoItemNo(), !IsRedo, std::move(inverses)));
  };
  try {
    // Every group of the cell, the last one first: one step of the holding editor gives back all
    // that the cell's part of its step changed.
    while (performed.Count() > 0) IsRedo ? performed.Redo(cellData) : performed.Undo(cellData);
  } catch (...) {
    settle();
    throw;
  }
  settle();
  // The table follows the cell's new size.
  editor->DoChange(false);
}

void MoveUndoGroups(TZTUndoList& From, TZTUndoList& To, Integer Count) {
  if (Count < 0 || Count > From.Count()) Count = From.Count();
  for (Integer i = 0; i < Count; ++i) {
    // The index stays 0 because each removal shifts the rest forward. With A, B, C in From, X in
    // To and a Count of 2, To becomes X, A, B and From keeps C.
    auto* group = From.Groups(0);
    From.DeleteAsPointer(0);
    // The group must learn its new list before it is added there, as it still refers to the one it
    // left.
    group->ChangeUndoList(&To);
    To.Add(group);
  }
}

// ---- Style changes of several cells.

void TZTUndoMultiCellsModify::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = UndoTableAt(ZTData, ItemNo);
  TZTUndoMultiCellsModify* opposite = nullptr;
  if (TZTUndoList* list = ZTData.PrepareRecord()) {
    auto made = std::make_unique<TZTUndoMultiCellsModify>();
    made->Action = ztuModifyItem;
    made->ItemNo = ItemNo;
    made->IsRedo = !IsRedo;
    made->UndoList = std::make_unique<TZTUndoList>(GetUndoListOwnerZTData());
    // The opposite is recorded empty, before the cells are processed, and filled through this
    // pointer as each cell is done.
    opposite = made.get();
    TZTEditZTData::Record(list, std::move(made));
  }
  auto* holding = dynamic_cast<TCustomZentrovaEdit*>(ZTData.GetParentControl());
  if (!holding || !UndoList) throw EZentrovaError(errUndo);
  std::unique_ptr<TZTTableTemporalEditor> temporal = CreateTemporalEditor(*holding);
  TZTEditZTData& data = temporal->EditData();
  // A group limit of the temporal lists must not drop what is handed over.
  data.UndoList->Limit = data.RedoList->Limit = -1;
  // Index 0 is the current cell throughout, because its entries are deleted at the end of each
  // pass. With counts 2 and 1, the first pass takes two groups and the second takes the remaining
  // one.
  while (UndoList->Count() > 0 && RowList.Count() > 0) {
    TZTTableCellData& cell = UndoCellAt(table, RowList[0], ColList[0]);
    temporal->TakeItemsFrom(cell, cell.Width());
    // The lower bound of 1 matters: a negative count would make MoveUndoGroups take the groups of
    // all the remaining cells too.
    MoveUndoGroups(*UndoList, *data.UndoList, std::max<Integer>(CountList[0], 1));
    data.State.Include(ztstSkipFormatting);
    try {
      // Every group of the cell is taken back, the last one first.
      while (data.UndoList->Count() > 0) data.UndoList->Undo(data);
    } catch (...) {
      data.State.Exclude(ztstSkipFormatting);
      // The items go back to the cell before the error travels on; otherwise they would be
      // destroyed with the temporal editor.
      cell.DrainFrom(data);
      cell.ReseatListMarkers();
      throw;
    }
    data.State.Exclude(ztstSkipFormatting);
    // Only cells that produced inverses are listed, each with its own count, so that the opposite
    // can split its shared list by cell in the same way.
    if (opposite && data.RedoList->Count() > 0) {
      opposite->RowList.Add(RowList[0]);
      opposite->ColList.Add(ColList[0]);
      opposite->CountList.Add(data.RedoList->Count());
      MoveUndoGroups(*data.RedoList, *opposite->UndoList);
    }
    // Emptied for the next cell, whose count must not include groups of this one; when nothing
    // records, this is where the inverses are dropped.
    data.RedoList->Clear();
    cell.DrainFrom(data);
    cell.ReseatListMarkers();
    RowList.Delete(0);
    ColList.Delete(0);
    CountList.Delete(0);
  }
  table.Changed();
}

bool TZTUndoMultiCellsModify::RequiresFullReformat1(TZTEditZTData& ZTData) {
  if (ZTData.NotFormatted() || ItemNo < 0 || ItemNo >= ZTData.ItemCount()) return false;
  // Kept for RequiresFullReformat2, so this has to run before the undo. With a document width of
  // 600, a minimum of 640 asks for a full format and 550 does not.
  OldW = CalculateMinItemWidthPlusEx(ZTData, ItemNo);
  return OldW >= ZTData.DocumentWidth;
}

bool TZTUndoMultiCellsModify::RequiresFullReformat2(TZTEditZTData& ZTData) {
  if (ZTData.NotFormatted() || ItemNo < 0 || ItemNo >= ZTData.ItemCount()) return false;
  const Integer now = CalculateMinItemWidthPlusEx(ZTData, ItemNo);
  // With a document width of 600 and an old minimum of 640, a new one of 700 gives true, while 640
  // (unchanged) and 550 (fits) give false.
  return now != OldW && now > ZTData.DocumentWidth;
}

}  // namespace zt
