// Footnotes and endnotes of the page-layout editor: their laid-out heights (through the note
// painter), counting and indexes.
#include <algorithm>

#include "model/items/note_items.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"
#include "platform/rtl/streams.h"

namespace nmb {

using namespace platform;
using namespace zt;

void TNimbaraEdit::LoadNoteToEditor(TZentrovaEdit* editor, TCustomZTNoteItemInfo* note) {
  editor->SetNoteText(note->Text());
  TMemoryStream stream;
  note->Document()->SaveZTFToStream(stream, false, clNone, nullptr, nullptr, false);
  stream.SetPosition(0);
  TCustomZTData::TPictureReadScope ownPictures(*editor->ZTData, TCustomZTData::TPictureReadScope::TOwnData{});
  editor->LoadZTFFromStream(stream);
  editor->Format();
}

bool TNimbaraEdit::UpdateNoteEx(TCustomZTNoteItemInfo* note) {
  if (!note || !ZTNPaint) return false;
  LoadNoteToEditor(ZTNPaint, note);
  note->Document()->NMBHeight = ZTNPaint->DocumentHeight() - ZTNPaint->TopMargin() - ZTNPaint->BottomMargin();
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

TNimbaraEdit::TNoteList TNimbaraEdit::PageFootnotes(Integer pageNo) const {
  TNoteList notes;
  if (pageNo < 1 || pageNo > FPageCount) return notes;
  const TNMBPageRecords& p = FPages;
  const auto i = static_cast<std::size_t>(pageNo - 1);
  static const std::vector<TZTFootnoteItemInfo*> none;
  const std::vector<TZTFootnoteItemInfo*>& carried = p.PageTopCut[i].Notes;
  const std::vector<TZTFootnoteItemInfo*>& goingOn =
      pageNo < FPageCount && p.PageStartTableItem[i + 1] >= 0 ? p.PageTopCut[i + 1].Notes : none;
  auto among = [](const std::vector<TZTFootnoteItemInfo*>& list, const TCustomZTNoteItemInfo* n) {
    return std::find(list.begin(), list.end(), n) != list.end();
  };
  for (TZTFootnoteItemInfo* n : carried)
    if (!among(goingOn, n)) notes.push_back(n);
  if (p.PageFootnoteHeight[i] >= 0)
    for (TCustomZTNoteItemInfo* n : NotesInRange(*FZentrovaEdit->ZTData, p.PageFootnoteStart[i], p.PageFootnoteEnd[i]))
      if (!among(goingOn, n) && !among(carried, n)) notes.push_back(n);
  return notes;
}

namespace {

// Within first..last of the same kind in document order (positions in the sequence list).
bool NoteInRange(const TZTSeqList* list, const TCustomZTNoteItemInfo* note, const TCustomZTNoteItemInfo* first,
                 const TCustomZTNoteItemInfo* last) {
  if (!first || !last) return false;
  const Integer at = note->GetIndexInList(list);
  return at >= 0 && first->GetIndexInList(list) <= at && at <= last->GetIndexInList(list);
}

// y advanced over the notes before `note`; False when `note` is not among them.
bool WalkToNote(const TNimbaraEdit::TNoteList& notes, const TCustomZTNoteItemInfo* note, Integer& y) {
  for (const TCustomZTNoteItemInfo* n : notes) {
    if (n == note) return true;
    y += n->Document()->NMBHeight;
  }
  return false;
}

}  // namespace

bool TNimbaraEdit::GetCoordsNoteAtPage100Pix(const TCustomZTNoteItemInfo* note, Integer& pageNo,
                                             TRect& rectNote) const {
  pageNo = -1;
  if (!note || !FZentrovaEdit) return false;
  TCustomZTData* doc = FZentrovaEdit->ZTData;
  const TZTSeqList* list = doc->GetSeqList(false);
  const TNMBPageRecords& p = FPages;
  Integer y = 0;
  if (dynamic_cast<const TZTFootnoteItemInfo*>(note)) {
    for (Integer page = 1; page <= FPageCount && pageNo < 0; ++page) {
      y = FootnotesTop(page) + 10;
      if (WalkToNote(PageFootnotes(page), note, y)) pageNo = page;
    }
    if (pageNo < 0) return false;
  } else {
    if (FPageCountEndNote <= 0) return false;
    Integer k = -1;
    for (Integer e = 0; e < FPageCountEndNote && k < 0; ++e) {
      const auto i = static_cast<std::size_t>(e);
      if (NoteInRange(list, note, p.PageEndnoteStart[i], p.PageEndnoteEnd[i])) k = e;
    }
    if (k < 0) return false;
    pageNo = FPageCount - FPageCountEndNote + k + 1;
    const auto i = static_cast<std::size_t>(pageNo - 1);
    // The slice itself, not as the main editor is scrolled: only its height and presence count.
    const TRect r = p.FZTPageRectArray[i];
    y = GetHeaderOffs();
    if (r.top != 0) y += r.Height() + p.PageHeader[i];
    y += FPageProperty->PageViewMode() ? 10 : 10 - p.PageFootnoteHeight[i];
    const auto ki = static_cast<std::size_t>(k);
    if (!WalkToNote(NotesInRange(*doc, p.PageEndnoteStart[ki], p.PageEndnoteEnd[ki]), note, y)) return false;
  }
  rectNote = Bounds(FZentrovaEdit->LeftMargin(), y, FZentrovaEdit->MinTextWidth(), note->Document()->NMBHeight);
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
