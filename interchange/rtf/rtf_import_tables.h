// The records of the RTF import's stack of open tables and notes (inside the import only).
//
// A note keeps the document it interrupted; a table also keeps what the rows read so far say:
// the column grid (the union of all rows' cell boundaries), the table being built, a one-row
// table whose cells take the content of the row being read, and the sums of widths, paddings,
// spacings and borders that become the table's values when it ends.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "interchange/rtf/rtf_types.h"
#include "model/zt_data.h"

namespace zt {

class TZTStyle;
class TZTTableItemInfo;
class TZTTableCellData;
struct TZTRTFRowProperties;
struct TZTRTFCellProperties;

class TSubDataInfo {
 public:
  virtual ~TSubDataInfo() = default;
  // The document that was current before; the table or note goes there.
  TCustomZTData* PrevZTData = nullptr;
  Integer ParentRow = -1;
  Integer ParentCol = -1;
  // For a note: the index of its note item in PrevZTData.
  Integer NoteItemNo = -1;
};

class TTableSubDataInfo : public TSubDataInfo {
 public:
  // A new table and a one-cell `lastrow` for the document `parent`.
  explicit TTableSubDataInfo(TCustomZTData* parent);
  ~TTableSubDataInfo() override;

  // Merges the row that just ended (its properties `row`) into the table: the grid grows by the
  // row's boundaries, the content of `lastrow` goes into the new row's cells. `textWidthTw` is
  // the page's text width (boundaries count from the left margin).
  void MergeRow(const TZTRTFRowProperties& row, TZTStyle& style, Integer paraStyleNo, Integer textStyleNo,
                Integer textWidthTw);
  // Turns the collected sums into the table's widths, paddings, spacings and borders. A table
  // with a row whose cells end past the text width is scaled down to it as a whole, by one
  // factor from its left edge, so that the edges its rows share stay shared: its boundaries and
  // its cells' widths (preferred widths too) in proportion, and the table is then as wide as the
  // text (100 %). A table of the family's own rows keeps its widths.
  void Finalize(TZTStyle& style, Integer textStyleNo, Integer paraStyleNo, bool explicitTableWidth,
                bool autoHideTableGridLines, bool useSingleCellPadding);

  bool HasBookmark = false;
  std::u16string BookmarkName;
  std::vector<Integer> HRules;  // twips, sorted
  std::unique_ptr<TZTTableItemInfo> table;
  std::unique_ptr<TZTTableItemInfo> lastrow;
  TZTRTFAlignment Alignment = rtf_al_Left;
  bool AlignmentDefined = false;
  bool AlignmentEqual = true;
  // The sums over rows and cells are 64-bit: each term may be any 32-bit number.
  platform::Int64 VSpacingTw = 0, HSpacingTw = 0;
  Integer VBorderSpacing1Tw = 0, VBorderSpacing2Tw = 0;
  platform::Int64 CellHPaddingTw = 0, CellVPaddingTw = 0;
  Integer CellHPaddingCount = 0, CellVPaddingCount = 0;
  Integer BestWidth = 0;
  platform::Int64 BorderWidthTw = 0;
  Integer BorderCount = 0;
  platform::Int64 CellBorderWidthTw = 0;
  Integer CellBorderCount = 0, CellCount = 0;
  bool UseHSpacing = false, UseVSpacing = false;
  bool Word2000 = false;
  bool CellFlatBorder = true;
  bool ZentrovaSpecial = false;
  bool FitsTextWidth = false;  // the table was scaled down to the text width
  bool RowFinished = false;
  bool IsLastRow = false;
  bool Hidden = true;

 private:
  // The first boundary not below x - 1 (boundaries within 1 twip count as equal); the count
  // when none is.
  Integer FindRule(Integer x) const;
  // A new boundary at index k: a grid column is added and the earlier rows keep their shape.
  void InsertRule(Integer k, Integer x, Integer newRow);
  void ResetCell(Integer row, Integer col, TZTStyle& style, Integer paraStyleNo, Integer textStyleNo);
  void ApplyCellProps(TZTTableCellData& cell, const TZTRTFCellProperties& props, Integer a, Integer b,
                      const TZTRTFRowProperties& row, TZTStyle& style);
  // Merges the slots of `row` from column c1 to c2 (inclusive) and down from `topRow`.
  void Merge(Integer topRow, Integer c1, Integer c2, Integer bottomRow);
  // Moves the content of lastrow's cell `from` into `cell`.
  void TakeContent(Integer from, TZTTableCellData& cell);
  Integer RowCount() const;
  // The factor that brings the table onto the text width (1 when it fits, or holds the family's
  // own widths); a table it scales has its boundaries scaled and FitsTextWidth set.
  long double TextWidthScale();

  // The page's text width and the rightmost cell boundary of the rows without the family's own
  // widths, in twips.
  Integer TextWidthTw = 0;
  Integer WidestRightTw = std::numeric_limits<Integer>::min();
};

}  // namespace zt
