// The printed form of a table: its printing drawing item, the cells' printing documents and the
// cutting of the table into page parts.
#include "tables/table_print_info.h"

#include <algorithm>

#include "foundation/styles/zt_style.h"
#include "layout/scroll_into_view.h"
#include "platform/rtl/sysutils.h"
#include "tables/table_item.h"
#include "viewer/cell_printable_data.h"
#include "viewer/note_printing.h"

namespace zt {

DEFINE_DRAW_ITEM_CLASS(TZTTablePrintInfo)

TZTCurSadScope::TZTCurSadScope(TZTTableItemInfo& table, const TZTScreenAndDevice* sad)
    : table_(table), old_(table.cursad) {
  table.cursad = sad;
}

TZTCurSadScope::~TZTCurSadScope() { table_.cursad = old_; }

std::unique_ptr<TZTDrawLineInfo> TZTTableItemInfo::CreatePrintingDrawItem(platform::TPersistent* ZTData,
                                                                          const TParaInfo&,
                                                                          const TZTScreenAndDevice& sad) {
  auto info = std::make_unique<TZTTablePrintInfo>(this);
  info->sad = sad;
  info->FHeadingRowCount = CanUseHeadingRowCount() ? std::min(FHeadingRowCount, RowCount()) : 0;
  // A printing document for every cell, printed inside the document laying the table out.
  auto* parent = dynamic_cast<TCustomPrintableZTData*>(ZTData);
  for (Integer r = 0; r < RowCount(); ++r)
    for (Integer c = 0; c < ColCount(); ++c) {
      TZTTableCellData* cell = c < FRows->GetItems(r)->SlotCount() ? FRows->GetItems(r)->Cells(c) : nullptr;
      info->Fmt.Rows->Add(parent && cell ? CreateCellPrintingDocument(*parent, *cell) : nullptr);
    }
  return info;
}

TCellPtblZTData* TZTTableItemInfo::CreateCellPrintingDocument(TCustomPrintableZTData& Parent,
                                                              TZTTableCellData& Cell) const {
  // While the cell is edited its items live in the editor's document, typed text included.
  auto* doc = new TCellPtblZTData(Parent.Zentrova(), &Parent, Cell.GetZTData());
  // The table paints the cell's box; items printed through a bitmap show its colour.
  doc->ParentDrawsBack = true;
  doc->FColor = GetCellColor(Cell);
  doc->Transparent = IsCellTransparent(Cell);
  // A page of a cell saved and read again goes on with the list paragraph it was cut from.
  if (Cell.State.Contains(ztstFirstParaAborted)) {
    doc->State.Include(ztstFirstParaAborted);
    doc->FirstParaListNo = Cell.FirstParaListNo;
    doc->FirstParaLevel = Cell.FirstParaLevel;
  }
  if (Cell.State.Contains(ztstLastParaAborted)) doc->State.Include(ztstLastParaAborted);
  return doc;
}

void TZTTableItemInfo::Print(platform::TCanvas* Canvas, Integer x, Integer y, Integer, bool Preview, bool Correction,
                             const TZTScreenAndDevice&, TZTDrawLineInfo* dli, Integer Part, TZTColorMode ColorMode,
                             platform::TPersistent*) {
  auto* info = dynamic_cast<TZTTablePrintInfo*>(dli);
  if (!info) return;
  const TZTTablePrintPart* part = nullptr;
  if (Part >= 0) {
    part = info->TablePart(Part);
    if (!part) return;
  }
  TZTCurSadScope scope(*this, &info->sad);
  TZTTablePaintRequest request;
  request.Left = x;
  request.Top = y;
  request.Canvas = Canvas;
  request.State.Include(ztidsPrinting);
  if (Preview) request.State.Include(ztidsPreview);
  if (Correction) request.State.Include(ztidsPreviewCorrection);
  request.Style = GetZTStyle();
  request.Fmt = &info->Fmt;
  request.HeadingRows = part ? info->FHeadingRowCount : 0;
  request.ClipRect = platform::TRect{x, y, x + info->Fmt.FWidth, y + info->Fmt.FHeight};
  request.ColorMode = ColorMode;
  request.Part = part;
  request.PrintInfo = info;
  PaintTable(request);
}

// ---- Row starts of a part

void TZTTablePrintPart::UpdateRowStarts(Integer Index, Integer RowSpan, Integer Height) {
  if (FRowStarts.Count() == 0) {
    FRowStarts.Add(0);
    FRowIndices.Add(0);
  }
  while (FRowStarts.Count() <= Index + RowSpan) {
    FRowStarts.Add(FRowStarts[FRowStarts.Count() - 1]);
    FRowIndices.Add(FRowIndices[FRowIndices.Count() - 1] + 1);
  }
  const Integer end = FRowStarts[Index] + Height;
  if (end > FRowStarts[Index + RowSpan]) FRowStarts.SetItems(Index + RowSpan, end);
}

TCellPtblZTData* TZTTablePrintPart::CutCellDoc(const TZTMultiDrawItemInfo& DrawItem, Integer Col) const {
  auto* info = dynamic_cast<const TZTTablePrintInfo*>(&DrawItem);
  if (!info || !info->FTable || !FTableTopCutLine || FRowIndices.Count() == 0) return nullptr;
  const Integer r = FRowIndices[0];
  if (r < 0 || r >= info->FTable->RowCount() || Col >= info->FTable->ColCount()) return nullptr;
  Integer mr = -1, mc = -1;
  TZTTableCellData* cell = info->FTable->Rows().GetMainCell(r, Col, mr, mc);
  return cell && mc == Col ? info->CellDoc(mr, mc) : nullptr;
}

Integer TZTTablePrintPart::FirstRowCellPage(Integer MainRow, Integer Col, Integer Row) const {
  if (const TZTIntegerList* top = FTableTopCutLine.get()) return Col >= 0 && Col < top->Count() ? (*top)[Col] : 0;
  return MainRow < Row ? 0 : 1;
}

bool TZTTablePrintPart::IsComplexSoftPageBreak(const TZTMultiDrawItemInfo& DrawItem) const {
  if (!FTableTopCutLine) return false;
  // A turned cell goes on with a slice of its box, not at a line of its text.
  for (Integer c = 0; c < FTableTopCutLine->Count(); ++c)
    if ((*FTableTopCutLine)[c] > 1)
      if (TCellPtblZTData* doc = CutCellDoc(DrawItem, c); doc && !doc->Turned()) return true;
  return false;
}

void TZTTablePrintPart::AssignSoftPageBreaksToItem(TZTMultiDrawItemInfo& DrawItem, TCustomZTItemInfo& Item) {
  auto* info = dynamic_cast<TZTTablePrintInfo*>(&DrawItem);
  auto* table = dynamic_cast<TZTTableItemInfo*>(&Item);
  if (!info || !table || !FTableTopCutLine || FRowIndices.Count() == 0) return;
  const Integer r = FRowIndices[0];
  if (r < 0 || r >= table->RowCount()) return;
  for (Integer c = 0; c < std::min(FTableTopCutLine->Count(), table->ColCount()); ++c) {
    const Integer page = (*FTableTopCutLine)[c];
    if (page <= 1) continue;
    Integer mr = -1, mc = -1;
    TZTTableCellData* cell = table->Rows().GetMainCell(r, c, mr, mc);
    TCellPtblZTData* doc = cell && mc == c ? info->CellDoc(mr, mc) : nullptr;
    if (doc && !doc->Turned() && page <= doc->PageCount()) AssignSoftPageBreak(*cell, *doc, page);
  }
}

// ---- Splitting over pages

// A cell that starts in a row: its column, its printing document (nullptr: none, the table is
// not laid out by a printable document) and the rows it spans from there.
struct TZTTablePrintInfo::TRowCell {
  TZTTableCellData* Cell;
  Integer Col;
  TCellPtblZTData* Doc;
  Integer Span;
  // Its content height shown whole (device pixels): a turned cell's box.
  Integer Need;
};

namespace {

// The printing documents are kept by slot, row by row (nullptr for a covered slot).
TCellPtblZTData* SlotDoc(const TZTTableItemFormattingInfo& Fmt, const TZTTableItemInfo& Table, Integer Row,
                         Integer Col) {
  if (!Fmt.Rows || Row < 0 || Col < 0 || Col >= Table.ColCount()) return nullptr;
  const Integer slot = Row * Table.ColCount() + Col;
  return slot < Fmt.Rows->Count() ? static_cast<TCellPtblZTData*>(Fmt.Rows->Items(slot)) : nullptr;
}

}  // namespace

TCellPtblZTData* TZTTablePrintInfo::CellDoc(Integer Row, Integer Col) const {
  return FTable ? SlotDoc(Fmt, *FTable, Row, Col) : nullptr;
}

TCellPtblZTData* TZTTablePrintPart::CellDoc(const TZTTableItemInfo& Table, Integer Row, Integer Col) const {
  return FFmtRef ? SlotDoc(*FFmtRef, Table, Row, Col) : nullptr;
}

Integer TZTTablePrintInfo::ClosingStep() const {
  if (!FTable) return 0;
  TZTCurSadScope scope(*FTable, &sad);
  return FTable->PixelsY(FTable->CellVSpacing()) + FTable->PixelsY(FTable->CellBorderWidth()) -
         FTable->PixelsY(FTable->BorderVSpacing()) - FTable->PixelsY(FTable->BorderWidth());
}

Integer TZTTablePrintInfo::RowAllowance() const {
  if (!FTable) return 0;
  TZTCurSadScope scope(*FTable, &sad);
  return 2 * FTable->PixelsY(FTable->CellVPadding()) + FTable->PixelsY(FTable->CellVSpacing()) +
         2 * FTable->PixelsY(FTable->CellBorderWidth());
}

Integer TZTTablePrintInfo::SpanFrom(const TZTTableCellData& Cell, Integer MainRow, Integer Row) const {
  return std::max<Integer>(std::min(MainRow + std::max<Integer>(Cell.RowSpan(), 1), FTable->RowCount()) - Row, 1);
}

std::vector<TZTTablePrintInfo::TRowCell> TZTTablePrintInfo::CellsStartingIn(Integer r) const {
  std::vector<TRowCell> cells;
  const TZTTableRow* row = FTable->Rows()[r];
  for (Integer c = 0; c < std::min(row->SlotCount(), FTable->ColCount()); ++c) {
    TZTTableCellData* cell = row->Cells(c);
    if (!cell) continue;
    const Integer span = SpanFrom(*cell, r, r);
    TCellPtblZTData* doc = CellDoc(r, c);
    // A cell without a printing document takes the rows it spans as the whole table places them.
    const Integer last = r + span - 1;
    const Integer need = doc ? doc->NeededHeight() : Fmt.RowStarts[last] + Fmt.RowHeights[last] - Fmt.RowStarts[r];
    cells.push_back({cell, c, doc, span, need});
  }
  return cells;
}

bool TZTTablePrintInfo::CanBeginRow(Integer r, Integer Room, bool& PageHasFootnotes,
                                    bool FootnotesChangeHeight) const {
  if (Room <= 0) return false;
  TZTCurSadScope scope(*FTable, &sad);
  TZTFootnoteRefList none;
  TCustomMultiPagePtblZTData* source = AnyCellDoc();
  // The room less the footnotes of what the row's cells show first. A turned cell can be cut
  // anywhere, but is cut only where a cell of lines is: alone it waits for a part it opens.
  Integer height = Room;
  bool hasFootnotes = PageHasFootnotes;
  bool turnedCut = false, linesCut = false;
  for (const TRowCell& rc : CellsStartingIn(r)) {
    if (rc.Span == 1 && FTable->PixelsY(rc.Cell->BestHeight()) > Room) return false;
    Integer whole = height;
    bool wholeFootnotes = hasFootnotes;
    if (FootnotesChangeHeight) WalkCellFootnotes(TFootnoteWalk::Count, *rc.Cell, rc.Doc, source, none, whole, wholeFootnotes);
    if (rc.Need <= whole) {
      height = whole;
      hasFootnotes = wholeFootnotes;
      continue;
    }
    if (rc.Doc && rc.Doc->Turned()) {
      turnedCut = true;
      continue;
    }
    if (!rc.Doc || !rc.Doc->CanPlaceFirstPageHere(height, false, sad, hasFootnotes, FootnotesChangeHeight))
      return false;
    linesCut = true;
  }
  if (turnedCut && !linesCut) return false;
  PageHasFootnotes = hasFootnotes;
  return true;
}

bool TZTTablePrintInfo::InitSplit(const TZTScreenAndDevice&) {
  ResetPages();
  if (!FTable || !FTable->PrintOptions().Contains(zttoRowsSplit)) return false;
  const Integer rows = FTable->RowCount();
  // The geometry must be the printed one, and some body row must follow the heading rows.
  if (rows == 0 || Fmt.RowStarts.Count() < rows || Fmt.RowHeights.Count() < rows || FHeadingRowCount >= rows)
    return false;
  FPartsList.push_back(nullptr);
  return true;
}

void TZTTablePrintInfo::ResetCell(const TRowCell& Cell, TZTFootnoteRefList& Footnotes) {
  Integer released = 0;
  if (Cell.Doc) return Cell.Doc->ResetPages(Footnotes, released, false, false);
  bool change = false;
  WalkCellFootnotes(TFootnoteWalk::Remove, *Cell.Cell, nullptr, AnyCellDoc(), Footnotes, released, change);
}

void TZTTablePrintInfo::ResetPages() {
  TZTMultiDrawItemInfo::ResetPages();
  if (!Fmt.Rows) return;
  // The footnotes of the pages are the pages' business (they were handed over or removed).
  TZTFootnoteRefList scratch;
  Integer released = 0;
  for (Integer i = 0; i < Fmt.Rows->Count(); ++i)
    if (auto* doc = static_cast<TCellPtblZTData*>(Fmt.Rows->Items(i))) doc->ResetPages(scratch, released, false, false);
}

bool TZTTablePrintInfo::CanSplitFirst(Integer Y, const TZTScreenAndDevice&, bool FirstOnPage, bool& PageHasFootnotes,
                                      bool FootnotesChangeHeight) {
  if (PartCount() == 0) return false;  // InitSplit did not accept
  if (FirstOnPage) return true;
  const Integer h = FHeadingRowCount;
  Integer room = Y + ClosingStep() - Fmt.RowStarts[h] - RowAllowance();
  TZTFootnoteRefList none;
  TCustomMultiPagePtblZTData* source = AnyCellDoc();
  bool hasFootnotes = PageHasFootnotes;
  // The heading rows' footnotes print on the first part's page.
  if (FootnotesChangeHeight) WalkRowFootnotes(TFootnoteWalk::Count, 0, h - 1, source, none, room, hasFootnotes);
  // The heading rows and the first body row fit below what the page holds already (with their
  // footnotes), or the first body row can begin there.
  const std::vector<TRowCell> cells = CellsStartingIn(h);
  Integer wholeRoom = room;
  bool wholeFootnotes = hasFootnotes;
  if (FootnotesChangeHeight)
    for (const TRowCell& rc : cells)
      WalkCellFootnotes(TFootnoteWalk::Count, *rc.Cell, rc.Doc, source, none, wholeRoom, wholeFootnotes);
  bool whole = OwnRowHeight(h, cells) <= wholeRoom;
  for (const TRowCell& rc : cells) whole = whole && rc.Need <= wholeRoom;
  if (whole) {
    PageHasFootnotes = wholeFootnotes;
    return true;
  }
  if (!CanBeginRow(h, room, hasFootnotes, FootnotesChangeHeight)) return false;
  PageHasFootnotes = hasFootnotes;
  return true;
}

Integer TZTTablePrintInfo::OwnRowHeight(Integer r, const std::vector<TRowCell>& Cells) const {
  // As the table's formatting measures a row before cells spanning rows widen it: a part
  // places those cells' extra height below their last row on it (UpdateRowStarts).
  TZTCurSadScope scope(*FTable, &sad);
  Integer h = FTable->PixelsY(FTable->Rows()[r]->GetBestHeight());
  if (!(h > 0 && FTable->Options().Contains(zttoIgnoreContentHeight)))
    for (const TRowCell& rc : Cells)
      if (rc.Span == 1 && rc.Cell->IsContentHeightUsed()) h = std::max(h, rc.Doc ? rc.Doc->DocumentHeight : rc.Need);
  return h == 0 ? 10 : h;
}

bool TZTTablePrintInfo::SplitAt(Integer Y, const TZTScreenAndDevice&, bool, TZTFootnoteRefList& Footnotes,
                                Integer& MaxHeight, bool FootnotesChangeHeight) {
  if (FPartsList.empty() || FPartsList.back()) throw EZentrovaError("Internal printing error");
  const Integer rows = FTable ? FTable->RowCount() : 0;
  const Integer h = FHeadingRowCount;
  // The part before the trailing placeholder.
  const TZTTablePrintPart* prev = TablePart(PartCount() - 2);
  // After the previous part's rows; its last row again when that row was cut.
  Integer first = h;
  if (prev) first = prev->FRowIndices[prev->FRowIndices.Count() - 1] - (prev->FRowFinished ? 0 : 1);
  if (first >= rows) {
    FPartsList.pop_back();
    return false;
  }
  TCustomMultiPagePtblZTData* source = AnyCellDoc();
  const Integer separator = source ? source->GetNoteSeparatorHeight() : 0;
  const Integer before = FootnotesHeight(Footnotes, separator);
  // The room the footnotes the part brings take from the page.
  auto taken = [&] { return FootnotesChangeHeight ? FootnotesHeight(Footnotes, separator) - before : 0; };
  // The heading rows are printed first on the first part: their footnotes join its page.
  if (!prev) {
    Integer unused = 0;
    bool change = false;
    WalkRowFootnotes(TFootnoteWalk::Add, 0, h - 1, source, Footnotes, unused, change);
  }
  const Integer room = Y - taken();
  bool overlaps = false;
  std::unique_ptr<TZTTablePrintPart> part = BuildPart(first, prev, room, Footnotes, FootnotesChangeHeight, overlaps);
  if (FootnotesChangeHeight && overlaps) {
    // Once: the cells are laid out again with the room of the footnotes met kept free; with
    // less room they reference these footnotes or fewer, so the rows stay above them.
    const Integer reserve = taken() - (Y - room);
    UnformatPart(*part, Footnotes);
    part = BuildPart(first, prev, room - reserve, Footnotes, false, overlaps);
  }
  MaxHeight -= taken();
  const bool more = !part->FRowFinished || part->FRowIndices[part->FRowIndices.Count() - 1] < rows;
  FPartsList.back() = std::move(part);
  if (!more) return false;
  FPartsList.push_back(nullptr);
  return true;
}

std::unique_ptr<TZTTablePrintPart> TZTTablePrintInfo::BuildPart(Integer First, const TZTTablePrintPart* Prev,
                                                                Integer Y, TZTFootnoteRefList& Footnotes,
                                                                bool FootnotesChangeHeight, bool& Overlaps) {
  const Integer rows = FTable->RowCount();
  const Integer cols = FTable->ColCount();
  const Integer h = FHeadingRowCount;
  const bool continued = Prev && !Prev->FRowFinished && Prev->FTableBottomCutLine;
  const Integer step = ClosingStep();
  const Integer allowance = RowAllowance();
  TCustomMultiPagePtblZTData* source = AnyCellDoc();
  const Integer separator = source ? source->GetNoteSeparatorHeight() : 0;
  const Integer before = FootnotesHeight(Footnotes, separator);
  // The room the footnotes met so far took from the part.
  auto taken = [&] { return FootnotesChangeHeight ? FootnotesHeight(Footnotes, separator) - before : 0; };

  auto part = std::make_unique<TZTTablePrintPart>();
  part->FFmtRef = &Fmt;
  part->FHeadingHeight = Fmt.RowStarts[h];
  part->FRowStarts.Add(part->FHeadingHeight);
  part->FRowIndices.Add(First);
  if (continued) part->FTableTopCutLine = std::make_unique<TZTIntegerList>(*Prev->FTableBottomCutLine);
  TZTIntegerList bottomCut(cols, 0);
  // The last rows of the cells that go on to the next part: the part cannot go past them.
  Integer openUntil = rows;
  // One page of a cell's document into the room below the row's start; records where the
  // cell ends on the part and whether it goes on.
  auto formatPage = [&](TCellPtblZTData& doc, Integer index, Integer r, Integer span, Integer room, Integer col) {
    Integer maxHeight = std::max<Integer>(room, 1);
    doc.FormatNextPage(maxHeight, Footnotes, FootnotesChangeHeight);
    part->UpdateRowStarts(index, span, doc.PageContentHeight(doc.CurPageNo) + allowance);
    if (doc.Finished()) return;
    bottomCut.SetItems(col, doc.CurPageNo + 1);
    openUntil = std::min(openUntil, r + span - 1);
  };
  Integer placed = 0;  // rows of the part
  for (Integer r = First; r < rows; ++r) {
    const Integer index = placed;
    const Integer room = Y - taken() + step - part->FRowStarts[index] - allowance;
    if (index == 0 && continued) {
      // The cells that go on show their next page; the others nothing.
      part->UpdateRowStarts(0, 1, allowance);
      for (Integer c = 0; c < cols && c < part->FTableTopCutLine->Count(); ++c) {
        if ((*part->FTableTopCutLine)[c] <= 0) continue;
        Integer mr = -1, mc = -1;
        TZTTableCellData* cell = FTable->Rows().GetMainCell(r, c, mr, mc);
        if (TCellPtblZTData* doc = cell && mc == c ? CellDoc(mr, mc) : nullptr)
          formatPage(*doc, 0, r, SpanFrom(*cell, mr, r), room, c);
      }
    } else {
      // A row with a page break opens a new part.
      if (index > 0 && FTable->Rows()[r]->PageBreakBefore()) break;
      const std::vector<TRowCell> cells = CellsStartingIn(r);
      const Integer own = OwnRowHeight(r, cells);
      // A row shown whole brings every footnote of its cells along.
      Integer wholeRoom = room;
      bool hasFootnotes = !Footnotes.Empty();
      if (FootnotesChangeHeight)
        for (const TRowCell& rc : cells)
          WalkCellFootnotes(TFootnoteWalk::Count, *rc.Cell, rc.Doc, source, Footnotes, wholeRoom, hasFootnotes);
      bool whole = own <= wholeRoom;
      for (const TRowCell& rc : cells) whole = whole && rc.Need <= wholeRoom;
      // A row that does not fit is cut here, unless it can wait for the next part (one that
      // opens its part must begin).
      hasFootnotes = !Footnotes.Empty();
      if (!whole && index > 0 && !CanBeginRow(r, room, hasFootnotes, FootnotesChangeHeight)) break;
      part->UpdateRowStarts(index, 1, (whole ? own : 0) + allowance);
      for (const TRowCell& rc : cells) {
        if (rc.Need <= wholeRoom || !rc.Doc) {
          // Whole (a cell without a printing document shows what its part's box holds).
          part->UpdateRowStarts(index, rc.Span, std::min(rc.Need, std::max<Integer>(room, 0)) + allowance);
          Integer unused = 0;
          bool change = false;
          WalkCellFootnotes(TFootnoteWalk::Add, *rc.Cell, rc.Doc, source, Footnotes, unused, change);
        } else {
          formatPage(*rc.Doc, index, r, rc.Span, room, rc.Col);
        }
      }
    }
    ++placed;
    // Rows go on below a cell that goes on only within the rows it spans.
    if (openUntil <= r) break;
  }
  const bool cut = openUntil < rows;
  // The part's rows end at the lowest row start recorded after them; a part with a cell that
  // goes on fills its page down to its footnotes.
  Integer end = part->FRowStarts[placed];
  for (Integer k = placed + 1; k < part->FRowStarts.Count(); ++k) end = std::max(end, part->FRowStarts[k]);
  const Integer bottom = Y - taken() + step;
  Overlaps = taken() > 0 && end > bottom;
  if (cut) end = std::max(end, bottom);
  const Integer next = part->FRowIndices[placed - 1] + 1;
  while (part->FRowStarts.Count() > placed) part->FRowStarts.Delete(part->FRowStarts.Count() - 1);
  while (part->FRowIndices.Count() > placed) part->FRowIndices.Delete(part->FRowIndices.Count() - 1);
  part->FRowStarts.Add(end);
  part->FRowIndices.Add(next);
  part->FRowFinished = !cut;
  if (cut) part->FTableBottomCutLine = std::make_unique<TZTIntegerList>(bottomCut);
  part->Height = end - step;
  return part;
}

void TZTTablePrintInfo::UnformatPart(const TZTTablePrintPart& Part, TZTFootnoteRefList& Footnotes) {
  const Integer n = Part.FRowIndices.Count() - 1;
  for (Integer k = 0; k < n; ++k) {
    const Integer r = Part.FRowIndices[k];
    if (k == 0 && Part.FTableTopCutLine) {
      // The cells that went on into the part lose that page.
      for (Integer c = 0; c < Part.FTableTopCutLine->Count(); ++c) {
        if ((*Part.FTableTopCutLine)[c] <= 0) continue;
        Integer mr = -1, mc = -1;
        if (FTable->Rows().GetMainCell(r, c, mr, mc) && mc == c)
          if (TCellPtblZTData* doc = CellDoc(mr, mc)) {
            Integer released = 0;
            doc->UnformatLastPage(Footnotes, released, false);
          }
      }
      continue;
    }
    for (const TRowCell& rc : CellsStartingIn(r)) ResetCell(rc, Footnotes);
  }
}

void TZTTablePrintInfo::UnformatLastPage() {
  const bool placeholder = !FPartsList.empty() && !FPartsList.back();
  if (placeholder) FPartsList.pop_back();
  if (FPartsList.empty()) return;
  // The part's footnotes have left the page's list already (see the declaration).
  TZTFootnoteRefList scratch;
  UnformatPart(*TablePart(PartCount() - 1), scratch);
  FPartsList.pop_back();
  FPartsList.push_back(nullptr);
}

Integer TZTTablePrintInfo::GetPartNo(TCustomZTData* Data, Integer ItemNo, Integer OffsetInItem) {
  if (!FTable || !Data || PartCount() == 0) return -1;
  for (Integer r = 0; r < FTable->RowCount(); ++r)
    for (Integer c = 0; c < std::min(FTable->Rows()[r]->SlotCount(), FTable->ColCount()); ++c) {
      TZTTableCellData* cell = FTable->Rows()[r]->Cells(c);
      if (!cell) continue;
      // The cell's own page of the position (its document knows positions of documents nested
      // in it too).
      // A turned cell's slices each show all of it: its positions are on its first page.
      TCellPtblZTData* doc = CellDoc(r, c);
      const Integer page =
          doc && !(doc->Turned() && Data == cell) ? doc->GetPageNo(Data, ItemNo, OffsetInItem, cell) : Data == cell ? 1 : -1;
      if (page < 1) continue;
      if (r < FHeadingRowCount) return 0;  // heading rows are printed on the first part
      // The first part holding the row shows the cell's first page there.
      for (Integer p = 0; p < PartCount(); ++p) {
        const TZTTablePrintPart* part = TablePart(p);
        if (!part) continue;  // the placeholder while paginating
        const Integer n = part->FRowIndices.Count() - 1;
        if (n < 1 || r < part->FRowIndices[0] || r > part->FRowIndices[n - 1]) continue;
        const TZTIntegerList* top = part->FTableTopCutLine.get();
        const Integer base = top && r == part->FRowIndices[0] && c < top->Count() && (*top)[c] > 0 ? (*top)[c] : 1;
        return std::min(p + page - base, PartCount() - 1);
      }
      return -1;
    }
  return -1;
}

Integer TZTTableItemInfo::ToDeviceY(Integer Value) const {
  if (!cursad || cursad->ppiyScreen == 0) return Value;
  return platform::MulDiv(Value, cursad->ppiyDevice, cursad->ppiyScreen);
}

}  // namespace zt
