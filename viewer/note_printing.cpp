// Footnotes and endnotes in printing: the note documents, their lists, the footnotes of a page
// during pagination, their places at the page's bottom, the separators and the endnote pages.
#include "viewer/note_printing.h"

#include <algorithm>
#include <functional>

#include "foundation/graphics/graphic_interface.h"
#include "layout/partial_format.h"
#include "model/items/note_items.h"
#include "model/items/note_order.h"
#include "model/ztf/ztf_types.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "viewer/print_component.h"
#include "viewer/viewer.h"

namespace zt {

using platform::MulDiv;

// ---- Note documents

void FormatNoteDocument(TRectPtblZTData& doc, Integer Width) {
  // A margin setup that leaves no width still formats, at a width of 1.
  doc.Width = std::max<Integer>(Width, 1);
  doc.Height = 0;
  doc.AlreadyFormatted = false;
  doc.Format_(false, true, false, 0, doc.GetCanvas(), false, true, false, false, false);
  // The height is taken from the lowest edge of the drawing items, extra space included, and
  // DocumentHeight only raises it. Page layout subtracts this height, so an object reaching below
  // DocumentHeight must be in it.
  Integer bottom = 0;
  for (Integer d = 0; d < doc.DrawItems.Count(); ++d) {
    const TZTDrawLineInfo* dli = doc.DrawItems[d];
    bottom = std::max(bottom, dli->GetObjectTop() + dli->GetObjectHeight() + dli->GetExtraSpaceBelow());
  }
  doc.Height = std::max(bottom, doc.DocumentHeight);
}

TZTFootnotePtblZTData::TZTFootnotePtblZTData(TCustomZentrova* Viewer, TCustomPrintableZTData* ParentPrintData,
                                             TZTFootnoteItemInfo* Footnote)
    : TRectPtblZTData(Viewer, ParentPrintData, Footnote->Document()), Footnote(Footnote) {}

// When numbering restarts on each page, the number is known only after PlaceFootnotes has set
// IndexOnPage. Until then the note answers its ordinary text, so what is measured during
// pagination may be wider or narrower than what is printed.
std::u16string TZTFootnotePtblZTData::GetNoteText() {
  TZTStyle* style = GetZTStyle();
  if (style && style->FootnotePageReset() && IndexOnPage > 0) return Footnote->GetDisplayString(nullptr, IndexOnPage);
  return Footnote->Text();
}

// Corrects the note numbers inside the note's own text once the page number is final. It must run
// after IndexOnPage is set, since the new widths are measured from the final text.
void TZTFootnotePtblZTData::AdjustFootnoteRefWidths() {
  TZTScreenAndDevice sad;
  GetScreenAndDevice(GetCanvas(), sad);
  for (Integer d = 0; d < DrawItems.Count(); ++d) {
    TZTDrawLineInfo* dli = DrawItems[d];
    if (auto* ref = dynamic_cast<TZTNoteReferenceItemInfo*>(GetItem(dli->ItemNo)))
      ChangeDItemWidth(*this, d, ref->GetFinalPrintingWidth(GetCanvas(), dli, this, sad));
  }
}

TZTEndnotePtblZTData::TZTEndnotePtblZTData(TCustomZentrova* Viewer, TCustomPrintableZTData* ParentPrintData,
                                           TZTEndnoteItemInfo* Endnote)
    : TRectPtblZTData(Viewer, ParentPrintData, Endnote->Document()), Endnote(Endnote) {}

std::u16string TZTEndnotePtblZTData::GetNoteText() { return Endnote->Text(); }

Integer TZTEndnotePtblZTData::NotePageHeight(Integer PageNo) {
  // A note that was never cut into pages counts as one piece of its full height, whatever page
  // number is asked.
  if (PageCount() == 0) return Height;
  return PageNo >= 1 && PageNo <= PageCount() ? Pages().Items(PageNo - 1).DocumentHeight : 0;
}

const TZTFootnoteRefList& TZTEndnotePtblZTData::NotePageFootnotes(Integer PageNo) {
  // The result is a reference, so the empty answer has to be an object that outlives the call.
  static const TZTFootnoteRefList none;
  return PageNo >= 1 && PageNo <= PageCount() ? Pages().Items(PageNo - 1).FootnoteZTDataList : none;
}

// ---- Lists

void TZTFootnoteRefList::DeleteByFootnote(const TZTFootnoteItemInfo* footnote) {
  // Takes out the reference only; the note document stays with the TZTFootnoteList that owns it.
  const Integer index = GetFootnoteIndex(footnote);
  if (index >= 0) items_.erase(items_.begin() + index);
}

Integer TZTFootnoteRefList::GetFootnoteIndex(const TZTFootnoteItemInfo* footnote) const {
  for (Integer i = Count() - 1; i >= 0; --i)
    if (items_[static_cast<std::size_t>(i)]->Footnote == footnote) return i;
  return -1;
}

// Orders by the counter of the outermost note. Notes with counters 2 and 1, where 2 contains x,
// come in as 2, x, 1 and leave as 1, 2, x: x compares equal to its holder, and the stable sort
// keeps it behind.
void TZTFootnoteRefList::Sort() {
  // The footnotes of a footnote's text stay right after it.
  std::stable_sort(items_.begin(), items_.end(), [](const TZTFootnotePtblZTData* a, const TZTFootnotePtblZTData* b) {
    return a->Holder->Footnote->Counter < b->Holder->Footnote->Counter;
  });
}

// Orders by the address of the note item, not by its number, solely to allow the binary search in
// FindByFootnote. Adding a document afterwards calls for sorting again.
void TZTFootnoteList::SortByFootnotes() {
  std::sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) {
    return std::less<const TZTFootnoteItemInfo*>()(a->Footnote, b->Footnote);
  });
}

// Correct only after SortByFootnotes; std::less gives unrelated pointers a total order and has to
// be the comparison in both places.
TZTFootnotePtblZTData* TZTFootnoteList::FindByFootnote(const TZTFootnoteItemInfo* footnote) const {
  const auto it = std::lower_bound(items_.begin(), items_.end(), footnote, [](const auto& doc, const auto* key) {
    return std::less<const TZTFootnoteItemInfo*>()(doc->Footnote, key);
  });
  return it != items_.end() && (*it)->Footnote == footnote ? it->get() : nullptr;
}

// ---- Footnotes of a page during pagination

void AddFootnoteToPage(TZTFootnotePtblZTData& doc, TZTFootnoteRefList& List, Integer& Height, bool ChangeHeight,
                       Integer SeparatorHeight) {
  // A note already on the page is neither added nor charged again.
  if (List.GetFootnoteIndex(doc.Footnote) >= 0) return;
  // The first note also pays for the separator, so emptiness is tested before the note is added.
  // From a height of 1000, with separator 20, a note of 50 holding one of 30 leaves 900; a further
  // note of 40 leaves 860.
  if (ChangeHeight && List.Empty()) Height -= SeparatorHeight;
  List.Add(&doc);
  if (ChangeHeight) Height -= doc.Height;
  // The footnotes of its text come right after it.
  for (TZTFootnotePtblZTData* d : doc.OwnFootnotes) {
    List.Add(d);
    if (ChangeHeight) Height -= d->Height;
  }
}

Integer FootnotesHeight(const TZTFootnoteRefList& List, Integer SeparatorHeight) {
  Integer height = List.Empty() ? 0 : SeparatorHeight;
  for (Integer k = 0; k < List.Count(); ++k) height += List[k]->Height;
  return height;
}

// The trial form of AddFootnoteToPage: it charges the same heights but leaves the list alone. As
// the list does not grow, PageHasFootnotes remembers between calls that the separator has been
// paid for.
void CountFootnoteOnPage(const TZTFootnotePtblZTData& doc, const TZTFootnoteRefList& List, Integer& Height,
                         bool& PageHasFootnotes, Integer SeparatorHeight) {
  if (List.GetFootnoteIndex(doc.Footnote) >= 0) return;
  Height -= doc.Height + (PageHasFootnotes ? 0 : SeparatorHeight);
  for (const TZTFootnotePtblZTData* d : doc.OwnFootnotes) Height -= d->Height;
  PageHasFootnotes = true;
}

// Undoes AddFootnoteToPage, giving back the same heights.
void RemoveFootnoteFromPage(TZTFootnotePtblZTData& doc, TZTFootnoteRefList& List, Integer& Height,
                            bool ChangeHeight, Integer SeparatorHeight) {
  if (List.GetFootnoteIndex(doc.Footnote) < 0) return;
  for (TZTFootnotePtblZTData* d : doc.OwnFootnotes) {
    if (List.GetFootnoteIndex(d->Footnote) < 0) continue;
    List.DeleteByFootnote(d->Footnote);
    if (ChangeHeight) Height += d->Height;
  }
  List.DeleteByFootnote(doc.Footnote);
  // The separator's room returns with the last note, so emptiness is tested after the deletion.
  // Taking back the 50 and its inner 30 from 900 gives 930, then 930 + 50 + 20 = 1000.
  if (ChangeHeight) Height += doc.Height + (List.Empty() ? SeparatorHeight : 0);
}

// Null in a viewer that does not print, or when no document was made for the note; the callers
// skip such a note.
TZTFootnotePtblZTData* TCustomMultiPagePtblZTData::GetFootnoteDocument(TZTFootnoteItemInfo* footnote) {
  auto* viewer = dynamic_cast<TCustomPrintableZT*>(Zentrova());
  return viewer ? viewer->GetFootnoteZTData(footnote) : nullptr;
}

Integer TCustomMultiPagePtblZTData::GetNoteSeparatorHeight() {
  auto* viewer = dynamic_cast<TCustomPrintableZT*>(Zentrova());
  return viewer ? viewer->NoteSeparatorHeight() : 0;
}

// Charges the notes referred to in drawing items From to To against the page's room. The range is
// clipped to the existing items, and items with nested content, such as tables, pass the call on
// to their own documents.
void TCustomMultiPagePtblZTData::AddFootnotesOfRange(Integer From, Integer To, TZTFootnoteRefList& List,
                                                     Integer& Height, bool ChangeHeight) {
  // References inside a footnote's text are handled through OwnFootnotes of that footnote;
  // counting them here too would charge them twice.
  if (IsFootnoteDocument()) return;
  const Integer separator = GetNoteSeparatorHeight();
  for (Integer d = std::max<Integer>(From, 0); d <= To && d < DrawItems.Count(); ++d) {
    TZTDrawLineInfo* dli = DrawItems[d];
    if (auto* note = dynamic_cast<TZTFootnoteItemInfo*>(GetItem(dli->ItemNo))) {
      TZTFootnotePtblZTData* doc = GetFootnoteDocument(note);
      if (!doc) continue;
      // The reference's number is printed from (and measured in) the document that places it.
      doc->FootnoteItemZTData = this;
      doc->FootnoteDItemNo = d;
      if (auto* fd = dynamic_cast<TZTFootnoteDrawItem*>(dli)) fd->DocumentToPrint = doc;
      AddFootnoteToPage(*doc, List, Height, ChangeHeight, separator);
    } else if (auto* multi = dynamic_cast<TZTMultiDrawItemInfo*>(dli)) {
      multi->AddAllFootnotes(this, List, Height, ChangeHeight);
    }
  }
}

// Must be given the ChangeHeight used when the notes were added, or the room no longer matches the
// list.
void TCustomMultiPagePtblZTData::RemoveFootnotesOfRange(Integer From, Integer To, TZTFootnoteRefList& List,
                                                        Integer& Height, bool ChangeHeight) {
  if (List.Empty() || IsFootnoteDocument()) return;
  const Integer separator = GetNoteSeparatorHeight();
  for (Integer d = std::max<Integer>(From, 0); d <= To && d < DrawItems.Count(); ++d) {
    TZTDrawLineInfo* dli = DrawItems[d];
    if (auto* note = dynamic_cast<TZTFootnoteItemInfo*>(GetItem(dli->ItemNo))) {
      if (TZTFootnotePtblZTData* doc = GetFootnoteDocument(note))
        RemoveFootnoteFromPage(*doc, List, Height, ChangeHeight, separator);
    } else if (auto* multi = dynamic_cast<TZTMultiDrawItemInfo*>(dli)) {
      multi->RemoveAllFootnotes(this, List, Height, ChangeHeight);
    }
  }
}

// Measures what a range would cost before it is committed to the page, skipping notes that List
// already holds.
void TCustomMultiPagePtblZTData::CountFootnotesOfRange(Integer From, Integer To, const TZTFootnoteRefList& List,
                                                       Integer& Height, bool& PageHasFootnotes) {
  if (IsFootnoteDocument()) return;
  const Integer separator = GetNoteSeparatorHeight();
  for (Integer d = std::max<Integer>(From, 0); d <= To && d < DrawItems.Count(); ++d) {
    TZTDrawLineInfo* dli = DrawItems[d];
    if (auto* note = dynamic_cast<TZTFootnoteItemInfo*>(GetItem(dli->ItemNo))) {
      if (TZTFootnotePtblZTData* doc = GetFootnoteDocument(note))
        CountFootnoteOnPage(*doc, List, Height, PageHasFootnotes, separator);
    } else if (auto* multi = dynamic_cast<TZTMultiDrawItemInfo*>(dli)) {
      multi->DecHeightByFootnotes(this, List, Height, PageHasFootnotes);
    }
  }
}

// The counting functions take heights away from a room, so starting from 0 gives a negative sum,
// negated at the end. One note of 50 with separator 20 gives -70 and so 70, or 50 when the caller
// says the page already has footnotes.
Integer TCustomMultiPagePtblZTData::GetFootnotesHeight(Integer First, Integer Last, bool& PageHasFootnotes) {
  const TZTFootnoteRefList none;
  Integer height = 0;
  CountFootnotesOfRange(First, Last, none, height, PageHasFootnotes);
  return -height;
}

// True when the item's notes took room from the page, which tells the caller that the fit found
// before may no longer hold.
bool TCustomMultiPagePtblZTData::AddFootnotesOf(TZTPaginationState& st, Integer d) {
  const Integer before = st.MaxHeight;
  AddFootnotesOfRange(d, d, st.FootnoteZTDataList, st.MaxHeight, st.FootnotesChangeHeight);
  return st.MaxHeight < before;
}

void TCustomMultiPagePtblZTData::RemoveFootnotesOf(TZTPaginationState& st, Integer from, Integer to) {
  RemoveFootnotesOfRange(from, to, st.FootnoteZTDataList, st.MaxHeight, st.FootnotesChangeHeight);
}

// ---- The printable viewer's notes

TCustomPrintableZT::~TCustomPrintableZT() { ClearNotes(); }

void TCustomPrintableZT::ClearNotes() {
  // Pages point to the footnote documents: they go first.
  for (Integer p = 0; p < MainData().PageCount(); ++p) MainData().Pages().Items(p).FootnoteZTDataList.Clear();
  // The pieces, the carried notes and the split note are bare pointers to the footnote documents,
  // so they are emptied before those documents are freed.
  FNotePieces.clear();
  FCarriedNotes.clear();
  FSplitNote = nullptr;
  FSplitState = TZTPaginationState{};
  FNotePages = 0;
  FFootnotes.reset();
  FEndnotes.reset();
}

// Margins are kept in screen pixels and scaled to the device: 20 at 96 per inch becomes 125 at
// 600. The lower limit of 1 keeps an unset screen resolution from dividing by zero.
Integer TCustomPrintableZT::TextAreaLeft(Integer PageNo) {
  const TZTScreenAndDevice& sad = MainData().PrnSad;
  return MainData().GetPrintableAreaLeft(PageNo) + MulDiv(LeftMargin(), sad.ppixDevice, std::max(sad.ppixScreen, 1));
}

Integer TCustomPrintableZT::TextAreaWidth() {
  const TZTScreenAndDevice& sad = MainData().PrnSad;
  const Integer screen = std::max(sad.ppixScreen, 1);
  return ClientWidth() - MulDiv(LeftMargin(), sad.ppixDevice, screen) - MulDiv(RightMargin(), sad.ppixDevice, screen);
}

// Builds and formats a document for each note of the printed text. It has to run before
// pagination, which looks the documents up and charges their heights, and it starts from nothing
// each time.
void TCustomPrintableZT::CreateNoteDocuments() {
  ClearNotes();
  TCustomMainPtblZTData& main = MainData();
  if (!main.PrinterCanvas || !Style()) return;
  const TZTScreenAndDevice& sad = main.PrnSad;
  // The page editor's measures: 10 screen pixels for the separator, a 1-pixel line.
  FNoteSeparatorHeight = MulDiv(10, sad.ppiyDevice, std::max(sad.ppiyScreen, 1));
  // Scaling to a coarser device could round the line away, hence at least one pixel.
  FNoteLineWidth = std::max<Integer>(MulDiv(1, sad.ppiyDevice, std::max(sad.ppiyScreen, 1)), 1);
  TCustomZentrova* source = FZTPrint->GetSourceViewer();
  // The notes are taken from the source viewer's document when the print component has one, and
  // from this viewer's own otherwise.
  TCustomZTData* sourceData = source && source->ZTData ? source->ZTData : ZTData;
  const Integer width = TextAreaWidth();
  // Every note, those in the texts of notes too, holders before the notes of their texts.
  std::vector<TZTFootnotePtblZTData*> footnotes;
  ForEachNoteInMarkOrder(sourceData, true, [&](TCustomZTNoteItemInfo& note) {
    auto* footnote = dynamic_cast<TZTFootnoteItemInfo*>(&note);
    if (!footnote) return;
    // The list is created with the first note, so a null list means a document without footnotes;
    // the lookups rely on that.
    if (!FFootnotes) FFootnotes = std::make_unique<TZTFootnoteList>();
    auto doc = std::make_unique<TZTFootnotePtblZTData>(this, &main, footnote);
    FormatNoteDocument(*doc, width);
    // The list takes ownership and is about to be sorted by address, so the order of the marks is
    // kept in a separate vector of plain pointers.
    footnotes.push_back(doc.get());
    FFootnotes->Add(std::move(doc));
  });
  for (TZTEndnoteItemInfo* note : EndnotesInMarkOrder(sourceData, true)) {
    if (!FEndnotes) FEndnotes = std::make_unique<TZTEndnoteList>(this);
    auto doc = std::make_unique<TZTEndnotePtblZTData>(this, &main, note);
    FormatNoteDocument(*doc, width);
    FEndnotes->Add(std::move(doc));
  }
  if (!FFootnotes) return;
  // The lookups in the loop below are binary searches and depend on this.
  FFootnotes->SortByFootnotes();
  for (TZTFootnotePtblZTData* doc : footnotes) {
    std::vector<TZTFootnoteItemInfo*> inner;
    AppendFootnotesOfText(doc->Footnote->Document(), true, inner);
    for (TZTFootnoteItemInfo* footnote : inner)
      if (TZTFootnotePtblZTData* own = GetFootnoteZTData(footnote)) {
        doc->OwnFootnotes.push_back(own);
        // Passes on the holder's Holder, not the holder itself. Outer notes come first in this
        // order, so a note nested two deep also ends up with the outermost note, the one Sort
        // compares.
        own->Holder = doc->Holder;
      }
  }
}

TZTFootnotePtblZTData* TCustomPrintableZT::GetFootnoteZTData(const TZTFootnoteItemInfo* footnote) const {
  return FFootnotes ? FFootnotes->FindByFootnote(footnote) : nullptr;
}

// The order must be settled first, because placement numbers the notes by their position in the
// list.
void TCustomPrintableZT::CalcFootnotesCoords(TZTFootnoteRefList* References, Integer PageNo) {
  if (!References || References->Empty()) return;
  References->Sort();
  PlaceFootnotes({References}, PageNo);
}

// Stacks the notes of all the lists, in order, so that the last one rests on the bottom margin.
// For paper 1000 high with a margin of 100 and notes of 50 and 30, the second goes to 870 and the
// first to 820.
void TCustomPrintableZT::PlaceFootnotes(std::initializer_list<const TZTFootnoteRefList*> Lists, Integer PageNo) {
  std::vector<TZTFootnotePtblZTData*> docs;
  for (const TZTFootnoteRefList* list : Lists)
    for (Integer k = 0; k < list->Count(); ++k) docs.push_back((*list)[k]);
  Integer y = ClientHeight() - MainData().TmpBMPix;
  const Integer left = TextAreaLeft(PageNo);
  for (std::size_t k = docs.size(); k-- > 0;) {
    TZTFootnotePtblZTData* doc = docs[k];
    y -= doc->Height;
    doc->Top = y;
    doc->Left = left;
    // Counted from 1 across all the lists together, so notes of endnotes carry on after those of
    // the page's text.
    doc->IndexOnPage = static_cast<Integer>(k) + 1;
  }
  TZTStyle* style = Style();
  if (!style || !style->FootnotePageReset()) return;
  // The numbers are known now: references print exactly as wide as their numbers.
  for (TZTFootnotePtblZTData* doc : docs) {
    TCustomPrintableZTData* holder = doc->FootnoteItemZTData;
    // A note whose reference was not placed by pagination, or whose drawing item no longer exists,
    // has no reference to resize.
    if (holder && doc->FootnoteDItemNo >= 0 && doc->FootnoteDItemNo < holder->DrawItems.Count()) {
      TZTDrawLineInfo* dli = holder->DrawItems[doc->FootnoteDItemNo];
      TZTScreenAndDevice sad;
      holder->GetScreenAndDevice(holder->GetCanvas(), sad);
      ChangeDItemWidth(*holder, doc->FootnoteDItemNo,
                       doc->Footnote->GetFinalPrintingWidth(holder->GetCanvas(), dli, holder, sad));
    }
    doc->AdjustFootnoteRefWidths();
  }
}

void TCustomPrintableZT::DrawNoteSeparatorAbove(Integer PageNo, Integer Y, bool FullSize, platform::TCanvas* Canvas) {
  TZTStyle* style = Style();
  if (!style || !Canvas) return;
  Integer x = TextAreaLeft(PageNo);
  const Integer full = TextAreaWidth();
  Integer w = full;
  if (!FullSize) {
    // The short line covers a third of the text width and moves to the right edge in right-to-left
    // documents.
    w = full / 3;
    if (MainData().GetBiDiMode() == ztbdRightToLeft) x += full - w;
  }
  platform::TPen& pen = Canvas->Pen();
  pen.SetWidth(FNoteLineWidth);
  pen.SetStyle(platform::psInsideFrame);
  pen.SetColor(platform::clGray);
  const Integer h = FNoteSeparatorHeight;
  // The line runs through the middle of the gap that pagination reserved above the notes. With a
  // gap of 20, a left edge of 100 and a width of 300, it goes from 110 to 380, 10 above Y.
  const Integer y = Y - h / 2;
  style->GraphicInterface()->Line(Canvas, x + h / 2, y, x + w - h, y);
  pen.SetWidth(1);
  pen.SetStyle(platform::psSolid);
}

bool TCustomPrintableZT::FootnoteReferencePrinted(const TZTFootnotePtblZTData& doc) {
  TCustomMainPtblZTData& main = MainData();
  // A reference inside a nested document, such as a table cell, is not checked against the printed
  // range and counts as printed.
  if (doc.FootnoteItemZTData != &main) return true;
  if (doc.FootnoteDItemNo < 0 || doc.FootnoteDItemNo >= main.DrawItems.Count()) return false;
  Integer minItemNo = 0, maxItemNo = -1;
  main.GetPrintableItemsRange(minItemNo, maxItemNo);
  const Integer itemNo = main.DrawItems[doc.FootnoteDItemNo]->ItemNo;
  return itemNo >= minItemNo && itemNo <= maxItemNo;
}

// Decided by the first footnote alone. TZTEndnoteList::DrawPage also asks this, so that a page
// with footnotes from both the text and the endnotes gets one separator.
bool TCustomPrintableZT::FootnoteSeparatorShown(Integer PageNo) {
  TCustomMainPtblZTData& main = MainData();
  if (PageNo < 1 || PageNo > main.PageCount()) return false;
  const TZTFootnoteRefList& list = main.Pages().Items(PageNo - 1).FootnoteZTDataList;
  return !list.Empty() && FootnoteReferencePrinted(*list[0]);
}

namespace {

// The height of the line drawing item `from` of doc begins (0 past the last).
Integer LineHeightFrom(TCustomMultiPagePtblZTData& doc, Integer from) {
  const Integer n = doc.DrawItems.Count();
  if (from < 0 || from >= n) return 0;
  // Starts from the top edge with the space above it, so an item with nothing below gives 0, not a
  // negative height.
  Integer top = doc.DrawItems[from]->Top - doc.DrawItems[from]->GetExtraSpaceAbove(), bottom = top;
  // The line runs up to the next item that begins a new one; the first item is let through because
  // it normally carries that flag itself.
  for (Integer d = from; d < n && (d == from || !doc.DrawItems[d]->FromNewLine); ++d) {
    const TZTDrawLineInfo* dli = doc.DrawItems[d];
    top = std::min(top, dli->Top - dli->GetExtraSpaceAbove());
    bottom = std::max(bottom, dli->GetObjectTop() + dli->GetObjectHeight() + dli->GetExtraSpaceBelow());
  }
  return bottom - top;
}

}  // namespace

// Fits a page's footnotes into Room, separator included, cutting a note where the room ends and
// carrying the rest to the next page. Pages have to be settled in ascending order, because each
// call consumes what the one before left in FCarriedNotes.
void TCustomPrintableZT::SettlePageFootnotes(Integer PageNo, const TZTFootnoteRefList& Own, Integer Room,
                                             bool Forced) {
  if (PageNo < 1) return;
  const auto at = static_cast<std::size_t>(PageNo - 1);
  if (FNotePieces.size() <= at) FNotePieces.resize(at + 1);
  // Settling a page again discards its earlier pieces.
  FNotePieces[at] = TPageNotes{};
  // When everything fits and nothing was carried over, the page stays unsettled and its notes are
  // drawn whole from the page's own list.
  if (FCarriedNotes.empty() && FootnotesHeight(Own, FNoteSeparatorHeight) <= Room) return;
  std::vector<TZTFootnotePtblZTData*> order = std::move(FCarriedNotes);
  // A moved-from vector has no guaranteed content, and the loop below reads its emptiness as a
  // sign that no note goes on.
  FCarriedNotes.clear();
  for (Integer k = 0; k < Own.Count(); ++k)
    if (std::find(order.begin(), order.end(), Own[k]) == order.end()) order.push_back(Own[k]);
  TPageNotes& page = FNotePieces[at];
  page.Settled = true;
  // With Room 220, separator 20 and notes of 150 and 100, 200 is left: the first note goes in
  // whole, and the second is cut to the remaining 50.
  Integer left = Room - FNoteSeparatorHeight;
  for (TZTFootnotePtblZTData* doc : order) {
    // Once a note goes on, every note after it does.
    if (!FCarriedNotes.empty()) {
      FCarriedNotes.push_back(doc);
      continue;
    }
    // A note already begun on an earlier page never takes this way, since only its remainder is
    // still to be shown.
    if (doc != FSplitNote && doc->Height <= left) {
      page.Pieces.push_back({doc, 0, doc->Height});
      left -= doc->Height;
      continue;
    }
    // The text is cut into pages of its own, each as tall as a page's room left for it.
    if (doc != FSplitNote) {
      FSplitNote = doc;
      FSplitState = TZTPaginationState{};
      doc->Pages().Clear();
    }
    // FSplitState keeps the drawing item at which the note goes on; a note not yet cut begins at
    // 0.
    const Integer next = doc->PageCount() == 0 ? 0 : FSplitState.i;
    // When not even one line fits, the note waits for the next page. Forced overrides this on a
    // page still empty, where waiting would never end; such a line may be taller than the room.
    if (LineHeightFrom(*doc, next) > left && !(Forced && page.Pieces.empty())) {
      FCarriedNotes.push_back(doc);
      continue;
    }
    FSplitState.MaxHeight = std::max<Integer>(left, 1);
    FSplitState.FootnoteZTDataList.Clear();
    const bool more = doc->FormatNextPage(FSplitState);
    // While text remains, the last entry in Pages is already the page to come, so the one just
    // finished is the entry before it. After a first cut with more to follow, PageCount is 2 and
    // the part is 1.
    const Integer part = more ? doc->PageCount() - 1 : doc->PageCount();
    const Integer height = doc->Pages().Items(part - 1).DocumentHeight;
    page.Pieces.push_back({doc, part, height});
    left -= height;
    if (more)
      FCarriedNotes.push_back(doc);
    else
      FSplitNote = nullptr;
  }
}

// The room the next page must keep for the notes carried to it, separator included but at most Cap
// for the notes themselves, so that its text still gets a share.
Integer TCustomPrintableZT::CarriedNotesRoom(Integer Cap) const {
  if (FCarriedNotes.empty()) return 0;
  Integer height = 0;
  for (const TZTFootnotePtblZTData* doc : FCarriedNotes) height += doc->Height;
  // A note cut already goes on from the top of its page the next page shows.
  if (FSplitNote && FSplitNote == FCarriedNotes.front() && FSplitNote->PageCount() > 0)
    height -= FSplitNote->Pages().Items(FSplitNote->PageCount() - 1).StartY;
  return FNoteSeparatorHeight + std::min(height, Cap);
}

// Once the text has ended, the notes still carried get pages of their own behind the main
// document, numbered on from its last page and counted in FNotePages.
void TCustomPrintableZT::AppendNotePages() {
  const TCustomMainPtblZTData& main = MainData();
  const Integer height = ClientHeight() - main.TmpTMPix - main.TmpBMPix;
  const TZTFootnoteRefList none;
  // Each such page shows a line of the notes at least: they come to an end.
  while (!FCarriedNotes.empty()) {
    ++FNotePages;
    SettlePageFootnotes(main.PageCount() + FNotePages, none, height, true);
  }
}

// Answers the top of the page's stack of pieces and sets only Left. A cut note is one document
// shown on several pages, so its Top is left to the drawing of each page. The page must have been
// settled.
Integer TCustomPrintableZT::PlaceNotePieces(Integer PageNo) {
  const TPageNotes& page = FNotePieces[static_cast<std::size_t>(PageNo - 1)];
  Integer y = ClientHeight() - MainData().TmpBMPix;
  const Integer left = TextAreaLeft(PageNo);
  for (const TNotePiece& piece : page.Pieces) {
    y -= piece.Height;
    piece.Doc->Left = left;
  }
  // A line taller than the room runs down from the text area's top, the separator above it
  // inside the area, never over the margin above.
  return std::max(y, MainData().TmpTMPix + FNoteSeparatorHeight);
}

// The height at which the room for text ends on a page: above the separator of its footnotes, or
// the paper's edge when it has none.
Integer TCustomPrintableZT::PageTextFoot(Integer PageNo) {
  const Integer paper = ClientHeight();
  if (PageNo < 1) return paper;
  const auto at = static_cast<std::size_t>(PageNo - 1);
  if (at < FNotePieces.size() && FNotePieces[at].Settled) {
    const std::vector<TNotePiece>& pieces = FNotePieces[at].Pieces;
    // A settled page can be without pieces when all its notes moved on.
    if (pieces.empty()) return paper;
    Integer top = paper - MainData().TmpBMPix;
    for (const TNotePiece& piece : pieces) top -= piece.Height;
    return std::min(paper, top - FNoteSeparatorHeight);
  }
  // The footnotes of the main document's page, then those of the endnotes shown on it.
  TCustomMainPtblZTData& main = MainData();
  const TZTFootnoteRefList* notes =
      PageNo <= main.PageCount() ? &main.Pages().Items(PageNo - 1).FootnoteZTDataList : nullptr;
  // Index into the endnote pages, where 0 is the last page of the main document. With 5 main pages
  // and no note pages, page 5 gives 0 and page 6 gives 1; two note pages shift that first extra
  // page to 8.
  const Integer endnotePage = PageNo - main.PageCount() - FNotePages;
  if ((!notes || notes->Empty()) && FEndnotes && endnotePage >= 0 &&
      endnotePage < static_cast<Integer>(FEndnotes->Pages.size()))
    notes = &FEndnotes->Pages[static_cast<std::size_t>(endnotePage)].Footnotes;
  if (!notes || notes->Empty()) return paper;
  // The first note in the list stands highest, so its top bounds the text.
  return std::min(paper, (*notes)[0]->Top - FNoteSeparatorHeight);
}

void TCustomPrintableZT::DrawPageFootnotes(Integer PageNo, platform::TCanvas* Canvas, bool Preview) {
  TCustomMainPtblZTData& main = MainData();
  if (PageNo >= 1 && PageNo <= static_cast<Integer>(FNotePieces.size()) &&
      FNotePieces[static_cast<std::size_t>(PageNo - 1)].Settled) {
    // A note's parts stand on several pages: each is placed as its page is drawn.
    const std::vector<TNotePiece>& pieces = FNotePieces[static_cast<std::size_t>(PageNo - 1)].Pieces;
    const Integer top = PlaceNotePieces(PageNo);
    Integer y = top;
    for (const TNotePiece& piece : pieces) {
      piece.Doc->Top = y;
      // The position advances past a piece whose reference is not printed too, so the others stay
      // where they were laid out.
      y += piece.Height;
      if (FootnoteReferencePrinted(*piece.Doc))
        piece.Doc->DrawPage(piece.Part > 0 ? piece.Part : 1, Canvas, Preview, false);
    }
    if (!pieces.empty() && FootnoteReferencePrinted(*pieces.front().Doc))
      DrawNoteSeparatorAbove(PageNo, top, false, Canvas);
    return;
  }
  // Pages that were not settled use the Top that PlaceFootnotes set, with each note drawn whole.
  if (PageNo < 1 || PageNo > main.PageCount()) return;
  const TZTFootnoteRefList& list = main.Pages().Items(PageNo - 1).FootnoteZTDataList;
  for (Integer k = 0; k < list.Count(); ++k)
    if (FootnoteReferencePrinted(*list[k])) list[k]->DrawPage(1, Canvas, Preview, false);
  if (FootnoteSeparatorShown(PageNo)) DrawNoteSeparatorAbove(PageNo, list[0]->Top, false, Canvas);
}

// The first endnote page shares the last page of the main document and adds no paper.
Integer TCustomPrintableZT::EndnotePagesAfterMain() const {
  return FEndnotes && !FEndnotes->Pages.empty() ? static_cast<Integer>(FEndnotes->Pages.size()) - 1 : 0;
}

// Runs after the main pages, their footnotes and the note pages are final, since it reads where
// the text ended and where the last page's footnotes begin.
void TCustomPrintableZT::PaginateEndnotes() {
  TCustomMainPtblZTData& main = MainData();
  if (!FEndnotes || main.PageCount() == 0) return;
  const Integer height = ClientHeight() - main.TmpTMPix - main.TmpBMPix;
  // On the last page, the notes go below the text and above the footnotes.
  Integer bottom = height;
  const TZTFootnoteRefList& footnotes = main.Pages().Items(main.PageCount() - 1).FootnoteZTDataList;
  // Paginate measures from the top of the text area, while Top is measured from the paper, so the
  // top margin is taken off.
  if (!footnotes.Empty()) bottom = footnotes[0]->Top - main.TmpTMPix - FNoteSeparatorHeight;
  // Notes going on over pages leave the last page no room: the endnotes open pages after them.
  const auto lastPage = static_cast<std::size_t>(main.PageCount() - 1);
  // A bottom of 0 lets no note fit on the shared page, which sends the first endnote to a new
  // page.
  if (FNotePages > 0 || (lastPage < FNotePieces.size() && FNotePieces[lastPage].Settled))
    FEndnotes->Paginate(height, 0, true, height, FNoteSeparatorHeight);
  else
    FEndnotes->Paginate(FZTPrint->EndAt, bottom, !footnotes.Empty(), height, FNoteSeparatorHeight);
  // The footnotes of the notes go below those of the last page's text.
  const std::vector<TZTEndnotePage>& pages = FEndnotes->Pages;
  // Both lists are placed again together: the endnotes' footnotes take the bottom, and those of
  // the text move up and keep the lower numbers.
  if (!pages[0].Footnotes.Empty()) PlaceFootnotes({&footnotes, &pages[0].Footnotes}, main.PageCount());
  for (std::size_t p = 1; p < pages.size(); ++p)
    PlaceFootnotes({&pages[p].Footnotes}, main.PageCount() + static_cast<Integer>(p));
}

// ---- Endnote pages

void TZTEndnoteList::Paginate(Integer FirstTop, Integer FirstBottom, bool FirstHasFootnotes, Integer PageHeight,
                              Integer SeparatorHeight) {
  // The first entry stands for the main document's last page and exists even when no endnote fits
  // there; its FirstDoc then stays negative.
  Pages.assign(1, TZTEndnotePage{});
  Integer y = FirstTop + SeparatorHeight, bottom = FirstBottom;
  // The page being filled shows footnotes already, and so their separator.
  bool hasFootnotes = FirstHasFootnotes;
  for (Integer k = 0; k < Count(); ++k) {
    TZTEndnotePtblZTData& doc = *items_[static_cast<std::size_t>(k)];
    // A note of its own pages has the whole page below the separator, less its footnotes.
    TZTPaginationState st;
    st.FootnotesChangeHeight = true;
    doc.Pages().Clear();
    if (doc.DrawItems.Count() > 0) do {
        // Formatting a page uses up MaxHeight and fills the footnote list, so both are set anew
        // for each page.
        st.MaxHeight = PageHeight - SeparatorHeight;
        st.FootnoteZTDataList.Clear();
      } while (doc.FormatNextPage(st));
    const Integer pages = doc.NotePageCount();
    const TZTFootnoteRefList& footnotes = doc.NotePageFootnotes(1);
    // The separator is charged only if nothing on the page has paid for it yet.
    const Integer footnotesRoom = FootnotesHeight(footnotes, hasFootnotes ? 0 : SeparatorHeight);
    // Only a note that fits as a whole joins the page being filled; it is not cut to use up the
    // rest of a page.
    if (pages == 1 && y + doc.NotePageHeight(1) <= bottom - footnotesRoom) {
      doc.StartsNewPage = false;
      doc.FirstPageTop = y;
      TZTEndnotePage& page = Pages.back();
      if (page.FirstDoc < 0) {
        page.FirstDoc = k;
        page.PageNo = 1;
      }
      for (Integer f = 0; f < footnotes.Count(); ++f) page.Footnotes.Add(footnotes[f]);
      hasFootnotes = hasFootnotes || !footnotes.Empty();
      y += doc.NotePageHeight(1);
      // The text grows down from y while the footnotes raise bottom, and a note fits as long as
      // the two do not cross.
      bottom -= footnotesRoom;
      continue;
    }
    // The note opens fresh pages, one for each of its own, and the next note may follow below its
    // last part. With PageHeight 900, separator 20 and a last part of 600, y is 620, so a one-page
    // note of 200 still fits there when no footnotes take room.
    doc.StartsNewPage = true;
    doc.FirstPageTop = SeparatorHeight;
    for (Integer n = 1; n <= pages; ++n) Pages.push_back(TZTEndnotePage{k, n, doc.NotePageFootnotes(n)});
    const TZTFootnoteRefList& last = doc.NotePageFootnotes(pages);
    y = SeparatorHeight + doc.NotePageHeight(pages);
    bottom = PageHeight - FootnotesHeight(last, SeparatorHeight);
    hasFootnotes = !last.Empty();
  }
}

// A note document has a single position, so it is placed right before each of its pages is drawn.
// Pages after the first begin just below the separator.
void TZTEndnoteList::PlaceNotePage(TZTEndnotePtblZTData& doc, Integer n) {
  TCustomPrintableZT& viewer = *FOwner;
  TCustomMainPtblZTData& main = viewer.MainData();
  const TZTScreenAndDevice& sad = main.PrnSad;
  doc.Left = main.GetPrintableAreaLeft(1) +
             MulDiv(viewer.LeftMargin(), sad.ppixDevice, std::max(sad.ppixScreen, 1));
  doc.Top = main.GetPrintableAreaTop() + main.TmpTMPix + (n > 1 ? viewer.NoteSeparatorHeight() : doc.FirstPageTop);
}

std::vector<TZTEndnoteList::TNotePage> TZTEndnoteList::NotesOnPage(Integer PageNo) const {
  std::vector<TNotePage> shown;
  if (PageNo < 0 || PageNo >= static_cast<Integer>(Pages.size())) return shown;
  const TZTEndnotePage page = Pages[static_cast<std::size_t>(PageNo)];
  if (page.FirstDoc < 0) return shown;
  TZTEndnotePtblZTData* first = items_[static_cast<std::size_t>(page.FirstDoc)].get();
  shown.push_back({first, page.PageNo});
  // A note with more pages to come fills this one to the end, so nothing follows it.
  if (page.PageNo < first->NotePageCount()) return shown;
  // The notes that follow on the same page.
  for (Integer k = page.FirstDoc + 1; k < Count(); ++k) {
    TZTEndnotePtblZTData* doc = items_[static_cast<std::size_t>(k)].get();
    if (doc->StartsNewPage) break;
    shown.push_back({doc, 1});
    if (doc->NotePageCount() > 1) break;
  }
  return shown;
}

// PageNo counts the endnote pages from 0, the last page of the main text; RealPageNo is the number
// of the printed page and serves the separators and the lookup of the text's footnotes.
void TZTEndnoteList::DrawPage(Integer RealPageNo, Integer PageNo, platform::TCanvas* Canvas, bool Preview,
                              bool Correction) {
  const std::vector<TNotePage> shown = NotesOnPage(PageNo);
  if (shown.empty()) return;
  const TNotePage& first = shown.front();
  PlaceNotePage(*first.Doc, first.PageNo);
  // The line on the shared page is short; a page opened or continued by a note gets the full
  // width.
  if (PageNo == 0 || first.PageNo > 1 || first.Doc->StartsNewPage)
    FOwner->DrawNoteSeparatorAbove(RealPageNo, first.Doc->Top, first.PageNo > 1 || first.Doc->StartsNewPage,
                                   Canvas);
  for (const TNotePage& note : shown) {
    if (note.Doc != first.Doc) PlaceNotePage(*note.Doc, note.PageNo);
    note.Doc->DrawPage(note.PageNo, Canvas, Preview, Correction);
  }
  const TZTFootnoteRefList& footnotes = Pages[static_cast<std::size_t>(PageNo)].Footnotes;
  for (Integer k = 0; k < footnotes.Count(); ++k) footnotes[k]->DrawPage(1, Canvas, Preview, false);
  // The text's own footnotes on the shared page have already drawn the separator above the common
  // stack; a second one is drawn only where they did not.
  if (!footnotes.Empty() && !FOwner->FootnoteSeparatorShown(RealPageNo))
    FOwner->DrawNoteSeparatorAbove(RealPageNo, footnotes[0]->Top, false, Canvas);
}

// Writes the endnote parts of a range of pages as one document: each part is saved to a memory
// stream and appended to a temporary viewer, which is then saved. Page numbers outside the endnote
// pages contribute nothing.
bool TZTEndnoteList::SavePagesAsZTF(platform::TStream& Stream, Integer FirstPage, Integer LastPage,
                                    platform::TColor Color, TZTBackground* Background, TZTLayoutInfo* Layout) {
  TCustomPrintableZT& viewer = *FOwner;
  // The printed pieces are gathered in a document on the print job's style sheet; the style
  // records of the pieces are not read, so the sheet stays as it is and style numbers stay valid.
  TZentrova page;
  page.SetStyle(viewer.Style());
  page.SetOptions(viewer.Options());
  page.SetZTFOptions(viewer.ZTFOptions());
  page.SetZTFTextStylesReadMode(ztf_sIgnore);
  page.SetZTFParaStylesReadMode(ztf_sIgnore);
  TCustomZTData::TPictureReadScope ownPictures(*page.ZTData, TCustomZTData::TPictureReadScope::TOwnData{});
  for (Integer p = std::max<Integer>(FirstPage, 0); p <= LastPage; ++p)
    for (const TNotePage& note : NotesOnPage(p)) {
      platform::TMemoryStream piece;
      // A note without text prints nothing.
      if (!note.Doc->SavePageAsZTF(piece, note.PageNo, platform::clNone, nullptr, nullptr)) continue;
      // Saving leaves the stream at its end, so it is rewound before the part is read back.
      piece.SetPosition(0);
      platform::TColor pieceColor = platform::clNone;
      if (!page.ZTData->AppendZTFFromStream(piece, -1, pieceColor, nullptr)) return false;
    }
  // With nothing gathered the answer is false and the target stream is left untouched.
  if (page.ItemCount() == 0) return false;
  return page.ZTData->SaveZTFToStreamEx(Stream, ztfss_Page, Color, Background, Layout, true);
}

}  // namespace zt
