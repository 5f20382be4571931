// The printing drawing item of a table: what printing keeps of a table besides the table
// itself, namely the device resolutions it was formatted for, the rows repeated on every page,
// the print geometry with each cell's printing document, and the page parts that pagination
// cuts the table into. Its size is the table's printed size; SetSize leaves it.
//
// Every cell prints through its own printing document (Fmt.Rows, by slot), laid out for the
// printer at the cell's printed width, or for a turned cell at its printed height and drawn
// turned.
//
// Splitting goes between rows: every part shows the heading rows again, then the body rows that
// fit; a row with the page-break-before flag opens a new part. A row that does not fit is cut
// when each cell that starts in it can begin its first page in the room left (or when it opens
// its part): every such cell takes the lines that fit, a cell that goes on makes the part end
// with that row, and the next part shows the row again with only the cells that go on, each
// with its next page. A cell spanning rows is cut the same way as a cell of the row it starts
// in. A turned cell is cut anywhere, into slices of its box, each part going on with the next
// slice; it does not make its row be cut where no cell of lines is. Every part thus holds at
// least one row or a page of one, and cells show each of their pages on one part.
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
class TCellPtblZTData;
class TCustomMultiPagePtblZTData;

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
  // covered slot).
  TZTTableItemFormattingInfo Fmt{true};

  // The printing document of the cell whose main slot is (Row, Col); nullptr for none.
  TCellPtblZTData* CellDoc(Integer Row, Integer Col) const;

  // The part printed on the index-th page of the table; nullptr for one it does not have (and for
  // the placeholder while the table is paginated).
  TZTTablePrintPart* TablePart(Integer index) const { return static_cast<TZTTablePrintPart*>(Part(index)); }
  void AddPart(std::unique_ptr<TZTTablePrintPart> part) { FPartsList.push_back(std::move(part)); }

  // Splitting over pages (Y: the room left on the page for the table, device pixels).
  bool InitSplit(const TZTScreenAndDevice& SaD) override;
  bool CanSplitFirst(Integer Y, const TZTScreenAndDevice& SaD, bool FirstOnPage, bool& PageHasFootnotes,
                     bool FootnotesChangeHeight) override;
  // Builds the part for the current page in place of the trailing placeholder (an empty slot
  // that InitSplit adds); while the table goes on, a new placeholder follows it. The footnotes
  // referenced by what the part prints (and, on the first part, by the heading rows) join
  // Footnotes; with FootnotesChangeHeight the part leaves them their room and MaxHeight loses it.
  // When footnotes met late in the part take room that rows before them filled already, the
  // part is built once more with that room kept free.
  bool SplitAt(Integer Y, const TZTScreenAndDevice& SaD, bool FirstOnPage, TZTFootnoteRefList& Footnotes,
               Integer& MaxHeight, bool FootnotesChangeHeight) override;
  // Forgets every part and every page of the cells.
  void ResetPages() override;
  // Takes the last part back: the cells that went on into it lose that page, the cells that
  // started in it every page. The part's footnotes are not touched: whoever takes back the page
  // the part opens (a cut cell holding the table) has taken them off that page's list with
  // RemoveAllFootnotes, as the page's other items.
  void UnformatLastPage() override;
  // The part printing a position of one of the table's cells (or of a document nested in
  // one): the part holding the cell's row, moved on by the cell's own page of the position.
  Integer GetPartNo(TCustomZTData* Data, Integer ItemNo, Integer OffsetInItem) override;
  // The footnotes referenced in any cell, nested tables included (table_print_footnotes.cpp).
  void AddAllFootnotes(TCustomZTData* PrintData, TZTFootnoteRefList& List, Integer& Height,
                       bool FootnotesChangeHeight) override;
  void RemoveAllFootnotes(TCustomZTData* PrintData, TZTFootnoteRefList& List, Integer& Height,
                          bool FootnotesChangeHeight) override;
  void DecHeightByFootnotes(TCustomZTData* PrintData, const TZTFootnoteRefList& List, Integer& Height,
                            bool& ThisPageHasFootnotes) override;

 private:
  // Room test and placement of one row's cells (see the .cpp).
  struct TRowCell;
  std::vector<TRowCell> CellsStartingIn(Integer r) const;
  // Whether row r can begin in Room pixels: every cell shows whole or its first lines there;
  // with FootnotesChangeHeight, together with the footnotes they reference (PageHasFootnotes as
  // in CanSplitFirst).
  bool CanBeginRow(Integer r, Integer Room, bool& PageHasFootnotes, bool FootnotesChangeHeight) const;
  // The part of the rows from First on (Prev: the part before, nullptr for the first) in Y
  // pixels; the footnotes of what it places join Footnotes, taking their room as they come
  // with FootnotesChangeHeight. Overlaps: the rows reach into the room the footnotes took.
  std::unique_ptr<TZTTablePrintPart> BuildPart(Integer First, const TZTTablePrintPart* Prev, Integer Y,
                                               TZTFootnoteRefList& Footnotes, bool FootnotesChangeHeight,
                                               bool& Overlaps);
  // Takes back the cell pages a part formatted; their footnotes leave Footnotes.
  void UnformatPart(const TZTTablePrintPart& Part, TZTFootnoteRefList& Footnotes);
  // Some printing document of a cell (the footnote documents and the separator come through
  // it); nullptr when every cell is turned.
  TCustomMultiPagePtblZTData* AnyCellDoc() const;
  // The footnotes of one cell (through its printing document, which places the references; a
  // turned cell's among its items) or of the cells starting in rows FirstRow..LastRow: Add and
  // Remove as a document's AddFootnotesOfRange / RemoveFootnotesOfRange with Flag the
  // ChangeHeight, Count as CountFootnotesOfRange with Flag the PageHasFootnotes.
  enum class TFootnoteWalk { Add, Remove, Count };
  void WalkCellFootnotes(TFootnoteWalk Walk, TZTTableCellData& Cell, TCellPtblZTData* Doc,
                         TCustomMultiPagePtblZTData* Source, TZTFootnoteRefList& List, Integer& Height,
                         bool& Flag) const;
  void WalkRowFootnotes(TFootnoteWalk Walk, Integer FirstRow, Integer LastRow, TCustomMultiPagePtblZTData* Source,
                        TZTFootnoteRefList& List, Integer& Height, bool& Flag) const;
  // A row's content height without what cells spanning rows add to it.
  Integer OwnRowHeight(Integer r, const std::vector<TRowCell>& Cells) const;
  // What a row's box takes besides its content: paddings, cell borders and spacing.
  Integer RowAllowance() const;
  // What a part's box loses against the row end after its last row (cell spacing and borders).
  Integer ClosingStep() const;
  // The rows a cell whose main row is MainRow spans from Row on (at least 1).
  Integer SpanFrom(const TZTTableCellData& Cell, Integer MainRow, Integer Row) const;
  // The cell forgets its pages; its footnotes leave Footnotes.
  void ResetCell(const TRowCell& Cell, TZTFootnoteRefList& Footnotes);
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
