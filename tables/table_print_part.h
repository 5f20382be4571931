// One printed page's share of a table: the rows it shows below the repeated heading rows, where
// they start on the page and, per column, whether a cell continues from an earlier page. The
// pagination of printing fills these; the table paints a part (Print) and saves the rows of a
// part as a page (SaveZTF with a part).
#pragma once

#include <memory>

#include "foundation/zt_lists.h"
#include "model/items/zt_text_items.h"

namespace zt {

class TZTTableItemFormattingInfo;
class TZTTableItemInfo;
class TCellPtblZTData;

class TZTTablePrintPart : public TZTMultiDrawItemPart {
 public:
  // Per column: 0 when the cell there starts fresh at the top of this part, else the page (of
  // the cell's own pages) it continues from; nullptr when no cell is cut at the top.
  std::unique_ptr<TZTIntegerList> FTableTopCutLine;
  // The same for the bottom of the part (the next part's top cut line).
  std::unique_ptr<TZTIntegerList> FTableBottomCutLine;
  // Where the rows of the part start, in device pixels from the part's top, measured like the
  // table's RowStarts from its top: entry 0 lies below the repeated heading rows; the entry
  // after the last row is where the part's last row ends.
  TZTIntegerList FRowStarts;
  // The table row of each entry of FRowStarts (the last one: the row after the part).
  TZTIntegerList FRowIndices;
  bool FRowFinished = true;
  Integer FHeadingHeight = 0;
  // The table's printing geometry (not owned).
  TZTTableItemFormattingInfo* FFmtRef = nullptr;

  // Records a row, or a cell spanning RowSpan rows from the row at Index, that takes Height
  // pixels from that row's start (Index counts the part's rows). The lists grow up to Index +
  // RowSpan by repeating the last start and numbering the rows on; the start at Index + RowSpan
  // becomes the row's end when that is lower.
  void UpdateRowStarts(Integer Index, Integer RowSpan, Integer Height);

  // Some cell of lines goes on into the part from its second page or later.
  bool IsComplexSoftPageBreak(const TZTMultiDrawItemInfo& DrawItem) const override;
  // Every such cell of Item (the table) gets a soft page break where the page of its printing
  // document that the part shows begins.
  void AssignSoftPageBreaksToItem(TZTMultiDrawItemInfo& DrawItem, TCustomZTItemInfo& Item) override;

  // The printing document of the cell of Table whose main slot is (Row, Col); nullptr for none.
  TCellPtblZTData* CellDoc(const TZTTableItemInfo& Table, Integer Row, Integer Col) const;
  // The page of its printing document that a cell shows in the part's first row Row, in column
  // Col: where a cut cell goes on (0: it finished on an earlier page); without cut lines 1 for a
  // cell starting in Row and 0 for one reaching into it from above. Elsewhere a cell shows its
  // first page.
  Integer FirstRowCellPage(Integer MainRow, Integer Col, Integer Row) const;

  // The table row at which the part's body starts.
  Integer GetSoftPageBreakInfo() const override { return FRowIndices.Count() > 0 ? FRowIndices[0] : -1; }

 private:
  // The printing document of the cell in column Col of the part's first row, when the cell has
  // its main slot there.
  TCellPtblZTData* CutCellDoc(const TZTMultiDrawItemInfo& DrawItem, Integer Col) const;
};

}  // namespace zt
