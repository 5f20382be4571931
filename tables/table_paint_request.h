// What one painting of a table is asked to draw (PaintTable) and what a border drawing knows
// besides the border itself (DrawBorder).
#pragma once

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
};

}  // namespace zt
