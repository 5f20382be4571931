// The printing drawing item of a table: what printing keeps of a table besides the table
// itself, namely the device resolutions it was formatted for, the rows repeated on every page,
// the print geometry with a slot for each cell's printing document, and the page parts that
// pagination cuts the table into. Its size is the table's printed size; SetSize leaves it.
//
// Splitting goes between rows: every part shows the heading rows again, then the body rows that
// fit; a row with the page-break-before flag opens a new part. A row that does not fit is cut
// when each of its cells' first line fits (or when it would open the part): every cell shows
// the lines that fit and continues on the next part where it stopped, cells that finished show
// nothing more there. Only rows whose cells all start in the row and span no further rows are
// cut; another row taller than a page goes alone on its part, running past the page's bottom.
// Every part thus holds at least one row or a slice of one, and a cell's slices follow its
// lines (a single line taller than the room is cut at the room).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "layout/draw_items.h"
#include "tables/table_format_info.h"
#include "tables/table_print_part.h"

namespace zt {

class TZTTableItemInfo;
class TZTTableCellData;

class TZTTablePrintInfo : public TZTMultiDrawItemInfo {
 public:
  explicit TZTTablePrintInfo(TZTTableItemInfo* Table = nullptr) : FTable(Table) {}

  const TZTDrawLineInfoClass& DrawItemClass() const override;
  static const TZTDrawLineInfoClass& StaticDrawItemClass();
  void SetSize(Integer AWidth, Integer AHeight) override {}

  TZTScreenAndDevice sad;
  TZTTableItemInfo* FTable;
  // Rows 0 .. FHeadingRowCount - 1 open every part (0 when the table cannot repeat them).
  Integer FHeadingRowCount = 0;
  // Device geometry; Fmt.Rows holds one printing document per slot, row-major (nullptr for a
  // covered slot and for a cell that prints its screen layout).
  TZTTableItemFormattingInfo Fmt{true};

  // Where each cell's printed pages start (device pixels from the top of its content), by slot
  // (row x ColCount + column); page k of a cell starts at entry k - 1. Empty: not cut.
  std::vector<std::vector<Integer>> FCellPageStarts;
  // Start of page PageNo (1-based) of the cell in slot; 0 for page 1 and pages it lacks.
  Integer CellPageStart(Integer Slot, Integer PageNo) const;
  // A line of the cell's content starts at Y (device pixels from its top): the cell's page
  // boundary there lies between lines (else it cuts a line taller than the room).
  bool IsCellLineStart(TZTTableCellData& Cell, Integer Y) const;

  // The part printed on the index-th page of the table; nullptr for one it does not have (and for
  // the placeholder while the table is paginated).
  TZTTablePrintPart* TablePart(Integer index) const { return static_cast<TZTTablePrintPart*>(Part(index)); }
  void AddPart(std::unique_ptr<TZTTablePrintPart> part) { FPartsList.push_back(std::move(part)); }

  // Splitting over pages (Y: the room left on the page for the table, device pixels).
  bool InitSplit(const TZTScreenAndDevice& SaD) override;
  bool CanSplitFirst(Integer Y, const TZTScreenAndDevice& SaD, bool FirstOnPage, bool PageHasFootnotes,
                     bool FootnotesChangeHeight) override;
  // Builds the part for the current page in place of the trailing placeholder (an empty slot
  // that InitSplit adds); while the table goes on, a new placeholder follows it.
  bool SplitAt(Integer Y, const TZTScreenAndDevice& SaD, bool FirstOnPage, Integer& MaxHeight,
               bool FootnotesChangeHeight) override;
  void ResetPages() override;
  // The part printing a position of one of the table's cells: the first part holding the
  // cell's row, moved on by the cell's own page of the position.
  Integer GetPartNo(TCustomZTData* Data, Integer ItemNo, Integer OffsetInItem) override;
  // The footnotes referenced in any cell, nested tables included (table_print_footnotes.cpp).
  void AddAllFootnotes(TCustomZTData* PrintData, TZTFootnoteRefList& List, Integer& Height,
                       bool FootnotesChangeHeight) override;
  void RemoveAllFootnotes(TCustomZTData* PrintData, TZTFootnoteRefList& List, Integer& Height,
                          bool FootnotesChangeHeight) override;
  void DecHeightByFootnotes(TCustomZTData* PrintData, const TZTFootnoteRefList& List, Integer& Height,
                            bool& ThisPageHasFootnotes) override;

 private:
  // Where a cell's page that starts at content offset Start ends within Room pixels: the top of
  // the first line that does not fit, or the content's end (Finished). Without Force a page
  // whose first line does not fit gives -1; with it the page ends at Start + Room.
  Integer CellPageEnd(TZTTableCellData& Cell, Integer Start, Integer Room, bool Force, bool& Finished) const;
  // The lines of a cell's content, device pixels from its top: (top, bottom) each.
  std::vector<std::pair<Integer, Integer>> CellLines(TZTTableCellData& Cell) const;
  Integer CellContentHeight(TZTTableCellData& Cell) const;
  // Every slot of row r holds a cell that starts in r and spans no further row.
  bool RowCanBeCut(Integer r) const;
  // Cuts row r into Room content pixels for the part (its cells continuing from the part's top
  // cut line when Continued); False, leaving the part as it was, when a cell's first line does
  // not fit and Force is off. Sets the part's bottom cut line and FRowFinished; Used gets the
  // row's content height on this part.
  bool CutRow(TZTTablePrintPart& Part, Integer r, bool Continued, Integer Room, bool Force, Integer& Used);
  // Where row r's share ends, measured like RowStarts: the next row's start, or for the last
  // row the table's height plus the painter's closing step.
  Integer RowEnd(Integer r) const;
  // What a part's box loses against the row end after its last row (cell spacing and borders).
  Integer ClosingStep() const;
};

// Sets the table's device resolutions for a scope (nullptr: the screen); the previous ones
// come back after it, also on an exception.
class TZTCurSadScope {
 public:
  TZTCurSadScope(TZTTableItemInfo& table, const TZTScreenAndDevice* sad);
  ~TZTCurSadScope();
  TZTCurSadScope(const TZTCurSadScope&) = delete;
  TZTCurSadScope& operator=(const TZTCurSadScope&) = delete;

 private:
  TZTTableItemInfo& table_;
  const TZTScreenAndDevice* old_;
};

}  // namespace zt
