// A table built row by row: columns, the height of each row and, per row, the cell items (text
// and image items whose X is the column number and Y the row number). The item owns its
// columns, its row lists and their items.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "export/core/items/page_items.h"

namespace ox {

class ToxCustomDocumentEngine;

// Told the new width right after it is set; may change it.
using ToxOnChangeValue = std::function<void(double& Value)>;

class ToxColumn {
 public:
  double Width() const { return width_; }
  void SetWidth(double value);

  ToxHAlignment Alignment = haLeft;
  UnicodeString Title;  // the title row's text
  ToxOnChangeValue Onchange;

 private:
  double width_ = 0;  // pixels as given
};

class ToxTableItem : public ToxDocumentItem {
 public:
  ToxTableItem(Integer NoColumns, ToxCustomDocumentEngine* Parent);

  Integer ColCount() const { return static_cast<Integer>(Columns.size()); }
  // Every column first takes the settings' column width; the list BeginTable hands out.
  std::vector<std::unique_ptr<ToxColumn>>& GetColumnsList();
  // The column, or null for an index outside 0 .. ColCount - 1.
  ToxColumn* GetColumn(Integer index) const;
  // The cell items of row `index`, or null outside the started rows.
  ToxItemList* GetRowItems(Integer index);
  // The title height (with EnableTitle) plus the heights of rows 0 .. RowCount.
  double CalculateRowHeight() const;
  // The row as the caller built it (from 0) that row `Row` shows: a row taller than a page goes
  // on in rows of its own. -1 (the title row) stays -1.
  Integer SourceRow(Integer Row) const;

  ToxCustomDocumentEngine* Parent;
  double X = 0, Y = 0;
  Integer RowCount = -1;  // index of the last row started
  Integer TableNumber = -1;  // its index in the engine's table pagination; -1 while open
  platform::TFont Font;
  platform::TBrush Brush;
  platform::TPen Pen;
  std::vector<std::int32_t> RowHeights;  // pixels, in row order
  std::vector<std::unique_ptr<ToxColumn>> Columns;
  std::vector<ToxItemList> RowItemsList;
  std::vector<Integer> SourceRows;  // per row once a row was split over pages, else empty
  ToxTableSettings Settings;  // pixels (factor 1)
  double MaxWidth = 0, MaxHeight = 0;
  ToxTextEffects TextEffects;
};

}  // namespace ox
