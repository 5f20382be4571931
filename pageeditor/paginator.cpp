// Pagination of the main document into the page records: the line-by-line pass, the keep
// rules, closing pages and the endnote pages. Tables and footnotes inside them are in
// paginator_tables.cpp; the control's entry point and the page positioner at the end.
#include "pageeditor/paginator.h"

#include <algorithm>
#include <utility>

#include "editor/edit_data.h"
#include "foundation/styles/para_styles.h"
#include "model/items/note_items.h"
#include "model/items/note_order.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/note_pieces.h"
#include "platform/rtl/sysutils.h"
#include "tables/table_item.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

bool HasOption(const TParaInfo* para, TZTParaOption option) { return para && para->Options().Contains(option); }

// How many drawing items, and how many items, ahead the pass asks memory for what it meets next.
constexpr Integer kLookAhead = 24;
constexpr Integer kItemsAhead = 4;

}  // namespace

TNMBPaginator::TNMBPaginator(TNimbaraEdit& control)
    : c(control),
      p(control.FPages),
      doc(*control.FZentrovaEdit->ZTData),
      lines(doc.DrawItems),
      style(doc.GetZTStyle()),
      seqList(doc.GetSeqList(false)),
      pageView(control.FPageProperty->PageViewMode()),
      pageReset(style && style->FootnotePageReset()),
      hasFootnotes(GetFirstFootnote(&doc, true) != nullptr) {}

// Tables and notes have style numbers of their own, never the paragraph's default text style.
bool TNMBPaginator::IsTableItem(Integer itemNo) const { return doc.GetItem(itemNo)->StyleNo == ztsnTable; }

TZTTableItemInfo* TNMBPaginator::TableOf(Integer itemNo) const {
  return dynamic_cast<TZTTableItemInfo*>(doc.GetItem(itemNo));
}

const TParaInfo* TNMBPaginator::ParaOf(Integer itemNo) const { return ParaOf(*doc.GetItem(itemNo)); }

const TParaInfo* TNMBPaginator::ParaOf(const TCustomZTItemInfo& item) const {
  if (!style || style->ParaStyles()->Count() == 0) return nullptr;
  Integer paraNo = item.ParaNo;
  if (paraNo < 0 || paraNo >= style->ParaStyles()->Count()) paraNo = 0;
  return style->ParaStyles()->Items(paraNo);
}

Integer TNMBPaginator::Run(const TNMBPaginated* previous, const TZTDrawLines::TChanges* changes) {
  W = c.FZentrovaEdit->MinTextWidth();
  L = c.FLeftMargin100Pix;
  R = L + W;
  T = c.GetHeaderOffs();
  B = c.GetFooterOffs();
  TNMBPageProperty& page = *c.FPageProperty;
  if (page.PageNoVisible() && c.FFormatCanvas) {
    c.FFormatCanvas->Font().Assign(page.PageNoFont());
    const Integer h = c.FFormatCanvas->TextHeight(u"1");
    if (page.PageNoVAlign() == nmbvaDown)
      B = std::max(h, B);
    else
      T = std::max(h, T);
  }
  A = c.FPageHeight100Pix - T - B;
  made.Basis = TNMBPaginationBasis{W, L, T, B, A, c.FPageWidth100Pix, c.FZentrovaEdit->TopMargin(), pageView, pageReset};

  if (lines.Count() == 0) {
    p.FZTPageRectArray[0] = TRect{0, 0, W, A};
    p.PageStartItemNo[0] = 0;
    p.PageEndItemNo[0] = -1;
    p.PageStartDrawItemNo[0] = -1;
    p.PageStartTableItem[0] = p.PageEndTableItem[0] = p.PageEndTableRow[0] = -1;
    p.PageStartTableRow[0] = 0;
    p.PageTopCut[0] = TNMBTableCut{};
    p.PageHeader[0] = 0;
    p.PageOverflowBottom[0] = 0;
    p.PageFootnoteHeight[0] = 0;
    p.PageFootnoteStart[0] = p.PageFootnoteEnd[0] = nullptr;
    p.PageNoteCarry[0] = TNMBNoteCarry{};
    return 1;
  }

  if (previous && changes && Unchanged(*previous, *changes)) {
    made = *previous;
    i = made.Pages;
    PlaceEndnotes();
    return i;
  }
  if (!previous || !changes || !GoOnFrom(*previous, *changes)) {
    S = TNMBItemInfo{};
    S.ItemNo = lines[0]->ItemNo;
    S.MinTop = S.MaxBottom = c.FZentrovaEdit->TopMargin();
    S.Top = lines[0]->Top;
    p.PageStartTableItem[0] = -1;
    p.PageStartTableRow[0] = 0;
    p.PageTopCut[0] = TNMBTableCut{};
    p.PageNoteCarry[0] = TNMBNoteCarry{};
    p.PageHeader[0] = 0;
    p.PageStartState[0] = S;
    p.PageBreakDrawItemNo[0] = 0;
    pageStartItem = S.ItemNo;
    IsTable = IsTableItem(S.ItemNo);
  }
  const Integer last = lines.Count() - 1;
  while (j <= last && !tookOver) PlaceDrawItem();
  if (!tookOver && P <= last) CloseLastPage();
  made.Valid = true;
  made.DrawItems = lines.Count();
  made.Items = doc.ItemCount();
  made.Pages = i;
  PlaceEndnotes();
  return i;
}

void TNMBPaginator::AppendHistory() {
  if (n >= static_cast<Integer>(p.InfoRow.size())) p.InfoRow.resize(2 * p.InfoRow.size());
  p.InfoRow[static_cast<std::size_t>(n)] = S;
  ++n;
}

void TNMBPaginator::PlaceDrawItem() {
  // Items and drawing items lie scattered in memory and the pass meets each once: asking for
  // those a few steps ahead keeps it from waiting on memory at every item.
  if (j + kLookAhead < lines.Count()) __builtin_prefetch(lines[j + kLookAhead]);
  TZTDrawLineInfo* d = lines[j];
  if (d->ItemNo + kItemsAhead < doc.ItemCount()) __builtin_prefetch(doc.GetItem(d->ItemNo + kItemsAhead));
  const bool newLine = d->FromNewLine;
  const bool firstOfItem = j == 0 || lines[j - 1]->ItemNo != d->ItemNo;
  S.DrawItemNo = j;
  S.ItemNo = d->ItemNo;
  S.Top = std::min(d->GetObjectTop(), d->Top);
  if (S.ItemNo != placedItemNo) {
    placedItemNo = S.ItemNo;
    placedItem = doc.GetItem(S.ItemNo);
    placedPara = ParaOf(*placedItem);
  }
  TCustomZTItemInfo* item = placedItem;
  if (firstOfItem) IsTable = item->StyleNo == ztsnTable;
  const TParaInfo* para = placedPara;

  // Paragraph lines and the keep-with-next chain (the keep paragraph and the one after it).
  const bool paraStart = firstOfItem && item->ParaStart(false);
  if (paraStart) {
    S.ParaRow = n;
    S.ParaLine = 1;
  } else if (newLine) {
    ++S.ParaLine;
  }
  if (HasOption(para, ztpaoKeepWithNext)) {
    if (S.IsKeepNext && S.KeepParaCount > 0) {
      S.IsKeepNext = false;
      S.KeepParaCount = 0;
    }
    if (!S.IsKeepNext && paraStart) {
      S.KeepParaRow = n;
      S.IsKeepNext = true;
      S.KeepParaCount = 0;
    }
  } else if (S.IsKeepNext && paraStart && ++S.KeepParaCount >= 2) {
    S.IsKeepNext = false;
    S.KeepParaCount = 0;
  }

  if (newLine) {
    if (!FirstLine && SecondLine == 0) SecondLine = j;
    if (FirstLine)
      FirstLine = false;
    else
      AtPageStart = false;
  }

  TZTTableItemInfo* table = IsTable ? dynamic_cast<TZTTableItemInfo*>(item) : nullptr;
  const auto at = static_cast<std::size_t>(i);
  const bool startsInside = p.PageStartTableItem[at] == S.ItemNo;
  // A table placed anew has no cell cut by a page yet.
  const bool inside = startsInside && p.StartsInsideTable(at);
  if (table && firstOfItem && !inside) table->ClearPageCuts();
  const bool continuesTable = AtPageStart && table && inside;
  if (AtPageStart && table && table->BorderVSpacing() < 0) S.Top += table->PixelsY(table->BorderVSpacing());
  if (continuesTable) {
    // The page starts with the rest of a cut row, or at a row, as high as what cells cut between
    // their lines leave over.
    const TNMBTableCut& cut = p.PageTopCut[at];
    S.Top += RowTop(*table, p.PageStartTableRow[at]);
    if (cut.InRow)
      S.Top = cut.Top;
    else if (!cut.Cells.empty())
      S.Top = std::min(S.Top, cut.Top);
    S.MinTop = S.MaxBottom = S.Top;
  } else {
    S.MinTop = std::min(S.MinTop, S.Top);
    S.MaxPageH = std::max(S.MaxPageH, S.Top - S.MinTop);
  }
  const Integer bottom = d->GetObjectTop() + d->GetObjectHeight();
  E = bottom;
  if (newLine || continuesTable) AppendHistory();

  if (item->StyleNo == ztsnFootnote) CountFootnote(static_cast<TZTFootnoteItemInfo*>(item), d);

  auto fits = [&] { return bottom - S.MinTop < A - p.PageHeader[static_cast<std::size_t>(i)] - S.TotalNoteHeight; };
  // A line taller than the page stays on the page its first line started, which shows it as far
  // as the page goes.
  const bool tooTall = !fits();
  bool brk = tooTall && (SecondLine != 0 || table);
  if (tooTall && !brk) overflowBottom = std::max(overflowBottom, bottom);
  const Integer kBeforeTable = k;
  if (table && !brk) {
    // A row cut on the page before: the footnotes of its lines here come first (the top cut carries them).
    const Integer fromRow =
        startsInside ? std::max(p.PageStartTableRow[at], 0) + (p.PageTopCut[at].InRow ? 1 : 0) : 0;
    if (startsInside) AddCarriedNotes();
    const TNoteSum sum = TableNotes(*table, fromRow, table->RowCount() - 1, true);
    AddNotes(sum);
    brk = !fits();
  }
  const bool pb = firstOfItem && S.ItemNo != pageStartItem && item->PageBreakBefore();
  if (pb && !brk && n > 0) {
    TNMBItemInfo& lineStart = p.InfoRow[static_cast<std::size_t>(n - 1)];
    lineStart.MaxBottom = std::max(S.Top, lineStart.MaxBottom);
  }
  // A table that may not be split stays whole on the page.
  if (brk && table && !pb && !table->PrintOptions().Contains(zttoRowsSplit)) brk = false;

  if (pageView && (brk || pb)) {
    if (table) k = kBeforeTable;
    p.EnsureIndex(i + 1);
    // The state at the current line's start: what this line and its notes added is undone.
    if (n > 0) S = p.InfoRow[static_cast<std::size_t>(n - 1)];
    if (!table || (!AtPageStart && pb)) {
      BreakPage();
      return;
    }
    if (SplitTable(*table)) return;
    // Every row fits: the table stays, with its notes counted row by row.
  }

  Integer right = d->Left + d->Width;
  if (table && table->BorderHSpacing() < 0) right -= table->PixelsX(table->BorderHSpacing()) - 1;
  R = std::min(std::max(R, right), c.FPageWidth100Pix);
  S.MaxBottom = std::max(S.MaxBottom, (table ? E : bottom) + 1);
  ++j;
}

// ---- Footnotes of the main flow.

void TNMBPaginator::RenumberFootnote(TZTFootnoteItemInfo* note, Integer counter, TZTDrawLineInfo* d) {
  if (note->NMBCounter == counter) return;
  note->NMBCounter = counter;
  note->CalcDisplayString(seqList);
  c.UpdateNoteEx(note);
  if (d) d->Width = note->GetWidth(style);
  FNotesChanged = true;
}

void TNMBPaginator::CountFootnote(TZTFootnoteItemInfo* note, TZTDrawLineInfo* d) {
  if (pageReset) {
    RenumberFootnote(note, k, d);
    ++k;
  } else {
    note->NMBCounter = -1;
    note->CalcDisplayString(seqList);
  }
  AddNotes(TNoteSum{Counted(*note), note, note});
}

Integer TNMBPaginator::Counted(const TZTFootnoteItemInfo& note) const {
  return std::min(HeightWithItsFootnotes(note), A / 2);
}

void TNMBPaginator::AddNotes(const TNoteSum& sum) {
  if (!sum.First) return;
  if (S.TotalNoteHeight == 0) S.TotalNoteHeight = 10;  // the separator above the notes
  S.TotalNoteHeight += sum.Height;
  if (!S.StartNote) S.StartNote = sum.First;
  S.EndNote = sum.Last;
}

// ---- Breaking before a line.

void TNMBPaginator::BreakPage() {
  ApplyKeepRules();
  const Integer restart = S.DrawItemNo;
  RecordTableEnds(restart, false);
  p.PageHeader[static_cast<std::size_t>(i + 1)] = 0;
  ClosePage(std::max(S.MinTop, S.MaxBottom));
  StartNextPage(restart, S.Top);
}

Integer TNMBPaginator::FloatingTarget() const {
  const Integer s = S.DrawItemNo;
  Integer lineTop = lines[s]->GetObjectTop();
  for (Integer x = s; x < lines.Count() && (x == s || !lines[x]->FromNewLine); ++x)
    lineTop = std::min(lineTop, std::min(lines[x]->Top, lines[x]->GetObjectTop()));
  const Integer box = lines.FindFirstFloatingAboveDrawItem(s, P, lineTop, true);
  if (box < 0) return -1;
  if (SecondLine == 0 || box < SecondLine) return -2;
  Integer h = n - 1;
  while (h >= 0 && p.InfoRow[static_cast<std::size_t>(h)].DrawItemNo > box) --h;
  return h >= 1 ? h : -2;
}

// Backs the break off to an earlier line start of the page when the rules ask for it. A target
// that would leave the page empty is refused; the rules are then relaxed step by step (first
// keep-with-next, then keep-together and widow/orphan control) and applied again from the
// original break.
void TNMBPaginator::ApplyKeepRules() {
  const Integer startN = n;
  for (int pass = 0; pass < 3; ++pass) {
    bool refused = false, moved = false, changed = true;
    while (changed) {
      changed = false;
      const TParaInfo* para = ParaOf(S.ItemNo);
      Integer target = -1;
      auto take = [&](Integer row) { target = target < 0 ? row : std::min(target, row); };
      if (pass < 2) {
        if (HasOption(para, ztpaoKeepLinesTogether) && S.ParaLine > 1) take(S.ParaRow);
        // The paragraph's first line would stay alone.
        if (HasOption(para, ztpaoWidowOrphanControl) && S.ParaLine == 2) take(S.ParaRow);
      }
      if (pass < 1 && S.IsKeepNext) take(S.KeepParaRow);
      const Integer floating = FloatingTarget();
      if (floating >= 0) take(floating);
      if (target == 0 || floating == -2) refused = true;
      if (target >= 1 && target < n - 1) {
        S = p.InfoRow[static_cast<std::size_t>(target)];
        n = target + 1;
        changed = moved = true;
      }
    }
    if (!refused || pass == 2) return;
    if (moved) {
      n = startN;
      S = p.InfoRow[static_cast<std::size_t>(n - 1)];
    }
  }
}

void TNMBPaginator::RecordTableEnds(Integer restart, bool beforeWholeTable) {
  const auto at = static_cast<std::size_t>(i);
  const Integer prev = restart > 0 ? lines[restart - 1]->ItemNo : -1;
  if (prev >= 0 && IsTableItem(prev)) {
    p.PageEndTableItem[at] = prev;
    p.PageEndTableRow[at] = TableOf(prev)->RowCount();
  } else {
    p.PageEndTableItem[at] = p.PageEndTableRow[at] = -1;
  }
  const Integer cur = lines[restart]->ItemNo;
  p.PageStartTableItem[at + 1] = !beforeWholeTable && IsTableItem(cur) ? cur : -1;
  p.PageStartTableRow[at + 1] = beforeWholeTable ? -1 : 0;
  p.PageTopCut[at + 1] = TNMBTableCut{};
}

// ---- Closing pages.

void TNMBPaginator::AdjustBottomForTables(Integer page, bool withNext) {
  const auto at = static_cast<std::size_t>(page);
  TRect& r = p.FZTPageRectArray[at];
  if (p.PageEndTableItem[at] >= 0) {
    const TZTTableItemInfo* t = TableOf(p.PageEndTableItem[at]);
    const Integer spacing = t && t->BorderVSpacing() < 0 ? t->PixelsY(t->BorderVSpacing()) : 0;
    r.bottom += spacing < 0 ? -spacing : 1;
  } else if (withNext && p.PageStartTableItem[at + 1] >= 0) {
    const TZTTableItemInfo* t = TableOf(p.PageStartTableItem[at + 1]);
    if (t && t->BorderVSpacing() < 0) r.bottom += t->PixelsY(t->BorderVSpacing());
  }
}

// The previous page ends with the item before this page's first drawing item, or with the table
// this page continues (from a row past the first).
void TNMBPaginator::SetPreviousPageEnd() {
  const auto at = static_cast<std::size_t>(i);
  const Integer table = p.PageStartTableItem[at];
  const bool continues = p.StartsInsideTable(at) && !doc.GetItemPageBreakBefore(table);
  const Integer end = continues ? table : lines[std::max(P - 1, 0)]->ItemNo;
  p.PageEndItemNo[at - 1] = std::max(end, p.PageStartItemNo[at - 1]);
}

void TNMBPaginator::ClosePage(Integer bottomY) {
  const auto at = static_cast<std::size_t>(i);
  if (p.PageStartTableItem[at] < 0) p.PageHeader[at] = 0;
  TRect& r = p.FZTPageRectArray[at];
  r.left = L;
  r.right = R;
  r.top = S.MinTop - p.PageHeader[at] - 1;
  r.bottom = std::min(bottomY, r.top + A);
  p.PageStartItemNo[at] = p.PageStartTableItem[at] >= 0 ? p.PageStartTableItem[at] : lines[P]->ItemNo;
  p.PageStartDrawItemNo[at] = P;
  if (i > resumePage) SetPreviousPageEnd();
  p.PageEndItemNo[at] = doc.ItemCount() - 1;
  p.PageOverflowBottom[at] = overflowBottom > r.bottom ? overflowBottom : 0;
  p.PageFootnoteHeight[at] = S.TotalNoteHeight;
  p.PageFootnoteStart[at] = S.StartNote;
  p.PageFootnoteEnd[at] = S.EndNote;
  SettleNotes(r.bottom - r.top, false);
  if (i > resumePage) AdjustBottomForTables(i - 1, true);
  if (c.FViewProperty->FreePosPage()) c.PlacePage(i + 1);
}

void TNMBPaginator::StartNextPage(Integer restart, Integer top) {
  S.StartNote = S.EndNote = nullptr;
  // The notes the page goes on with stand first at its foot.
  const TNMBNoteCarry& carry = p.PageNoteCarry[static_cast<std::size_t>(i + 1)];
  S.TotalNoteHeight = carry.Empty() ? 0 : 10 + std::min(CarriedNotesHeight(carry), A / 2);
  S.MinTop = top;
  S.MaxPageH = S.KeepParaCount = S.ParaLine = 0;
  S.ParaRow = S.KeepParaRow = 0;
  S.IsKeepNext = false;
  overflowBottom = 0;
  p.PageBreakDrawItemNo[static_cast<std::size_t>(i + 1)] = std::max(j, restart);
  P = j = restart;
  pageStartItem = restart < lines.Count() ? lines[restart]->ItemNo : -1;
  R = L + W;
  AtPageStart = FirstLine = true;
  SecondLine = 0;
  k = 1;
  n = 0;
  ++i;
  p.PageStartState[static_cast<std::size_t>(i)] = S;
  if (before) tookOver = TakeOverRest();
}

void TNMBPaginator::CloseLastPage() {
  p.EnsureIndex(i + 1);
  const auto at = static_cast<std::size_t>(i);
  const Integer last = lines.Count() - 1;
  if (p.PageStartTableItem[at] < 0) p.PageHeader[at] = 0;
  TRect& r = p.FZTPageRectArray[at];
  r.left = L;
  r.right = R;
  r.top = S.MinTop - p.PageHeader[at] - 1;
  const TParaInfo* para = ParaOf(lines[last]->ItemNo);
  if (para && style) S.MaxBottom += style->GetAsPixels(para->SpaceAfter());
  Integer Y = std::max(S.MinTop, S.MaxBottom);
  if (!pageView && S.TotalNoteHeight > 0) Y += S.TotalNoteHeight;
  r.bottom = pageView ? std::min(Y, r.top + A) : Y;
  p.PageStartItemNo[at] = lines[P]->ItemNo;
  p.PageStartItemNo[at + 1] = 0;
  p.PageStartDrawItemNo[at] = P;
  p.PageEndItemNo[at] = std::max(p.PageStartItemNo[at], lines[last]->ItemNo);
  if (i > resumePage) {
    SetPreviousPageEnd();
    AdjustBottomForTables(i - 1, true);
  }
  // A document that ends with a table: the bottom takes in its border.
  p.PageEndTableItem[at] = IsTableItem(lines[last]->ItemNo) ? lines[last]->ItemNo : -1;
  AdjustBottomForTables(i, false);
  p.PageEndTableItem[at] = p.PageEndTableRow[at] = -1;
  p.PageOverflowBottom[at] = overflowBottom > r.bottom ? overflowBottom : 0;
  p.PageFootnoteHeight[at] = S.TotalNoteHeight;
  p.PageFootnoteStart[at] = S.StartNote;
  p.PageFootnoteEnd[at] = S.EndNote;
  SettleNotes(r.bottom - r.top, true);
  if (c.FViewProperty->FreePosPage()) c.PlacePage(i + 1);
  ++i;
  AppendNotePages();
}

void TNMBPaginator::SettleNotes(Integer sliceHeight, bool last) {
  const auto at = static_cast<std::size_t>(i);
  p.EnsureIndex(i + 1);
  TNMBNoteCarry& next = p.PageNoteCarry[at + 1];
  next = TNMBNoteCarry{};
  // Outside the page view the one page is as tall as the text and its notes.
  if (!hasFootnotes || !pageView) return;
  TNMBNotePieces pieces = PageNotePieces(p, at, !last, doc);
  // As the fit of a line and its notes allows: the slice's last pixel row is blank.
  const Integer room = A - sliceHeight + 1;
  const Integer needed = NotePiecesRoom(pieces);
  if (needed <= room) {
    p.PageFootnoteHeight[at] = std::max(p.PageFootnoteHeight[at], needed);
    return;
  }
  p.PageFootnoteHeight[at] = CutNotePieces(pieces, room, false, next);
}

void TNMBPaginator::AppendNotePages() {
  while (!p.PageNoteCarry[static_cast<std::size_t>(i)].Empty()) {
    p.EnsureIndex(i + 1);
    const auto at = static_cast<std::size_t>(i);
    p.FZTPageRectArray[at] = TRect{L, 0, L + W, 0};
    p.PageStartItemNo[at] = p.PageEndItemNo[at] = p.PageStartDrawItemNo[at] = -1;
    p.PageStartTableItem[at] = p.PageStartTableRow[at] = p.PageEndTableItem[at] = p.PageEndTableRow[at] = -1;
    p.PageTopCut[at] = TNMBTableCut{};
    p.PageHeader[at] = 0;
    p.PageOverflowBottom[at] = 0;
    p.PageFootnoteStart[at] = p.PageFootnoteEnd[at] = nullptr;
    TNMBNotePieces pieces = PageNotePieces(p, at, false, doc);
    // Each such page shows a line at least, so the notes come to an end.
    p.PageFootnoteHeight[at] = CutNotePieces(pieces, A, true, p.PageNoteCarry[at + 1]);
    if (c.FViewProperty->FreePosPage()) c.PlacePage(i + 1);
    ++i;
  }
  p.PageStartItemNo[static_cast<std::size_t>(i)] = 0;
}

// Endnotes, those in the texts of notes where their marks stand among them, follow the text 10
// pixels (the separator) below the last page's content and go on over appended pages, each
// counted from the header offset plus the footer offset. In the page view, the footnotes a part
// of a note's text references take room at the bottom of its page, below the page's own (with
// the separator when it has none): a note without room for itself and its footnotes opens a
// page, and one that page cannot hold goes on over the pages after, cut between its lines, each
// line with the footnotes it references.
void TNMBPaginator::PlaceEndnotes() {
  const std::vector<TZTEndnoteItemInfo*> notes = EndnotesInMarkOrder(&doc, false);
  if (notes.empty() || i == 0) return;
  FEndnotePages = 1;
  const auto lastPage = static_cast<std::size_t>(i - 1);
  const TRect& r = p.FZTPageRectArray[lastPage];
  Integer y = r.bottom + p.PageHeader[lastPage] + p.PageFootnoteHeight[lastPage] - r.top + 10;
  // The room the page's footnotes take (y counts it too).
  Integer footnotes = p.PageFootnoteHeight[lastPage];
  std::size_t page = 0;
  auto clearEndnotePage = [&] {
    p.PageEndnoteStart[page] = p.PageEndnoteEnd[page] = nullptr;
    p.PageEndnotePieces[page].clear();
    p.PageEndnoteFootnotes[page].clear();
    p.PageEndnoteFootnoteHeight[page] = 0;
  };
  clearEndnotePage();
  auto openPage = [&] {
    p.EnsureIndex(i + 1);
    const auto at = static_cast<std::size_t>(i);
    y = T + B;
    footnotes = 0;
    p.FZTPageRectArray[at] = TRect{L, 0, R, 0};
    p.PageStartItemNo[at] = p.PageEndItemNo[at] = p.PageStartDrawItemNo[at] = -1;
    p.PageStartTableItem[at] = p.PageStartTableRow[at] = p.PageEndTableItem[at] = p.PageEndTableRow[at] = -1;
    p.PageTopCut[at] = TNMBTableCut{};
    p.PageHeader[at] = 0;
    p.PageOverflowBottom[at] = 0;
    p.PageFootnoteHeight[at] = -1;
    p.PageFootnoteStart[at] = p.PageFootnoteEnd[at] = nullptr;
    ++page;
    clearEndnotePage();
    ++i;
    ++FEndnotePages;
    if (c.FViewProperty->FreePosPage()) c.PlacePage(i);
  };
  for (TZTEndnoteItemInfo* note : notes) {
    const Integer h = note->Document()->NMBHeight;
    const TNMBNoteMarks marks = pageView ? FootnoteMarks(*note) : TNMBNoteMarks{};
    TNMBNotePiece rest{note, 0, h};
    for (;;) {
      // A page of endnotes that shows none yet takes a line at least, whatever it needs.
      const bool fresh = page > 0 && p.PageEndnotePieces[page].empty();
      const Integer separator = footnotes > 0 ? 0 : 10;
      const Integer end = rest.From + rest.Height;
      Integer to = end;
      if (pageView) {
        const Integer referenced = MarkedHeight(marks, rest.From, end);
        if (y + rest.Height + (referenced > 0 ? referenced + separator : 0) > A) {
          if (rest.From == 0 && !fresh) {
            openPage();
            continue;
          }
          to = CutNoteLines(rest, A - y, fresh, marks, separator);
          if (to == rest.From) to = end;
        }
      }
      p.PageEndnotePieces[page].push_back({note, rest.From, to - rest.From});
      if (!p.PageEndnoteStart[page]) p.PageEndnoteStart[page] = note;
      p.PageEndnoteEnd[page] = note;
      const Integer referenced = MarkedHeight(marks, rest.From, to);
      auto mark = std::lower_bound(marks.begin(), marks.end(), rest.From,
                                   [](const TNMBNoteMark& m, Integer top) { return m.Top < top; });
      for (; mark != marks.end() && mark->Top < to; ++mark)
        AppendWithItsFootnotes(p.PageEndnoteFootnotes[page], mark->Footnote);
      const Integer taken = referenced > 0 ? referenced + separator : 0;
      p.PageEndnoteFootnoteHeight[page] += taken;
      footnotes += taken;
      y += to - rest.From + taken;
      if (to >= end) break;
      rest = TNMBNotePiece{note, to, end - to};
      openPage();
    }
  }
}

// ---- The control's entry points.

Integer TNimbaraEdit::CalculatePageCount() { return Paginate(false); }

Integer TNimbaraEdit::Paginate(bool afterEdit) {
  FPageParaStart = {};
  if (!FCanCalculatePage) return -1;
  FMaxPosPage = TPoint{0, 0};
  FPageCountEndNote = 0;
  const std::vector<TRect> oldSlices(FPages.FZTPageRectArray.begin(),
                                     FPages.FZTPageRectArray.begin() + std::min(OldPageCount, FPages.Capacity()));
  Integer count = 0;
  bool notesChanged = false, emptyDocument = false;
  const TNMBPaginated before = std::exchange(FPaginated, TNMBPaginated{});
  if (!IsNotReady()) {
    TNMBPaginator run(*this);
    const TZTDrawLines::TChanges changes = FZentrovaEdit->ZTData->DrawItems.TakeChanges();
    count = afterEdit ? run.Run(&before, &changes) : run.Run();
    FPaginated = run.Made();
    FPageCountEndNote = run.EndnotePages();
    notesChanged = run.NotesChanged();
    emptyDocument = FZentrovaEdit->ZTData->DrawItems.Count() == 0;
  }
  if (count != FPageCount) {
    FPageCount = count;
    // An empty document's page comes without events.
    if (OnPageCountChanged && !emptyDocument) OnPageCountChanged(this);
  }
  if (count == 0 || emptyDocument) {
    OldPageCount = count;
    return count;
  }
  if (FViewProperty->FreePosPage()) PlacePage(count);

  // Which pages show another slice than before.
  Integer first = OldPageCount == 0 ? 1 : 0, last = 0;
  const Integer common = std::min(static_cast<Integer>(oldSlices.size()), count);
  for (Integer page = 0; page < common; ++page) {
    if (oldSlices[static_cast<std::size_t>(page)] == FPages.FZTPageRectArray[static_cast<std::size_t>(page)]) continue;
    if (first == 0) first = page + 1;
    last = page + 1;
  }
  if (OldPageCount == 0 || OldPageCount < count) last = count;
  if (first == 0 && count > OldPageCount) first = OldPageCount;
  OldPageCount = count;
  if (first > 0) {
    if (PSPageChange) PSPageChange(this);
    if (OnPageChange) OnPageChange(this, first, last, count);
  }

  if (notesChanged) {
    const bool busyScroll = fBusyScroll, canRefresh = FCanRefreshData, busy = fBusy;
    fBusyScroll = true;
    FCanRefreshData = false;
    fBusy = true;
    FZentrovaEdit->TopLevelEditor()->EditData().ChangeCaret(true, false, false, true);
    fBusyScroll = busyScroll;
    FCanRefreshData = canRefresh;
    fBusy = busy;
    NotePageReset = false;
  }
  return count;
}

bool TNimbaraEdit::CalculatePagePosition(Integer pageNo) {
  if (IsNotReady() || pageNo < 1 || pageNo > FPageCount) return false;
  PlacePage(pageNo);
  return true;
}

void TNimbaraEdit::PlacePage(Integer pageNo) {
  TNMBPageRecords& p = FPages;
  const auto i = static_cast<std::size_t>(pageNo - 1);
  const float gap = PageGap();
  TPoint pos;
  float zoom = FViewProperty->ZoomPercent();
  Integer order = 0;
  if (pageNo == 1) {
    pos = TPoint{static_cast<Integer>(platform::Round(OffsetX())), static_cast<Integer>(platform::Round(OffsetY() + gap))};
  } else {
    const float z = p.PageZoomPercent[i - 1];
    pos = TPoint{p.PagePos[i - 1].x,
                 p.PagePos[i - 1].y + static_cast<Integer>(platform::Round(gap + FPageHeight100Pix * z / 100))};
    zoom = z;
    order = p.UsePageOrders[i - 1];
  }
  if (OnGetPagePos) {
    const Integer startDrawItem = p.PageStartDrawItemNo[i];
    const auto& lines = FZentrovaEdit->ZTData->DrawItems;
    const Integer offs = startDrawItem >= 0 && startDrawItem < lines.Count() ? lines[startDrawItem]->Offs : 0;
    OnGetPagePos(this, pageNo, p.PageStartItemNo[i], p.PageEndItemNo[i], offs, p.PageStartTableRow[i],
                 p.PageEndTableRow[i], pos, zoom, order);
  }
  p.PagePos[i] = pos;
  p.PageZoomPercent[i] = zoom;
  FMaxPosPage.x = std::max(FMaxPosPage.x, pos.x + static_cast<Integer>(platform::Round(FPageWidth100Pix * zoom / 100)));
  FMaxPosPage.y = std::max(FMaxPosPage.y, pos.y + static_cast<Integer>(platform::Round(FPageHeight100Pix * zoom / 100)));
  if (FPageProperty->UsePageOrders()) {
    p.UsePageOrders[i] = order;
    auto first = p.ListPOrder.begin(), last = first + p.countPO;
    auto at = std::lower_bound(first, last, order);
    if (at == last || *at != order) {
      const auto index = at - first;
      if (p.countPO == static_cast<Integer>(p.ListPOrder.size())) p.ListPOrder.resize(2 * p.ListPOrder.size() + 1);
      p.ListPOrder.insert(p.ListPOrder.begin() + index, order);
      p.ListPOrder.pop_back();
      ++p.countPO;
    }
  }
}

void TNimbaraEdit::CalculateAllPagePositions() {
  FPages.countPO = 0;
  for (Integer pageNo = 1; pageNo <= FPageCount; ++pageNo) CalculatePagePosition(pageNo);
}

}  // namespace nmb
