/*
 * Creates the geometry record and empties its column and row lists; clearing leaves FWidth,
 * FHeight and Rows untouched.
 */
#include "tables/table_format_info.h"

namespace zt {

TZTTableItemFormattingInfo::TZTTableItemFormattingInfo(bool CreateRows) {
  if (CreateRows) Rows = std::make_unique<TZTList>();
}

void TZTTableItemFormattingInfo::Clear() {
  ColWidths.Clear();
  RowHeights.Clear();
  ColStarts.Clear();
  RowStarts.Clear();
}

void TZTTableItemFormattingInfo::QuickClear() { Clear(); }

}  // namespace zt
