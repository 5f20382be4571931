#include "tables/table_undo.h"

#include <algorithm>

#include "editor/edit_data.h"
#include "editor/undo_lists.h"
#include "foundation/zt_error.h"
#include "layout/selection.h"
#include "platform/ui/message_queue.h"
#include "platform/graphics/graphic.h"
#include "tables/table_inplace_edit.h"
#include "tables/table_item.h"

namespace zt {

TZTUndoModifyItemProps* AddTableUndoInfo(TZTEditZTData& ZTData, const TZTUndoInfoClass& UndoInfoClass, Integer ItemNo,
                                         bool AffectSize, bool AffectWidth) {
  TZTUndoList* list = ZTData.PrepareRecord();
  if (!list) return nullptr;
  std::unique_ptr<TZTUndoInfo> made = UndoInfoClass.create();
  auto* info = dynamic_cast<TZTUndoModifyItemProps*>(made.get());
  if (!info) throw EZentrovaError(std::string("Undo class ") + UndoInfoClass.name + " cannot record a table change");
  info->Action = ztuModifyItem;
  info->ItemNo = ItemNo;
  info->AffectSize = AffectSize;
  info->AffectWidth = AffectWidth;
  TZTEditZTData::Record(list, std::move(made));
  return info;
}

TZTTableItemInfo& UndoTableAt(TZTEditZTData& ZTData, Integer ItemNo) {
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

template <class T>
void CopyCellPlace(const T& from, TZTUndoModifyItemProps& to) {
  if (auto* typed = dynamic_cast<T*>(&to)) {
    typed->Row = from.Row;
    typed->Col = from.Col;
  }
}

}  // namespace

// ---- The grid.

TZTUndoTableGrid::TZTUndoTableGrid() {
  AffectWidth = true;
  AffectSize = true;
}

const TZTUndoInfoClass& TZTUndoTableGrid::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoTableGrid>("TZTUndoTableGrid");
}

void TZTUndoTableGrid::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = UndoTableAt(ZTData, ItemNo);
  std::string now = table.SaveGridState();
  table.RestoreGridState(State);
  if (auto* opposite =
          static_cast<TZTUndoTableGrid*>(AddTableUndoInfo(ZTData, StaticClass(), ItemNo, true, true)))
    opposite->State = std::move(now);
  table.Changed();
}

// ---- Cell properties by name.

const TZTUndoInfoClass& TZTUndoModifyCellIntProperty::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoModifyCellIntProperty>("TZTUndoModifyCellIntProperty");
}

void TZTUndoModifyCellIntProperty::SetOppositeUndoInfoProps(TZTUndoModifyItemProps& UndoInfo) {
  CopyCellPlace(*this, UndoInfo);
}

void TZTUndoModifyCellIntProperty::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = UndoTableAt(ZTData, ItemNo);
  table.Changed();
  SubObject = &UndoCellAt(table, Row, Col);
  TZTUndoModifyItemIntProperty::Undo(ZTData);
}

const TZTUndoInfoClass& TZTUndoModifyCellStrProperty::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoModifyCellStrProperty>("TZTUndoModifyCellStrProperty");
}

void TZTUndoModifyCellStrProperty::SetOppositeUndoInfoProps(TZTUndoModifyItemProps& UndoInfo) {
  CopyCellPlace(*this, UndoInfo);
}

void TZTUndoModifyCellStrProperty::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = UndoTableAt(ZTData, ItemNo);
  table.Changed();
  SubObject = &UndoCellAt(table, Row, Col);
  TZTUndoModifyItemStrProperty::Undo(ZTData);
}

const TZTUndoInfoClass& TZTUndoModifyCellIntProperties::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoModifyCellIntProperties>("TZTUndoModifyCellIntProperties");
}

void TZTUndoModifyCellIntProperties::SetOppositeUndoInfoProps(TZTUndoModifyItemProps& UndoInfo) {
  CopyCellPlace(*this, UndoInfo);
}

void TZTUndoModifyCellIntProperties::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = UndoTableAt(ZTData, ItemNo);
  table.Changed();
  SubObject = &UndoCellAt(table, Row, Col);
  TZTUndoModifyItemIntProperties::Undo(ZTData);
}

// ---- Borders, pictures, rows.

const TZTUndoInfoClass& TZTUndoModifyVisibleBorders::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoModifyVisibleBorders>("TZTUndoModifyVisibleBorders");
}

void TZTUndoModifyVisibleBorders::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = UndoTableAt(ZTData, ItemNo);
  TZTTableCellData* cell = Row < 0 || Col < 0 ? nullptr : &UndoCellAt(table, Row, Col);
  TZTBooleanRect& sides = cell ? *cell->VisibleBorders() : *table.VisibleBorders();
  if (auto* opposite = static_cast<TZTUndoModifyVisibleBorders*>(
          AddTableUndoInfo(ZTData, StaticClass(), ItemNo, false, false))) {
    opposite->Row = Row;
    opposite->Col = Col;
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
  std::unique_ptr<platform::TGraphic> current = cell ? cell->ReleaseBackgroundImage() : table.ReleaseBackgroundImage();
  if (auto* opposite = static_cast<TZTUndoModifyBackgroundImage*>(
          AddTableUndoInfo(ZTData, StaticClass(), ItemNo, false, false))) {
    opposite->Row = Row;
    opposite->Col = Col;
    opposite->Image = std::move(current);
  }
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
  if (Row < 0 || Row >= table.RowCount()) throw EZentrovaError(errInvalidRowOrColumnIndex);
  TZTTableRow* row = table.Rows()[Row];
  if (auto* opposite =
          static_cast<TZTUndoRowVAlign*>(AddTableUndoInfo(ZTData, StaticClass(), ItemNo, true, false))) {
    opposite->Row = Row;
    opposite->OldVAlign = row->VAlign();
  }
  row->SetVAlign(OldVAlign);
  table.Changed();
}

// ---- Cell editing.

void TZTUndoCellModify::Undo(TZTEditZTData& ZTData) {
  TZTTableItemInfo& table = UndoTableAt(ZTData, ItemNo);
  Integer row = -1, col = -1;
  if (!table.GetEditedCell(row, col) || row != Row || col != Col)
    table.CreateInplace(ItemNo, Row, Col, false, false, false, false, true);
  TZTTableInplaceEdit* editor = table.GetEditedCell(row, col);
  if (!editor || row != Row || col != Col || !UndoList) return;
  TZTEditZTData& cellData = editor->EditData();
  TZTUndoList& target = IsRedo ? *cellData.RedoList : *cellData.UndoList;
  // The groups change hands without being copied.
  while (UndoList->Count() > 0) {
    auto* group = UndoList->Groups(0);
    UndoList->DeleteAsPointer(0);
    group->ChangeUndoList(&target);
    target.Add(group);
  }
  if (CaretItemNo >= 0 && CaretItemNo < cellData.ItemCount()) {
    const Integer offs = std::clamp(CaretOffs, cellData.GetOffsBeforeItem(CaretItemNo),
                                    cellData.GetOffsAfterItem(CaretItemNo));
    SetSelectionBounds(cellData, CaretItemNo, offs, CaretItemNo, offs);
  }
  if (editor->HandleAllocated())
    platform::PostMessage(editor->Handle(), IsRedo ? WM_ZTINPLACEREDO : WM_ZTINPLACEUNDO);
}

}  // namespace zt
