// Footnotes and endnotes of the page-layout editor: their laid-out heights (through the note
// painter), counting and indexes.
#include <algorithm>

#include "model/items/note_items.h"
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
  // A page may cut the text only where every line above lies above the cut.
  text.NMBLineTops = TNMBNoteLines(*editor.ZTData, editor.TopMargin()).CutTops(text.NMBHeight);
}

bool TNimbaraEdit::UpdateNoteEx(TCustomZTNoteItemInfo* note) {
  if (!note || !ZTNPaint) return false;
  FPaintedNote = TPaintedNote{};
  LoadNoteToEditor(ZTNPaint, note);
  MeasureNoteText(*ZTNPaint, *note->Document());
  NoteChange = true;
  // The footnotes an endnote's text references take their room on its page; the paginator
  // numbers only those of the main text, so they are laid out with their endnote.
  if (dynamic_cast<TZTEndnoteItemInfo*>(note)) {
    TZTNoteData* text = note->Document();
    for (TZTFootnoteItemInfo* f = GetFirstFootnote(text, false); f; f = GetNextFootnote(text, f, false))
      UpdateNoteEx(f);
  }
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

TNimbaraEdit::TNoteList TNimbaraEdit::NotesInRange(TCustomZTData& text, TCustomZTNoteItemInfo* first,
                                                   const TCustomZTNoteItemInfo* last) const {
  TNoteList notes;
  if (!first) return notes;
  const TZTItemClass& kind = first->ItemClass();
  for (TCustomZTNoteItemInfo* n = first; n; n = GetNextNote(&text, n, kind, false)) {
    notes.push_back(n);
    if (n == last) break;
  }
  return notes;
}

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

TNMBNotePieces TNimbaraEdit::WholeNotes(const TNoteList& notes) {
  TNMBNotePieces pieces;
  for (TCustomZTNoteItemInfo* n : notes) pieces.push_back({n, 0, n->Document()->NMBHeight});
  return pieces;
}

namespace {

// Within first..last of the same kind in document order (positions in the sequence list).
bool NoteInRange(const TZTSeqList* list, const TCustomZTNoteItemInfo* note, const TCustomZTNoteItemInfo* first,
                 const TCustomZTNoteItemInfo* last) {
  if (!first || !last) return false;
  const Integer at = note->GetIndexInList(list);
  return at >= 0 && first->GetIndexInList(list) <= at && at <= last->GetIndexInList(list);
}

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
  TCustomZTData* doc = FZentrovaEdit->ZTData;
  const TZTSeqList* list = doc->GetSeqList(false);
  const TNMBPageRecords& p = FPages;
  auto place = [&](Integer pageNo, Integer y, const TNMBNotePiece& piece) {
    places.push_back(TNotePlace{
        pageNo, Bounds(FZentrovaEdit->LeftMargin(), y, FZentrovaEdit->MinTextWidth(), piece.Height), piece.From});
  };
  if (dynamic_cast<const TZTFootnoteItemInfo*>(note)) {
    // A note's parts stand on pages one after the other.
    for (Integer page = 1; page <= FPageCount; ++page) {
      Integer y = FootnotesTop(page) + 10;
      const TNMBNotePieces pieces = PageFootnotePieces(page);
      if (const TNMBNotePiece* piece = WalkToNote(pieces, note, y))
        place(page, y, *piece);
      else if (!places.empty())
        break;
    }
    return places;
  }
  if (FPageCountEndNote <= 0) return places;
  Integer k = -1;
  for (Integer e = 0; e < FPageCountEndNote && k < 0; ++e) {
    const auto i = static_cast<std::size_t>(e);
    if (NoteInRange(list, note, p.PageEndnoteStart[i], p.PageEndnoteEnd[i])) k = e;
  }
  if (k < 0) return places;
  const Integer pageNo = FPageCount - FPageCountEndNote + k + 1;
  const auto i = static_cast<std::size_t>(pageNo - 1);
  // The slice itself, not as the main editor is scrolled: only its height and presence count.
  const TRect r = p.FZTPageRectArray[i];
  Integer y = GetHeaderOffs();
  if (r.top != 0) y += r.Height() + p.PageHeader[i];
  y += FPageProperty->PageViewMode() ? 10 : 10 - p.PageFootnoteHeight[i];
  const auto ki = static_cast<std::size_t>(k);
  const TNMBNotePieces pieces = WholeNotes(NotesInRange(*doc, p.PageEndnoteStart[ki], p.PageEndnoteEnd[ki]));
  if (const TNMBNotePiece* piece = WalkToNote(pieces, note, y)) place(pageNo, y, *piece);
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
  return FPageHeight100Pix - GetFooterOffs() - own - ofEndnotes;
}

bool TNimbaraEdit::GetNoteCoords(const TCustomZTNoteItemInfo* note, Integer& pageNo, TRect& rectNote) const {
  if (!GetCoordsNoteAtPage100Pix(note, pageNo, rectNote)) return false;
  rectNote = ZoomRectIn(rectNote, GetZoomPercent(pageNo) / 100);
  const TRect page = GetPageClientRect(pageNo);
  OffsetRect(rectNote, page.left, page.top);
  return true;
}

}  // namespace nmb
