// The editor control's life cycle, properties, gate, change notification, undo API, update
// nesting, read-only mode, events and the custom caret.
#include "editor/zentrova_edit.h"

#include "editor/updates_held.h"
#include "foundation/clipboard_formats.h"
#include "foundation/styles/zt_style.h"
#include "layout/scroll_into_view.h"
#include "layout/selection.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/timers.h"
#include "platform/ui/ui_backend.h"
#include "viewer/drop_target.h"
#include "viewer/smart_popup.h"
#include "viewer/spell_thread.h"

namespace zt {

TCustomZentrovaEdit::TCustomZentrovaEdit(platform::TComponent* owner)
    : TCustomZentrovaEdit(owner, [](TCustomZentrova* z) -> TZentrovaZTData* { return new TZTEditZTData(z); }) {}

TCustomZentrovaEdit::TCustomZentrovaEdit(platform::TComponent* owner, TZTDataFactory makeData)
    : TCustomZentrova(owner, makeData) {
  // The other constructor delegates here, so the editor defaults are set once whichever one is
  // called.
  InitEditor();
}

void TCustomZentrovaEdit::InitEditor() {
  SetLiveSpellingMode(ztlspOnChange);
  SetDocumentCursor(platform::crIBeam);
  KeyboardScroll = false;
  Flags.Include(ztflRootEditor);
  Flags.Exclude(ztflUseJumps);
  EditData().TabNavigation = zttnNone;
}

TCustomZentrovaEdit::~TCustomZentrovaEdit() {
  // Sets csDestroying first, so that IsBeingDestroyed silences the style and caret events while
  // the rest is torn down.
  Destroying();
  DeactivateCustomCaretTimer();
  FCustomCaretBack.reset();
}

bool TCustomZentrovaEdit::IsBeingDestroyed() const {
  return ComponentState().Contains(platform::csDestroying);
}

void TCustomZentrovaEdit::CreateParams(platform::TCreateParams& params) {
  TCustomZentrova::CreateParams(params);
  FVDisableNoScroll = true;
}

void TCustomZentrovaEdit::SetEnabled(bool enabled) {
  TCustomZentrova::SetEnabled(enabled);
  RefreshAll();
}

// ---- Properties.

TCustomZentrovaEdit* TCustomZentrovaEdit::TopLevelEditor() {
  // Follows the chain of open cell editors to the innermost one. The cast gives nullptr both for
  // no inplace control and for one that is not an editor, and either ends the walk. With a cell
  // editor open inside another cell editor, the result is the second one.
  TCustomZentrovaEdit* editor = this;
  while (auto* inner = dynamic_cast<TCustomZentrovaEdit*>(editor->InplaceEditor())) editor = inner;
  return editor;
}

TCustomZentrovaEdit* TCustomZentrovaEdit::RootEditor() {
  TCustomZTData* root = ZTData ? ZTData->GetAbsoluteRootData() : nullptr;
  // Without data, or when the root document sits in a control that is no editor, the editor itself
  // is the answer, so callers may use the result without a null test.
  auto* editor = root ? dynamic_cast<TCustomZentrovaEdit*>(root->GetParentControl()) : nullptr;
  return editor ? editor : this;
}

Integer TCustomZentrovaEdit::CurItemNo() {
  // Answers for this editor alone, even while a cell editor is open; CurItemStyle goes to the
  // innermost one instead.
  EditData().PrepareForEdit();
  return EditData().GetCurItemNo();
}

Integer TCustomZentrovaEdit::OffsetInCurItem() {
  EditData().PrepareForEdit();
  return EditData().GetOffsetInCurItem();
}

Integer TCustomZentrovaEdit::CurItemStyle() {
  TCustomZentrovaEdit* editor = TopLevelEditor();
  editor->EditData().PrepareForEdit();
  const Integer itemNo = editor->EditData().GetCurItemNo();
  // A negative index means there is no current item, and -1 is returned rather than looking up a
  // style.
  return itemNo < 0 ? -1 : editor->EditData().GetItemStyle(itemNo);
}

Integer TCustomZentrovaEdit::CurParaStyleNo() { return TopLevelEditor()->EditData().FCurParaStyleNo; }

Integer TCustomZentrovaEdit::CurTextStyleNo() { return TopLevelEditor()->EditData().GetActualCurStyleNo(); }

Integer TCustomZentrovaEdit::ActualCurTextStyleNo() { return TopLevelEditor()->EditData().FCurTextStyleNo; }

void TCustomZentrovaEdit::SetCurTextStyleNo(Integer value) {
  TCustomZentrovaEdit* top = TopLevelEditor();
  // The innermost editor is its own TopLevelEditor, so this forwarding happens once and then falls
  // through to the assignment.
  if (top != this) {
    top->SetCurTextStyleNo(value);
    return;
  }
  TZTEditZTData& data = EditData();
  // Setting the same number again is silent unless ztstForceStyleChangeEvent asks for one event
  // regardless.
  if (value == data.FCurTextStyleNo && !data.State.Contains(ztstForceStyleChangeEvent)) return;
  // The flag goes and the new number is stored before the event, so a handler reads the new style,
  // and one that sets the same number again does not start a loop.
  data.State.Exclude(ztstForceStyleChangeEvent);
  data.FCurTextStyleNo = value;
  CurTextStyleChange();
}

void TCustomZentrovaEdit::SetCurParaStyleNo(Integer value) {
  TCustomZentrovaEdit* top = TopLevelEditor();
  if (top != this) {
    top->SetCurParaStyleNo(value);
    return;
  }
  TZTEditZTData& data = EditData();
  if (value == data.FCurParaStyleNo && !data.State.Contains(ztstForceStyleChangeEvent)) return;
  // Stored before the event, so that a handler sees the new paragraph style.
  data.FCurParaStyleNo = value;
  CurParaStyleChange();
}

void TCustomZentrovaEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  // The list of jumps is kept for read-only mode only: built on entering, dropped on leaving. With
  // ztoNoReadOnlyJumps it is left alone in both directions.
  if (!FEditorOptions.Contains(ztoNoReadOnlyJumps)) {
    if (Value)
      EditData().BuildJumpsInfo(true);
    else
      EditData().ClearJumpsInfo();
  }
  // The caret belongs to the innermost editor, which need not be this one.
  TopLevelEditor()->EditData().ChangeCaret(false, false, false, true);
  Invalidate();
}

void TCustomZentrovaEdit::SetCustomCaretInterval(Integer value) {
  if (value == FCustomCaretInterval) return;
  // The timer must stop first: ActivateCustomCaretTimer returns at once while one is marked
  // active, and the old interval would stay in force. A new value of 0 or less leaves the timer
  // off.
  DeactivateCustomCaretTimer();
  ClearCustomCaret();
  FCustomCaretInterval = value;
  ActivateCustomCaretTimer();
}

// ---- The gate and the change notification.

bool TCustomZentrovaEdit::DoChanging() {
  bool canEdit = true;
  // Without a handler the change is allowed; a handler refuses by setting canEdit to false. It
  // receives the root editor as sender, even for a change in a cell.
  if (OnChanging) OnChanging(RootEditor(), canEdit);
  return canEdit;
}

bool TCustomZentrovaEdit::BeforeChange(bool FromOutside) {
  TZTEditZTData& data = EditData();
  // To be called before a change, which must not go ahead on false. The tests run left to right,
  // so OnChanging is asked last and hears nothing of a change already refused. FromOutside lifts
  // only the refusal due to a captured mouse item.
  if (GetReadOnly() || !Style() || (data.FCaptureMouseItem && !FromOutside) || !DoChanging()) {
    data.Beep();
    return false;
  }
  // The spelling thread stops before the document changes (a key press keeps its pending
  // restart); outside a key press the word being edited is checked again.
  if (TZTWordEnumThread* thread = WordEnumThread()) {
    TCustomZentrovaEdit* top = TopLevelEditor();
    const bool keyPress = top->EditData().State.Contains(ztstKeyPress);
    thread->Stop(!keyPress);
    if (!keyPress) thread->SetBackToCurItem(top->ZTData->GetSourceZTData(), top->EditData().GetCurItemNo());
  }
  data.PrepareForEdit();
  zt::ClearSoftPageBreaks(*RootEditor()->ZTData);
  HideSmartPopup();
  return true;
}

void TCustomZentrovaEdit::DoChange(bool ClearRedo) {
  // While changes are held, only the fact that one came is recorded; the modified flag, the redo
  // list and OnChange all wait.
  if (FChangesHeld > 0) {
    FChangeWaiting = true;
    return;
  }
  TZTEditZTData& data = EditData();
  data.CreateResizer();
  FModified = true;
  zt::ClearSoftPageBreaks(data);
  data.ClearJumpsInfo();
  // A fresh edit makes the redo steps meaningless. DoUndoOrRedo passes false, since otherwise each
  // undo would wipe the redo step it has just made.
  if (ClearRedo) data.RedoList->Clear();
  if (OnChange) OnChange(this);
  if (TZTWordEnumThread* thread = WordEnumThread()) {
    // An open undo group, here or in the innermost editor, means that more changes are to come, so
    // the thread is not resumed yet.
    if (data.UndoList->GroupModeCount > 0 || TopLevelEditor()->EditData().UndoList->GroupModeCount > 0)
      thread->ContinueCheckWithoutResuming();
    else
      ResumeLiveSpelling();
  } else if (LiveSpellingMode() == ztlspOnChange) {
    StartLiveSpelling();
  }
  HideSmartPopup();
}

void TCustomZentrovaEdit::CurParaStyleChange() {
  // Nothing is reported without a style or during destruction, when a handler could reach a
  // half-destroyed control.
  if (Style() && !IsBeingDestroyed() && OnCurParaStyleChanged) OnCurParaStyleChanged(RootEditor());
}

void TCustomZentrovaEdit::CurTextStyleChange() {
  if (Style() && !IsBeingDestroyed() && OnCurTextStyleChanged) OnCurTextStyleChanged(RootEditor());
}

namespace {

// The button hangs on the absolute root document, so a cell editor and the root editor find the
// same one. The pointer is borrowed; the root data keeps ownership.
TZTSmartPopupButton* ShownSmartPopup(TCustomZTData* data) {
  auto* root = data ? dynamic_cast<TZentrovaZTData*>(data->GetAbsoluteRootData()) : nullptr;
  return root ? root->FSmartPopupButton.get() : nullptr;
}

// The item at an editor's caret: its source document, index and the item of the document the
// editor edits (nullptr without a caret).
struct TCaretItem {
  TCustomZTData* source;
  Integer itemNo;
  TCustomZTItemInfo* item;
};

TCaretItem CaretItemOf(TCustomZentrovaEdit& editor) {
  TCustomZTData* edited = editor.ZTData->GetZTData();
  const Integer itemNo = editor.EditData().GetCurItemNo();
  // The index is kept in the result even when it is out of range; only the item pointer becomes
  // nullptr then.
  const bool valid = itemNo >= 0 && itemNo < edited->ItemCount();
  return {editor.ZTData->GetSourceZTData(), itemNo, valid ? edited->GetItem(itemNo) : nullptr};
}

}  // namespace

void TCustomZentrovaEdit::AfterCaretMove() {
  if (IsBeingDestroyed()) return;
  if (TZTSmartPopupButton* button = ShownSmartPopup(ZTData)) {
    const TCaretItem at = CaretItemOf(*RootEditor()->TopLevelEditor());
    // Items are compared by pointer, not by number, so an index that shifted through an insertion
    // does not count as leaving the button's item.
    if (!at.item || at.item != button->Item || at.source != button->ZTData) HideSmartPopup();
  }
  if (OnCaretMove) OnCaretMove(RootEditor());
}

void TCustomZentrovaEdit::UpdateSmartPopup() {
  TZTSmartPopupButton* button = ShownSmartPopup(ZTData);
  if (!button) return;
  const TCaretItem at = CaretItemOf(*TopLevelEditor());
  button->ZTData = at.source;
  button->ItemNo = at.itemNo;
  button->Item = at.item;
  // The cast holds because ShownSmartPopup found the button through a checked cast of this same
  // root.
  static_cast<TZentrovaZTData*>(ZTData->GetAbsoluteRootData())->SetSmartPopupCoords();
}

void TCustomZentrovaEdit::BeginUpdate() {
  // Only the outermost call turns redrawing off. Two nested pairs take the count through 1, 2, 1,
  // 0, and messages go out at the first and last step only.
  if (FLockCount++ == 0 && HandleAllocated()) Perform(platform::WM_SETREDRAW, 0);
}

void TCustomZentrovaEdit::EndUpdate() {
  // A call without a matching BeginUpdate is ignored, which keeps the count from going negative.
  if (FLockCount <= 0) return;
  if (--FLockCount != 0 || !HandleAllocated()) return;
  Perform(platform::WM_SETREDRAW, 1);
  // What changed while redrawing was off has not been painted, so everything is refreshed now.
  if (Visible()) RefreshAll();
}

void TCustomZentrovaEdit::RefreshAll() {
  for (TCustomZentrovaEdit* editor = RootEditor(); editor;
       editor = dynamic_cast<TCustomZentrovaEdit*>(editor->InplaceEditor())) {
    editor->ZTData->Refresh();
    platform::TControl* cellEditor = editor->InplaceEditor();
    for (Integer i = 0; i < editor->ControlCount(); ++i) {
      platform::TControl* child = editor->Controls(i);
      // The cell editor is left out because the outer loop comes to it next; hidden children must
      // stay hidden.
      if (child == cellEditor || !child->Visible()) continue;
      child->Hide();
      child->Show();
    }
  }
}

// ---- Undo.

TZTUndoType TCustomZentrovaEdit::UndoAction() {
  // An open cell editor's history comes first, and this editor's own list answers only when the
  // cell has nothing to offer. RedoAction, UndoName and RedoName choose in the same order, so a
  // caption belongs to the step that a call would take.
  if (auto* cell = dynamic_cast<TCustomZentrovaEdit*>(InplaceEditor()))
    if (cell->UndoAction() != ztutNone) return cell->UndoAction();
  return EditData().UndoList->CurrentUndoType();
}

TZTUndoType TCustomZentrovaEdit::RedoAction() {
  if (auto* cell = dynamic_cast<TCustomZentrovaEdit*>(InplaceEditor()))
    if (cell->RedoAction() != ztutNone) return cell->RedoAction();
  return EditData().RedoList->CurrentUndoType();
}

std::u16string TCustomZentrovaEdit::UndoName() {
  if (auto* cell = dynamic_cast<TCustomZentrovaEdit*>(InplaceEditor()))
    if (cell->UndoAction() != ztutNone) return cell->UndoName();
  return EditData().UndoList->CurrentUndoCaption();
}

std::u16string TCustomZentrovaEdit::RedoName() {
  if (auto* cell = dynamic_cast<TCustomZentrovaEdit*>(InplaceEditor()))
    if (cell->RedoAction() != ztutNone) return cell->RedoName();
  return EditData().RedoList->CurrentUndoCaption();
}

void TCustomZentrovaEdit::ClearUndo() {
  // The inner histories go too, since UndoAction would otherwise still offer a cell's steps.
  if (auto* cell = dynamic_cast<TCustomZentrovaEdit*>(InplaceEditor())) cell->ClearUndo();
  EditData().UndoList->Clear();
  EditData().RedoList->Clear();
}

void TCustomZentrovaEdit::Undo() { DoUndoOrRedo(false); }

void TCustomZentrovaEdit::Redo() { DoUndoOrRedo(true); }

void TCustomZentrovaEdit::DoUndoOrRedo(bool redo) {
  if (GetReadOnly()) {
    platform::MessageBeep(platform::MB_OK);
    return;
  }
  if (auto* cell = dynamic_cast<TCustomZentrovaEdit*>(InplaceEditor())) {
    if ((redo ? cell->RedoAction() : cell->UndoAction()) != ztutNone) {
      redo ? cell->Redo() : cell->Undo();
      return;
    }
    // This editor's own step: the cell editor closes first, and the step is taken now, so that
    // what UndoAction and RedoAction answer is what a call does. (A cell editor that passes its
    // own Undo on cannot be closed under itself: it posts WM_ZTUNDOFROMINPLACE instead.)
    if ((redo ? EditData().RedoList : EditData().UndoList)->CurrentUndoType() == ztutNone) return;
    // Reached only when this editor has a step to take, so an idle command does not close the
    // cell.
    DestroyInplace();
  }
  TZTEditZTData& data = EditData();
  TZTUndoList& list = redo ? *data.RedoList : *data.UndoList;
  // A step lays out and scrolls as often as its items (and the steps of a closed cell's history
  // it hands back) ask: the windows show its outcome once.
  const TZTUpdatesHeld held(*this);
  // Asked again here, because without a cell editor nothing has tested the list yet; an empty one
  // only beeps.
  if (list.CurrentUndoType() != ztutNone) {
    // The spelling thread must not read the document while the step rewrites it; DoChange sets it
    // going again afterwards.
    if (TZTWordEnumThread* thread = WordEnumThread()) thread->Stop(true);
    redo ? list.Redo(data) : list.Undo(data);
    DoChange(false);
  } else {
    data.Beep();
  }
  if (Visible()) SetFocusSilent();
}

// ---- Editing commands.

void TCustomZentrovaEdit::DeleteSelection() {
  if (auto* cell = dynamic_cast<TCustomZentrovaEdit*>(InplaceEditor())) {
    cell->DeleteSelection();
    return;
  }
  // The selection is tested first, so with nothing selected there is neither a beep nor an
  // OnChanging event.
  if (!zt::SelectionExists(EditData(), true, true) || !BeforeChange(false)) return;
  EditData().DeleteSelection_();
  Invalidate();
}

bool TCustomZentrovaEdit::CanPasteRTF() {
  return platform::TClipboardModel::Instance().HasFormat(ClipboardFormatRTF());
}

bool TCustomZentrovaEdit::CanPasteZTF() {
  return platform::TClipboardModel::Instance().HasFormat(ClipboardFormatZTF());
}

void TCustomZentrovaEdit::CutDef() {
  // The selection is deleted only after CopyDef reports success, so a failed copy loses no text.
  if (BeforeChange(false) && CopyDef()) DeleteSelection();
}

// ---- Actions and events.

bool TCustomZentrovaEdit::ExecuteAction(TZTEditAction action) {
  switch (action) {
    case ztaeCut: CutDef(); return true;
    case ztaePaste: Paste(); return true;
    case ztaeDelete: DeleteSelection(); return true;
    case ztaeUndo: Undo(); return true;
  }
  return false;
}

bool TCustomZentrovaEdit::UpdateAction(TZTEditAction action, bool& enabled) {
  // False leaves enabled untouched, so the caller must not read it then.
  if (!Focused()) return false;
  const bool writable = !GetReadOnly();
  switch (action) {
    case ztaeCut:
    case ztaeDelete: enabled = writable && zt::SelectionExists(EditData(), false, true); break;
    case ztaePaste: enabled = writable && CanPaste(); break;
    case ztaeUndo: enabled = writable && UndoAction() != ztutNone; break;
  }
  return true;
}

void TCustomZentrovaEdit::AssignEvents(const TCustomZentrova& source) {
  TCustomZentrova::AssignEvents(source);
  const auto* editor = dynamic_cast<const TCustomZentrovaEdit*>(&source);
  // A plain viewer has none of the events below, and this editor keeps its own. From another
  // editor all of them are taken over, so an unset handler there clears the one here.
  if (!editor) return;
  OnStyleConversion = editor->OnStyleConversion;
  OnParaStyleConversion = editor->OnParaStyleConversion;
  OnPaste = editor->OnPaste;
  OnItemTextEdit = editor->OnItemTextEdit;
  OnCurParaStyleChanged = editor->OnCurParaStyleChanged;
  OnCurTextStyleChanged = editor->OnCurTextStyleChanged;
  OnCaretMove = editor->OnCaretMove;
  OnDropFiles = editor->OnDropFiles;
  OnOleDragEnter = editor->OnOleDragEnter;
  OnOleDragOver = editor->OnOleDragOver;
  OnOleDrop = editor->OnOleDrop;
  OnOleDragLeave = editor->OnOleDragLeave;
  OnDrawCustomCaret = editor->OnDrawCustomCaret;
  OnMeasureCustomCaret = editor->OnMeasureCustomCaret;
  OnItemResize = editor->OnItemResize;
  OnCheckStickingItems = editor->OnCheckStickingItems;
  OnChanging = editor->OnChanging;
  OnDeleting = editor->OnDeleting;
}

bool TCustomZentrovaEdit::ItemTextEdit(const TZTRawByteString& oldText, TCustomZTData* data, Integer itemNo,
                                       TZTTag& newTag, Integer& newStyleNo) {
  TCustomZentrovaEdit* root = RootEditor();
  // The event fires on the root editor, so one handler serves the cells as well. False tells the
  // caller that nobody was asked and that newTag and newStyleNo are unchanged.
  if (!root->OnItemTextEdit) return false;
  root->OnItemTextEdit(root, oldText, data, itemNo, newTag, newStyleNo);
  return true;
}

bool TCustomZentrovaEdit::Deleting() {
  bool canDelete = true;
  TCustomZentrovaEdit* root = RootEditor();
  // Without a handler, deletion is allowed.
  if (root->OnDeleting) root->OnDeleting(root, canDelete);
  return canDelete;
}

bool TCustomZentrovaEdit::CheckStickingItems(TCustomZTData* data, Integer firstItemNo, bool& sticking) {
  TCustomZentrovaEdit* root = RootEditor();
  if (!root->OnCheckStickingItems) return false;
  root->OnCheckStickingItems(root, data, firstItemNo, sticking);
  return true;
}

void TCustomZentrovaEdit::ItemResized(TCustomZTFormattedData* data, Integer itemNo, Integer val1, Integer val2) {
  TCustomZentrovaEdit* root = RootEditor();
  if (root->OnItemResize) root->OnItemResize(root, data, itemNo, val1, val2);
}

// ---- Scrolling.

void TCustomZentrovaEdit::ScrollOneStep(bool down) {
  TCustomZentrovaEdit* root = RootEditor();
  // The scroll position moves by one unit on the root editor, even when the call comes from a cell
  // editor.
  root->SetVScrollPos(root->VScrollPos() + (down ? 1 : -1));
}

void TCustomZentrovaEdit::DoOnVScrolled() {
  EditData().ChangeCaret(false, false, false, false);
  TCustomZentrova::DoOnVScrolled();
}

void TCustomZentrovaEdit::DoOnHScrolled() {
  TCustomZentrova::DoOnHScrolled();
  EditData().ChangeCaret(false, false, false, false);
}

// ---- The custom caret.

void TCustomZentrovaEdit::ActivateCustomCaretTimer() {
  // Harmless to call repeatedly: a running timer, an interval of 0 or less, or a missing window
  // handle each make it return without effect.
  if (FCustomCaretTimerActive || FCustomCaretInterval <= 0 || !HandleAllocated()) return;
  platform::SetTimer(Handle(), ZTCustomCaretTimerID, static_cast<platform::UINT>(FCustomCaretInterval));
  FCustomCaretTimerActive = true;
}

void TCustomZentrovaEdit::DeactivateCustomCaretTimer() {
  if (!FCustomCaretTimerActive) return;
  if (HandleAllocated()) platform::KillTimer(Handle(), ZTCustomCaretTimerID);
  // Cleared even when the handle is gone, so that a later activation can set a timer on the new
  // window.
  FCustomCaretTimerActive = false;
}

void TCustomZentrovaEdit::RestartCustomCaretTimer() {
  DeactivateCustomCaretTimer();
  ActivateCustomCaretTimer();
}

void TCustomZentrovaEdit::DropCustomCaret() {
  DeactivateCustomCaretTimer();
  // The saved pixels are discarded without being drawn back, unlike in ClearCustomCaret.
  FCustomCaretBack.reset();
}

void TCustomZentrovaEdit::ClearCustomCaret() {
  if (!FCustomCaretBack) return;
  // Taken out of the field before the next test, so the saved pixels are given up even when there
  // is no buffer to restore, and a second call does nothing.
  std::unique_ptr<platform::TBitmap> back = std::move(FCustomCaretBack);
  if (!HandleAllocated() || BackBuffer().Width() == 0) return;
  BackBuffer().Canvas()->Draw(FCustomCaretOldPos.x, FCustomCaretOldPos.y, back.get());
  platform::UiBackend().WindowPainted(Handle(), ClientRect());
}

void TCustomZentrovaEdit::DrawCustomCaret() {
  // The previous caret goes first; otherwise its pixels could be saved below as if they were text.
  ClearCustomCaret();
  TZTEditZTData& data = EditData();
  if (InplaceEditor() || !Focused() || data.FResizer || data.PartialSelectedItem() || data.GetDragDropCaretInfo() ||
      !OnDrawCustomCaret || !Style() || !HandleAllocated() || BackBuffer().Width() == 0)
    return;
  try {
    // Works on a copy, so OnMeasureCustomCaret can change the size without altering the stored
    // rectangle.
    platform::TRect r = data.FCustomCaretRect;
    TCustomZentrovaEdit* root = RootEditor();
    if (OnMeasureCustomCaret) OnMeasureCustomCaret(root, r);
    auto back = std::make_unique<platform::TBitmap>();
    // Never smaller than one pixel each way: a caret rectangle 0 wide and 16 high is saved as 1 by
    // 16.
    back->SetSize(std::max<Integer>(r.Width(), 1), std::max<Integer>(r.Height(), 1));
    back->Canvas()->CopyRect(platform::TRect{0, 0, back->Width(), back->Height()}, BackBuffer().Canvas(), r);
    // Saved before the handler draws, so if it throws halfway the next ClearCustomCaret still
    // removes what it had drawn.
    FCustomCaretBack = std::move(back);
    FCustomCaretOldPos = platform::TPoint{r.left, r.top};
    OnDrawCustomCaret(root, BackBuffer().Canvas(), r);
    platform::UiBackend().WindowPainted(Handle(), ClientRect());
  } catch (const std::exception&) {
    // A failing handler leaves the text as it is.
  }
}

void TCustomZentrovaEdit::Paint() {
  FCustomCaretBack.reset();  // the painting covers it
  TCustomZentrova::Paint();
  // The base painting has renewed the buffer without the caret, so it is drawn again, but only
  // while its timer runs.
  if (FCustomCaretTimerActive) DrawCustomCaret();
}

// ---- TZentrovaEdit.

void TZentrovaEdit::SetTabNavigation(TZTTabNavigationType value) {
  // Only zttnNone, the value InitEditor sets, is accepted; any other throws.
  if (value != zttnNone) throw EZentrovaError(errNotSupportedInEditor);
}

}  // namespace zt
