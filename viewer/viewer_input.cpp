// The viewer's input: mouse buttons and moves with auto-scrolling, the context menu, keys, the
// focus and the tab order among embedded controls.
#include <algorithm>

#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/timers.h"
#include "platform/ui/window_registry.h"
#include "viewer/smart_popup.h"
#include "viewer/viewer.h"

namespace zt {

namespace {

// Alt must be up as well because Windows reports AltGr as Ctrl+Alt: without that test, typing a
// character through AltGr with C, X or V would count as a clipboard shortcut.
bool CtrlWithoutAlt(platform::TShiftState shift) {
  return shift.Contains(platform::ssCtrl) && !shift.Contains(platform::ssAlt);
}

// Auto-scroll step for a pointer coordinate v of an extent of size pixels.
Integer AutoScrollStep(Integer v, Integer size) {
  // The far limits are tested before the near ones, since -25 would also pass v < 0. With size
  // 100, v = -25 gives -10, -5 gives -1, 0 to 100 give 0, 110 gives 1 and 121 gives 10.
  if (v < -20) return -10;
  if (v < 0) return -1;
  if (v > size + 20) return 10;
  if (v > size) return 1;
  return 0;
}

}  // namespace

bool IsCopyShortcut(platform::TShiftState shift, platform::Word key) {
  return CtrlWithoutAlt(shift) && (key == 'C' || key == platform::VK_INSERT);
}

bool IsCutShortcut(platform::TShiftState shift, platform::Word key) {
  return (CtrlWithoutAlt(shift) && key == 'X') || (shift.Contains(platform::ssShift) && key == platform::VK_DELETE);
}

bool IsPasteShortcut(platform::TShiftState shift, platform::Word key) {
  return (CtrlWithoutAlt(shift) && key == 'V') || (shift.Contains(platform::ssShift) && key == platform::VK_INSERT);
}

// Falls back to this viewer when there is no document, or when its absolute root is no
// TZentrovaZTData with a viewer, so callers can use the result without a null check.
TCustomZentrova* TCustomZentrova::RootViewer() {
  if (ZTData)
    if (auto* root = dynamic_cast<TZentrovaZTData*>(ZTData->GetAbsoluteRootData()); root && root->Zentrova())
      return root->Zentrova();
  return this;
}

// ---- Mouse.

void TCustomZentrova::MouseDown(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y) {
  if (FStyle && ZTData) {
    // Set before the document and the base class see the press; KeyDown takes the flag off again
    // for a real Tab press.
    if (!InplaceEditor()) ZTData->State.Include(ztstDoNotTab);
    ZTData->MouseDown(button, shift, x, y);
  }
  TZTScroller::MouseDown(button, shift, x, y);
  if (button == platform::mbLeft) ActivateScrollTimer(false);
}

void TCustomZentrova::MouseMove(platform::TShiftState shift, Integer x, Integer y) {
  // The steps are stored and TimerScroll reuses them on each tick, so a pointer resting outside
  // the window keeps scrolling without further moves. They return to 0 once a move lands inside.
  FVScrollDelta = AutoScrollStep(y, ClientHeight());
  FHScrollDelta = AutoScrollStep(x, ClientWidth());
  TZTScroller::MouseMove(shift, x, y);
  if (FStyle && ZTData) ZTData->MouseMove(shift, x, y);
}

void TCustomZentrova::MouseUp(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y) {
  TZTScroller::MouseUp(button, shift, x, y);
  if (button == platform::mbLeft) DeactivateScrollTimer();
  if (FStyle && ZTData) ZTData->MouseUp(button, shift, x, y);
  const bool popup = button == platform::mbRight && !ComponentState().Contains(platform::csDesigning);
  if (!FStyle) {
    if (popup) ContextPopupAt(x, y);
    return;
  }
  // The menu takes the pointer away: that is no leaving of the document.
  TCustomZentrova* root = RootViewer();
  // Remembers whether the flag was on already, so that a nested call does not clear it for its
  // caller; the catch block restores it when a menu handler throws.
  const bool ignoring = root->Flags.Contains(ztflIgnoreMouseLeave);
  root->Flags.Include(ztflIgnoreMouseLeave);
  try {
    if (popup) ContextPopupAt(x, y);
  } catch (...) {
    if (!ignoring) root->Flags.Exclude(ztflIgnoreMouseLeave);
    throw;
  }
  if (!ignoring) root->Flags.Exclude(ztflIgnoreMouseLeave);
}

// Coordinates arrive relative to this viewer, but the root raises the popup event, so the point
// goes through screen coordinates into the root's own. A handler that sets handled suppresses the
// menu.
void TCustomZentrova::ContextPopupAt(Integer x, Integer y) {
  platform::TPoint p{x, y};
  AdjustPopupMenuPos(p);
  p = ClientToScreen(p);
  TCustomZentrova* root = RootViewer();
  bool handled = false;
  root->DoContextPopup(root->ScreenToClient(p), handled);
  if (handled) return;
  // The nearest control with a menu ends the search, even when its AutoPopup is off: the menus of
  // outer parents are then not tried. The popup component is this viewer, not the parent that owns
  // the menu.
  for (platform::TControl* c = this; c; c = c->Parent()) {
    platform::TPopupMenu* menu = c->PopupMenu();
    if (!menu) continue;
    if (menu->AutoPopup) {
      Perform(platform::CM_CANCELMODE);
      menu->SetPopupComponent(this);
      menu->Popup(p.x, p.y);
    }
    return;
  }
}

void TCustomZentrova::ContextMenuMessage(platform::TMessage& message) {
  if (ComponentState().Contains(platform::csDesigning)) {
    TZTScroller::WndProc(message);
    return;
  }
  const platform::TPoint p{platform::GetXLParam(message.LParam), platform::GetYLParam(message.LParam)};
  // Windows sends -1, -1 when the menu is asked for from the keyboard. No right button release
  // came before it, so an embedded viewer hands the message to the root.
  if (p.x == -1 && p.y == -1) {
    TCustomZentrova* root = RootViewer();
    if (root == this)
      TZTScroller::WndProc(message);
    else
      message.Result = root->Perform(message.Msg, message.WParam, message.LParam);
    return;
  }
  // The right button release opened the viewer's menu already; only an embedded control with
  // a menu of its own shows that one.
  if (platform::TControl* child = ControlAtPos(ScreenToClient(p), false, true))
    if (child->PopupMenu() != PopupMenu()) TZTScroller::WndProc(message);
}

bool TCustomZentrova::LeftButtonDown() {
  const platform::Cardinal dblClickTime = FDblClickTime;
  // Zeroed at once, so one double click can turn just the next press into a third click. With a
  // double-click time of 500 ms and a stamp of 1000, a press at 1300 posts the triple click and
  // returns false; one at 1500 returns true.
  FDblClickTime = 0;
  if (dblClickTime == 0 || platform::GetMessageTime() - dblClickTime >= platform::GetDoubleClickTime()) return true;
  // A press soon after a double click is the third click: it is not a press of its own.
  RootViewer()->PostDeferredEvent(std::make_unique<TZTTripleClickMessageData>());
  return false;
}

void TCustomZentrova::DblClick() {
  TZTScroller::DblClick();
  if (FStyle && ZTData) ZTData->DblClick();
}

void TCustomZentrova::TripleClick() {
  if (FStyle && ZTData) ZTData->TripleClick();
}

// ---- Auto-scrolling.

void TCustomZentrova::ActivateScrollTimer(bool slow) {
  if (FScrollTimerActive || !ZTAutoScrollEnabled || !HandleAllocated()) return;
  if (platform::SetTimer(Handle(), ZTScrollTimerID, slow ? 300 : 100) != 0) FScrollTimerActive = true;
}

void TCustomZentrova::DeactivateScrollTimer() {
  if (!FScrollTimerActive) return;
  if (HandleAllocated()) platform::KillTimer(Handle(), ZTScrollTimerID);
  FScrollTimerActive = false;
}

void TCustomZentrova::TimerScroll() {
  if (FVScrollDelta != 0) SetVScrollPos(VScrollPos() + FVScrollDelta);
  if (FHScrollDelta != 0) SetHScrollPos(HScrollPos() + FHScrollDelta);
  if (FVScrollDelta == 0 && FHScrollDelta == 0) return;
  if (ZTData) ZTData->OnTimerScroll();
  GenerateMouseMove();
}

// ---- Keys.

void TCustomZentrova::KeyDown(platform::Word& key, platform::TShiftState shift) {
  TZTScroller::KeyDown(key, shift);
  if (IsCopyShortcut(shift, key)) Perform(platform::WM_COPY);
  if (!ZTData) return;
  if (auto* root = dynamic_cast<TZentrovaZTData*>(ZTData->GetAbsoluteRootData()); root && root->FSmartPopupButton)
    if (TZTSmartPopupProperties* p = root->FSmartPopupButton->SmartPopupProperties();
        p && p->ShortCut() == ShortCutOf(key, shift)) {
      root->FSmartPopupButton->Click();
      key = 0;  // the shortcut belongs to the button: an editor would also move the caret off its item
      return;
    }
  const TZTTabNavigationType tabs = ZTData->TabNavigation;
  if (key == platform::VK_TAB && tabs != zttnNone && !shift.Contains(platform::ssAlt)) {
    const bool ctrl = shift.Contains(platform::ssCtrl);
    if ((ctrl && tabs == zttnCtrlTab) || (!ctrl && tabs == zttnTab)) {
      ZTData->State.Exclude(ztstDoNotTab);
      ZTData->DoTabNavigation(shift.Contains(platform::ssShift), this);
    }
  }
  if (key == platform::VK_RETURN) ZTData->ExecuteFocused();
}

platform::LRESULT TCustomZentrova::DialogCode() {
  platform::LRESULT code = platform::DLGC_WANTARROWS;
  if (ZTData && ZTData->TabNavigation != zttnNone) {
    // Without these codes the form's dialog handling would take Tab for itself and KeyDown would
    // not see it; with an item focused, Enter is claimed as well, for ExecuteFocused.
    code |= platform::DLGC_WANTTAB;
    if (ZTData->TopLevelFocusedZTData) code |= platform::DLGC_WANTALLKEYS;
  }
  return code;
}

void TCustomZentrova::SelectNext_(bool goForward) {
  if (platform::TWinControl* form = GetParentForm(this)) form->SelectNext(nullptr, goForward, true);
}

// ---- Focus.

void TCustomZentrova::FocusMessage(platform::TMessage& message) {
  TZTScroller::WndProc(message);
  if (message.Msg == platform::WM_SETFOCUS) {
    if (ComponentState().Contains(platform::csDestroying)) return;
    if (ZTData && ZTData->TabNavigation != zttnNone) {
      const platform::HWND previous = static_cast<platform::HWND>(message.WParam);
      // WParam names the window that lost the focus; it is 0 when there is none to name, as after
      // switching back from another application.
      if (previous == 0) ZTData->State.Include(ztstDoNotTab);
      platform::TWinControl* prevCtrl = previous ? platform::FindControl(previous) : nullptr;
      ZTData->DoTabNavigation(platform::GetKeyState(platform::VK_SHIFT) < 0, prevCtrl);
    }
  }
  InvalidateForFocusColors();
}

void TCustomZentrova::InvalidateForFocusColors() {
  if (FStyle && (FStyle->SelTextColor() != FStyle->InactiveSelTextColor() ||
                 FStyle->SelColor() != FStyle->InactiveSelColor()))
    Invalidate();
}

void TCustomZentrova::GetTabOrderList(std::vector<platform::TWinControl*>& list) {
  TZTScroller::GetTabOrderList(list);
  if (!ZTData || ZTData->TabNavigation == zttnNone) return;
  // Walks backwards so that an insertion does not shift entries still to be visited. With this
  // viewer, a and b in the list, both its children, the result is viewer, a, viewer, b, viewer:
  // the viewer gets a turn around each child.
  for (std::size_t i = list.size(); i-- > 2;)
    if (list[i]->Parent() == this) list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), this);
  if (list.size() > 1) list.push_back(this);
}

}  // namespace zt
