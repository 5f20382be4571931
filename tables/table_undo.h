// The undo items of tables. An item names its table by the table's item index in the editor
// document whose list holds it, and cells by row and column, never by object: the cells may have
// been replaced by the time the item is undone. Undoing an item records its opposite (an item of
// the same class describing the inverse change) into the list recording at that moment.
#pragma once

#include <memory>
#include <string>

#include "editor/undo_items.h"
#include "editor/undo_property_items.h"
#include "tables/table_types.h"

namespace platform {
class TGraphic;
}

namespace zt {

class TZTTableItemInfo;

// When ZTData records, a new item of UndoInfoClass for the table at ItemNo, added to the
// recording list and returned for the caller to fill; nullptr (nothing recorded) otherwise.
TZTUndoModifyItemProps* AddTableUndoInfo(TZTEditZTData& ZTData, const TZTUndoInfoClass& UndoInfoClass, Integer ItemNo,
                                         bool AffectSize, bool AffectWidth);

// The table at ItemNo of ZTData; EZentrovaError when that item is no table.
TZTTableItemInfo& UndoTableAt(TZTEditZTData& ZTData, Integer ItemNo);

// A grid change: the whole grid and the table's own properties as they were before it, kept as
// the table's component stream. Undoing puts that state back and keeps the replaced one in the
// opposite item, so that one item serves every change of rows, columns, spans and cell content.
class TZTUndoTableGrid : public TZTUndoModifyItemProps {
 public:
  TZTUndoTableGrid();
  std::string State;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// The old value of one ordinal property of the cell at (Row, Col).
class TZTUndoModifyCellIntProperty : public TZTUndoModifyItemIntProperty {
 public:
  Integer Row = -1, Col = -1;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void SetOppositeUndoInfoProps(TZTUndoModifyItemProps& UndoInfo) override;
  void Undo(TZTEditZTData& ZTData) override;
};

// The old value of one string property of the cell at (Row, Col).
class TZTUndoModifyCellStrProperty : public TZTUndoModifyItemStrProperty {
 public:
  Integer Row = -1, Col = -1;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void SetOppositeUndoInfoProps(TZTUndoModifyItemProps& UndoInfo) override;
  void Undo(TZTEditZTData& ZTData) override;
};

// The old values of several ordinal properties of the cell at (Row, Col).
class TZTUndoModifyCellIntProperties : public TZTUndoModifyItemIntProperties {
 public:
  Integer Row = -1, Col = -1;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void SetOppositeUndoInfoProps(TZTUndoModifyItemProps& UndoInfo) override;
  void Undo(TZTEditZTData& ZTData) override;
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

// The edits made while one cell editor was open, as that editor's own undo (or redo) list.
// Undoing opens the editor on the cell again, hands the groups back to it and lets it perform one
// step of its own; the next step of the cell's history stays with the cell editor, so no
// opposite item is recorded here.
class TZTUndoCellModify : public TZTCompositeUndo {
 public:
  Integer Row = -1, Col = -1, CaretItemNo = 0, CaretOffs = 0;
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFormattedDocBefore() override { return true; }
};

}  // namespace zt
