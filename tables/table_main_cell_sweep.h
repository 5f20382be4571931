// The main cell of each slot of a grid, row after row, for a pass over many slots: every answer
// is the one TZTTableRows::GetMainCell gives (broken grids included), but the grid is walked once
// instead of once per slot. GetMainCell looks left along a row for the nearest cell, then up the
// rows; over a grid of wide merged cells that is a walk of the row's width for nearly every slot.
//
// For each column the sweep keeps the cells of the rows taken in so far that reach over the column
// (the nearest cell left of it in their row spans it), latest row last; a cell whose rows end no
// later than a later one's is dropped, so the latest cell still reaching the asked row is on top.
// The work is the rows taken in times the widest row; the memory, in a sound grid, one entry a
// column.
#pragma once

#include <optional>
#include <vector>

#include "tables/table_rows.h"

namespace zt {

class TZTMainCellSweep {
 public:
  // The grid must not change while the sweep is in use.
  explicit TZTMainCellSweep(const TZTTableRows& Rows);

  // As Rows.GetMainCell(ARow, ACol, MRow, MCol). ARow must not be less than the row of the call
  // before: EZentrovaError "Invalid row or column index" then, as for a slot outside the grid.
  TZTTableCellData* MainCell(Integer ARow, Integer ACol, Integer& MRow, Integer& MCol);

 private:
  struct TReach {
    platform::Int64 EndRow;  // the first row the cell no longer covers
    Integer Row, Col;
    TZTTableCellData* Cell;
  };
  void TakeInRow(Integer Row);

  const TZTTableRows& FRows;
  Integer FWidth = 0;       // the slot count of the widest row
  Integer FNextRow = 0;     // the first row not taken in
  Integer FAskedRow = 0;    // the row of the last call
  std::vector<std::vector<TReach>> FReaches;  // per column
};

// Whether a row of a grid shares a slot with a cell from an earlier row: GetMainCell of one of
// its slots in the grid's columns (ColCount) gives a cell whose own slot lies in a row above.
// Rows may be asked in any order; each row up to the latest asked is answered once, by the
// sweep, so asking every row of a grid costs its slots once.
class TZTRowsCoveredFromAbove {
 public:
  // The grid must not change while this is in use.
  explicit TZTRowsCoveredFromAbove(const TZTTableRows& Rows) : FRows(Rows), FSweep(Rows) {}
  // EZentrovaError "Invalid row or column index" for a row outside the grid.
  bool Covered(Integer Row);

 private:
  bool HasSlotFromAbove(Integer Row);

  const TZTTableRows& FRows;
  TZTMainCellSweep FSweep;
  std::vector<bool> FCovered;  // rows 0 .. size - 1 answered
};

// GetMainCell's answer for one slot: the covering cell and its own slot (nullptr, -1, -1: none).
struct TZTSlotMainCell {
  TZTTableCellData* Cell = nullptr;
  Integer Row = -1, Col = -1;
};

// Rows.GetMainCell(Row, c, ...) for every slot c of row Row (broken grids included), in one walk
// instead of one a slot: the row and the rows above it are each looked along once, upwards until
// every slot is answered (to row 0 for a slot that no cell covers), each only from its last slot
// still asked about to the nearest cell left of the first. EZentrovaError "Invalid row or column
// index" for a row outside the grid.
std::vector<TZTSlotMainCell> MainCellsOfRow(const TZTTableRows& Rows, Integer Row);

// The cells covering rows of a grid, for a pass that asks rows from the top down (pagination):
// GetMainCell's answers for the slots of a row in the grid's columns (ColCount), each cell once,
// at the slot that is its own, left to right. A row that no cell from above reaches into is
// answered from its own cells; the rows covered from above are looked up by a sweep, so that the
// rows asked in order cost the grid's slots once. A row above the last one looked up that way
// starts the sweep anew.
class TZTCoveringCells {
 public:
  // The grid must not change while this is in use.
  explicit TZTCoveringCells(const TZTTableRows& Rows) : FRows(Rows), FCovered(Rows) {}
  // As TZTRowsCoveredFromAbove::Covered.
  bool CoveredFromAbove(Integer Row) { return FCovered.Covered(Row); }
  // EZentrovaError "Invalid row or column index" for a row outside the grid.
  std::vector<TZTSlotMainCell> OfRow(Integer Row);

 private:
  const TZTTableRows& FRows;
  TZTRowsCoveredFromAbove FCovered;
  std::optional<TZTMainCellSweep> FSweep;
  Integer FSweptRow = 0;  // the last row the sweep answered
};

}  // namespace zt
