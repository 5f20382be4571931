// A table's grid: a list of rows, each a list of cell slots. A merged cell lives in the top-left
// slot of the rectangle it covers and carries its spans; the other slots of the rectangle hold
// nullptr.
//
// Invariants of a sound grid (CheckGrid lists what breaks them; RepairGrid restores them):
// - every row has the same number of slots (ColCount = slot count of row 0);
// - a cell at (r, c) with spans (rs, cs), both >= 1, covers r..r+rs-1 x c..c+cs-1, inside the grid;
// - every slot is covered by exactly one cell, and only the cell's own slot holds it;
// - every cell in a slot is linked to the row that holds it.
// The grid changes keep these invariants. The walks over spans (GetMainCell and the changes)
// never step outside the grid, even on a grid that breaks them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/zt_lists.h"
#include "model/sub_documents.h"
#include "tables/table_cell.h"

namespace zt {

class TZTTableRows;

// (A TObject as well, so that the grid's object list owns its rows.)
class TZTTableRow : public TZTDataList, public platform::TObject {
 public:
  // nCols new cells.
  TZTTableRow(Integer nCols, TZTTableRows* ARows, TCustomZTData* MainZTData);
  ~TZTTableRow() override { Clear(); }

  TZTTableRows* Rows() const { return FRows; }
  // The document that holds the table.
  TCustomZTData* GetParentData() override;

  Integer SlotCount() const { return Count(); }
  // The cell in slot Col (nullptr for a covered slot); EListError outside the row.
  TZTTableCellData* Cells(Integer Col) const { return static_cast<TZTTableCellData*>(Items(Col)); }
  // Puts Cell (which then links itself to this row) or nullptr into slot Col; the slot's old
  // content is not freed.
  void SetCell(Integer Col, TZTTableCellData* Cell);
  // A new cell appended or inserted.
  TZTTableCellData* AddCell();
  TZTTableCellData* InsertCell(Integer Index);
  // An empty slot inserted.
  void InsertEmptySlot(Integer Index) { Insert(Index, nullptr); }
  // Empties slot Col without freeing its cell.
  void ClearSlot(Integer Col) { Put(Col, nullptr); }

  TZTCellVAlign VAlign() const { return FVAlign; }
  void SetVAlign(TZTCellVAlign Value) { FVAlign = Value; }
  bool PageBreakBefore() const { return FPageBreakBefore; }
  void SetPageBreakBefore(bool Value) { FPageBreakBefore = Value; }

  // The largest BestHeight among cells with RowSpan <= 1 (0 when none).
  TZTStyleLength GetBestHeight() const;
  // The largest GetCellHeight among cells with RowSpan <= 1; 10 when that is 0.
  Integer GetHeight() const;

 private:
  TZTCellVAlign FVAlign = ztcTop;
  bool FPageBreakBefore = false;
  TZTTableRows* FRows;
};

// How DeleteRowsAt changes the grid: directly (this class), or, by a derived changer, as steps
// that are recorded for undo. Row and Col are the slot of Cell when the step is made.
class TZTGridChanger {
 public:
  virtual ~TZTGridChanger() = default;
  virtual void SetSpan(TZTTableCellData& Cell, Integer Row, Integer Col, bool IsColSpan, Integer Span);
  virtual void SetBestHeight(TZTTableCellData& Cell, Integer Row, Integer Col, TZTStyleLength Value);
  virtual void SetBestWidth(TZTTableCellData& Cell, Integer Row, Integer Col, TZTHTMLLength Value);
  // A new cell in the empty slot (Row, Col) with Source's attributes (not its sizes).
  virtual TZTTableCellData& NewCellLike(TZTTableRows& Rows, Integer Row, Integer Col, TZTTableCellData& Source);
  // Rows Row .. Row + Count - 1 leave the grid with their cells.
  virtual void DeleteRows(TZTTableRows& Rows, Integer Row, Integer Count);
};

class TZTTableRows : public TZTList {
 public:
  TZTTableRows(Integer nRows, Integer nCols, TCustomZTData* AMainZTData, TZTTableItemInfo* ATable);
  ~TZTTableRows() override { Clear(); }

  TCustomZTData* FMainZTData;
  TZTTableItemInfo* FTable;

  TZTTableRow* GetItems(Integer Index) const { return static_cast<TZTTableRow*>(Items(Index)); }
  TZTTableRow* operator[](Integer Index) const { return GetItems(Index); }
  Integer RowCount() const { return Count(); }
  // Slot count of row 0; 0 without rows.
  Integer ColCount() const { return Count() > 0 ? GetItems(0)->SlotCount() : 0; }
  // The slot's cell; nullptr for a covered slot or a slot outside the grid.
  TZTTableCellData* CellAt(Integer Row, Integer Col) const;

  // Clears, then nRows rows of nCols new cells.
  void Reset(Integer nRows, Integer nCols);
  bool Empty() const { return Count() == 0 || GetItems(0)->SlotCount() == 0; }
  TZTTableRow* Add(Integer nCols);
  TZTTableRow* Insert(Integer Index, Integer nCols);

  // The cell that covers slot (ARow, ACol) and its own slot (MRow, MCol). EZentrovaError
  // "Invalid row or column index" for a slot outside the grid; nullptr (MRow = MCol = -1) when
  // no cell covers the slot, which only a grid that breaks the invariants allows.
  TZTTableCellData* GetMainCell(Integer ARow, Integer ACol, Integer& MRow, Integer& MCol) const;
  // The slot of Cell, (-1, -1) when it is in none.
  void GetCellPosition(const TZTTableCellData* Cell, Integer& Row, Integer& Col) const;

  // ---- Merging (the spans are clipped to the grid first).
  bool CanMergeCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan, bool AllowMergeRC) const;
  // Nothing to merge: nothing happens. Cells that cannot be merged: the holding document beeps.
  void MergeCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan, bool AllowMergeRC,
                  bool ChangeBestWidth);
  // The best width of a rectangle of cells when they are merged.
  TZTHTMLLength GetCombinedBestWidth(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan) const;

  // ---- Unmerging and splitting (table_grid_split.cpp).
  void UnmergeCell(Integer Row, Integer Col, bool UnmergeCols, bool UnmergeRows);
  // Every cell starting in the rectangle, bottom row first, right column first.
  void UnmergeCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan, bool UnmergeCols,
                    bool UnmergeRows);
  // The number of columns (rows) added to the table.
  Integer SplitCellVertically(Integer Row, Integer Col, Integer N);
  Integer SplitCellHorizontally(Integer Row, Integer Col, Integer N);
  Integer SplitCellsVertically(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan, Integer N);
  Integer SplitCellsHorizontally(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan, Integer N);

  // ---- Rows and columns (table_grid_edit.cpp). EZentrovaError "Invalid row or column index"
  // for indexes out of range.
  void InsertRowsAt(Integer ARow, Integer Count, bool DivideHeight, Integer CopyIndex);
  void InsertColsAt(Integer ACol, Integer Count, bool DivideWidth, Integer CopyIndex);
  void DeleteRowsAt(Integer ARow, Integer Count, bool DecreaseHeight, TZTGridChanger* Changer = nullptr);
  // Takes rows Row .. Row + Count - 1 out of the grid without freeing them / puts such rows back
  // at Row (their cells are linked to them again).
  std::vector<std::unique_ptr<TZTTableRow>> TakeRows(Integer Row, Integer Count);
  void PutRows(Integer Row, std::vector<std::unique_ptr<TZTTableRow>> Taken);
  void DeleteColsAt(Integer ACol, Integer Count, bool DecreaseWidth);
  // Empties the cell in place: one empty item of its first text and paragraph styles.
  void ClearCell(TZTTableCellData* Cell);
  // Puts Cells[i] (told it returns from an undo item) into slot (Rows[i], Cols[i]); where Cells
  // has no cell, a fresh empty cell with the old one's attributes, spans and geometry takes the
  // slot. Returns the cells taken out, in the same order, told they move to Keeper. EZentrovaError
  // "Invalid row or column index" (before anything changes) for a slot that holds no cell.
  std::vector<std::unique_ptr<TZTTableCellData>> SwapCells(const TZTIntegerList& Rows, const TZTIntegerList& Cols,
                                                            std::vector<std::unique_ptr<TZTTableCellData>> Cells,
                                                            platform::TObject* Keeper);

  // ---- Invariants (table_grid_check.cpp).
  // What breaks the invariants, one line each ("cell (1,2) spans 3 rows below the grid");
  // empty for a sound grid.
  std::vector<std::string> CheckGrid() const;
  // Makes the grid sound: short rows get new cells, spans are cut to the grid and to the
  // slots they alone cover, slots covered by no cell get new empty cells, a cell found twice
  // keeps only its first slot, links are set. Returns what was repaired (empty: nothing).
  std::vector<std::string> RepairGrid();

  // The holding document's beep (nothing without one).
  void Beep() const;
};

}  // namespace zt
