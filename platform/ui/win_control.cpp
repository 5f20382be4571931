/*
 * Gives a control its window and feeds it messages. Handle makes windows from the parent down,
 * while DestroyHandle takes them away from the children up. InsertControl and RemoveControl keep
 * the z-order list and the tab list in step, and the tab list is also what window creation and
 * destruction walk. Messages meet in WndProc: mouse input is offered to a graphic child first,
 * keys pass through DialogKey before the key events, and cases that break rather than return end
 * in TControl::WndProc.
 */
#include "platform/ui/win_control.h"

#include <algorithm>
#include <utility>

#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/panning_window.h"
#include "platform/ui/scroll_bars.h"
#include "platform/ui/ui_backend.h"
#include "platform/ui/window_registry.h"

namespace platform {

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// The window goes first, while the children are still linked, so their windows are destroyed with
// it. Virtual calls made from here reach TWinControl's own versions, so a derived class's
// DestroyWnd override does not run.
TWinControl::~TWinControl() {
  DestroyHandle();
  // Children stay with their owners; they only lose their parent.
  for (TControl* c : controls_) c->parent_ = nullptr;
  controls_.clear();
  tabList_.clear();
}

TControl* TWinControl::Controls(Integer index) const {
  if (index < 0 || index >= ControlCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return controls_[static_cast<std::size_t>(index)];
}

void TWinControl::GetChildren(const TGetChildProc& proc, TComponent* root) {
  for (TControl* child : controls_) {
    const TComponent* owner = child->Owner();
    bool streamed = owner && owner == root;
    // Climbs the parents from this control and stops after testing root, because reaching root
    // turns w into null. A child without an owner fails the loop condition at once and is left
    // out.
    for (const TWinControl* w = this; owner && !streamed && w; w = w == root ? nullptr : w->Parent())
      streamed = owner == w;
    if (streamed) proc(child);
  }
}

// A control counts as containing itself, and null gives false.
bool TWinControl::ContainsControl(const TControl* control) const {
  for (const TControl* c = control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

// Searches backwards because the last child is on top. Skipped children do not hide those beneath
// them. Right and bottom edges are exclusive: bounds from 10 to 30 take x = 10 to 29, so
// neighbours sharing an edge never both match.
TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (!allowWinControls && dynamic_cast<TWinControl*>(c)) continue;
    if (!c->Visible() || (!allowDisabled && !c->Enabled())) continue;
    TRect r = c->BoundsRect();
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return c;
  }
  return nullptr;
}

void TWinControl::InsertControl(TControl* control) {
  // The parent is set before any message goes out, so the CM_PARENT... handlers below can already
  // read the new parent's settings.
  control->parent_ = this;
  controls_.push_back(control);
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    // Taking the wanted place also clears it, so it applies to this insertion alone. With three
    // windowed siblings, a wanted 1 lands between the first and second, while 3 or -1 is appended.
    const std::optional<Integer> wanted = std::exchange(win->wantedTabOrder_, std::nullopt);
    if (wanted && *wanted >= 0 && *wanted < static_cast<Integer>(tabList_.size()))
      tabList_.insert(tabList_.begin() + *wanted, win);
    else
      tabList_.push_back(win);
    // If this control has no window yet, the child waits too: Handle later creates windows for
    // everything in tabList_.
    if (HandleAllocated()) win->HandleNeeded();
  }
  control->Perform(CM_PARENTFONTCHANGED);
  control->Perform(CM_PARENTCOLORCHANGED);
  control->Perform(CM_PARENTSHOWHINTCHANGED);
  control->Perform(CM_PARENTCTL3DCHANGED);
  // The last argument tells insertion (1) from removal (0, sent by RemoveControl).
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 1);
  if (control->Align() != alNone) RequestAlign();
  control->Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
  // Must come before the unlinking below, while the control still has a parent whose surface can
  // be marked.
  control->Invalidate();
  // Drops the pointer to the leaving child, and gives up the mouse only if this very window holds
  // the capture.
  if (captureControl_ == control) {
    captureControl_ = nullptr;
    if (HandleAllocated() && GetCapture() == handle_) ReleaseCapture();
  }
  // During the child's destructor it is no longer a TWinControl: compare addresses.
  if (auto* win = dynamic_cast<TWinControl*>(control)) win->DestroyHandle();
  tabList_.erase(std::remove_if(tabList_.begin(), tabList_.end(),
                                [control](TWinControl* w) { return static_cast<TControl*>(w) == control; }),
                 tabList_.end());
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  control->parent_ = nullptr;
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 0);
  if (control->Align() != alNone) RequestAlign();
}

// Making the parent's window walks its tabList_ and calls back into this method for each child, so
// handle_ has to be tested again after that call. Without the second test this control would get
// two windows.
HWND TWinControl::Handle() {
  if (handle_) return handle_;
  if (Parent()) Parent()->HandleNeeded();
  if (handle_) return handle_;  // the parent made ours with its children
  controlState_.Include(csCreating);
  CreateWnd();
  controlState_.Exclude(csCreating);
  // handle_ is set by now, so a child asking its parent for a handle returns at once instead of
  // recursing. The alignment follows when the children have their windows.
  for (TWinControl* child : tabList_) child->HandleNeeded();
  Realign();
  return handle_;
}

// Gives the starting styles from the current properties. They are read once per window, so a later
// change needs its own style update, as in SetEnabled, or RecreateWnd.
void TWinControl::CreateParams(TCreateParams& params) {
  params.Style = (Parent() ? WS_CHILD | WS_CLIPSIBLINGS : WS_POPUP);
  if (tabStop_) params.Style |= WS_TABSTOP;
  if (!Enabled()) params.Style |= WS_DISABLED;
  if (Visible()) params.Style |= WS_VISIBLE;
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  // Stored before the window exists because ClientRect derives the border from these styles, and
  // the InvalidateRect below clips to that rectangle.
  style_ = params.Style;
  exStyle_ = params.ExStyle;
  handle_ = AllocateWindow(this);
  TWindowRecord* rec = FindWindowRecord(handle_);
  // A new window's bars have the range 0..100 and show when its style asks for them.
  for (int bar : {SB_HORZ, SB_VERT}) {
    rec->bars[bar].info.nMax = 100;
    rec->bars[bar].visible = (style_ & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
  }
  // The record and its scroll bars are filled in before the back end and WM_CREATE handlers see
  // the window, so they can query or change it.
  UiBackend().WindowCreated(handle_, this);
  Perform(WM_CREATE);
  InvalidateRect(handle_, nullptr);
}

// Does nothing without a window. Children go first, so each child's WM_DESTROY runs while the
// parent's window still exists.
void TWinControl::DestroyHandle() {
  if (!handle_) return;
  controlState_.Include(csDestroyingHandle);
  for (TWinControl* child : tabList_) child->DestroyHandle();
  DestroyWnd();
  controlState_.Exclude(csDestroyingHandle);
}

// WM_DESTROY is sent while the handle and its record are still valid. handle_ is cleared only near
// the end, so a handler that calls Handle() gets the old window instead of creating a new one
// midway.
void TWinControl::DestroyWnd() {
  HWND wnd = handle_;
  Perform(WM_DESTROY);
  captureControl_ = nullptr;
  ReleaseWindow(wnd);
  UiBackend().WindowDestroyed(wnd);
  handle_ = 0;
  redrawOff_ = false;  // a new window paints
}

// Runs CreateParams again so that changed styles take effect. The new window has a different
// handle, so a saved HWND goes stale. Focus is read first, because it cannot be asked of a window
// that is gone.
void TWinControl::RecreateWnd() {
  if (!handle_) return;
  bool hadFocus = Focused();
  DestroyHandle();
  HandleNeeded();
  if (hadFocus && CanFocus()) SetFocus();
}

// The client edge wins over the plain border: with both styles the width is 2, not 3.
Integer TWinControl::BorderWidth() const {
  if (exStyle_ & WS_EX_CLIENTEDGE) return 2;
  if (style_ & WS_BORDER) return 1;
  return 0;
}

// Takes the border off both sides, then the visible bars. A 100 x 50 control with a client edge
// and a 16-pixel vertical bar gives 100 - 4 - 16 = 80 by 50 - 4 = 46. Sizes too small for the
// frame give 0, never a negative extent.
TRect TWinControl::ClientRect() const {
  Integer b = BorderWidth();
  Integer w = Width() - 2 * b, h = Height() - 2 * b;
  if (handle_) {
    if (IsScrollBarVisible(handle_, SB_VERT)) w -= GetSystemMetrics(SM_CXVSCROLL);
    if (IsScrollBarVisible(handle_, SB_HORZ)) h -= GetSystemMetrics(SM_CYHSCROLL);
  }
  return TRect{0, 0, std::max(w, 0), std::max(h, 0)};
}

TPoint TWinControl::ClientOrigin() const {
  TPoint p = TControl::ClientOrigin();
  Integer b = BorderWidth();
  return TPoint{p.x + b, p.y + b};
}

void TWinControl::ClientAreaChanged() {
  if (!handle_) return;
  TRect c = ClientRect();
  InvalidateRect(handle_, nullptr);
  Perform(WM_SIZE, 0, MakeLParam(c.right, c.bottom));
}

// A pure move only informs the back end. After a resize, a control with a window realigns through
// WM_SIZE; one without does the same two steps directly, so layout works before any window exists.
void TWinControl::BoundsChanged(bool sized) {
  if (handle_) UiBackend().WindowChanged(handle_);
  if (!sized) return;
  if (handle_) {
    TRect c = ClientRect();
    InvalidateRect(handle_, nullptr);
    Perform(WM_SIZE, 0, MakeLParam(c.right, c.bottom));
  } else {
    Realign();
    Resize();
  }
}

void TWinControl::ShowingChanged() {
  Perform(CM_SHOWINGCHANGED);
  if (handle_) UiBackend().WindowChanged(handle_);
}

void TWinControl::SetEnabled(bool enabled) {
  if (enabled == Enabled()) return;
  // Without a window there is no style to patch, since CreateParams reads Enabled() later. With
  // one, the bit changes before the inherited setter runs, so code called from there sees matching
  // style and property.
  if (handle_) style_ = enabled ? (style_ & ~WS_DISABLED) : (style_ | WS_DISABLED);
  TControl::SetEnabled(enabled);
  if (handle_) Perform(WM_ENABLE, enabled ? 1 : 0);
}

void TWinControl::SetCtl3D(bool v) {
  // Setting the look directly ends following the parent, even when the value stays the same.
  parentCtl3D_ = false;
  if (v == ctl3D_) return;
  ctl3D_ = v;
  Perform(CM_CTL3DCHANGED);
  Invalidate();
  for (TControl* child : controls_) child->Perform(CM_PARENTCTL3DCHANGED);
}

void TWinControl::SetParentCtl3D(bool v) {
  if (v == parentCtl3D_) return;
  parentCtl3D_ = v;
  if (v && Parent()) Perform(CM_PARENTCTL3DCHANGED);
}

// Offers a mouse message to a graphic child and returns false when this window should handle it
// itself. A child holding the mouse comes first wherever the pointer is; otherwise disabled and
// windowed children are passed over.
bool TWinControl::RouteMouseToChild(TMessage& m) {
  TControl* target = captureControl_;
  // The capture may have moved to another window since the child took it, which makes the
  // remembered child stale.
  if (target && GetCapture() != handle_) target = captureControl_ = nullptr;
  TPoint p{GetXLParam(m.LParam), GetYLParam(m.LParam)};
  if (!target) target = ControlAtPos(p, false);
  if (m.Msg == WM_MOUSEMOVE) {
    // Done before the early return below, so moving onto the window's bare area makes the window
    // itself the mouse control.
    TControl* over = target ? target : this;
    if (!captureControl_ || captureControl_ == over) Screen().SetMouseControl(over);
    Screen().ShowCursorFor(over);
  }
  if (!target) return false;
  // Changes to the child's coordinates: (50, 40) over a child at Left 30, Top 10 becomes (20, 30).
  LPARAM l = MakeLParam(p.x - target->Left(), p.y - target->Top());
  m.Result = target->Perform(m.Msg, m.WParam, l);
  return true;
}

void TWinControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT:
      if (m.WParam) {  // painting a copy into a given context
        PaintWindow(reinterpret_cast<HDC>(m.WParam));
        PaintControls(reinterpret_cast<HDC>(m.WParam));
      } else {
        PaintHandler();
      }
      return;
    case WM_SIZE:
      Realign();
      Resize();
      return;
    case WM_SETREDRAW:
      redrawOff_ = m.WParam == 0;
      return;
    case WM_SETFOCUS:
      if (TCustomForm* form = GetParentForm(this)) form->FocusChanged(this);
      return;
    case WM_KILLFOCUS:
      return;
    case CM_PARENTCTL3DCHANGED:
      if (parentCtl3D_ && Parent()) {
        // SetCtl3D clears parentCtl3D_, so the flag is put back to keep following the parent.
        SetCtl3D(Parent()->Ctl3D());
        parentCtl3D_ = true;
      }
      return;
    case CM_ENTER:
      DoEnter();
      return;
    case CM_EXIT:
      DoExit();
      return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      Word key = static_cast<Word>(m.WParam);
      // A key taken by the form never reaches KeyDown.
      if (DialogKey(key, m.LParam)) return;
      TShiftState shift = KeyboardStateToShiftState();
      // key is passed by reference: a handler that sets it to 0 swallows it, which also suppresses
      // the Shift+F10 menu and makes the result 0 instead of 1.
      KeyDown(key, shift);
      if (key == VK_F10 && shift.Contains(ssShift)) ContextMenuMessage(TPoint{-1, -1});
      m.Result = key == 0 ? 0 : 1;
      return;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      Word key = static_cast<Word>(m.WParam);
      KeyUp(key, KeyboardStateToShiftState());
      if (key == VK_APPS) ContextMenuMessage(TPoint{-1, -1});
      return;
    }
    case WM_CHAR:
    case WM_SYSCHAR: {
      WideChar ch = static_cast<WideChar>(m.WParam);
      KeyPress(ch);
      return;
    }
    case WM_MBUTTONDOWN:
      // When panning starts, the press is used up: no form is activated and no child sees it.
      // Otherwise it continues as an ordinary press.
      if (StartPanning(*this)) {
        m.Result = 1;
        Application().CancelHint();
        return;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      // Presses activate the form before the child receives them. Releases and moves enter below
      // this step and leave activation alone.
      if (TCustomForm* form = GetParentForm(this); form && !form->Active()) form->Activate();
      [[fallthrough]];
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
      if (RouteMouseToChild(m)) return;
      break;
    case WM_RBUTTONUP: {
      // The default window procedure follows a right button release with WM_CONTEXTMENU.
      TPoint p = ClientToScreen(TPoint{GetXLParam(m.LParam), GetYLParam(m.LParam)});
      if (!RouteMouseToChild(m)) TControl::WndProc(m);
      // Handling the release may have destroyed the window, hence the test; the screen point was
      // worked out beforehand.
      if (handle_) ContextMenuMessage(p);
      return;
    }
    case WM_CONTEXTMENU: {
      TPoint p{GetXLParam(m.LParam), GetYLParam(m.LParam)};
      // (-1, -1) comes from the keyboard and names no place, so no child is looked up. For a real
      // point, the graphic child there goes first, and a nonzero result ends the search.
      if (p.x != -1 || p.y != -1) {
        if (TControl* child = ControlAtPos(ScreenToClient(p), false)) {
          m.Result = child->Perform(m.Msg, m.WParam, m.LParam);
          if (m.Result) return;
        }
      }
      TControl::WndProc(m);
      // Unhandled, it goes up to the parent.
      if (!m.Result && Parent()) m.Result = Parent()->Perform(m.Msg, m.WParam, m.LParam);
      return;
    }
    case WM_MOUSELEAVE:
      // Clears the mouse control only if it is this control or one below it, as another window's
      // control may have become current before this message arrived.
      if (Screen().MouseControl() && ContainsControl(Screen().MouseControl())) Screen().SetMouseControl(nullptr);
      return;
    case WM_MOUSEWHEEL:
      // Unhandled wheel messages go up to the parent.
      TControl::WndProc(m);
      // The position is in screen coordinates, so it goes up unchanged.
      if (!m.Result && Parent()) m.Result = Parent()->Perform(m.Msg, m.WParam, m.LParam);
      return;
    default:
      break;
  }
  TControl::WndProc(m);
}

void TWinControl::ContextMenuMessage(TPoint screen) {
  Perform(WM_CONTEXTMENU, handle_, MakeLParam(screen.x, screen.y));
}

// Returns true when the form used the key. The control can keep it in two ways: a nonzero answer
// to CM_WANTSPECIALKEY, or a WM_GETDLGCODE answer with the key's own bit or DLGC_WANTALLKEYS. A
// control answering just DLGC_WANTARROWS keeps Left, while Tab goes on to the form as
// CM_DIALOGKEY.
bool TWinControl::DialogKey(Word key, LPARAM keyData) {
  LRESULT mask = 0;
  switch (key) {
    case VK_TAB: mask = DLGC_WANTTAB; break;
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: mask = DLGC_WANTARROWS; break;
    case VK_RETURN: case VK_ESCAPE: case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
    default: return false;
  }
  if (Perform(CM_WANTSPECIALKEY, key, keyData) != 0) return false;
  if (Perform(WM_GETDLGCODE) & (mask | DLGC_WANTALLKEYS)) return false;
  TCustomForm* form = GetParentForm(this);
  return form && form->Perform(CM_DIALOGKEY, key, keyData) != 0;
}

void TWinControl::KeyDown(Word& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}
void TWinControl::KeyUp(Word& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}
void TWinControl::KeyPress(WideChar& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}
void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}
void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

}  // namespace platform
