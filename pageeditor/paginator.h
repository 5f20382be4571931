// One pagination of the main document: the main editor's column (laid out once at zoom 100)
// cut into pages, written into the control's page records.
//
// What holds:
// - One pass over the drawing items in document order. A break only ever backs off to a line
//   start of the page being filled (keep rules, floating boxes), so the work stays linear.
// - Every page holds at least one line, or one table row or a share of one: a line taller than
//   the page stays on its page, a back-off that would empty the page is refused, and a table row
//   that opens a page and does not fit is cut between its cells' lines, each cell that has lines
//   left showing one at least. So every break moves forward and the page count is finite. Such a
//   line reaches below the page's slice: the page shows it as far as the page goes
//   (PageOverflowBottom).
// - A table's cells are only ever cut at line starts, each line shown on one page: a page that
//   goes on inside a row, or below a cell spanning rows, starts as high as the highest line
//   left over (TNMBTableCut).
// - The history InfoRow holds the state at each line start of the current page; entry 0 is the
//   page's first line.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "layout/draw_items.h"
#include "pageeditor/page_records.h"
#include "tables/table_main_cell_sweep.h"

namespace zt {
class TCustomZTFormattedData;
class TCustomZTItemInfo;
class TParaInfo;
class TZTTableCellData;
class TZTDrawLineInfo;
class TZTFootnoteItemInfo;
class TZTTableItemInfo;
class TZTSeqList;
class TZTStyle;
}  // namespace zt

namespace nmb {

class TNimbaraEdit;

// What a pagination was made with: another one may go on from it only when this is the same.
struct TNMBPaginationBasis {
  Integer W = 0, L = 0, T = 0, B = 0, A = 0, PageWidth = 0, TopMargin = 0;
  bool PageView = false, PageReset = false;
  bool operator==(const TNMBPaginationBasis&) const = default;
};

// The pagination the page records come from, for the next one to go on from after an edit.
struct TNMBPaginated {
  bool Valid = false;
  TNMBPaginationBasis Basis;
  Integer DrawItems = 0, Items = 0;
  Integer Pages = 0;  // main pages (endnote pages follow them)
};

class TNMBPaginator {
 public:
  explicit TNMBPaginator(TNimbaraEdit& control);
  // Paginates and returns the page count (the control's count is not set here). With `before`
  // and `changes` (the main document's drawing items changed since that pagination) it goes on
  // from the page before the first one the changes touch and takes over the pages of the
  // pagination before from where a page starts as one started there: the same records as a
  // whole pass.
  Integer Run(const TNMBPaginated* before = nullptr, const zt::TZTDrawLines::TChanges* changes = nullptr);
  // What this pagination was made with (valid when it placed drawing items).
  const TNMBPaginated& Made() const { return made; }
  bool NotesChanged() const { return FNotesChanged; }
  Integer EndnotePages() const { return FEndnotePages; }

 private:
  // Footnotes counted in some table rows.
  struct TNoteSum {
    Integer Height = 0;
    zt::TCustomZTNoteItemInfo* First = nullptr;
    zt::TCustomZTNoteItemInfo* Last = nullptr;
  };

  void PlaceDrawItem();
  void AppendHistory();
  bool IsTableItem(Integer itemNo) const;
  zt::TZTTableItemInfo* TableOf(Integer itemNo) const;
  const zt::TParaInfo* ParaOf(Integer itemNo) const;
  const zt::TParaInfo* ParaOf(const zt::TCustomZTItemInfo& item) const;

  // Footnotes: reserving a reference's space and numbering it on its page.
  void CountFootnote(zt::TZTFootnoteItemInfo* note, zt::TZTDrawLineInfo* d);
  void RenumberFootnote(zt::TZTFootnoteItemInfo* note, Integer counter, zt::TZTDrawLineInfo* d);
  void AddNotes(const TNoteSum& sum);
  // The room a footnote takes where its reference is placed, with the footnotes of its text: a
  // text longer than half a page counts as half a page there (the text goes on beside it, the
  // rest of it on the pages after).
  Integer Counted(const zt::TZTFootnoteItemInfo& note) const;
  // The footnotes page i shows that its room below its slice (sliceHeight tall) cannot hold go
  // on at the foot of the next page, cut between their lines (PageNoteCarry); the page keeps room
  // for those it shows. `last`: no page of text follows.
  void SettleNotes(Integer sliceHeight, bool last);
  // Pages of notes only, after the text's last page, for the notes still going on.
  void AppendNotePages();
  // The footnotes inside rows fromRow..toRow of a table, nested tables included.
  TNoteSum TableNotes(zt::TZTTableItemInfo& table, Integer fromRow, Integer toRow, bool renumber);
  void DocumentNotes(zt::TCustomZTData& doc, bool renumber, TNoteSum& sum);
  // A row of the table that shares a slot with a cell from an earlier row cannot start a page
  // slice. Each table's rows are swept once in a pagination.
  bool RowCoveredFromAbove(const zt::TZTTableItemInfo& table, Integer row);
  // The lookups of the table's cells over this pagination (made at the first use).
  zt::TZTCoveringCells& CoveringCells(const zt::TZTTableItemInfo& table);

  // Breaking. Each returns with the page closed and the next one started, or with no break.
  void BreakPage();
  void ApplyKeepRules();
  // The history index the floating boxes of S's line want the break at: -1 none, -2 refused.
  Integer FloatingTarget() const;
  // The table the page ends in and the one the next page starts with (row 0), for a break
  // before drawing item `restart`; beforeWholeTable: the next page starts outside any table.
  void RecordTableEnds(Integer restart, bool beforeWholeTable);
  void SetPreviousPageEnd();
  // False when the table stays whole on the page.
  bool SplitTable(zt::TZTTableItemInfo& table);
  Integer HeadingHeight(zt::TZTTableItemInfo& table) const;

  // Footnotes of cells cut over pages (paginator_cut_notes.cpp).
  using TNoteList = std::vector<zt::TZTFootnoteItemInfo*>;
  // The footnotes of `data` from item firstItem on, and of a table's rows from fromRow on, in
  // document order (nested tables included).
  static void NotesFrom(zt::TCustomZTData& data, Integer firstItem, TNoteList& notes);
  static void RowNotesFrom(const zt::TZTTableItemInfo& table, Integer fromRow, TNoteList& notes);
  // The footnotes referenced in the parts of cut cells of `table` that the page below the cut
  // shows, in document order.
  static void NotesBelowCut(const zt::TZTTableItemInfo& table, const std::vector<zt::TZTCellCut>& cells,
                            TNoteList& notes);
  // A page starting inside the table at S.ItemNo takes the footnotes its top cut carries first.
  void AddCarriedNotes();
  // The footnotes below `cut` (of the table at S.ItemNo) go on to the next page with their
  // lines: their room is given back here, and cut.Notes records them.
  void CarryNotesBelow(const zt::TZTTableItemInfo& table, TNMBTableCut& cut);
  // The room the footnotes below `cut` take.
  Integer HeightBelowCut(const zt::TZTTableItemInfo& table, const TNMBTableCut& cut);

  // Cutting table cells between their lines at a page's bottom edge (paginator_cells.cpp).
  // A cell that a cut goes through, at its own slot.
  using TCutCell = zt::TZTSlotMainCell;
  // The cells covering row x, each once.
  std::vector<TCutCell> CellsCovering(const zt::TZTTableItemInfo& table, Integer x);
  // The cells that reach from row x or above into row x + 1.
  std::vector<TCutCell> CellsCrossing(const zt::TZTTableItemInfo& table, Integer x);
  // The cuts of the cells of the table at S.ItemNo that the page starts with (nullptr: the page
  // does not start inside it).
  const std::vector<zt::TZTCellCut>* PageStartCuts() const;
  // Each cell's lines up to the document y `limit` (the lowest line bottom the page holds) stay on
  // the page; cut records the first drawing item the next page shows of each, and its Top comes
  // up to the highest top of what goes on (a turned cell, a slice of its box, goes on right
  // below the limit). A cell shows its lines from where `from` (the cuts the page starts with in
  // this table, at its top `tableTop`) left it. A table nested in a cell that the limit goes
  // through is cut as well (CutNestedTable). Keep rules move a cut up, never to the cell's first
  // line shown; with `forced` a cell with lines left shows one at least. False when some cell
  // with lines left shows none.
  bool CutCells(const zt::TZTTableItemInfo& table, Integer tableTop, const std::vector<TCutCell>& cells,
                const std::vector<zt::TZTCellCut>* from, Integer limit, bool forced, TNMBTableCut& cut);
  // A table nested in a cell, at document y `top` and `height` tall, that `limit` goes through:
  // its rows that fit stay on the page, the row the limit crosses is cut between its cells' lines
  // when each of them can begin above it (with `forced`, when the table opens the page's share of
  // the cell, whatever fits), and the next page goes on as `cut` says, its content from `cutTop`.
  // The page shows the table from where `from` left it (nullptr: its top). False when nothing of
  // the table can stay on the page, or nothing of it goes on.
  bool CutNestedTable(zt::TZTTableItemInfo& table, Integer top, Integer height, const zt::TZTNestedCut* from,
                      Integer limit, bool forced, zt::TZTNestedCut& cut, Integer& cutTop);
  enum class TRowCut { Refused, Whole, Cut };
  // Row x does not fit above `limit`. Cut: its cells are cut there into `cut` (InRow), each of
  // them able to begin on the page, or, `forced`, whatever fits. Whole (only `forced`): nothing
  // but the row's box goes on. Refused: the row waits for the next page.
  TRowCut CutRow(zt::TZTTableItemInfo& table, Integer x, Integer limit, bool forced, TNMBTableCut& cut);
  // The top of a row's cell boxes below the table's top.
  static Integer RowTop(const zt::TZTTableItemInfo& table, Integer row);
  void ClosePage(Integer bottomY);
  void StartNextPage(Integer restart, Integer top);
  void CloseLastPage();
  void AdjustBottomForTables(Integer page, bool withNext);
  void PlaceEndnotes();

  // Going on from the pagination before (paginator_resume.cpp). Sets the state to a page start
  // before the changes; false: the pass starts at the top.
  bool GoOnFrom(const TNMBPaginated& before, const zt::TZTDrawLines::TChanges& changes);
  // Nothing the pagination before was made of has changed: its pages stand.
  bool Unchanged(const TNMBPaginated& before, const zt::TZTDrawLines::TChanges& changes) const;
  // At the start of page i: when the page starts past the changes as one of the pagination
  // before did, with the same state, the pages from there are that pagination's, moved.
  bool TakeOverRest();
  bool SameStart(const TNMBPageRecords& old, Integer page, const TNMBPageShift& shift) const;

  TNimbaraEdit& c;
  TNMBPageRecords& p;
  zt::TCustomZTFormattedData& doc;
  const zt::TZTDrawLines& lines;
  zt::TZTStyle* style;
  zt::TZTSeqList* seqList;
  bool pageView, pageReset;
  bool hasFootnotes;  // any footnote, in the text or in table cells
  Integer W = 0, L = 0, R = 0, T = 0, B = 0, A = 0;

  Integer i = 0;  // the page being filled (page number - 1)
  TNMBItemInfo S;
  Integer j = 0;               // the drawing item being placed
  Integer P = 0;               // the page's first drawing item
  Integer pageStartItem = -1;  // the item of P
  bool AtPageStart = true, FirstLine = true;
  Integer SecondLine = 0;
  Integer n = 0;  // history length
  Integer k = 1;  // next footnote number on the page
  bool IsTable = false;
  // The item of the drawing item placed last and its paragraph style (an item has many drawing
  // items; looking them up once each keeps the pass on the drawing items).
  Integer placedItemNo = -1;
  zt::TCustomZTItemInfo* placedItem = nullptr;
  const zt::TParaInfo* placedPara = nullptr;
  Integer E = 0;  // bottom of the current item (tables)
  // The page's PageOverflowBottom: the lowest bottom of a line placed on it though taller than
  // the room (0: none).
  Integer overflowBottom = 0;
  bool FNotesChanged = false;
  Integer FEndnotePages = 0;
  TNoteSum tableNotes;  // counted for the current table drawing item (taken back at a break)
  std::map<const zt::TZTTableItemInfo*, zt::TZTCoveringCells> coveringCells;
  TNMBPaginated made;
  // While going on from a pagination before: its pages (from resumePage on), what changed since.
  std::unique_ptr<TNMBPageRecords> before;
  Integer beforePages = 0;
  // The first page this pass closes: the pages before it were closed for good, each told where
  // the next one starts.
  Integer resumePage = 0;
  zt::TZTDrawLines::TChanges changed;
  // The last page of the pagination before that went on with notes of the pages before it.
  Integer lastCarriedPage = -1;
  TNMBPageShift shift;
  bool tookOver = false;
};

}  // namespace nmb
