// What the paginator records for every page, kept by the page-layout editor and read by page
// painting, page geometry and page output.
//
// Arrays are indexed by page number - 1. They start with 100 entries and double whenever an
// index reaches their end, so long documents cost amortised constant time per page; entries
// past PageCount are stale and never read.
#pragma once

#include <vector>

#include "model/items/note_items.h"
#include "platform/rtl/types.h"
#include "tables/table_paint_request.h"

namespace nmb {

using platform::Integer;
using platform::TPoint;
using platform::TRect;

// The paginator's line state, also the element of its history of line starts (InfoRow).
struct TNMBItemInfo {
  Integer DrawItemNo = 0;
  Integer ItemNo = 0;
  Integer MinTop = 0;     // document Y where the page's content begins
  Integer Top = 0;        // the current drawing item's top
  Integer MaxBottom = 0;  // lowest bottom placed so far
  Integer MaxPageH = 0;   // largest content height reached on the page
  Integer ParaLine = 0;   // line number inside the current paragraph (1 at its first line)
  bool IsKeepNext = false;
  Integer KeepParaCount = 0;
  Integer ParaRow = 0;      // history index of the state at the paragraph's start
  Integer KeepParaRow = 0;  // history index of the state at the keep chain's start
  Integer TotalNoteHeight = 0;
  zt::TCustomZTNoteItemInfo* StartNote = nullptr;
  zt::TCustomZTNoteItemInfo* EndNote = nullptr;
};

// Where a page goes on inside a table past cells that the page before cut between their lines:
// the rest of its start row (InRow), or its rows with cells reaching into them from above. Each
// cut cell shows its drawing items from its cut's DrawItemNo on (the page before, those before
// it); Top is the document y where the page's content begins. Notes are the footnotes referenced
// in the cut cells' parts on this side of the cut, in document order: they are this page's, not
// the page's before.
struct TNMBTableCut {
  bool InRow = false;
  Integer Top = 0;
  std::vector<zt::TZTCellCut> Cells;
  std::vector<zt::TZTFootnoteItemInfo*> Notes;
};

// A note's part on a page: Height pixels of its text from document y From.
struct TNMBNotePiece {
  zt::TCustomZTNoteItemInfo* Note = nullptr;
  Integer From = 0;
  Integer Height = 0;
};
using TNMBNotePieces = std::vector<TNMBNotePiece>;

// The footnotes a page goes on with before its own: those the pages before had no room for, the
// first of them from document y From of its text (a line's top; 0: whole), the others whole.
struct TNMBNoteCarry {
  std::vector<zt::TCustomZTNoteItemInfo*> Notes;
  Integer From = 0;
  bool Empty() const { return Notes.empty(); }
  bool operator==(const TNMBNoteCarry&) const = default;
};

// How far what follows an edit moved: down by Y pixels, its items' and drawing items' numbers up by
// Items and DrawItems.
struct TNMBPageShift {
  Integer Y = 0, Items = 0, DrawItems = 0;
};

struct TNMBPageRecords {
  static constexpr Integer InitialCount = 100;

  // The page's slice of the main document in document pixels.
  std::vector<TRect> FZTPageRectArray;
  std::vector<Integer> PageStartItemNo, PageEndItemNo, PageStartDrawItemNo;
  // The table the page starts / ends inside (-1: none) and its first / last row there.
  std::vector<Integer> PageStartTableItem, PageEndTableItem, PageStartTableRow, PageEndTableRow;
  // The cut of a table's cells the page starts with (none: no InRow and no Cells).
  std::vector<TNMBTableCut> PageTopCut;
  // Height of the table heading rows repeated at the page's top (0: none).
  std::vector<Integer> PageHeader;
  // The document y down to which a line taller than the room on the page reaches, past the
  // slice's bottom (the page shows it as far as the page goes); 0: no line does.
  std::vector<Integer> PageOverflowBottom;
  // Space for the page's footnotes including the 10-pixel separator; -1 on an endnote page.
  std::vector<Integer> PageFootnoteHeight;
  std::vector<zt::TCustomZTNoteItemInfo*> PageFootnoteStart, PageFootnoteEnd;
  // The footnotes the page shows first, going on from the pages before.
  std::vector<TNMBNoteCarry> PageNoteCarry;
  // By endnote page number - 1: its first and last endnote, and the parts of the endnotes it
  // shows, in order (the first may go on from the page before, the last on the next page).
  std::vector<zt::TCustomZTNoteItemInfo*> PageEndnoteStart, PageEndnoteEnd;
  std::vector<TNMBNotePieces> PageEndnotePieces;
  // By endnote page number - 1: the room at the page's bottom for the footnotes its endnotes'
  // parts reference, below the page's own footnotes (with the 10-pixel separator when it has
  // none); 0 when they reference none. And those footnotes, each followed by the footnotes of
  // its text.
  std::vector<Integer> PageEndnoteFootnoteHeight;
  std::vector<TNMBNotePieces> PageEndnoteFootnotes;
  // The page's top-left on the screen, its zoom and its stacking order.
  std::vector<TPoint> PagePos;
  std::vector<float> PageZoomPercent;
  std::vector<Integer> UsePageOrders;
  // The paginator's history of line states.
  std::vector<TNMBItemInfo> InfoRow;
  // The paginator's line state where the page begins, from which a later pagination may go on.
  std::vector<TNMBItemInfo> PageStartState;
  // The last drawing item the break before the page looked at: the line that did not fit or that
  // breaks the page; keep rules may start the page lines before it.
  std::vector<Integer> PageBreakDrawItemNo;
  // The distinct stacking orders in ascending order (countPO of them are in use).
  std::vector<Integer> ListPOrder;
  Integer countPO = 0;

  TNMBPageRecords() {
    Resize(InitialCount);
    InfoRow.resize(InitialCount);
    ListPOrder.resize(10);
    PageZoomPercent[0] = 100;
    UsePageOrders[0] = 0;
  }
  Integer Capacity() const { return static_cast<Integer>(FZTPageRectArray.size()); }
  // Page i (page number - 1) starts inside a table: past its first row, or inside a row cut over
  // pages.
  bool StartsInsideTable(std::size_t i) const {
    return PageStartTableItem[i] >= 0 && (PageStartTableRow[i] > 0 || PageTopCut[i].InRow);
  }
  // Page `to` becomes page `from` of another pagination, whose document has moved by `shift`
  // since (a main page that starts outside any table).
  void TakePage(const TNMBPageRecords& other, std::size_t from, std::size_t to, const TNMBPageShift& shift) {
    auto item = [&](Integer no) { return no >= 0 ? no + shift.Items : no; };
    const TRect& r = other.FZTPageRectArray[from];
    FZTPageRectArray[to] = TRect{r.left, r.top + shift.Y, r.right, r.bottom + shift.Y};
    PageStartItemNo[to] = item(other.PageStartItemNo[from]);
    PageEndItemNo[to] = item(other.PageEndItemNo[from]);
    PageStartDrawItemNo[to] = other.PageStartDrawItemNo[from] + shift.DrawItems;
    PageStartTableItem[to] = item(other.PageStartTableItem[from]);
    PageEndTableItem[to] = item(other.PageEndTableItem[from]);
    PageStartTableRow[to] = other.PageStartTableRow[from];
    PageEndTableRow[to] = other.PageEndTableRow[from];
    PageTopCut[to] = other.PageTopCut[from];
    PageTopCut[to].Top += shift.Y;
    PageHeader[to] = other.PageHeader[from];
    const Integer overflow = other.PageOverflowBottom[from];
    PageOverflowBottom[to] = overflow > 0 ? overflow + shift.Y : 0;
    PageFootnoteHeight[to] = other.PageFootnoteHeight[from];
    PageFootnoteStart[to] = other.PageFootnoteStart[from];
    PageFootnoteEnd[to] = other.PageFootnoteEnd[from];
    PageNoteCarry[to] = other.PageNoteCarry[from];
    PageStartState[to] = Shifted(other.PageStartState[from], shift);
    PageBreakDrawItemNo[to] = other.PageBreakDrawItemNo[from] + shift.DrawItems;
  }
  static TNMBItemInfo Shifted(TNMBItemInfo s, const TNMBPageShift& shift) {
    s.DrawItemNo += shift.DrawItems;
    s.ItemNo += shift.Items;
    s.MinTop += shift.Y;
    s.Top += shift.Y;
    s.MaxBottom += shift.Y;
    return s;
  }
  // Doubles the arrays until `index` is inside them.
  void EnsureIndex(Integer index) {
    Integer n = Capacity();
    while (index >= n) n *= 2;
    if (n != Capacity()) Resize(n);
  }

 private:
  void Resize(Integer n) {
    const auto size = static_cast<std::size_t>(n);
    FZTPageRectArray.resize(size);
    for (auto* v : {&PageStartItemNo, &PageEndItemNo, &PageStartDrawItemNo, &PageStartTableItem, &PageEndTableItem,
                    &PageStartTableRow, &PageEndTableRow, &PageHeader, &PageOverflowBottom, &PageFootnoteHeight,
                    &PageEndnoteFootnoteHeight, &UsePageOrders, &PageBreakDrawItemNo})
      v->resize(size);
    for (auto* v : {&PageFootnoteStart, &PageFootnoteEnd, &PageEndnoteStart, &PageEndnoteEnd}) v->resize(size);
    PageTopCut.resize(size);
    PageNoteCarry.resize(size);
    PageEndnotePieces.resize(size);
    PageEndnoteFootnotes.resize(size);
    PageStartState.resize(size);
    PagePos.resize(size);
    PageZoomPercent.resize(size);
  }
};

}  // namespace nmb
