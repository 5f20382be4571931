// How the page-layout editor takes over its main inner editor's events, gives them back, and
// answers the rich-text core's reports; the external editors and style sheets; hosted controls.
#include <vector>

#include "layout/selection.h"
#include "model/items/note_items.h"
#include "pageeditor/flag_scope.h"
#include "pageeditor/control_registry.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/nmb_drop_target.h"
#include "pageeditor/nmb_interface.h"
#include "pageeditor/nmb_win_control.h"
#include "pageeditor/page_handler_watch.h"
#include "pageeditor/rect_utils.h"
#include "platform/ui/application.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window_registry.h"
#include "tables/table_inplace_edit.h"

namespace nmb {

using namespace platform;
using namespace zt;

// Takes over one event. make gets the handler found there and returns the new one, and a restorer
// remembers the old so that ReturnEditorEvents can put it back. action marks the events
// ReturnEditorEvents can leave in place: in HookEditor, OnControlAction and OnItemAction.
template <class Inner, class F, class Make>
void TNimbaraEdit::Install(TZentrovaEdit* editor, F Inner::*event, Make make, bool action) {
  if (FHookingBand) {
    // A header, footer or note editor reports to this control alone: whatever it had is
    // replaced, and unhooking leaves the event empty.
    editor->*event = make(F{});
    FBandHooks.push_back({editor, [event](TZentrovaEdit* e) { e->*event = F{}; }});
    return;
  }
  F old = editor->*event;
  editor->*event = make(old);
  FStored.restorers.push_back({action, [event, old](TZentrovaEdit* e) { e->*event = old; }});
}

// Chains the handler found on the inner editor with the page editor's own. The own handler is
// looked up through the member pointer at each call, so one assigned or cleared later takes effect
// without hooking again. Both get the same arguments: what the first writes into a reference
// parameter, the second sees.
template <class Inner, class Own, class F>
void TNimbaraEdit::InstallRelay(TZentrovaEdit* editor, F Inner::*event, F Own::*own, bool ownFirst) {
  Install(editor, event, [this, own, ownFirst](F old) -> F {
    return [this, own, ownFirst, old](auto&&... args) {
      const F& mine = this->*own;
      if (ownFirst && mine) mine(args...);
      if (old) old(args...);
      if (!ownFirst && mine) mine(args...);
    };
  });
}

// ---- Installing and giving back.

void TNimbaraEdit::SetZentrovaEdit(TZentrovaEdit* value) {
  // Null stands for the built-in editor ZT, so the page editor keeps a main editor after an
  // external one is taken away.
  if (!value) value = ZT;
  // The bands' documents go with the main editor (its extra documents and its RTF reading).
  LinkBandDocument(true, nullptr);
  LinkBandDocument(false, nullptr);
  // The old editor gets its handlers back while FZentrovaEdit still names it and before
  // HookMainEditor records those of the new one; the restorers hold one editor's handlers at a
  // time.
  ReturnEditorEvents(FZentrovaEdit, true);
  if (FZentrovaEdit && FZentrovaEdit != ZT) FZentrovaEdit->RemoveFreeNotification(this);
  if (value != ZT) value->FreeNotification(this);
  if (FActiveEditor == FZentrovaEdit) {
    FActiveEditor = value;
    FPageNoEditor = 0;
    ChangeActiveEditor(false, FActiveEditor);
  }
  FZentrovaEdit = value;
  if (FDropTarget) FDropTarget->UpdateOwner();
  // Forgotten here so that SetExternalZT does not take the same editor, given again later, for no
  // change.
  if (value == ZT) FExternalZT = nullptr;
  if (value->Style() == ztse.get()) FExternalZTStyle = nullptr;
  value->SetWheelStep(FViewProperty->WheelStep());
  value->SetHeight(32767);
  value->SetShowHint(ShowHint());
  value->SetHint(Hint());
  HookMainEditor(value);
  if (FZTHeader) LinkBandDocument(true, FZTHeader);
  if (FZTFooter) LinkBandDocument(false, FZTFooter);
  SetScrollTimer(false);
  UpdateDocParameters();
  // Hooking the link drawing must neither repaint nor scroll. The flags go back to their saved
  // values, not to fixed ones, because the caller may have set them already.
  const bool canUpdate = FCanUpdate, busy = fBusy, busyScroll = fBusyScroll;
  FCanUpdate = false;
  fBusy = fBusyScroll = true;
  if (FUseDrawHyperlinksEvent) HookLinkDrawing(value, true);
  fBusyScroll = busyScroll;
  fBusy = busy;
  FCanUpdate = canUpdate;
  if (ComponentState().Contains(csDesigning)) UpdateBuffer();
}

void TNimbaraEdit::ReturnEditorEvents(TZentrovaEdit* editor, bool withActions) {
  if (editor) {
    // With withActions false the two action events stay hooked, and their restorers stay in the
    // list for a later call. Without an editor the records are only dropped and nothing is
    // restored.
    for (auto& [action, restore] : FStored.restorers)
      if (withActions || !action) restore(editor);
    if (FZTSpellingCheck) editor->OnSpellingCheck = FStored.spellingCheck;
    auto& data = static_cast<TZentrovaZTData&>(*editor->ZTData);
    data.FOnDrawHyperlink = nullptr;
  }
  std::erase_if(FStored.restorers, [withActions](const auto& r) { return withActions || !r.first; });
  FStored.spellingCheck = nullptr;
}

void TNimbaraEdit::HookMainEditor(TZentrovaEdit* e) {
  HookEditor(e);
  // OnSpellingCheck is not among the events of HookEditor: it is replaced only while this control
  // has a spelling handler. The one found goes into FStored.spellingCheck, which
  // SetOnSpellingCheck uses too.
  if (FZTSpellingCheck) {
    FStored.spellingCheck = e->OnSpellingCheck;
    e->OnSpellingCheck = [this](TCustomZentrova* sender, const std::u16string& word, Integer styleNo, bool& wrong) {
      if (FStored.spellingCheck) FStored.spellingCheck(sender, word, styleNo, wrong);
      if (FZTSpellingCheck) FZTSpellingCheck(sender, word, styleNo, wrong);
    };
  }
}

void TNimbaraEdit::HookBandEditor(TZentrovaEdit* e, bool note) {
  UnhookBandEditor(e);
  {
    // This flag sends each Install inside HookEditor down its band branch, so the same list of
    // events serves the main editor and the bands.
    const TFlagScope band(FHookingBand, true);
    HookEditor(e);
  }
  // The note's two assignments must follow HookEditor, which has just put its own handlers on the
  // same events. The records in FBandHooks still cover them, so unhooking clears them as well.
  if (!note) return;
  // The note editor has no exit handling, and its caret leaving the text goes to the next note.
  e->OnExit = nullptr;
  e->OnCaretGetOut = [this](TCustomZentrovaEdit* sender, TZTGetOutDirection direction) {
    NoteCaretGetOut(sender, direction);
  };
}

void TNimbaraEdit::UnhookBandEditor(TZentrovaEdit* e) {
  if (!e) return;
  bool hooked = false;
  for (auto& [editor, clear] : FBandHooks) {
    if (editor != e) continue;
    clear(e);
    hooked = true;
  }
  ForgetBandEditor(e);
  if (hooked && e->ZTData) static_cast<TZentrovaZTData&>(*e->ZTData).FOnDrawHyperlink = nullptr;
}

void TNimbaraEdit::ForgetBandEditor(const TComponent* e) {
  std::erase_if(FBandHooks, [e](const auto& hook) { return hook.first == e; });
}

// Main, header, footer and note editors share these handlers, and Install decides what becomes of
// the old one: it is passed in for the main editor and empty for the others. Old handlers
// therefore have to be tested before each call. Where the parameter has no name, as in
// OnGetNimbaraInterface and OnEnter, the old handler is not called while the hook is in place.
void TNimbaraEdit::HookEditor(TZentrovaEdit* e) {
  Install(e, &TCustomZentrova::OnGetNimbaraInterface, [this](TZTGetNMBInterfaceEvent) -> TZTGetNMBInterfaceEvent {
    return [this](IZTNimbaraInterface*& ifc) { ifc = FZTNMBInterfaceObject.get(); };
  });
  Install(
      e, &TCustomZentrova::OnControlAction,
      [this](TZTControlActionEvent old) -> TZTControlActionEvent {
        return [this, old](TCustomZentrova*, TZTControlAction action, Integer itemNo, TControl*& ctrl) {
          // A control on its way out, or into the undo list, must leave nothing behind: the
          // current control, the one under the mouse and the render list drop it before the
          // handlers run, so later code does not find it there.
          if (action == ztcaDestroy || action == ztcaMoveToUndoList || action == ztcaDestroyInUndoList) {
            if (ctrl == FCurControl) SetCurrentControl(nullptr);
            if (ctrl == FMouseMoveControl) FMouseMoveControl = nullptr;
            std::erase_if(RControls, [ctrl](const TNMBRenderControl* c) { return c == ctrl; });
          }
          if (OnControlAction) OnControlAction(FActiveEditor, action, itemNo, ctrl);
          if (old) old(FActiveEditor, action, itemNo, ctrl);
        };
      },
      true);
  Install(e, &TWinControl::OnEnter, [this](TNotifyEvent) -> TNotifyEvent {
    return [this](TObject* sender) {
      if (FActiveEditor && !FActiveEditor->Focused() && FActiveEditor->CanFocus()) FActiveEditor->SetFocus();
      SetCurrentControl(FocusedEmbeddedControl(FActiveEditor));
      if (OnEnter) OnEnter(sender);
    };
  });
  Install(e, &TCustomZentrovaEdit::OnCaretMove, [this](TNotifyEvent old) -> TNotifyEvent {
    return [this, old](TObject* sender) {
      // Both checks come before the handlers: a caret report that is out of turn, or that leaves
      // the caret rectangle as it was, reaches nobody.
      if (!MainEditorCaretMoveAllowed(sender) || !MainEditorCaretMove(sender)) return;
      if (old) old(sender);
      if (NMBRHCaretMove) NMBRHCaretMove(this);
      if (NMBVTCaretMove) NMBVTCaretMove(this);
      if (OnCaretMove) OnCaretMove(sender);
    };
  });
  InstallRelay(e, &TCustomZentrova::OnSmartPopupClick, &TNimbaraEdit::OnSmartPopupClick);
  // For these four style events the page editor's handler runs first, the reverse of the other
  // relays, and the inner editor's own handler runs last.
  InstallRelay(e, &TCustomZentrovaEdit::OnStyleConversion, &TNimbaraEdit::OnStyleConversion, true);
  InstallRelay(e, &TCustomZentrovaEdit::OnParaStyleConversion, &TNimbaraEdit::OnParaStyleConversion, true);
  InstallRelay(e, &TCustomZentrovaEdit::OnCurParaStyleChanged, &TNimbaraEdit::OnCurParaStyleChanged, true);
  InstallRelay(e, &TCustomZentrovaEdit::OnCurTextStyleChanged, &TNimbaraEdit::OnCurTextStyleChanged, true);
  Install(e, &TCustomZentrova::OnPaint, [this](TZTPaintEvent old) -> TZTPaintEvent {
    return [this, old](TCustomZentrova* sender, TCanvas* canvas, bool prepaint) {
      MainEditorPaint(sender, canvas, prepaint);
      if (old) old(sender, canvas, prepaint);
    };
  });
  Install(e, &TZTScroller::OnHScrolled, [this](TNotifyEvent old) -> TNotifyEvent {
    return [this, old](TObject* sender) {
      if (FZentrovaEdit) FZentrovaEdit->SetHScrollPos(0);
      FHScrollPos = 0;
      FOffsetDocX = 0;
      MoveSmartPopupWithView();
      if (old) old(sender);
      UpdateBuffer();
    };
  });
  Install(e, &TZTScroller::OnVScrolled, [this](TNotifyEvent old) -> TNotifyEvent {
    return [this, old](TObject* sender) {
      ApplyScrollPositions();
      if (old) old(sender);
    };
  });
  Install(e, &TCustomZentrovaEdit::OnChange, [this](TNotifyEvent old) -> TNotifyEvent {
    return [this, old](TObject* sender) {
      if (fBusyScroll || !FCanRefreshData) return;
      // A header, footer or note change is a change of the document: the main editor's change
      // handling marks it modified and fires the events.
      if (sender != FZentrovaEdit && IsOwnEditor(dynamic_cast<TControl*>(sender))) {
        // A change in a header goes round once: MainEditorChange calls Change on the main editor,
        // whose own report runs this same handler with FZentrovaEdit as sender and fires the
        // events below. Returning here keeps them from firing twice.
        MainEditorChange(sender);
        return;
      }
      CheckAutoWidth(FViewProperty->ZoomPercent());
      if (old) old(sender);
      if (PrtOnChange) PrtOnChange(this);
      if (OnChange) OnChange(this);
    };
  });
  Install(e, &TCustomZentrova::OnSelect, [this](TNotifyEvent old) -> TNotifyEvent {
    return [this, old](TObject* sender) {
      if (fBusyScroll || !FCanUpdate || !FActiveEditor || FActiveEditor->ItemCount() == 0) return;
      // fBusyScroll shuts out selection and change reports caused by the scrolling or by the
      // handlers below. It was false on entry, so false at the end gives back the old state.
      fBusyScroll = true;
      // A table at the caret shows its edited cell where it is: the view stays.
      TCustomZentrovaEdit* inner = FActiveEditor->TopLevelEditor();
      const bool atTable = inner->CurItemNo() >= 0 && inner->ZTData->GetItemStyle(inner->CurItemNo()) == ztsnTable;
      if (!CalculateCaretPos() && !atTable) ScrollToCaret();
      if (old) old(sender);
      if (OnSelect) OnSelect(this);
      fBusyScroll = false;
    };
  });
  Install(e, &TWinControl::OnExit, [this](TNotifyEvent old) -> TNotifyEvent {
    return [this, old](TObject* sender) {
      SetScrollTimer(false);
      if (old) old(sender);
      if (OnExit) OnExit(this);
    };
  });
  Install(e, &TControl::OnMouseWheel, [this](TMouseWheelEvent old) -> TMouseWheelEvent {
    return [this, old](TObject* sender, TShiftState shift, Integer delta, TPoint pos, bool& handled) {
      // The view scrolls or zooms before the handlers are called, and handled ends true whatever
      // they set: the wheel counts as dealt with here.
      MainEditorWheel(shift, delta);
      if (old) old(sender, shift, delta, pos, handled);
      if (OnMouseWheel) OnMouseWheel(this, shift, delta, pos, handled);
      handled = true;
    };
  });
  Install(e, &TWinControl::OnKeyDown, [this](TKeyEvent old) -> TKeyEvent {
    return [this, old](TObject* sender, Word& key, TShiftState shift) {
      // MainEditorKeyDown runs first and sets key to 0 for PgUp and PgDn, so the handlers after it
      // see 0 for those.
      MainEditorKeyDown(sender, key, shift);
      if (old) old(sender, key, shift);
      if (OnKeyDown) OnKeyDown(this, key, shift);
    };
  });
  Install(e, &TWinControl::OnKeyUp, [this](TKeyEvent old) -> TKeyEvent {
    return [this, old](TObject* sender, Word& key, TShiftState shift) {
      MainEditorKeyUp(sender, key, shift);
      if (old) old(sender, key, shift);
      if (OnKeyUp) OnKeyUp(this, key, shift);
    };
  });
  Install(e, &TControl::OnResize, [this](TNotifyEvent old) -> TNotifyEvent {
    return [this, old](TObject* sender) {
      MainEditorResize(sender);
      if (old) old(sender);
      if (OnResizeDoc) OnResizeDoc(this);
    };
  });
  Install(e, &TCustomZentrovaEdit::OnChanging, [this](TZTChangingEvent old) -> TZTChangingEvent {
    return [this, old](TCustomZentrovaEdit* sender, bool& allow) {
      // A header, footer or note may change only if the main document may. A refusal ends here,
      // with allow false and no further handler asked.
      if (sender != FZentrovaEdit && FZentrovaEdit) {
        allow = FZentrovaEdit->CanChange();
        if (!allow) return;
      }
      if (old) old(sender, allow);
      if (OnChanging) OnChanging(sender, allow);
    };
  });
  Install(
      e, &TCustomZentrova::OnItemAction,
      [this](TZTItemActionEvent old) -> TZTItemActionEvent {
        return [this, old](TCustomZentrova* sender, TZTItemAction action, TCustomZTItemInfo* item,
                           TZTRawByteString& text, TCustomZTData* data) {
          ControlItemAction(action, item);
          if (old) old(sender, action, item, text, data);
          if (OnItemAction) OnItemAction(sender, action, item, text, data);
        };
      },
      true);
  InstallRelay(e, &TCustomZentrova::OnJump, &TNimbaraEdit::OnJump);
  InstallRelay(e, &TCustomZentrova::OnReadHyperlink, &TNimbaraEdit::OnReadHyperlink);
  InstallRelay(e, &TCustomZentrova::OnWriteHyperlink, &TNimbaraEdit::OnWriteHyperlink);
  InstallRelay(e, &TCustomZentrova::OnGetItemCursor, &TNimbaraEdit::OnGetItemCursor);
  InstallRelays(e);
}

void TNimbaraEdit::InstallRelays(TZentrovaEdit* e) {
  InstallRelay(e, &TWinControl::OnKeyPress, &TWinControl::OnKeyPress);
  InstallRelay(e, &TControl::OnClick, &TControl::OnClick);
  InstallRelay(e, &TControl::OnDblClick, &TControl::OnDblClick);
  InstallRelay(e, &TCustomZentrova::OnDragDrop, &TNimbaraEdit::OnDragDrop);
  // A control drag is accepted as the inherited handling says: only when a handler is there to
  // take it (the main editor's own or the page editor's; the relay itself is none).
  Install(e, &TCustomZentrova::OnDragOver, [this](TZTDragOverEvent old) -> TZTDragOverEvent {
    return [this, old](TCustomZentrova* sender, TObject* source, Integer x, Integer y, TDragState state, bool& accept) {
      accept = static_cast<bool>(old) || static_cast<bool>(OnDragOver);
      if (old) old(sender, source, x, y, state, accept);
      if (OnDragOver) OnDragOver(sender, source, x, y, state, accept);
    };
  });
  InstallRelay(e, &TCustomZentrova::OnEndDrag, &TNimbaraEdit::OnEndDrag);
  InstallRelay(e, &TControl::OnMouseMove, &TControl::OnMouseMove);
  InstallRelay(e, &TCustomZentrovaEdit::OnPaste, &TNimbaraEdit::OnPaste);
  InstallRelay(e, &TCustomZentrova::OnCopy, &TNimbaraEdit::OnCopy);
  InstallRelay(e, &TCustomZentrovaEdit::OnOleDragLeave, &TNimbaraEdit::OnOleDragLeave);
  InstallRelay(e, &TCustomZentrovaEdit::OnOleDragEnter, &TNimbaraEdit::OnOleDragEnter);
  InstallRelay(e, &TCustomZentrovaEdit::OnOleDragOver, &TNimbaraEdit::OnOleDragOver);
  InstallRelay(e, &TCustomZentrovaEdit::OnOleDrop, &TNimbaraEdit::OnOleDrop);
  InstallRelay(e, &TCustomZentrovaEdit::OnCaretGetOut, &TNimbaraEdit::OnCaretGetOut);
  InstallRelay(e, &TControl::OnContextPopup, &TControl::OnContextPopup);
  InstallRelay(e, &TCustomZentrovaEdit::OnDropFiles, &TNimbaraEdit::OnDropFiles);
  InstallRelay(e, &TCustomZentrova::OnHTMLSaveImage, &TNimbaraEdit::OnHTMLSaveImage);
  InstallRelay(e, &TCustomZentrova::OnImportPicture, &TNimbaraEdit::OnImportPicture);
  InstallRelay(e, &TCustomZentrova::OnItemHint, &TNimbaraEdit::OnItemHint);
  InstallRelay(e, &TCustomZentrovaEdit::OnItemResize, &TNimbaraEdit::OnItemResize);
  InstallRelay(e, &TCustomZentrovaEdit::OnItemTextEdit, &TNimbaraEdit::OnItemTextEdit);
  InstallRelay(e, &TCustomZentrova::OnProgress, &TNimbaraEdit::OnProgress);
  InstallRelay(e, &TCustomZentrova::OnZTDblClick, &TNimbaraEdit::OnZTDblClick);
  InstallRelay(e, &TCustomZentrova::OnZTFControlNeeded, &TNimbaraEdit::OnZTFControlNeeded);
  InstallRelay(e, &TCustomZentrova::OnZTFImageListNeeded, &TNimbaraEdit::OnZTFImageListNeeded);
  InstallRelay(e, &TCustomZentrova::OnZTFPictureNeeded, &TNimbaraEdit::OnZTFPictureNeeded);
  InstallRelay(e, &TCustomZentrova::OnZTMouseDown, &TNimbaraEdit::OnZTMouseDown);
  InstallRelay(e, &TCustomZentrova::OnZTMouseMove, &TNimbaraEdit::OnZTMouseMove);
  InstallRelay(e, &TCustomZentrova::OnZTMouseUp, &TNimbaraEdit::OnZTMouseUp);
  InstallRelay(e, &TCustomZentrova::OnZTRightClick, &TNimbaraEdit::OnZTRightClick);
  InstallRelay(e, &TCustomZentrova::OnSaveComponentToFile, &TNimbaraEdit::OnSaveComponentToFile);
  InstallRelay(e, &TCustomZentrova::OnSaveHTMLExtra, &TNimbaraEdit::OnSaveHTMLExtra);
  InstallRelay(e, &TCustomZentrova::OnSaveImage2, &TNimbaraEdit::OnSaveImage2);
  InstallRelay(e, &TCustomZentrova::OnSaveItemToFile, &TNimbaraEdit::OnSaveItemToFile);
  InstallRelay(e, &TCustomZentrova::OnSaveRTFExtra, &TNimbaraEdit::OnSaveRTFExtra);
  InstallRelay(e, &TControl::OnStartDrag, &TControl::OnStartDrag);
  InstallRelay(e, &TCustomZentrova::OnURLNeeded, &TNimbaraEdit::OnURLNeeded);
}

void TNimbaraEdit::DragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept) {
  accept = false;
  if (!IsNotReady()) FZentrovaEdit->DragOver(source, x, y, state, accept);
}

void TNimbaraEdit::DragDrop(TObject* source, Integer x, Integer y) {
  if (!IsNotReady()) FZentrovaEdit->DragDrop(source, x, y);
}

void TNimbaraEdit::DoEndDrag(TObject* target, Integer x, Integer y) {
  if (!IsNotReady()) FZentrovaEdit->DoEndDrag(target, x, y);
}

void TNimbaraEdit::SetOnSpellingCheck(TZTSpellingCheckEvent value) {
  const bool wasSet = static_cast<bool>(FZTSpellingCheck);
  FZTSpellingCheck = std::move(value);
  if (!FZentrovaEdit) return;
  if (!FZTSpellingCheck) {
    // Only a handler that was set had replaced the main editor's, so only then is the stored one
    // put back. The other editors have none of their own to return to.
    if (wasSet) FZentrovaEdit->OnSpellingCheck = FStored.spellingCheck;
    for (TZentrovaEdit* e : {FZTNote, FZTHeader, FZTFooter})
      if (e) e->OnSpellingCheck = nullptr;
    FStored.spellingCheck = nullptr;
    return;
  }
  // Stored only on the change from none to some. With a handler already set, the main editor holds
  // the relay, and storing that would make the relay call itself without end.
  if (!wasSet) FStored.spellingCheck = FZentrovaEdit->OnSpellingCheck;
  const TZTSpellingCheckEvent relay = [this](TCustomZentrova* sender, const std::u16string& word, Integer styleNo,
                                             bool& wrong) {
    if (FStored.spellingCheck) FStored.spellingCheck(sender, word, styleNo, wrong);
    if (FZTSpellingCheck) FZTSpellingCheck(sender, word, styleNo, wrong);
  };
  for (TZentrovaEdit* e : {FZentrovaEdit, FZTNote, FZTHeader, FZTFooter})
    if (e) e->OnSpellingCheck = relay;
}

// ---- Handlers of the main editor.

bool TNimbaraEdit::MainEditorCaretMoveAllowed(TObject* sender) const {
  // Reports are taken only from the active editor or the cell editor open in it, and only while
  // nothing is being formatted or held back. A current item below 0 means there is no caret place
  // to work from.
  if (!ztCanFocus || fBusy || !IsNotFormatting() || !FCanUpdate || !FActiveEditor) return false;
  if (sender != FActiveEditor && sender != FActiveEditor->InplaceEditor()) return false;
  return FActiveEditor->TopLevelEditor()->CurItemNo() >= 0;
}

bool TNimbaraEdit::MainEditorCaretMove(TObject* sender) {
  // A caret rectangle starting at -1, -1 stands for no place, and then the pages are counted
  // afresh. The old rectangle is set to the same value, so the comparison below finds a move as
  // soon as the caret gets a place.
  if (FCaretRect.left == -1 && FCaretRect.top == -1) {
    FOldCaretRect = TRect{-1, -1, -1, -1};
    CalculatePageCount();
    UpdateScrollRanges();
  }
  if (FViewProperty->ViewMode() == nmbvmEditMode && FActiveEditor) {
    if (SelectionExists(*FActiveEditor->ZTData, false, true))
      StopCursor();
    else
      StartCursor();
  }
  CalculateCaretPos();
  if (FCaretRect == FOldCaretRect) return false;
  FOldCaretRect = FCaretRect;
  // fPosCaret decides whether the view may scroll after the caret: MainEditorKeyDown sets it,
  // except for Shift, Ctrl or Alt alone, and MainEditorWheel clears it so that the view can stay
  // away from the caret.
  KeepCaretVisible(fPosCaret);
  if (!fBusyCaret) {
    FShowCaret = true;
    DrawCaret(false, GetClientRect());
  }
  fHintTime = 0;
  fHintScroll = false;
  (void)sender;
  return true;
}

void TNimbaraEdit::MainEditorKeyDown(TObject*, Word& key, TShiftState shift) {
  fPosCaret = key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU;
  // The page move is posted, so it runs after this key has been dealt with, and key is cleared to
  // keep the keystroke from being used again. Ctrl+Shift+PgDn, for example, posts
  // WM_NMBPRIORNEXTPAGE with VK_NEXT and 1. The anchor for Shift is noted now, before the posted
  // move.
  if (key == VK_PRIOR || key == VK_NEXT) {
    if (shift.Contains(ssShift)) NotePageKeyAnchor();
    if (HandleAllocated())
      PostMessage(Handle(), shift.Contains(ssCtrl) ? WM_NMBPRIORNEXTPAGE : WM_NMBPAGEUPDOWN, key,
                  shift.Contains(ssShift) ? 1 : 0);
    KeepCaretVisible(true);
    key = 0;
  }
  // Ctrl+Home takes the caret to the document's start: the view shows the first page from its
  // top edge, margin and header included, not just the caret's line.
  if (key == VK_HOME && shift.Contains(ssCtrl) && !FZentrovaEdit->InplaceEditor()) {
    // Unlike with the page keys, key is left as it is here, so the caret's own move can still
    // follow.
    ScrollViewTo(0, 0);
    UpdateBuffer();
  }
  // Replays a mouse move at the pointer's place with the new shift state, so what the mouse
  // handling makes of Shift or Ctrl changes without the mouse moving; MainEditorKeyUp does the
  // same on release.
  const TPoint p = ScreenToClient(GetCursorPos());
  MouseMove(shift, p.x, p.y);
}

void TNimbaraEdit::MainEditorKeyUp(TObject*, Word& key, TShiftState shift) {
  const TPoint p = ScreenToClient(GetCursorPos());
  MouseMove(shift, p.x, p.y);
  if ((key == VK_DELETE || key == VK_BACK) && fBusyCaret) StartCursor();
}

void TNimbaraEdit::MainEditorWheel(TShiftState shift, Integer delta) {
  if (IsNotReady()) return;
  // Whole steps only, rounded towards 0: with WheelStep 2 and VSmallStep 10 the divisor is 20, so
  // a delta of 120 gives 6 and a delta of 15 gives 0. A positive delta lowers the scroll position,
  // or with Ctrl raises the zoom, from 100 to 106 here, held between 10 and 500.
  const Integer step = std::max(FZentrovaEdit->WheelStep() * FZentrovaEdit->VSmallStep(), 1);
  const Integer d = delta / step;
  if (FViewProperty->MouseWheelZoom() && shift.Contains(ssCtrl)) {
    FViewProperty->SetZoomPercent(std::min(500.0f, std::max(10.0f, FViewProperty->ZoomPercent() + d)));
    return;
  }
  fPosCaret = false;
  const Integer old = FVScrollPos;
  {
    // Not a scroll by the bar: no scroll hint, and the table icon stays with its table (it is
    // placed afresh at the next paint).
    const TFlagScope scroll(fBusyScroll, true);
    ScrollVTo(FVScrollPos - d);
  }
  if (FVScrollPos != old) CheckpointVisibleAfterScroll();
  CalculateCaretPos();
  DrawCaret(false, GetClientRect());
  UpdateBuffer();
}

void TNimbaraEdit::MainEditorPaint(TCustomZentrova*, TCanvas*, bool) {
  CheckAutoWidth(FViewProperty->ZoomPercent());
  if (!FCanZoomMode) {
    UpdateScrollRanges();
    ApplyZoomMode();
    FCanZoomMode = true;
  }
  Invalidate();
}

void TNimbaraEdit::MainEditorResize(TObject* sender) {
  // EndTableIconAndScrollHint answers true when it had something to remove, and has then repainted
  // already, so Update is skipped.
  if (!EndTableIconAndScrollHint() && (!FPageProperty->PageViewMode() || FPageProperty->ShowPageBreaks()) &&
      FViewProperty->ZoomMode() == ztzmFullPage)
    Update();
  if (FActiveEditor && FActiveEditor != FZentrovaEdit) {
    MainEditorChange(this);
    FPageNoEditor = std::min(FPageNoEditor, FPageCount);
    FRefreshRect = GetClientRect();
    UpdateBuffer();
  }
  (void)sender;
}

bool TNimbaraEdit::EndTableIconAndScrollHint() {
  if (!FTableIcon.item && !fHintScroll) return false;
  FTableIcon = TTableIconState{};
  fHintTime = 0;
  fHintScroll = false;
  UpdateRect(GetClientRect());
  return true;
}

void TNimbaraEdit::MainEditorChange(TObject* sender) {
  if (fBusyScroll || !FCanRefreshData || !FZentrovaEdit) return;
  // Marking the main document changed runs its change handling, which fires the events.
  if (sender != FZentrovaEdit) FZentrovaEdit->Change();
}

void TNimbaraEdit::DrawHyperlink(TCustomZTData* data, Integer itemNo, const TRect& r) {
  if (!OnDrawHyperlink || IsNotReady() || !FActiveEditor) return;
  Integer pageNo = 0;
  TRect placed;
  if (FLinkPlace.PageNo > 0 && data && data->GetAbsoluteRootData() == FLinkPlace.Document) {
    // Drawn on a page: where that page shows it, the page's corner in the client area at zoom 100.
    pageNo = FLinkPlace.PageNo;
    // Brings page pixels back to zoom 100: at zoom 200 back is 0.5, so a page corner at 300 counts
    // as 150. With a link at 40 in the document and a shift of -10, placed.left is 180.
    const float back = 100 / GetZoomPercent(pageNo);
    const TRect page = GetPageClientRect(pageNo);
    placed = r;
    OffsetRect(placed, FLinkPlace.Shift.x + RoundInt(page.left * back), FLinkPlace.Shift.y + RoundInt(page.top * back));
    // The continuous view paints every page as one strip: the page is the one whose part of it
    // holds the link's middle (the parts' edges may cut a line).
    if (FPageProperty->ShowPageBreaks()) {
      const float x = (placed.left + placed.right) / 2.0f, y = (placed.top + placed.bottom) / 2.0f;
      // The middle is scaled up to the current zoom again and the scrolling added: y 400 at zoom
      // 200 becomes 400 / 0.5 = 800, and an offset of 1000 makes it 1800.
      pageNo = GetClosestPageAt(TPoint{RoundInt(x / back + FOffsetDocX), RoundInt(y / back + FOffsetDocY)});
    }
  } else {
    // From the document to the active editor's client area, then onto the page.
    TRect m = r;
    OffsetRect(m, -FZentrovaEdit->HScrollPos(), -FActiveEditor->VScrollPos() * FActiveEditor->VSmallStep());
    const TPoint a = ConvertZTtoNMB(TPoint{m.left, m.top}), b = ConvertZTtoNMB(TPoint{m.right, m.bottom});
    pageNo = GetClosestPageAt(TPoint{RoundInt(a.x + FOffsetDocX), RoundInt(a.y + FOffsetDocY)});
    const float back = 100 / GetZoomPercent(pageNo);
    placed = ScaleRect(TRect{a.x, a.y, b.x, b.y}, back, back);
  }
  BeforePageHandler();
  OnDrawHyperlink(this, HlCanvas, data, pageNo, itemNo, GetPageClientRect(pageNo), placed);
}

TNimbaraEdit::TNMBLinkPlace TNimbaraEdit::LinkPlace(Integer pageNo, TCustomZTFormattedData& doc, const TRect& clip,
                                                    Integer extraX, Integer extraY, TPoint pageCorner) {
  // The shift turns a place in the document into one measured from the page's corner. An origin of
  // (50, -800) and a corner of (10, 20) give (40, -820), so a link at y 900 lies 80 below the
  // corner; DrawHyperlink then adds the corner in the client area.
  const TPoint origin = doc.PaintedOrigin(clip, extraX, extraY);
  return TNMBLinkPlace{pageNo, &doc, TPoint{origin.x - pageCorner.x, origin.y - pageCorner.y}};
}

bool TNimbaraEdit::IsOwnEditor(const TControl* control) const {
  // Null gives false, which lets callers pass a failed cast or a missing parent control. Cell
  // editors and the note painter ZTNPaint do not count as own.
  return control && (control == FZentrovaEdit || control == FZTHeader || control == FZTFooter || control == FZTNote);
}

// ---- External editors and style sheets.

void TNimbaraEdit::SetExternalZT(TZentrovaEdit* value) {
  if (value == FExternalZT) return;
  // Recorded before the call, because SetZentrovaEdit clears it again when the value turns out to
  // be null or the built-in editor.
  FExternalZT = value;
  SetZentrovaEdit(value);
}

void TNimbaraEdit::SetExternalZTStyle(TZTStyle* value) {
  if (value == FExternalZTStyle || !FZentrovaEdit) return;
  // The notification moves from the old sheet to the new one, so this control stays tied only to
  // the external sheet in use. Null goes back to the built-in ztse.
  if (FExternalZTStyle) FExternalZTStyle->RemoveFreeNotification(this);
  FExternalZTStyle = value;
  if (value) value->FreeNotification(this);
  FZentrovaEdit->SetStyle(value ? value : ztse.get());
  // Notes are items of the main document: the note painter lays them out with its styles.
  if (ZTNPaint) ZTNPaint->SetStyle(FZentrovaEdit->Style());
}

void TNimbaraEdit::SetExternalZTStyleHeader(TZTStyle* value) {
  if (value == FExternalZTStyleHeader || !FZTHeader) return;
  FExternalZTStyleHeader = value;
  FZTHeader->SetStyle(value ? value : ztseH.get());
}

void TNimbaraEdit::SetExternalZTStyleFooter(TZTStyle* value) {
  if (value == FExternalZTStyleFooter || !FZTFooter) return;
  FExternalZTStyleFooter = value;
  FZTFooter->SetStyle(value ? value : ztseF.get());
}

// ---- Reports from the rich-text core.

void TNimbaraEdit::DoOnFormat(TCustomZTData* data) {
  if (!data || !IsOwnEditor(data->GetParentControl())) return;
  NoteTextsChanged();
  const bool busyScroll = fBusyScroll;
  // Keeps the change and selection handlers quiet until the end. The flag is put back by hand, so
  // no return may be added in between.
  fBusyScroll = true;
  // The note being edited grew or shrank: its place on the page follows.
  TControl* owner = data->GetParentControl();
  if (owner == FZTNote && FZTNote && FCurrentNote) {
    TZTNoteData& text = *FCurrentNote->Document();
    // Copies of the old measures, since MeasureNoteText overwrites them. Line tops are compared
    // too because lines can shift while the height stays: 0, 14, 28 may become 0, 18, 28 in the
    // same total.
    const Integer height = text.NMBHeight;
    const std::vector<Integer> tops = text.NMBLineTops;
    MeasureNoteText(*FZTNote, text);
    if (height != text.NMBHeight || tops != text.NMBLineTops) UpdateBuffer();
  }
  NoteChange = false;
  if (owner == FZentrovaEdit) {
    FPageParaStart = {};
    FormatReadBands();
  }
  UpdateChangedFootnotes();
  if (FPageProperty->PageViewMode()) {
    Paginate(owner == FZentrovaEdit);
  } else {
    const bool modified = FZentrovaEdit && FZentrovaEdit->Modified();
    FPageProperty->SetPageViewMode(false);
    if (FZentrovaEdit) FZentrovaEdit->SetModified(modified);
  }
  UpdateScrollRanges();
  // While pagination waits, the page records may still name notes the document no longer holds:
  // the caret is placed when the pages are counted again.
  if (FCanCalculatePage && !CalculateCaretPos()) ScrollToCaret();
  // True on a change in either direction: with IsEmptyHeader true, the first character typed makes
  // IsEmpty false, the two differ, and the flag is turned over below.
  const bool headerEmptied = owner == FZTHeader && IsEmpty(FZTHeader) != IsEmptyHeader;
  const bool footerEmptied = owner == FZTFooter && IsEmpty(FZTFooter) != IsEmptyFooter;
  if (headerEmptied || footerEmptied) {
    if (headerEmptied) IsEmptyHeader = !IsEmptyHeader;
    if (footerEmptied) IsEmptyFooter = !IsEmptyFooter;
    FPageNoEditor = std::min(FPageNoEditor, FPageCount);
    UpdateBuffer();
  } else if (NoteChange) {
    UpdateBuffer();
  }
  fBusyScroll = busyScroll;
}

void TNimbaraEdit::DoOnClear(TCustomZTData* data) {
  if (!data || data->GetParentControl() != FZentrovaEdit) return;
  NoteTextsChanged();
  // Worked out first, while the focus is still where it was: from a header or footer it goes to
  // the main editor once the pointers below are reset.
  const bool refocus = FZentrovaEdit->HandleAllocated() && !FZentrovaEdit->Focused() &&
                       ((FZTHeader && FZTHeader->Focused()) || (FZTFooter && FZTFooter->Focused()));
  FActiveEditor = FZentrovaEdit;
  FPageNoEditor = FPageCount;
  // The note being edited went with the items: the note editor closes without writing into it.
  FCurrentNote = nullptr;
  // The documents the mouse gesture and the page-key anchor point at go with the items.
  FZTDataMouseDown = ztdInLeft = FirstZTData = OldCPZTData = nullptr;
  isInLeft = fMouseDownSize = false;
  EraseResizeFrame();
  EraseRuleLine();
  if (refocus && FZentrovaEdit->CanFocus()) FZentrovaEdit->SetFocus();
  ChangeActiveEditor(true, FActiveEditor);
  CloseNoteEditor();
}

void TNimbaraEdit::DoOnBiDiModeChange(TControl* control) {
  // UpdateBufferAt gives up while this is false, so changing the editors one by one asks for no
  // repaint; one full request follows at the end. The panel's side uses the same condition as
  // GetClientRect, and the two must agree or the pages would be drawn under the bar.
  FCanUpdate = false;
  if (FZentrovaEdit) {
    const bool rightToLeft =
        FViewProperty->AutoVScrollBarPosition() && FZentrovaEdit->BiDiMode() == ztbdRightToLeft;
    if (FPanelRight) FPanelRight->SetAlign(rightToLeft ? alLeft : alRight);
    for (TZentrovaEdit* e : {FZTHeader, FZTFooter, ZTNPaint, FZTNote})
      if (e) e->SetBiDiMode(FZentrovaEdit->BiDiMode());
  }
  FCanUpdate = true;
  UpdateBuffer();
  Resize();
  if (control) {
    if (NMBRHBiDiModeChanged) NMBRHBiDiModeChanged(this, control);
    if (NMBVTBiDiModeChanged) NMBVTBiDiModeChanged(this, control);
  }
}

void TNimbaraEdit::DoOnSetHint(TControl* control) {
  if (!control) return;
  // Read before it is overwritten: an unchanged text is not shown again, so a hint already on
  // screen is left alone.
  const std::u16string previous = Hint();
  SetHint(control->Hint());
  if (!ShowHint()) return;
  if (Hint().empty())
    Application().CancelHint();
  else if (Hint() != previous)
    Application().ActivateHint(GetCursorPos());
}

// ---- Hosted controls.

void TNimbaraEdit::RegisterCtrl(TComponent* component) {
  auto* control = dynamic_cast<TWinControl*>(component);
  // Page controls and scroll bars draw themselves on pages.
  if (!control || dynamic_cast<TNMBScrollBar*>(control) || dynamic_cast<TNMBWinControl*>(control)) return;
  RegisterHostedControl(this, control);
}

void TNimbaraEdit::UnregisterCtrl(TComponent* component) {
  if (auto* control = dynamic_cast<TWinControl*>(component)) UnregisterHostedControl(control);
}

void TNimbaraEdit::DoCtrlWndProc(TControl* control, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!control) return;
  // Built as a variable because OnMessageControl takes it by reference and may change it, and the
  // tests on m below then work with the changed message. The lock is tested after that, so the
  // handler is called even while updates are locked.
  TMessage m{msg, wParam, lParam, 0};
  if (OnMessageControl) OnMessageControl(this, control, m);
  if (FLockUpdateComponentCounter > 0) return;
  // A right release is treated as a left one from here on. The render control test further down
  // reads msg, the message as it came, which is why WM_RBUTTONUP still appears there.
  if (m.Msg == WM_RBUTTONUP) m.Msg = WM_LBUTTONUP;
  // The control is redrawn first, then the current control follows the focus. If the focus went to
  // neither an embedded control nor the active editor, the current one is kept.
  if (m.Msg == CM_FOCUSCHANGED || m.Msg == WM_KILLFOCUS) {
    RedrawControlArea(control);
    if (TControl* focused = FocusedEmbeddedControl(FActiveEditor))
      SetCurrentControl(focused);
    else if (ActiveEditorHasFocus())
      SetCurrentControl(nullptr);
  }
  if (m.Msg == WM_MOUSEMOVE || m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONUP || m.Msg == WM_RBUTTONDOWN)
    SetCursor(control->Cursor());
  switch (m.Msg) {
    case WM_SIZE: case WM_PAINT: case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_TIMER: case WM_HSCROLL:
    case WM_VSCROLL: case WM_USER + 1: case WM_NMBREPAINTCONTROL: case CM_DIALOGKEY: case CM_FOCUSCHANGED:
    case CM_PARENTCOLORCHANGED: case CM_TEXTCHANGED: case CM_MOUSEENTER: case CM_MOUSELEAVE: break;
    default:
      if (m.Msg < WM_MOUSEMOVE || m.Msg > WM_RBUTTONDBLCLK) return;
  }
  // A render control shows another window: the pointer moving or pressing over it changes
  // nothing of its picture.
  if (dynamic_cast<TNMBRenderControl*>(control) &&
      (msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP))
    return;
  if (IsNotFormatting()) CalculateCaretPos();
  if (m.Msg == WM_KEYDOWN && FActiveEditor && !IsCaretVisible(FCurrentPage, false, true)) {
    ScrollToCaret();
    return;
  }
  RedrawControlArea(control);
}

bool TNimbaraEdit::ActiveEditorHasFocus() const {
  TWinControl* focus = FindControl(GetFocus());
  if (!FActiveEditor || !focus) return false;
  if (focus == FActiveEditor) return true;
  // A cell editor counts only when it sits somewhere inside the active editor, so the parents are
  // walked up, which also covers a table within a table. Another embedded control with the focus
  // gives false.
  if (!dynamic_cast<TZTTableInplaceEdit*>(focus)) return false;
  for (TWinControl* up = focus->Parent(); up; up = up->Parent())
    if (up == FActiveEditor) return true;
  return false;
}

void TNimbaraEdit::RedrawControlArea(TControl* control) {
  if (!control || !IsNotFormatting() || !HandleAllocated()) return;
  const TRect r = ControlClientRect(control);
  if (!IsRectEmpty(r)) UpdateBufferAt(r);
}

}  // namespace nmb
