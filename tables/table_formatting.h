// How a table finds its geometry: the minimum width, the column widths from minimum, percent
// and absolute widths (of single cells and of cells spanning columns), the row heights and the
// placement of every cell. One formatter serves one formatting (or one minimum-width request):
// it measures each cell's minimum width once and keeps it, and reads what each column's cells
// ask for (absolute and percent widths) in one walk over the grid, row by row, so that a table
// of many rows and columns costs a walk over its slots and not one for each column it asks about.
#pragma once

#include <algorithm>
#include <vector>

#include "tables/table_format_info.h"
#include "tables/table_item.h"

namespace zt {

class TCellPtblZTData;

class TZTTableFormatter {
 public:
  // sad: device resolutions (nullptr: the screen); canvas measures the cells.
  TZTTableFormatter(const TZTTableItemInfo& Table, const TZTScreenAndDevice* sad, platform::TCanvas* Canvas);

  Integer CalcMinWidth(bool IncludeBestWidth);
  // Formats Fmt for DocWidth. With Place the cells take the geometry and their documents are
  // formatted at their widths (the screen); without it only Fmt is computed and the cells'
  // content heights are taken from their screen layout, converted to the device.
  // With OthersStand only an open cell's lines changed since Fmt was made (for DocWidth): when
  // the columns come out the same the rows are only placed again.
  void FormatTable(Integer DocWidth, TZTTableItemFormattingInfo& Fmt, bool NoCaching, bool Reformatting, bool Place,
                   bool OthersStand = false);
  // The columns of Fmt stand and the cells' lines are laid out: the rows get the heights of
  // their cells now and the cells their places down (the screen).
  void PlaceRowsAgain(TZTTableItemFormattingInfo& Fmt, bool NoCaching, bool Reformatting);

  // The fixed horizontal part in pixels: borders, spacing and cell borders of every column.
  Integer FixedHorzPart() const { return F_; }
  // The cell's document laid out at the cell's place, as the table's pass lays it out.
  void FormatCell(TZTTableCellData& cell, bool NoCaching, bool Reformatting);

  // On pages a table is no wider than the width it is formatted for: where its content's
  // longest words (or its wanted widths) cannot fit, its columns share that width and the words
  // break inside their cells (which wrap at their widths there).
  void SetWithinDocWidth(bool Value) { withinDocWidth_ = Value; }

  // The most passes of the spanning distribution of minimum widths before the missing width is
  // shared out at once.
  static constexpr int MaxSpanningPasses = 30;

 private:
  struct TSpan {
    TZTTableCellData* Cell;
    Integer Row, Col;
    mutable Integer Min = -1;  // the cell's minimum width, -1 until measured
  };
  Integer PixelsX(TZTStyleLength v) const;
  Integer PixelsY(TZTStyleLength v) const;
  Integer CellMinWidth(const TSpan& s);
  Integer ColumnMinWidth(Integer col);
  TZTStyleLength ColumnAbsWidth(Integer col) const;
  Integer ColumnPercentWidth(Integer col, Integer base) const;
  bool ColumnHasPercent(Integer col) const;
  bool AllColumnsAbsolute() const;
  Integer Have(const std::vector<Integer>& widths, Integer col, Integer span) const;
  void SpanningDistribution(std::vector<Integer>& widths, const TSpan& s, Integer N);
  void NarrowDistribution(std::vector<Integer>& widths, const TSpan& s, Integer N);
  // Returns what it added to the widths.
  Integer PoolDistribution(std::vector<Integer>& widths, const TSpan& s, Integer N, int levelLimit);
  // After the pool: every spanning cell left narrower than its content's minimum width gets the
  // missing room from the columns outside it, as far as their own content and the other
  // spanning cells allow; only the rest widens the table (TableWidth).
  void WidenShortSpans(std::vector<Integer>& widths, Integer& TableWidth);
  // How much narrower than its content's minimum width a spanning cell is (<= 0: it fits).
  Integer SpanShortage(const std::vector<Integer>& widths, const TSpan& s);
  // What a column can give without becoming narrower than its own cells' content or leaving a
  // spanning cell over it too narrow.
  Integer ColumnSlack(const std::vector<Integer>& widths, Integer col);
  // The width the table aims at for DocWidth; 0 for a table of absolute columns only (absolute
  // mode, which it sets).
  Integer TargetWidth(Integer DocWidth);
  // The column widths for the target width W; returns the table's width.
  Integer DistributeColumns(Integer W, std::vector<Integer>& widths);
  // Narrows the columns (their widths as distributed) so that the table is DocWidth wide: each
  // keeps what it is given apart from its content (its best width, its share of the table's
  // width) as far as the room allows, and what room is left goes to the columns whose content
  // wants more, in proportion to what they miss. Returns the table's width.
  Integer FitColumnsToWidth(Integer DocWidth, std::vector<Integer>& widths);
  void PlaceAcross(TZTTableItemFormattingInfo& Fmt, bool NoCaching, bool Reformatting, bool Place);
  void PlaceDown(TZTTableItemFormattingInfo& Fmt, bool Place, bool NoCaching, bool Reformatting);
  // A printed table: every printing document of Fmt.Rows is laid out at its cell's width, but
  // for one of a turned cell's, whose lines are as long as the cell is high (once the rows are
  // placed: FormatTurnedPrintingDocuments).
  void FormatPrintingDocuments(TZTTableItemFormattingInfo& Fmt);
  // The printing documents of turned cells get their boxes' content height; those turned by 90
  // or 270 degrees are laid out to it.
  void FormatTurnedPrintingDocuments(TZTTableItemFormattingInfo& Fmt);
  // The printing document of the cell in slot (r, c); nullptr for none.
  TCellPtblZTData* PrintingDocument(Integer r, Integer c) const;
  // A cell's content height on the device: its printing document's, else its screen layout's.
  Integer DeviceContentHeight(TZTTableCellData& cell, Integer r, Integer c);
  // fn(row, column, cell) for every cell in its own slot, row-major, inside the grid.
  template <class Fn>
  void ForEachCell(Fn fn) const {
    for (Integer r = 0; r < nRows_; ++r) {
      const TZTTableRow* row = rows_[r];
      for (Integer c = 0; c < std::min(nCols_, row->SlotCount()); ++c)
        if (TZTTableCellData* cell = row->Cells(c)) fn(r, c, *cell);
    }
  }

  const TZTTableItemInfo& table_;
  const TZTTableRows& rows_;
  const TZTScreenAndDevice* sad_;
  platform::TCanvas* canvas_;
  TZTStyle* style_;
  Integer nRows_, nCols_;
  bool ignoreContentWidth_;
  // Pixel values of the table's lengths.
  Integer pad_, vpad_, chs_, cvs_, cbw_, cbwy_, bw_, bwy_, bhs_, bvs_;
  Integer F_;                       // fixed horizontal part
  std::vector<TSpan> spanning_;     // cells spanning columns, row-major
  std::vector<TSpan> rowSpanning_;  // cells spanning rows, row-major
  std::vector<TSpan> singles_;      // cells of one column, row-major
  // Per column, from its cells of one column: the largest positive best width (0 when one of
  // them has a percent width), the smallest and largest percentage (0 when none) and whether it
  // has a percent width (a spanning cell ending in it counts too).
  std::vector<TZTStyleLength> colAbs_;
  std::vector<long long> colPercentMin_, colPercentMax_;
  std::vector<bool> colHasPercent_;
  bool allAbsolute_ = false;
  std::vector<Integer> colMin_;     // per column, made on first use
  std::vector<Integer> absPx_;      // per column, made on first use
  std::vector<int> marks_;          // per column while distributing
  bool absoluteMode_ = false;
  bool withinDocWidth_ = false;
  Integer P_ = 0;  // the free pool
  TZTList* printDocs_ = nullptr;  // the printing documents by slot, while a printed table is formatted
};

}  // namespace zt
