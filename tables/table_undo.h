// The undo items of tables. An item names its table by the table's item index in the editor
// document whose list holds it, and cells by row and column, never by object: the cells may have
// been replaced by the time the item is undone. Undoing an item records its opposite (an item of
// the same class describing the inverse change) into the list recording at that moment.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/undo_items.h"
#include "editor/undo_property_items.h"
#include "foundation/zt_lists.h"
#include "tables/table_cell.h"
#include "tables/table_types.h"

namespace platform {
class TGraphic;
}

namespace zt {

class TZTTableItemInfo;
class TZTTableRow;

// When ZTData records, a new item of UndoInfoClass for the table at ItemNo, added to the
// recording list and returned for the caller to fill; nullptr (nothing recorded) otherwise.
TZTUndoModifyItemProps* AddTableUndoInfo(TZTEditZTData& ZTData, const TZTUndoInfoClass& UndoInfoClass, Integer ItemNo,
                                         bool AffectSize, bool AffectWidth);

// The table at ItemNo of ZTData; EZentrovaError when that item is no table.
TZTTableItemInfo& UndoTableAt(TZTEditZTData& ZTData, Integer ItemNo);

// A property change of the cell at (Row, Col) through the editor's by-name primitive of Base:
// undoing finds the cell anew by its place and lets Base restore the value; the opposite item
// takes the same place.
template <class Base>
class TZTUndoCellProperty : public Base {
 public:
  Integer Row = -1, Col = -1;
  void SetOppositeUndoInfoProps(TZTUndoModifyItemProps& UndoInfo) override {
    if (auto* typed = dynamic_cast<TZTUndoCellProperty*>(&UndoInfo)) {
      typed->Row = Row;
      typed->Col = Col;
    }
  }
  void Undo(TZTEditZTData& ZTData) override {
    this->SubObject = &UndoCellForProperty(ZTData, this->ItemNo, Row, Col);
    Base::Undo(ZTData);
  }
};

// The cell at (Row, Col) of the table at ItemNo, the table marked changed; EZentrovaError when
// the slot holds no cell.
TZTTableCellData& UndoCellForProperty(TZTEditZTData& ZTData, Integer ItemNo, Integer Row, Integer Col);

// The old value of one ordinal property of the cell at (Row, Col).
class TZTUndoModifyCellIntProperty : public TZTUndoCellProperty<TZTUndoModifyItemIntProperty> {
 public:
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
};

// The old value of one string property of the cell at (Row, Col).
class TZTUndoModifyCellStrProperty : public TZTUndoCellProperty<TZTUndoModifyItemStrProperty> {
 public:
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
};

// The old values of several ordinal properties of the cell at (Row, Col).
class TZTUndoModifyCellIntProperties : public TZTUndoCellProperty<TZTUndoModifyItemIntProperties> {
 public:
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
};

// The old visible sides of a cell's borders (Row, Col < 0: the table's own).
class TZTUndoModifyVisibleBorders : public TZTUndoModifyItemProps {
 public:
  Integer Row = -1, Col = -1;
  bool Left = true, Top = true, Right = true, Bottom = true;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// The old background picture of a cell (Row, Col < 0: the table's), owned by the item until
// undoing hands it back to the background.
class TZTUndoModifyBackgroundImage : public TZTUndoModifyItemProps {
 public:
  TZTUndoModifyBackgroundImage();
  ~TZTUndoModifyBackgroundImage() override;
  Integer Row = -1, Col = -1;
  std::unique_ptr<platform::TGraphic> Image;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// The old vertical alignment of a row.
class TZTUndoRowVAlign : public TZTUndoModifyItemProps {
 public:
  TZTUndoRowVAlign();
  Integer Row = -1;
  TZTCellVAlign OldVAlign = ztcVDefault;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// The edits made while one cell editor was open, as that editor's own undo (or redo) list: the
// cell's part of one step of the holding editor (a cell left after editing, a move into, out of
// or within a cell). Undoing opens the editor on the cell again and performs all the groups there,
// the last one first; their inverses become the opposite item, in the holding editor's group
// that the step records, so that one Redo gives back what one Undo took back.
class TZTUndoCellModify : public TZTCompositeUndo {
 public:
  Integer Row = -1, Col = -1, CaretItemNo = 0, CaretOffs = 0;
  // The groups of `list` made in the editor of cell (row, col) of the table at item itemNo, whose
  // caret stands where cellData's does.
  static std::unique_ptr<TZTUndoCellModify> Make(Integer row, Integer col, TZTEditZTData& cellData, Integer itemNo,
                                                 bool isRedo, std::unique_ptr<TZTUndoList> list);
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFormattedDocBefore() override { return true; }
  bool OpensInplaceEditor() override { return true; }
};

// A style change applied to several cells through a temporal editor: for each changed cell, in
// the order they were changed, its row and column and how many groups of UndoList are its own.
// Undoing runs each cell's groups in a temporal editor over the cell's items; the opposite item
// collects the groups that this records, so redo is the same run.
class TZTUndoMultiCellsModify : public TZTCompositeUndo {
 public:
  TZTIntegerList RowList, ColList, CountList;
  Integer OldW = 0;
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFormat() override { return true; }
  // The table's minimal width before undoing reaches the document width / afterwards it differs
  // and passes it: the whole document is formatted again.
  bool RequiresFullReformat1(TZTEditZTData& ZTData) override;
  bool RequiresFullReformat2(TZTEditZTData& ZTData) override;
};

// Moves the first Count groups of From (all with Count < 0) to the end of To, in order; the
// groups change hands without being copied.
void MoveUndoGroups(TZTUndoList& From, TZTUndoList& To, Integer Count = -1);

}  // namespace zt
