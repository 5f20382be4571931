// The undo items of the grid's shape: one class per step of a grid change (table_rows.h). Each
// names its table by item index and its cells by row and column as they were when the step was
// made; undone in the reverse order of recording, each finds the grid as it left it.
//
// Flag: an item recorded when the step is made has Flag False, and undoing it makes the inverse
// step; its opposite has Flag True, and undoing that makes the step again. Cells and rows taken
// out of the grid stay with the item that took them (owned, told they moved to it) and come back
// as the very same objects.
#pragma once

#include <memory>
#include <vector>

#include "tables/table_rows.h"
#include "tables/table_undo.h"

namespace zt {

// A recording changer for the table's grid changes when the table's editor records undo
// (GetUndoItemNo >= 0); nullptr (the steps are made at once) otherwise.
std::unique_ptr<TZTGridChanger> RecordingGridChanger(TZTTableItemInfo& Table);

// The base of the grid items: AffectWidth and AffectSize both True unless a class says so.
class TZTUndoGridStep : public TZTUndoModifyItemProps {
 public:
  TZTUndoGridStep();
  bool Flag = false;
};

// A cell's span before a change: undoing gives the cell at (Row, Col) its ColSpan (IsColSpan)
// or RowSpan OldSpan again. (Flag unused.)
class TZTUndoSpan : public TZTUndoGridStep {
 public:
  bool IsColSpan = false;
  Integer Row = -1, Col = -1, OldSpan = 1;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// Count rows of fresh cells at Row. Flag True: undoing inserts them; else it frees them.
class TZTUndoInsertTableRows : public TZTUndoGridStep {
 public:
  Integer Row = -1, Count = 0;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// A fresh cell in slot Col of row Row. Flag True: undoing inserts it; else it deletes the slot.
class TZTUndoInsertTableCell : public TZTUndoGridStep {
 public:
  Integer Row = -1, Col = -1;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// The cell at (Row, Col) spreading over ColSpan columns. Flag True: undoing spreads it (the
// cells it covers are freed); else it gets ColSpan 1 and new cells take those slots.
class TZTUndoSpreadOverEmptyCells : public TZTUndoGridStep {
 public:
  Integer Row = -1, Col = -1, ColSpan = 1;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// The slots of the rectangle (Row, Col, RowSpan x ColSpan). Flag True: undoing frees the cells
// there (the slots stay empty); else it puts new empty cells there.
class TZTUndoFreeEmptyCell : public TZTUndoGridStep {
 public:
  Integer Row = -1, Col = -1, ColSpan = 1, RowSpan = 1;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// The styles of an empty cell's one item before a change: undoing empties the cell at
// (Row, Col) to one item of text style StyleNo in paragraph style ParaNo. (Flag unused.)
class TZTUndoChangeEmptyCellStyles : public TZTUndoGridStep {
 public:
  Integer Row = -1, Col = -1, StyleNo = 0, ParaNo = 0;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// ColCount empty slots at Col in rows Row .. Row + RowCount - 1. Flag True: undoing inserts
// them; else it deletes them.
class TZTUndoInsertEmptyCell : public TZTUndoGridStep {
 public:
  Integer Row = -1, Col = -1, ColCount = 0, RowCount = 0;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// The cell at (Row, Col) cut at row Row2. Flag True: undoing cuts it (TZTTableRows::
// SplitCellAtRow with DecreaseHeight); else the part at (Row2, Col) joins it again and it gets
// OldBestHeight back.
class TZTUndoCellSpitHorz : public TZTUndoGridStep {
 public:
  TZTUndoCellSpitHorz();
  bool DecreaseHeight = false;
  Integer Row = -1, Col = -1, Row2 = -1;
  TZTStyleLength OldBestHeight = 0;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// The same with a cut at column Col2.
class TZTUndoCellSpitVert : public TZTUndoGridStep {
 public:
  bool DecreaseWidth = false;
  Integer Row = -1, Col = -1, Col2 = -1;
  TZTHTMLLength OldBestWidth = 0;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// Rows Row .. Row + Count - 1. Flag False: Rows keeps the deleted rows with their cells, and
// undoing puts them back; Flag True: undoing deletes those rows again, handing them to the
// opposite item.
class TZTUndoDeleteRows : public TZTUndoGridStep {
 public:
  ~TZTUndoDeleteRows() override;
  Integer Row = -1, Count = 0;
  std::vector<std::unique_ptr<TZTTableRow>> Rows;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// An undo item that keeps cells taken out of the grid (owned: freed with the item; an entry may
// be nullptr for a covered slot).
class TCustomZTUndoWithCells : public TZTUndoGridStep {
 public:
  ~TCustomZTUndoWithCells() override;
  std::vector<std::unique_ptr<TZTTableCellData>> CellsList;
};

// Columns Col .. Col + Count - 1. Flag False: CellsList keeps their slots, per row from the last
// of the columns to the first, and undoing puts them back; Flag True: undoing deletes the
// columns again, handing their slots to the opposite item.
class TZTUndoDeleteCols : public TCustomZTUndoWithCells {
 public:
  Integer Col = -1, Count = 0;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// Cells emptied in slots (RowList[i], ColList[i]). Flag False: CellsList keeps the cells as they
// were, and undoing puts them back (the empty cells there are freed); Flag True: undoing empties
// the listed cells again and hands their content to the opposite item.
class TZTUndoCellsClear : public TCustomZTUndoWithCells {
 public:
  TZTIntegerList RowList, ColList;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// The cells of the rectangle (Row, Col, NewRowSpan x NewColSpan) merged into the cell at
// (Row, Col), which had OldColSpan, OldRowSpan and OldBestWidth. Flag False: MergedItemsList
// keeps the cells taken in, and undoing gives each its slot and its items back; Flag True:
// undoing merges the rectangle again, handing the cells to the opposite item.
class TZTUndoMerge : public TZTUndoGridStep {
 public:
  ~TZTUndoMerge() override;
  Integer Row = -1, Col = -1, OldColSpan = 1, OldRowSpan = 1, NewColSpan = 1, NewRowSpan = 1;
  TZTHTMLLength OldBestWidth = 0;
  std::vector<std::unique_ptr<TZTUndoMergeItem>> MergedItemsList;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// The cell at (Row, Col) unmerged (its columns with UnmergeCols, its rows with UnmergeRows);
// before, it had the old spans and best sizes. Flag True: undoing unmerges it again; else the
// cells made in its former rectangle are freed and it gets spans and sizes back.
class TZTUndoUnmerge : public TZTUndoGridStep {
 public:
  bool UnmergeCols = false, UnmergeRows = false;
  Integer Row = -1, Col = -1, OldColSpan = 1, OldRowSpan = 1;
  TZTStyleLength OldBestHeight = 0;
  TZTHTMLLength OldBestWidth = 0;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

}  // namespace zt
