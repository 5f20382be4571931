// Editing on a page outside the main text: installing the header, footer and note editors,
// which editor a point belongs to, starting and ending the edit of a header, footer or note,
// and moving between notes.
#include <algorithm>
#include <cstring>

#include "interchange/rtf/rtf_import.h"
#include "layout/selection.h"
#include "model/items/inline_items_common.h"
#include "model/items/note_items.h"
#include "model/zt_data.h"
#include "pageeditor/flag_scope.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/nmb_interface.h"
#include "pageeditor/rect_utils.h"
#include "platform/rtl/streams.h"
#include "platform/ui/application.h"
#include "viewer/viewer_data.h"

namespace nmb {

using namespace platform;
using namespace zt;

// ---- Installing the editors.

namespace {

// While the application ends, the editors go one by one and none is installed any more.
bool ApplicationTerminating(const TComponent& control) {
  return !control.ComponentState().Contains(csDesigning) && Application().Terminated();
}

}  // namespace

void TNimbaraEdit::PrepareOuterEditor(TZentrovaEdit* value) {
  value->SetWheelStep(FViewProperty->WheelStep());
  value->SetHeight(10000);
  value->SetReadOnly(FZentrovaEdit->GetReadOnly());
  if (value != ZT) {
    value->SetShowHint(ShowHint());
    value->SetHint(Hint());
  }
  // The least and the greatest text width are set equal, so lines wrap at the text width of the
  // page whatever the width of the control: a page of 800 pixels with margins of 100 and 80 gives
  // 620.
  const Integer textWidth = FPageWidth100Pix - FLeftMargin100Pix - FRightMargin100Pix;
  value->SetMinTextWidth(textWidth);
  value->SetMaxTextWidth(textWidth);
  value->SetLeftMargin(FLeftMargin100Pix);
  value->SetRightMargin(FRightMargin100Pix);
  value->SetWidth(FZentrovaEdit->Width());
  value->OnGetNimbaraInterface = [this](IZTNimbaraInterface*& ifc) { ifc = FZTNMBInterfaceObject.get(); };
  if (FUseDrawHyperlinksEvent) HookLinkDrawing(value, true);
}

void TNimbaraEdit::SetBandEditor(bool header, TZentrovaEdit* value) {
  TZentrovaEdit*& field = header ? FZTHeader : FZTFooter;
  // An editor on its way out must not stay active: the new one takes its place, or the main editor
  // when there is none, before the old one is unhooked below.
  if (FActiveEditor && FActiveEditor == field) {
    FActiveEditor = value ? value : FZentrovaEdit;
    FPageNoEditor = 0;
    ChangeActiveEditor(false, FActiveEditor);
  }
  TZentrovaEdit* old = field;
  field = value;
  if (!value || value == (header ? ZTH : ZTF)) (header ? FExternalZTH : FExternalZTF) = nullptr;
  if (value && value->Style() == (header ? ztseH : ztseF).get())
    (header ? FExternalZTStyleHeader : FExternalZTStyleFooter) = nullptr;
  // Setting the same editor again leaves it hooked, and the main editor is not unhooked even if it
  // served as a band.
  if (old && old != value && old != FZentrovaEdit) UnhookBandEditor(old);
  if (FZentrovaEdit) {
    LinkBandDocument(header, value);
    if (value) {
      PrepareOuterEditor(value);
      HookBandEditor(value, false);
      value->DeactivateScrollTimer();
    }
  }
  if (HandleAllocated()) {
    OldPageCount = 0;
    CalculatePageCount();
  }
  if (ComponentState().Contains(csDesigning)) UpdateBuffer();
}

void TNimbaraEdit::LinkBandDocument(bool header, TZentrovaEdit* band) {
  if (!FZentrovaEdit) return;
  const char* name = header ? "header" : "footer";
  TStringList& extra = static_cast<TZentrovaZTData&>(*FZentrovaEdit->ZTData).GetExtraDocumentsList();
  // The old entry goes first, so adding the band does not leave an entry that points to a replaced
  // one. A null band removes the entry and clears the header or footer of the RTF reader.
  const Integer at = extra.IndexOf(name);
  if (at >= 0) extra.Delete(at);
  if (band) extra.Add(name, band->ZTData);
  // Reading RTF into the main editor fills the band with the document's own header (footer).
  if (auto* rtf = dynamic_cast<TZTRTFReaderProperties*>(FZentrovaEdit->RTFReadProperties())) {
    TCustomZTData* data = band ? band->ZTData : nullptr;
    if (header)
      rtf->SetHeader(data, zthftNormal);
    else
      rtf->SetFooter(data, zthftNormal);
  }
}

void TNimbaraEdit::SetZTNote(TZentrovaEdit* value) {
  if (FZTNote && FZTNote != value) UnhookBandEditor(FZTNote);
  FZTNote = value;
  if (!value || value == ZTN) FExternalZTN = nullptr;
  if (value && FZentrovaEdit) {
    TFlagScope updates(FCanUpdate, false);
    PrepareOuterEditor(value);
    HookBandEditor(value, true);
  }
  if (HandleAllocated()) {
    OldPageCount = 0;
    CalculatePageCount();
  }
  if (ComponentState().Contains(csDesigning)) UpdateBuffer();
}

// Clearing an editor given from outside brings back the one made at creation. An editor given
// is watched: when it goes away, it is cleared.
void TNimbaraEdit::WatchExternalEditor(TZentrovaEdit* old, TZentrovaEdit* value) {
  // The setters store the new value before this call, so the fields show whether the old editor
  // still serves in another role. An editor used as both header and footer keeps its notification
  // until the last of them lets it go; otherwise its destruction would go unnoticed and leave a
  // dangling pointer.
  if (old && old != FExternalZTH && old != FExternalZTF && old != FExternalZTN) old->RemoveFreeNotification(this);
  if (value) value->FreeNotification(this);
}

void TNimbaraEdit::SetExternalZTH(TZentrovaEdit* value) {
  if (value == FExternalZTH) return;
  TZentrovaEdit* old = FExternalZTH;
  FExternalZTH = value;
  WatchExternalEditor(old, value);
  // At termination the field is cleared and nothing follows; going on to SetZTHeader would install
  // an editor again.
  if (ApplicationTerminating(*this)) {
    UnhookBandEditor(FZTHeader);
    FZTHeader = nullptr;
    return;
  }
  SetZTHeader(value ? value : ZTH);
}

void TNimbaraEdit::SetExternalZTF(TZentrovaEdit* value) {
  if (value == FExternalZTF) return;
  TZentrovaEdit* old = FExternalZTF;
  FExternalZTF = value;
  WatchExternalEditor(old, value);
  if (ApplicationTerminating(*this)) {
    UnhookBandEditor(FZTFooter);
    FZTFooter = nullptr;
    return;
  }
  SetZTFooter(value ? value : ZTF);
}

// Unlike a header or footer, a note editor is not installed here: StartEditNote takes FExternalZTN
// when the next note is opened. An old one still in use is taken out, and if it was active the
// main editor takes over.
void TNimbaraEdit::SetExternalZTN(TZentrovaEdit* value) {
  if (value == FExternalZTN) return;
  TZentrovaEdit* old = FExternalZTN;
  FExternalZTN = value;
  WatchExternalEditor(old, value);
  if (ApplicationTerminating(*this)) {
    UnhookBandEditor(FZTNote);
    if (FActiveEditor == FZTNote) FActiveEditor = FZentrovaEdit;
    FZTNote = nullptr;
    return;
  }
  if (FZTNote && FZTNote == old) {
    if (FActiveEditor == old) FActiveEditor = FZentrovaEdit;
    FCurrentNote = nullptr;
    SetZTNote(nullptr);
  }
}

void TNimbaraEdit::ForgetExternalEditor(TComponent* component) {
  ForgetBandEditor(component);
  // One component may fill several roles, so each field is tested on its own. Passing null runs
  // the whole setter, which also brings back ZTH or ZTF.
  if (component == FExternalZTH) SetExternalZTH(nullptr);
  if (component == FExternalZTF) SetExternalZTF(nullptr);
  if (component == FExternalZTN) SetExternalZTN(nullptr);
}

TZentrovaEdit* TNimbaraEdit::CreateNoteEditor() {
  // The editor made here is reused until CloseNoteEditor deletes it, and it works on the main
  // editor's style object.
  if (ZTN) return ZTN;
  TFlagScope updates(FCanUpdate, false);
  ZTN = CreateInnerEditor("ZTNote", FZentrovaEdit->Style());
  ZTN->SetBiDiMode(FZentrovaEdit->BiDiMode());
  ZTN->SetLeftMargin(0);
  ZTN->SetTopMargin(0);
  ZTN->SetRightMargin(0);
  ZTN->SetBottomMargin(0);
  return ZTN;
}

// A header or footer read with the main document (RTF) is laid out with it.
void TNimbaraEdit::FormatReadBands() {
  // Items without draw items mean that a band was filled but not laid out. Page counting is held
  // off meanwhile, so that formatting one band does not start it before the other is ready.
  const TFlagScope pagination(FCanCalculatePage, false);
  for (TZentrovaEdit* band : {FZTHeader, FZTFooter})
    if (band && band->ItemCount() > 0 && band->ZTData->DrawItems.Count() == 0) band->Format();
}

// ---- Which editor a point belongs to.

TZentrovaEdit* TNimbaraEdit::GetEditorAt(Integer x, Integer y, bool activate) {
  Integer pageNo = 0;
  if (IsNotReady() || !GetPageAt(x, y, pageNo)) return nullptr;
  const TRect client = GetClientRect();
  const TPoint p{x - client.left, y - client.top};
  const TRect page = GetPageClientRect(pageNo);
  const Extended zoom = FViewProperty->ZoomPercent() / 100.0;
  // The zones are measured inward from the page edges at the current zoom: a header offset of 120
  // at 50 percent covers the top 60 pixels. The header is tested first, then the footer, then the
  // notes; the main editor takes the rest.
  const Integer headerZone = page.top + RoundInt(GetHeaderOffs() * zoom);
  const Integer footerZone = page.bottom - RoundInt(GetFooterOffs() * zoom);
  IsEmptyHeader = !FZTHeader || IsEmpty(FZTHeader);
  IsEmptyFooter = !FZTFooter || IsEmpty(FZTFooter);
  FPageNoEditor = pageNo;
  TZentrovaEdit* result = FZentrovaEdit;
  if (FPageProperty->HeaderVisible() && FZTHeader && p.y < headerZone) {
    result = FZTHeader;
  } else if (FPageProperty->FooterVisible() && FZTFooter && p.y >= footerZone) {
    result = FZTFooter;
  } else {
    TCustomZTNoteItemInfo* note = GetFootnoteAt(x, y);
    if (!note) note = GetEndnoteAt(x, y);
    if (note) {
      // Without activate no edit is started: a note other than the open one is answered with the
      // main editor.
      if (!activate) return FZTNote && note == FCurrentNote ? FZTNote : FZentrovaEdit;
      if (note == FCurrentNote && FZTNote) return FZTNote;
      TCustomZTData* data = nullptr;
      Integer itemNo = -1;
      GetNoteInfo(note, data, itemNo);
      return StartEditNote(data, itemNo, false);
    }
  }
  if (ZTN && result != ZTN) {
    // CloseNoteEditor deletes ZTN, so FActiveEditor has to leave it first. The test against result
    // above makes sure that the returned editor is not the one deleted.
    if (activate && FActiveEditor == ZTN) {
      FActiveEditor = FZentrovaEdit;
      ChangeActiveEditor(true, result);
    }
    CloseNoteEditor();
  }
  return result;
}

bool TNimbaraEdit::StartEditing(TNMBZentrovaEditType editor) {
  // A header or footer that is hidden or absent falls back to the main editor. False is returned
  // when the target is already active.
  TZentrovaEdit* target = FZentrovaEdit;
  if (editor == nmbzteHeader && FPageProperty->HeaderVisible() && FZTHeader) target = FZTHeader;
  if (editor == nmbzteFooter && FPageProperty->FooterVisible() && FZTFooter) target = FZTFooter;
  if (IsNotReady() || target == FActiveEditor) return false;
  {
    TFlagScope updates(FCanUpdate, false);
    if (target == FZentrovaEdit && FActiveEditor) FActiveEditor->ZTData->Deselect(nullptr, true);
    FActiveEditor = target;
    if (target->CanFocus()) {
      TStateScope noExitUpdate(FZentrovaEdit->ZTData->State, ztstNoDBExitUpdate);
      target->SetFocus();
    }
    FPageNoEditor = std::min(FCurrentPage, FPageCount);
    MainEditorChange(this);
    ChangeActiveEditor(true, target);
    CloseNoteEditor();
  }
  // This stands outside the block above, so FCanUpdate has its former value back when the repaint
  // is asked for.
  UpdateBuffer();
  return true;
}

// ---- Editing a note.

void TNimbaraEdit::SaveEditorToNote(TZentrovaEdit* noteEditor, TCustomZTNoteItemInfo* note) {
  if (!noteEditor || !note) return;
  TFlagScope updates(FCanUpdate, false);
  TFlagScope scroll(fBusyScroll, true);
  note->SetText(noteEditor->NoteText());
  // Both documents are written out with the same settings and compared byte by byte, so a change
  // of formatting counts as well as one of text. The sizes are compared first, which also keeps
  // memcmp within both streams.
  TMemoryStream stream, current;
  noteEditor->ZTData->SaveZTFToStream(stream, false, clNone, nullptr, nullptr, false);
  note->Document()->SaveZTFToStream(current, false, clNone, nullptr, nullptr, false);
  // An unchanged text is no edit: no undo step, no change reported.
  if (stream.Size() == current.Size() && std::memcmp(stream.Memory(), current.Memory(), stream.Size()) == 0) return;
  NoteTextsChanged();
  note->ReplaceDocumentEd(&stream);
}

// True means that the document was found, not that itemNo is in range; StartEditNote checks that
// itself. For a null note the outputs are left as they were.
bool TNimbaraEdit::GetNoteInfo(TCustomZTNoteItemInfo* note, TCustomZTData*& data, Integer& itemNo) const {
  if (!note) return false;
  data = ItemDocument(note->ParentZTData());
  itemNo = data ? data->GetItemNo(note) : -1;
  return data != nullptr;
}

TZentrovaEdit* TNimbaraEdit::StartEditNote(TCustomZTData* data, Integer itemNo, bool scrollToNote) {
  TZentrovaEdit* result = nullptr;
  {
    // A data and item number that do not lead to a note close the open note and give null, so a
    // caller need not check them first.
    TFlagScope noScroll(FCanScrollToCaret, false);
    auto* note = data && itemNo >= 0 && itemNo < data->ItemCount()
                     ? dynamic_cast<TCustomZTNoteItemInfo*>(data->GetItem(itemNo))
                     : nullptr;
    if (note) {
      SetZTNote(FExternalZTN ? FExternalZTN : CreateNoteEditor());
      // The previous note has to be saved before LoadNoteToEditor replaces the editor's content
      // with the new note.
      if (FCurrentNote) SaveEditorToNote(FZTNote, FCurrentNote);
      FCurrentNote = note;
      LoadNoteToEditor(FZTNote, note);
      result = FZTNote;
    } else {
      CloseNoteEditor();
    }
  }
  if (!result || result == FActiveEditor) return result;
  if (FActiveEditor) FActiveEditor->ZTData->Deselect(nullptr, true);
  FActiveEditor = result;
  if (result->CanFocus()) result->SetFocus();
  if (scrollToNote) ScrollToNote();
  UpdateBuffer();
  ChangeActiveEditor(true, result);
  return result;
}

void TNimbaraEdit::ScrollToNote() {
  Integer pageNo = 0;
  TRect r;
  if (!FCurrentNote || !GetNoteCoords(FCurrentNote, pageNo, r)) return;
  const Integer step = std::max(FZentrovaEdit->VSmallStep(), 1);
  const TRect client{0, 0, GetClientWidth(), GetClientHeight()};
  if (FScrollBarV) {
    // A note that starts above the view is aligned by its top, one that starts below it by its
    // bottom; one that starts within the view does not scroll. The vertical bar counts steps: with
    // an offset of 500, a top of -40 and a step of 10, (500 - 40) / 10 gives 46. The horizontal
    // bar counts pixels.
    if (r.top < client.top)
      FScrollBarV->SetPosition(RoundInt(r.top + FOffsetDocY) / step);
    else if (r.top > client.bottom)
      FScrollBarV->SetPosition(RoundInt(r.bottom + FOffsetDocY - client.bottom) / step);
  }
  if (FScrollBarH) {
    if (r.left < client.left)
      FScrollBarH->SetPosition(RoundInt(r.left + FOffsetDocX));
    else if (r.left > client.right)
      FScrollBarH->SetPosition(RoundInt(r.right + FOffsetDocX - client.right));
  }
  ApplyScrollPositions();
}

void TNimbaraEdit::CloseNoteEditor() {
  // The typed text goes back to the note before anything is cleared. An editor given from outside
  // stays installed; the steps after the ZTN test concern the one made by CreateNoteEditor.
  if (FCurrentNote && FZTNote) SaveEditorToNote(FZTNote, FCurrentNote);
  FCurrentNote = nullptr;
  if (!ZTN) return;
  if (FActiveEditor == ZTN) FActiveEditor = FZentrovaEdit;
  if (FZTNote == ZTN) FZTNote = nullptr;
  TFlagScope noScroll(FCanScrollToCaret, false);
  TZentrovaEdit* made = ZTN;
  // The field is cleared before the editor is unhooked and deleted, so code called meanwhile finds
  // no note editor instead of a dying one.
  ZTN = nullptr;
  UnhookBandEditor(made);
  delete made;
}

bool TNimbaraEdit::ReturnToNote() {
  if (!FCurrentNote) return false;
  // Kept in a local because CloseNoteEditor clears FCurrentNote, while the note is still needed at
  // the end to place the caret.
  TCustomZTNoteItemInfo* note = FCurrentNote;
  {
    TFlagScope updates(FCanUpdate, false);
    {
      TFlagScope scroll(fBusyScroll, true);
      if (FActiveEditor) FActiveEditor->ZTData->Deselect(nullptr, true);
      // Set here because CloseNoteEditor changes the active editor for ZTN alone, not for one
      // given from outside.
      FActiveEditor = FZentrovaEdit;
      if (FZentrovaEdit->CanFocus()) FZentrovaEdit->SetFocus();
      ChangeActiveEditor(true, FZentrovaEdit);
      CloseNoteEditor();
    }
    // The note's text went back into the main document while changes were not reported.
    MainEditorChange(this);
    CalculatePageCount();
  }
  // The caret just after the note's reference, in its cell's editor when a cell holds it.
  TCustomZTData* data = nullptr;
  Integer itemNo = -1;
  return GetNoteInfo(note, data, itemNo) && ScrollToItem(data, itemNo, true, true, false);
}

// The caret leaving the note's text goes on in the neighbouring note of the same kind.
void TNimbaraEdit::NoteCaretGetOut(TCustomZentrovaEdit* sender, TZTGetOutDirection direction) {
  TCustomZTNoteItemInfo* current = FCurrentNote;
  // Left and up lead to the end of the previous note, right and down to the start of the next.
  // From index 2 of 5 notes, left gives 1, right 3, top 0 and bottom 4. Left from index 0 gives
  // -1, which the range check rejects, so no other note is opened; OnCaretGetOut is called in
  // either case.
  if (current) {
    const bool foot = dynamic_cast<TZTFootnoteItemInfo*>(current) != nullptr;
    const Integer count = foot ? FootnoteCount() : EndnoteCount();
    const Integer index = foot ? GetFootnoteIndex(current) : GetEndnoteIndex(current);
    Integer target = -1;
    bool atEnd = false;
    switch (direction) {
      case ztdLeft:
      case ztdUp:
        target = index - 1;
        atEnd = true;
        break;
      case ztdRight:
      case ztdDown:
        target = index + 1;
        break;
      case ztdTop:
        target = 0;
        break;
      case ztdBottom:
        target = count - 1;
        atEnd = true;
        break;
    }
    TCustomZTNoteItemInfo* next = nullptr;
    if (target >= 0 && target < count)
      next = foot ? static_cast<TCustomZTNoteItemInfo*>(GetFootnote(target)) : GetEndnote(target);
    TCustomZTData* data = nullptr;
    Integer itemNo = -1;
    // Top in the first note and bottom in the last lead to the current note itself, which is no
    // move.
    if (next && next != current && GetNoteInfo(next, data, itemNo)) {
      TZentrovaEdit* e = StartEditNote(data, itemNo, true);
      if (e && e->ItemCount() > 0) {
        const Integer item = atEnd ? e->ItemCount() - 1 : 0;
        const Integer offs = atEnd ? e->ZTData->GetOffsAfterItem(item) : e->ZTData->GetOffsBeforeItem(item);
        SetSelectionBounds(*e->ZTData, item, offs, item, offs);
      }
    }
  }
  if (OnCaretGetOut) OnCaretGetOut(sender, direction);
}

void TNimbaraEdit::DoAfterReadNote(TCustomZTData* data, Integer itemNo) {
  if (!data || itemNo < 0 || itemNo >= data->ItemCount()) return;
  // A note read into the note painter is a copy being laid out there: laying it out in turn
  // would load the painter again while it reads (and free the note being read).
  if (ZTNPaint && data->GetAbsoluteRootData() == ZTNPaint->ZTData) return;
  TCustomZTItemInfo* item = data->GetItem(itemNo);
  TZTStyle* style = FZentrovaEdit ? FZentrovaEdit->Style() : nullptr;
  if (auto* footnote = dynamic_cast<TZTFootnoteItemInfo*>(item)) {
    // Footnotes numbered on their pages are laid out as the paginator numbers them; it does not
    // number those a note's text references.
    if (style && style->FootnotePageReset() && !dynamic_cast<TZTNoteData*>(data)) return;
    UpdateNoteEx(footnote);
    footnote->NMBOldCounter = footnote->Counter;
  } else if (auto* endnote = dynamic_cast<TZTEndnoteItemInfo*>(item)) {
    UpdateNoteEx(endnote);
  }
}

void TNimbaraEdit::DoBeforeSaving(TControl* control) {
  // Text typed into an open note lives in the note editor until it is copied back; without this a
  // save of the main document would miss it.
  if (control && control == FZentrovaEdit && FCurrentNote && FZTNote) SaveEditorToNote(FZTNote, FCurrentNote);
}

// ---- Notes at client points.

TCustomZTNoteItemInfo* TNimbaraEdit::NoteInSpans(Integer pageNo, Integer y0, const TNMBNotePieces& pieces,
                                                 Integer y) const {
  const TRect page = GetPageClientRect(pageNo);
  const Extended zoom = GetZoomPercent(pageNo);
  Integer top = y0;
  for (const TNMBNotePiece& piece : pieces) {
    // Pieces are stacked from y0 in units of zoom 100 and scaled one by one, with the bottom
    // exclusive. At zoom 150 with the page top at 10, a piece at 40 of height 20 covers 70 to 99,
    // and 100 belongs to what follows.
    const Integer spanTop = page.top + RoundInt(zoom * top / 100);
    const Integer spanBottom = spanTop + RoundInt(zoom * piece.Height / 100);
    // A note in a note's text is edited in that note's text.
    if (spanTop <= y && y < spanBottom)
      return dynamic_cast<TZTNoteData*>(ItemDocument(piece.Note->ParentZTData())) ? nullptr : piece.Note;
    top += piece.Height;
  }
  return nullptr;
}

TCustomZTNoteItemInfo* TNimbaraEdit::GetFootnoteAt(Integer x, Integer y) {
  Integer pageNo = 0;
  GetPageAt(x, y, pageNo);
  if (pageNo < 1 || pageNo > FPageCount) return nullptr;
  // The client top is subtracted because NoteInSpans compares with GetPageClientRect, which is
  // relative to the client area. Within the page the height alone decides; x serves to find the
  // page.
  return NoteInSpans(pageNo, FootnotesTop(pageNo) + 10, PageFootnotePieces(pageNo), y - GetClientRect().top);
}

TCustomZTNoteItemInfo* TNimbaraEdit::GetEndnoteAt(Integer x, Integer y) {
  Integer pageNo = 0;
  GetPageAt(x, y, pageNo);
  // A negative index means that the page has no endnotes to hit.
  if (EndnotePageIndex(pageNo) < 0) return nullptr;
  return NoteInSpans(pageNo, EndnotesTop(pageNo) + 10, PageEndnotePieces(pageNo), y - GetClientRect().top);
}

}  // namespace nmb
