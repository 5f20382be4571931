// What the spreadsheet engines share besides the engine: the cell types, the two sheet text
// items (cells with a row and a column), the sheet-layout settings, the spreadsheet
// preferences, the entries of the cell-format table and the column memory of the layout.
#pragma once

#include <cstdint>
#include <vector>

#include "export/core/items/page_items.h"
#include "export/core/settings/preferences.h"

namespace ox {

enum ToxCellType {
  ctString, ctInteger, ctDouble, ctCurrency, ctTime, ctDate, ctDateTime,
  ctInteger_TS,     // integer written with thousand separators
  ctDouble_TS,      // decimal number with thousand separators
  ctPercentage_FP,  // percentage with a decimal part
  ctPercentage      // whole percentage
};

// A text item placed in a cell by the layout. ColumnNo -1 marks an item that is not written.
class ToxFmTextItem : public ToxTextItem {
 public:
  Integer RowNo = 0;     // row within the page, 0-based
  Integer ColumnNo = 0;  // 0-based
};

// A cell given by the caller (row, column, alignment and type); the layout leaves it alone.
class ToxSheetTextItem : public ToxFmTextItem {
 public:
  ToxCellType CellType = ctString;
  bool WordWrap = false;
};

// How the layout turns positions into rows and columns. Setters keep values within their
// ranges (RowSpacing -1 .. 65536, ColumnSpacing -1 .. 256, scales above 0).
class ToxSheetFormatting {
 public:
  void Assign(const ToxSheetFormatting& source) { *this = source; }

  // -1: rows follow the text's vertical position; n: every new row of text n empty rows below
  // the previous one.
  std::int32_t RowSpacing() const { return rowSpacing_; }
  void SetRowSpacing(std::int32_t value);
  // -1: columns follow the text's horizontal position; n: the occupied columns of a page are
  // numbered n, 2n+1, 3n+2 ...
  std::int16_t ColumnSpacing() const { return columnSpacing_; }
  void SetColumnSpacing(std::int32_t value);
  // Multiply the row height and the column width used to turn positions into cells.
  float ScaleY() const { return scaleY_; }
  void SetScaleY(float value);
  float ScaleX() const { return scaleX_; }
  void SetScaleX(float value);

 private:
  std::int32_t rowSpacing_ = -1;
  std::int16_t columnSpacing_ = -1;
  float scaleY_ = 1.0f, scaleX_ = 1.0f;
};

class ToxSpreadSheetPreferences : public ToxPreferences {
 public:
  using ToxPreferences::ToxPreferences;

  // Copies the common options only; the spreadsheet options stay the engine's own.
  void Assign(const ToxPreferences& source) override { ToxPreferences::Assign(source); }

  // Recognise numbers, currencies, percentages, dates and times in cell text.
  bool AutoFormatCells = false;
  // A second layout pass separates texts sharing a cell.
  bool MultiPass = false;
  // Right-aligned texts are laid out by their right edge and join the column of their heading.
  bool ApplyAlignment = false;
  // The word-wrap flag of cells made without an explicit one.
  bool WordWrap = false;
  // Colour indexes refer to the 56-colour default palette.
  bool UseDefaultPalette = false;
  // The pages continue one table: later pages reuse the columns of earlier ones and start
  // directly below the last row used.
  bool ContinuousMode = false;
};

// One entry of the cell-format table (owns its brush).
struct ToxCellAttrib {
  Integer FontIndex = 0;
  std::uint16_t FormatIndex = 0;
  ToxHAlignment Alignment = haLeft;
  bool HasBrush = false;
  platform::TBrush Brush;
  bool WordWrap = false;
};

// The columns of the pages laid out so far (ContinuousMode), each with the smallest X of its
// items.
struct ToxColumnInfo {
  double MinX = 0;
  Integer ColumnNum = 0;
};

class ToxColumnInfoList {
 public:
  void AddColumn(Integer ColumnNum, double MinX) { entries_.push_back({MinX, ColumnNum}); }
  const ToxColumnInfo& GetColumnInfo(std::size_t Index) const { return entries_[Index]; }
  std::size_t Count() const { return entries_.size(); }
  void Clear() { entries_.clear(); }
  // The column a text starting at X continues: the first entry whose MinX >= X when it equals
  // X or is the first entry, else the entry before it; past the last entry that entry while
  // X lies within Limit of its MinX; otherwise -1.
  Integer FindColumn(double X, double Limit) const;

 private:
  std::vector<ToxColumnInfo> entries_;
};

}  // namespace ox
