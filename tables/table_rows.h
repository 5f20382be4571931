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
class TZTEditZTData;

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
  // The first slot from Col (>= 0) on that holds a cell; SlotCount() when none does. Covered
  // slots are passed over in a scan of the row's slot array, for walks over rows of wide merged
  // cells.
  Integer NextCellFrom(Integer Col) const {
    const Pointer* slots = List();
    while (Col < Count() && !slots[Col]) ++Col;
    return Col;
  }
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

// A cell that a merge took in: its slot, how many items it gave to the merged cell (0 when it
// had nothing to give) and the cell itself, kept out of the grid (owned).
class TZTUndoMergeItem {
 public:
  Integer Row = -1, Col = -1, ItemCount = 0;
  std::unique_ptr<TZTTableCellData> Cell;
};

// The steps of which the grid changes are made. This class makes them at once; the table's
// recording changer (GridChangerFor, table_undo.h) records each as an undo item first. Row and
// Col always name the slot as it is when the step is made.
class TZTGridChanger {
 public:
  virtual ~TZTGridChanger() = default;
  virtual void SetSpan(TZTTableRows& Rows, Integer Row, Integer Col, bool IsColSpan, Integer Span);
  virtual void SetBestHeight(TZTTableRows& Rows, Integer Row, Integer Col, TZTStyleLength Value);
  virtual void SetBestWidth(TZTTableRows& Rows, Integer Row, Integer Col, TZTHTMLLength Value);
  // Source's attributes for the cell at (Row, Col), as TZTTableCellData::AssignAttributesFrom.
  virtual void AssignAttributes(TZTTableRows& Rows, Integer Row, Integer Col, TZTTableCellData& Source,
                                bool IncludeSize, Integer DivColSpan, Integer DivRowSpan);
  // The cell at (Row, Col) holds one empty item of text style StyleNo in paragraph style ParaNo.
  virtual void ChangeEmptyCellStyles(TZTTableRows& Rows, Integer Row, Integer Col, Integer StyleNo, Integer ParaNo);
  // Count rows of ColCount new cells at Row.
  virtual void InsertRows(TZTTableRows& Rows, Integer Row, Integer Count);
  // A new cell inserted into row Row at Col.
  virtual void InsertCell(TZTTableRows& Rows, Integer Row, Integer Col);
  // ColCount empty slots inserted at Col into rows Row .. Row + RowCount - 1.
  virtual void InsertEmptySlots(TZTTableRows& Rows, Integer Row, Integer Col, Integer ColCount, Integer RowCount);
  // The cells of the rectangle are freed (their slots stay, empty).
  virtual void FreeCells(TZTTableRows& Rows, Integer Row, Integer Col, Integer ColSpan, Integer RowSpan);
  // The cell at (Row, Col) spans ColSpan columns; the next ColSpan - 1 cells of its row are freed.
  virtual void SpreadOverEmptyCells(TZTTableRows& Rows, Integer Row, Integer Col, Integer ColSpan);
  // The cell at (Row, Col) is cut at row Row2 (column Col2): the part from there on becomes a new
  // empty cell like it (TZTTableRows::SplitCellAtRow / SplitCellAtCol).
  virtual void SplitCellAtRow(TZTTableRows& Rows, Integer Row, Integer Col, Integer Row2, bool DecreaseHeight);
  virtual void SplitCellAtCol(TZTTableRows& Rows, Integer Row, Integer Col, Integer Col2, bool DecreaseWidth);
  // Rows Row .. Row + Count - 1 (columns Col .. Col + Count - 1) leave the grid with their cells.
  virtual void DeleteRows(TZTTableRows& Rows, Integer Row, Integer Count);
  virtual void DeleteCols(TZTTableRows& Rows, Integer Col, Integer Count);
  // A merge the grid has checked (TZTTableRows::MergeCheckedCells).
  virtual void Merge(TZTTableRows& Rows, Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan,
                     bool ChangeBestWidth);
  // TZTTableRows::UnmergeOneCell.
  virtual void Unmerge(TZTTableRows& Rows, Integer Row, Integer Col, bool UnmergeCols, bool UnmergeRows);
};

// EZentrovaError "Invalid row or column index" unless Valid.
void RequireValidIndexes(bool Valid);
// Value x Part / Whole computed wide (Value itself when Whole is 0): the share of a size that
// Part of Whole spanned rows or columns take.
Integer ShareOfSize(Integer Value, Integer Part, Integer Whole);

// Moves the items of From from FirstItemNo on to the end of To; sequences and list markers among
// them take their new places in the document's lists.
void MoveCellItems(TZTTableCellData& From, Integer FirstItemNo, TZTTableCellData& To);

class TZTTableRows : public TZTList {
 public:
  TZTTableRows(Integer nRows, Integer nCols, TCustomZTData* AMainZTData, TZTTableItemInfo* ATable);
  ~TZTTableRows() override { Clear(); }

  TCustomZTData* FMainZTData;
  TZTTableItemInfo* FTable;
  // The document holding the table when that is an editor's; nullptr otherwise.
  TZTEditZTData* EditorDocument() const;

  TZTTableRow* GetItems(Integer Index) const { return static_cast<TZTTableRow*>(Items(Index)); }
  TZTTableRow* operator[](Integer Index) const { return GetItems(Index); }
  Integer RowCount() const { return Count(); }
  // Slot count of row 0; 0 without rows.
  Integer ColCount() const { return Count() > 0 ? GetItems(0)->SlotCount() : 0; }
  // The slot's cell; nullptr for a covered slot or a slot outside the grid.
  TZTTableCellData* CellAt(Integer Row, Integer Col) const;
  // The slot's cell; EZentrovaError errInvalidRowOrColumnIndex where CellAt has none.
  TZTTableCellData& ExistingCellAt(Integer Row, Integer Col) const;

  // Clears, then nRows rows of nCols new cells.
  void Reset(Integer nRows, Integer nCols);
  bool Empty() const { return Count() == 0 || GetItems(0)->SlotCount() == 0; }
  TZTTableRow* Add(Integer nCols);
  // A row of nCols empty slots appended, for a reader to fill with SetCell.
  TZTTableRow* AddEmptyRow(Integer nCols);
  TZTTableRow* Insert(Integer Index, Integer nCols);

  // The cell that covers slot (ARow, ACol) and its own slot (MRow, MCol). EZentrovaError
  // "Invalid row or column index" for a slot outside the grid; nullptr (MRow = MCol = -1) when
  // no cell covers the slot, which only a grid that breaks the invariants allows.
  TZTTableCellData* GetMainCell(Integer ARow, Integer ACol, Integer& MRow, Integer& MCol) const;
  // The slot of Cell, (-1, -1) when it is in none.
  void GetCellPosition(const TZTTableCellData* Cell, Integer& Row, Integer& Col) const;

  // ---- Merging (the spans are clipped to the grid first).
  bool CanMergeCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan, bool AllowMergeRC) const;
  // False when the rectangle is one slot, or the cell at its top-left already covers it.
  bool HasCellsToMerge(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan) const;
  // Nothing to merge: nothing happens. Cells that cannot be merged: the holding document beeps.
  void MergeCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan, bool AllowMergeRC,
                  bool ChangeBestWidth, TZTGridChanger* Changer = nullptr);
  // The merge itself, the rectangle checked and clipped: the top-left cell takes the spans (and,
  // with ChangeBestWidth, the combined best width) and the items of every other cell that has
  // some, in row and column order. The other cells are freed, or, with Taken, handed to it in
  // that order, told they move to Keeper.
  void MergeCheckedCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan, bool ChangeBestWidth,
                         std::vector<std::unique_ptr<TZTUndoMergeItem>>* Taken = nullptr,
                         platform::TObject* Keeper = nullptr);
  // Undoes MergeCheckedCells: the taken cells return to their slots (last first), each with the
  // last ItemCount items of the merged cell; the merged cell gets the old spans and best width.
  void SplitMergedCell(Integer Row, Integer Col, Integer OldColSpan, Integer OldRowSpan, TZTHTMLLength OldBestWidth,
                       std::vector<std::unique_ptr<TZTUndoMergeItem>> Taken);
  // The best width of a rectangle of cells when they are merged.
  TZTHTMLLength GetCombinedBestWidth(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan) const;

  // ---- Unmerging and splitting (table_grid_split.cpp). Without a Changer the steps are made
  // at once (TZTGridChanger).
  // Only when the cell spans columns and UnmergeCols, or rows and UnmergeRows.
  void UnmergeCell(Integer Row, Integer Col, bool UnmergeCols, bool UnmergeRows, TZTGridChanger* Changer = nullptr);
  // Every cell starting in the rectangle, bottom row first, right column first.
  void UnmergeCells(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan, bool UnmergeCols,
                    bool UnmergeRows, TZTGridChanger* Changer = nullptr);
  // The unmerge step itself: the cell at (Row, Col) gives up its spans to new empty cells like it.
  void UnmergeOneCell(Integer Row, Integer Col, bool UnmergeCols, bool UnmergeRows);
  // Undoes UnmergeOneCell: the cells of the former rectangle other than (Row, Col) are freed and
  // the cell gets its spans and best sizes back.
  void RejoinUnmergedCell(Integer Row, Integer Col, Integer OldColSpan, Integer OldRowSpan, TZTHTMLLength OldBestWidth,
                          TZTStyleLength OldBestHeight);
  // The number of columns (rows) added to the table.
  Integer SplitCellVertically(Integer Row, Integer Col, Integer N, TZTGridChanger* Changer = nullptr);
  Integer SplitCellHorizontally(Integer Row, Integer Col, Integer N, TZTGridChanger* Changer = nullptr);
  Integer SplitCellsVertically(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan, Integer N,
                               TZTGridChanger* Changer = nullptr);
  Integer SplitCellsHorizontally(Integer TopRow, Integer LeftCol, Integer ColSpan, Integer RowSpan, Integer N,
                                 TZTGridChanger* Changer = nullptr);

  // ---- Rows and columns (table_grid_edit.cpp). EZentrovaError "Invalid row or column index"
  // for indexes out of range. Without a Changer the steps are made at once.
  void InsertRowsAt(Integer ARow, Integer Count, bool DivideHeight, Integer CopyIndex,
                    TZTGridChanger* Changer = nullptr);
  void InsertColsAt(Integer ACol, Integer Count, bool DivideWidth, Integer CopyIndex,
                    TZTGridChanger* Changer = nullptr);
  void DeleteRowsAt(Integer ARow, Integer Count, bool DecreaseHeight, TZTGridChanger* Changer = nullptr);
  void DeleteColsAt(Integer ACol, Integer Count, bool DecreaseWidth, TZTGridChanger* Changer = nullptr);
  // Takes rows Row .. Row + Count - 1 out of the grid without freeing them / puts such rows back
  // at Row (their cells are linked to them again).
  std::vector<std::unique_ptr<TZTTableRow>> TakeRows(Integer Row, Integer Count);
  void PutRows(Integer Row, std::vector<std::unique_ptr<TZTTableRow>> Taken);
  // Takes the slots of columns Col .. Col + Count - 1 out of every row: per row, from the last
  // of those columns to the first (covered slots as nullptr) / puts such slots back at Col.
  std::vector<std::unique_ptr<TZTTableCellData>> TakeCols(Integer Col, Integer Count);
  void PutCols(Integer Col, Integer Count, std::vector<std::unique_ptr<TZTTableCellData>> Taken);

  // ---- The steps of grid changes (table_grid_steps.cpp): each with its inverse, used by the
  // changers and by the undo items. EZentrovaError "Invalid row or column index" for a place
  // outside the grid or a slot that does not hold what the step needs.
  // Count rows of ColCount new cells / Count rows freed with their cells.
  void InsertFreshRows(Integer Row, Integer Count);
  void FreeRows(Integer Row, Integer Count);
  void InsertCellAt(Integer Row, Integer Col);
  void DeleteSlot(Integer Row, Integer Col);
  void InsertEmptySlots(Integer Row, Integer Col, Integer ColCount, Integer RowCount);
  void DeleteEmptySlots(Integer Row, Integer Col, Integer ColCount, Integer RowCount);
  // Frees the cells of the rectangle / puts new cells into its empty slots.
  void FreeCells(Integer Row, Integer Col, Integer ColSpan, Integer RowSpan);
  void CreateCells(Integer Row, Integer Col, Integer ColSpan, Integer RowSpan);
  // The cell spreads over the next ColSpan - 1 slots (their cells freed) / back to ColSpan 1,
  // new cells there.
  void SpreadOverEmptyCells(Integer Row, Integer Col, Integer ColSpan);
  void ShrinkToOneColumn(Integer Row, Integer Col, Integer ColSpan);
  // The cell at (Row, Col) is cut at row Row2: a new empty cell with its attributes, width and
  // column span takes slot (Row2, Col) and the rows from there on with its share of BestHeight;
  // with DecreaseHeight the cell keeps only its own share. JoinCellAtRow puts the part back (its
  // RowSpan added, the part freed) and gives the cell OldBestHeight. The same with columns.
  void SplitCellAtRow(Integer Row, Integer Col, Integer Row2, bool DecreaseHeight);
  void JoinCellAtRow(Integer Row, Integer Col, Integer Row2, TZTStyleLength OldBestHeight);
  void SplitCellAtCol(Integer Row, Integer Col, Integer Col2, bool DecreaseWidth);
  void JoinCellAtCol(Integer Row, Integer Col, Integer Col2, TZTHTMLLength OldBestWidth);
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
