// The geometry of a formatted table: column widths and starts, row heights and starts and the
// table's size. A table keeps one for the screen; printing keeps one per printed part, with a
// printing document per grid slot.
#pragma once

#include <memory>

#include "foundation/zt_lists.h"

namespace zt {

class TZTTableItemFormattingInfo {
 public:
  // With CreateRows, the per-slot list of printing documents exists too.
  explicit TZTTableItemFormattingInfo(bool CreateRows);

  TZTIntegerList ColWidths;   // content width of each column (paddings and borders excluded)
  TZTIntegerList RowHeights;  // content height of each row
  TZTIntegerList ColStarts;   // x of each column's cell box from the table's left edge
  TZTIntegerList RowStarts;   // y of each row's cell box from the table's top edge
  // The formatted size; FWidth also keys the cache of the last formatting (0: stale).
  Integer FWidth = 0;
  Integer FHeight = 0;
  // Printing: one entry per slot, row-major (row x ColCount + column), the cell's printing
  // document or nullptr; owned.
  std::unique_ptr<TZTList> Rows;

  void Clear();
  // The same, keeping the lists' capacity.
  void QuickClear();
};

}  // namespace zt
