// Footnotes and endnotes of the page-layout editor: their laid-out heights (through the note
// painter), counting and indexes.
#include <algorithm>

#include "model/items/note_items.h"
#include "model/items/seq_items.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/note_pieces.h"
#include "pageeditor/rect_utils.h"
#include "platform/rtl/streams.h"

namespace nmb {

using namespace platform;
using namespace zt;

void TNimbaraEdit::LoadNoteToEditor(TZentrovaEdit* editor, TCustomZTNoteItemInfo* note) {
  if (editor == ZTNPaint) {
    TPaintedNote now{note,
                     note->Document(),
                     note->Document()->ItemCount(),
                     note->Text(),
                     editor->Style(),
                     editor->LeftMargin(),
                     editor->RightMargin(),
                     editor->MinTextWidth(),
                     editor->Width(),
                     FNoteTextsGeneration};
    if (now == FPaintedNote && editor->ZTData->DrawItems.Count() > 0) return;
    FPaintedNote = std::move(now);
  }
  editor->SetNoteText(note->Text());
  TMemoryStream stream;
  note->Document()->SaveZTFToStream(stream, false, clNone, nullptr, nullptr, false);
  stream.SetPosition(0);
  TCustomZTData::TPictureReadScope ownPictures(*editor->ZTData, TCustomZTData::TPictureReadScope::TOwnData{});
  editor->LoadZTFFromStream(stream);
  editor->Format();
  if (editor == ZTNPaint) {
    FPaintedLines = TNMBNoteLines(*editor->ZTData, editor->TopMargin());
    FPaintedParaStart = {};
  }
}

void TNimbaraEdit::MeasureNoteText(TZentrovaEdit& editor, TZTNoteData& text) {
  text.NMBHeight = editor.DocumentHeight() - editor.TopMargin() - editor.BottomMargin();
  text.NMBWidth = editor.MinTextWidth();
  const TNMBNoteLines lines(*editor.ZTData, editor.TopMargin());
  // A page may cut the text only where every line above lies above the cut.
  text.NMBLineTops = lines.CutTops(text.NMBHeight);
  // The editor holds the text's items in their places: a note marked in the text goes with the
  // part its mark's line opens or continues.
  const TZTDrawLines& items = editor.ZTData->DrawItems;
  for (Integer d = 0; d < items.Count(); ++d) {
    const Integer itemNo = items[d]->ItemNo;
    if (itemNo < 0 || itemNo >= text.ItemCount()) continue;
    auto* note = dynamic_cast<TCustomZTNoteItemInfo*>(text.GetItem(itemNo));
    if (!note) continue;
    const Integer lineTop = lines.LineTopOf(d);
    const auto cut = std::upper_bound(text.NMBLineTops.begin(), text.NMBLineTops.end(), lineTop);
    note->Document()->NMBMarkTop = cut == text.NMBLineTops.begin() ? 0 : *(cut - 1);
  }
}

bool TNimbaraEdit::UpdateNoteEx(TCustomZTNoteItemInfo* note) {
  if (!note || !ZTNPaint) return false;
  FPaintedNote = TPaintedNote{};
  LoadNoteToEditor(ZTNPaint, note);
  MeasureNoteText(*ZTNPaint, *note->Document());
  NoteChange = true;
  // The notes of its text print with it (footnotes) or among the endnotes; the paginator numbers
  // only those of the main text, so they are laid out with the note that holds them.
  TZTNoteData* text = note->Document();
  if (TZTSeqList* list = text->GetSeqList(false); list && NoteNestingDepth(text) < TCustomZTData::MaxZTFNesting)
    for (Integer index = 0; index < list->Count(); ++index)
      if (auto* inner = dynamic_cast<TCustomZTNoteItemInfo*>(list->Items(index))) UpdateNoteEx(inner);
  return true;
}

bool TNimbaraEdit::UpdateNote(TCustomZTData* data, Integer itemNo) {
  if (!data || itemNo < 0 || itemNo >= data->ItemCount()) return false;
  TCustomZTItemInfo* item = data->GetItem(itemNo);
  if (auto* footnote = dynamic_cast<TZTFootnoteItemInfo*>(item)) {
    UpdateNoteEx(footnote);
    footnote->NMBOldCounter = footnote->Counter;
    return true;
  }
  if (auto* endnote = dynamic_cast<TZTEndnoteItemInfo*>(item)) return UpdateNoteEx(endnote);
  return false;
}

void TNimbaraEdit::UpdateNotes() {
  if (!FZentrovaEdit) return;
  TCustomZTData* doc = FZentrovaEdit->ZTData;
  for (TZTFootnoteItemInfo* f = GetFirstFootnote(doc, false); f; f = GetNextFootnote(doc, f, false)) {
    UpdateNoteEx(f);
    f->NMBOldCounter = f->Counter;
  }
  for (TZTEndnoteItemInfo* e = GetFirstEndnote(doc, false); e; e = GetNextEndnote(doc, e, false)) UpdateNoteEx(e);
}

void TNimbaraEdit::UpdateChangedFootnotes() {
  if (!FZentrovaEdit) return;
  TCustomZTData* doc = FZentrovaEdit->ZTData;
  // Endnotes read before the page got its width (a file's paper) are cut into pages by their
  // lines: they are laid out for the width they print in.
  if (ZTNPaint)
    for (TZTEndnoteItemInfo* e = GetFirstEndnote(doc, false); e; e = GetNextEndnote(doc, e, false))
      if (e->Document()->NMBWidth != ZTNPaint->MinTextWidth()) UpdateNoteEx(e);
  if (doc->GetZTStyle() && doc->GetZTStyle()->FootnotePageReset()) return;
  for (TZTFootnoteItemInfo* f = GetFirstFootnote(doc, false); f; f = GetNextFootnote(doc, f, false)) {
    if (!NotePageReset && f->NMBOldCounter == f->Counter) continue;
    UpdateNoteEx(f);
    f->NMBOldCounter = f->Counter;
  }
  NotePageReset = false;
}

// ---- Counting and indexes (document order; hidden notes count when hidden text is shown).

namespace {

template <class TNote>
TNote* NextNote(TCustomZTData* doc, const TNote* after) {
  return static_cast<TNote*>(GetNextNote(doc, after, TNote::StaticItemClass(), false));
}

template <class TNote>
Integer CountNotes(TCustomZTData* doc) {
  Integer count = 0;
  for (TNote* n = NextNote<TNote>(doc, nullptr); n; n = NextNote(doc, n)) ++count;
  return count;
}

template <class TNote>
Integer NoteIndex(TCustomZTData* doc, const TCustomZTNoteItemInfo* note) {
  if (!note) return -1;
  Integer index = 0;
  for (TNote* n = NextNote<TNote>(doc, nullptr); n; n = NextNote(doc, n), ++index)
    if (n == note) return index;
  return -1;
}

template <class TNote>
TNote* NoteAt(TCustomZTData* doc, Integer index) {
  if (index < 0) return nullptr;
  TNote* n = NextNote<TNote>(doc, nullptr);
  for (; n && index > 0; --index) n = NextNote(doc, n);
  return n;
}

}  // namespace

Integer TNimbaraEdit::FootnoteCount() const {
  return FZentrovaEdit ? CountNotes<TZTFootnoteItemInfo>(FZentrovaEdit->ZTData) : 0;
}

Integer TNimbaraEdit::EndnoteCount() const {
  return FZentrovaEdit ? CountNotes<TZTEndnoteItemInfo>(FZentrovaEdit->ZTData) : 0;
}

Integer TNimbaraEdit::GetFootnoteIndex(const TCustomZTNoteItemInfo* note) const {
  return FZentrovaEdit ? NoteIndex<TZTFootnoteItemInfo>(FZentrovaEdit->ZTData, note) : -1;
}

Integer TNimbaraEdit::GetEndnoteIndex(const TCustomZTNoteItemInfo* note) const {
  return FZentrovaEdit ? NoteIndex<TZTEndnoteItemInfo>(FZentrovaEdit->ZTData, note) : -1;
}

TZTFootnoteItemInfo* TNimbaraEdit::GetFootnote(Integer index) const {
  return FZentrovaEdit ? NoteAt<TZTFootnoteItemInfo>(FZentrovaEdit->ZTData, index) : nullptr;
}

TZTEndnoteItemInfo* TNimbaraEdit::GetEndnote(Integer index) const {
  return FZentrovaEdit ? NoteAt<TZTEndnoteItemInfo>(FZentrovaEdit->ZTData, index) : nullptr;
}

// ---- Which notes a page shows, and where.

TNMBNotePieces TNimbaraEdit::PageFootnotePieces(Integer pageNo) const {
  if (pageNo < 1 || pageNo > FPageCount || !FZentrovaEdit) return {};
  const auto i = static_cast<std::size_t>(pageNo - 1);
  const bool hasNext = pageNo < FPageCount;
  TNMBNotePieces pieces = PageNotePieces(FPages, i, hasNext, *FZentrovaEdit->ZTData);
  if (hasNext) StopAtCarry(pieces, FPages.PageNoteCarry[i + 1]);
  return pieces;
}

TNimbaraEdit::TNoteList TNimbaraEdit::PageFootnotes(Integer pageNo) const {
  TNoteList notes;
  for (const TNMBNotePiece& piece : PageFootnotePieces(pageNo)) notes.push_back(piece.Note);
  return notes;
}

TNMBNotePieces TNimbaraEdit::PageEndnotePieces(Integer pageNo) const {
  const Integer k = EndnotePageIndex(pageNo);
  return k >= 0 ? FPages.PageEndnotePieces[static_cast<std::size_t>(k)] : TNMBNotePieces{};
}

TNMBNotePieces TNimbaraEdit::PageEndnoteFootnotePieces(Integer pageNo) const {
  const Integer k = EndnotePageIndex(pageNo);
  return k >= 0 ? FPages.PageEndnoteFootnotes[static_cast<std::size_t>(k)] : TNMBNotePieces{};
}

namespace {

// y advanced over the pieces before `note`'s; nullptr when `note` is not among them.
const TNMBNotePiece* WalkToNote(const TNMBNotePieces& pieces, const TCustomZTNoteItemInfo* note, Integer& y) {
  for (const TNMBNotePiece& piece : pieces) {
    if (piece.Note == note) return &piece;
    y += piece.Height;
  }
  return nullptr;
}

}  // namespace

std::vector<TNimbaraEdit::TNotePlace> TNimbaraEdit::NotePlaces(const TCustomZTNoteItemInfo* note) const {
  std::vector<TNotePlace> places;
  if (!note || !FZentrovaEdit) return places;
  const bool footnote = dynamic_cast<const TZTFootnoteItemInfo*>(note) != nullptr;
  // A note's parts stand on pages one after the other.
  for (Integer page = footnote ? 1 : FPageCount - FPageCountEndNote + 1; page <= FPageCount; ++page) {
    Integer y = footnote ? FootnotesTop(page) + 10 : EndnotesTop(page) + 10;
    const TNMBNotePieces pieces = footnote ? PageFootnotePieces(page) : PageEndnotePieces(page);
    if (const TNMBNotePiece* piece = WalkToNote(pieces, note, y))
      places.push_back(TNotePlace{
          page, Bounds(FZentrovaEdit->LeftMargin(), y, FZentrovaEdit->MinTextWidth(), piece->Height), piece->From});
    else if (!places.empty())
      break;
  }
  return places;
}

bool TNimbaraEdit::NotePlaceFor(const TCustomZTNoteItemInfo* note, Integer pageNo, Integer y, TNotePlace& place) const {
  const std::vector<TNotePlace> places = NotePlaces(note);
  if (places.empty()) return false;
  place = places.front();
  for (const TNotePlace& at : places) {
    if (y >= 0 ? at.From <= y : at.PageNo == pageNo) place = at;
    if (y < 0 && at.PageNo == pageNo) break;
  }
  return true;
}

bool TNimbaraEdit::GetCoordsNoteAtPage100Pix(const TCustomZTNoteItemInfo* note, Integer& pageNo,
                                             TRect& rectNote) const {
  pageNo = -1;
  const std::vector<TNotePlace> places = NotePlaces(note);
  if (places.empty()) return false;
  pageNo = places.front().PageNo;
  rectNote = places.front().Rect;
  return true;
}

Integer TNimbaraEdit::EndnotePageIndex(Integer pageNo) const {
  const Integer k = pageNo - (FPageCount - FPageCountEndNote) - 1;
  return FPageCountEndNote > 0 && k >= 0 && pageNo <= FPageCount ? k : -1;
}

Integer TNimbaraEdit::FootnotesTop(Integer pageNo) const {
  const auto i = static_cast<std::size_t>(pageNo - 1);
  const Integer k = EndnotePageIndex(pageNo);
  // An endnote page without footnotes of its text has -1 there.
  const Integer own = std::max<Integer>(FPages.PageFootnoteHeight[i], 0);
  const Integer ofEndnotes = k >= 0 ? FPages.PageEndnoteFootnoteHeight[static_cast<std::size_t>(k)] : 0;
  const Integer top = FPageHeight100Pix - GetFooterOffs() - own - ofEndnotes;
  // A line taller than the room runs down from the text area's top, never over the margin above.
  return FPageProperty->PageViewMode() ? std::max(top, FPaginated.Basis.T) : top;
}

Integer TNimbaraEdit::EndnotesTop(Integer pageNo) const {
  const auto i = static_cast<std::size_t>(pageNo - 1);
  // The page's slice of the main document (its height and whether the page holds any).
  const TRect r = FPages.FZTPageRectArray[i];
  Integer y = GetHeaderOffs();
  if (r.top != 0) y += r.Height() + FPages.PageHeader[i];
  return FPageProperty->PageViewMode() ? y : y - FPages.PageFootnoteHeight[i];
}

bool TNimbaraEdit::GetNoteCoords(const TCustomZTNoteItemInfo* note, Integer& pageNo, TRect& rectNote) const {
  if (!GetCoordsNoteAtPage100Pix(note, pageNo, rectNote)) return false;
  rectNote = ZoomRectIn(rectNote, GetZoomPercent(pageNo) / 100);
  const TRect page = GetPageClientRect(pageNo);
  OffsetRect(rectNote, page.left, page.top);
  return true;
}

}  // namespace nmb
