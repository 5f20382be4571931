// What one painting of a table is asked to draw (PaintTable) and what a border drawing knows
// besides the border itself (DrawBorder).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "foundation/device_units.h"
#include "model/item_draw_states.h"
#include "platform/rtl/types.h"

namespace platform {
class TCanvas;
}

namespace zt {

class TZTStyle;
class TZTDrawLineInfo;
class TZTTableItemFormattingInfo;
class TZTTablePrintPart;
class TZTTablePrintInfo;

// Rows First .. Last of a table (counted from 0).
struct TZTTableRowRange {
  Integer First = 0, Last = 0;
};

struct TZTNestedCut;

// A cell that a page's edge cuts between its lines (Row, Col: its own slot): the page above
// the edge shows its drawing items before DrawItemNo, the page below the edge those from
// DrawItemNo on. With Inner, the edge goes through the table at DrawItemNo, a line both pages
// show their parts of, as Inner says.
struct TZTCellCut {
  Integer Row = 0, Col = 0;
  Integer DrawItemNo = 0;
  std::shared_ptr<const TZTNestedCut> Inner;
};

// Where a page's edge goes through a table nested in a cell: the page below it goes on at row
// Row, with the rest of that row's cells (InRow) or from the row's top; Cells are the cells the
// edge cuts between their lines (those of row Row, or those reaching into it from above).
struct TZTNestedCut {
  Integer Row = 0;
  bool InRow = false;
  std::vector<TZTCellCut> Cells;
};

// The cells a page's top edge and its bottom edge cut, in a table of a paginated view.
struct TZTPageCellCuts {
  std::vector<TZTCellCut> Top, Bottom;
};

struct TZTTablePaintRequest {
  // The table's top-left corner; the canvas is shifted by the extra offsets (a point (x, y)
  // lands at (x - ExtraX, y - ExtraY)).
  Integer Left = 0, Top = 0;
  Integer ExtraX = 0, ExtraY = 0;
  platform::TCanvas* Canvas = nullptr;
  TZTItemDrawStates State;
  TZTStyle* Style = nullptr;
  // The geometry: the table's Fmt on the screen, the print record when printing.
  TZTTableItemFormattingInfo* Fmt = nullptr;
  // Rows 0 .. HeadingRows - 1 painted above a part's rows.
  Integer HeadingRows = 0;
  // All zero: no clipping.
  platform::TRect ClipRect{};
  TZTColorMode ColorMode = ztcmColor;
  // The printed page's share of the table; nullptr: the whole table.
  const TZTTablePrintPart* Part = nullptr;
  // The printing item the part belongs to (where cells cut over pages continue); nullptr when
  // nothing is cut.
  const TZTTablePrintInfo* PrintInfo = nullptr;
  // The drawing item of the table in its document (the page-break marks start at its left).
  const TZTDrawLineInfo* DrawItem = nullptr;
  // On the screen, the rows a page of a paginated view shows of the table: no other row is
  // painted, and the table's border, background and rules stop at the edges where the rows go on
  // on another page, as does a row cut by the clip rectangle. Nothing: the rows in the clip.
  std::optional<TZTTableRowRange> Rows;
  // With Rows, the cells the page's edges cut between their lines: each shows the drawing items
  // of its own on the page, whatever its box reaches past the page (nullptr: none is cut so).
  const TZTPageCellCuts* Cuts = nullptr;
};

struct TZTBorderContext {
  // All zero: no clipping.
  platform::TRect ClipRect{};
  TZTColorMode ColorMode = ztcmColor;
  // The table lies in an editor document that is not read-only (the grid pen is
  // TableGridPenStyle there, TableGridPenStyleReadOnly elsewhere).
  bool Editable = false;
  // The table lacks zttoHideGridLines.
  bool ShowGridLines = true;
  // The box goes on past its top / bottom edge (a table or row cut by a page break): that side
  // is neither drawn nor shown as a grid line.
  bool OpenTop = false, OpenBottom = false;
};

}  // namespace zt
