/*
 * Gives controls their place in the parent tree, their look and their response to input. Perform
 * shows each message to the watcher, offers it to a running drag and then passes it to WindowProc
 * or WndProc, which turns it into calls such as MouseDown or Click that fire the events. A control
 * without a window borrows its parent's for painting and mouse capture, which is why many methods
 * first ask whether they are a TWinControl. Font and color changes travel down the tree as
 * messages, and a child takes them over only while it follows its parent.
 */
#include "platform/ui/controls.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/control_drag.h"
#include "platform/ui/forms.h"
#include "platform/ui/input_method.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/win_control.h"
#include "platform/ui/window_registry.h"

namespace platform {

TShiftState KeysToShiftState(WPARAM keys) {
  TShiftState s;
  if (keys & MK_SHIFT) s.Include(ssShift);
  if (keys & MK_CONTROL) s.Include(ssCtrl);
  if (keys & MK_LBUTTON) s.Include(ssLeft);
  if (keys & MK_RBUTTON) s.Include(ssRight);
  if (keys & MK_MBUTTON) s.Include(ssMiddle);
  // Mouse messages carry no bit for Alt, so it is read from the keyboard state.
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

TShiftState KeyboardStateToShiftState() {
  TShiftState s;
  // A negative key state has the high bit set, which means the key is down.
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  font_.OnChange = [this](TGraphicsObject&) {
    // A font changed directly stops following the parent. The flag marks the one change that must
    // not do so: the copy taken from the parent.
    if (!takingParentLook_) parentFont_ = false;
    FontOrColorChanged(CM_FONTCHANGED);
  };
}

TControl::~TControl() {
  // The font outlives this destructor's body, so its handler is cut off before teardown can
  // trigger it.
  font_.OnChange = nullptr;
  ControlDragControlGone(this);
  Screen().ControlDestroying(this);
  Application().ControlDestroying(this);
  // Must come before the parent link is cut, because GetParentForm finds the form by walking up
  // that link.
  if (TCustomForm* form = GetParentForm(this)) form->ControlRemoved(this);
  if (parent_) parent_->RemoveControl(this);
  parent_ = nullptr;
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (menu == popupMenu_) return;
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = menu;
  // Asks to be told when the menu is freed, so that Notification can clear the pointer.
  if (popupMenu_) popupMenu_->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (parent_) {
    // The old form has to let go of the control while it can still be reached through the old
    // parent.
    if (TCustomForm* form = GetParentForm(this)) form->ControlRemoved(this);
    parent_->RemoveControl(this);
  }
  parent_ = nullptr;
  if (parent) parent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::SetParentComponent(TComponent* parent) {
  auto* window = dynamic_cast<TWinControl*>(parent);
  // A component that is not a windowed control cannot hold controls and is silently ignored.
  if (!window) return;
  // A loop of parents would make the walks up the tree, such as GetParentForm, run forever.
  if (auto* self = dynamic_cast<TWinControl*>(this); self && self->ContainsControl(window))
    throw EInvalidOperation("A control cannot be placed inside itself");
  SetParent(window);
}

void TControl::SetBounds(Integer left, Integer top, Integer width, Integer height) {
  // Negative sizes become zero before the comparison, so asking for -5 on a control of width 0
  // changes nothing.
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  TRect old = BoundsRect();
  bool sized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // A graphic control is drawn on its parent, so both the place it left and the place it takes
  // need repainting.
  if (parent_ && !dynamic_cast<TWinControl*>(this) && parent_->HandleAllocated() && visible_) {
    InvalidateRect(parent_->Handle(), &old);
    TRect now = BoundsRect();
    InvalidateRect(parent_->Handle(), &now);
  }
  BoundsChanged(sized);
  // Moving an aligned control by hand makes the parent lay out its children again.
  if (align_ != alNone && parent_) parent_->RequestAlign(this);
}

void TControl::BoundsChanged(bool sized) {
  if (sized) Resize();
}

// Adds up the positions on the way to the top: at (10, 20) inside a parent whose client origin is
// (100, 50), the result is (110, 70).
TPoint TControl::ClientOrigin() const {
  if (!parent_) return TPoint{left_, top_};
  TPoint p = parent_->ClientOrigin();
  return TPoint{p.x + left_, p.y + top_};
}

TPoint TControl::ClientToScreen(TPoint p) const {
  TPoint o = ClientOrigin();
  return TPoint{p.x + o.x, p.y + o.y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  TPoint o = ClientOrigin();
  return TPoint{p.x - o.x, p.y - o.y};
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  if (parent_) parent_->RequestAlign();
}

// Needs the whole chain to be visible; a control without a parent counts as not showing here.
bool TControl::Showing() const { return visible_ && parent_ && parent_->Showing(); }

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  VisibleChanging();
  // The area is marked directly on the parent. When the control is shown instead, Invalidate has
  // to wait until visible_ is set, because it ignores hidden controls.
  if (!visible && parent_ && parent_->HandleAllocated()) {
    TRect r = BoundsRect();
    InvalidateRect(parent_->Handle(), &r);
  }
  visible_ = visible;
  Perform(CM_VISIBLECHANGED, visible ? 1 : 0);
  if (!visible) {
    // A hidden control must not stay known to the form or remain the one under the mouse.
    if (TCustomForm* form = GetParentForm(this)) form->ControlRemoved(this);
    if (Screen().MouseControl() == this) Screen().SetMouseControl(nullptr);
  }
  if (auto* win = dynamic_cast<TWinControl*>(this)) win->ShowingChanged();
  if (parent_) {
    if (align_ != alNone) parent_->RequestAlign();
    if (visible) Invalidate();
  }
}

// Looks at the ancestors too, so a control that is enabled itself can still give false here.
bool TControl::EnabledChain() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Perform(CM_ENABLEDCHANGED);
  if (!enabled) {
    // A disabled control gives up the mouse, so a press in progress does not keep holding it.
    if (MouseCapture()) SetMouseCapture(false);
    if (TCustomForm* form = GetParentForm(this)) form->ControlRemoved(this);
  }
  Invalidate();
}

void TControl::FontOrColorChanged(UINT msg) {
  Perform(msg);
  Invalidate();
  auto* win = dynamic_cast<TWinControl*>(this);
  if (!win) return;
  // Children hear a different message from the control's own, and WndProc lets them ignore it when
  // they do not follow the parent. A message other than the font one is treated as a color change.
  UINT parentMsg = msg == CM_FONTCHANGED ? CM_PARENTFONTCHANGED : CM_PARENTCOLORCHANGED;
  for (Integer i = 0; i < win->ControlCount(); ++i) win->Controls(i)->Perform(parentMsg);
}

void TControl::SetParentFont(bool v) {
  parentFont_ = v;
  // Turning it on takes the parent's font at once; turning it off keeps the present font.
  if (v && parent_) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetColor(TColor color) {
  // Cleared before the comparison: setting a color equal to the parent's still stops the control
  // from following later changes.
  parentColor_ = false;
  if (color == color_) return;
  color_ = color;
  FontOrColorChanged(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool v) {
  parentColor_ = v;
  if (v && parent_) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool v) {
  showHint_ = v;
  // A value set explicitly ends following the parent, even when it is the same value.
  parentShowHint_ = false;
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool v) {
  parentShowHint_ = v;
  if (v && parent_) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetCaption(const std::u16string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Perform(CM_TEXTCHANGED);
  Invalidate();
}

bool TControl::MouseCapture() const {
  if (auto* win = dynamic_cast<const TWinControl*>(this)) return win->HandleAllocated() && GetCapture() == win->handle_;
  // For a graphic control the parent's window holds the capture, and captureControl_ says which
  // child it is for. Both must match.
  return parent_ && parent_->captureControl_ == this && parent_->HandleAllocated() && GetCapture() == parent_->handle_;
}

void TControl::SetMouseCapture(bool capture) {
  auto* win = dynamic_cast<TWinControl*>(this);
  if (capture) {
    if (win) {
      SetCapture(win->Handle());
    } else if (parent_) {
      // A graphic control needs a parent to capture through; without one the request does nothing.
      parent_->captureControl_ = this;
      SetCapture(parent_->Handle());
    }
    return;
  }
  // Only the holder may release, so one control cannot take the capture from another by passing
  // false.
  if (!MouseCapture()) return;
  if (!win) parent_->captureControl_ = nullptr;
  ReleaseCapture();
}

void TControl::Invalidate() {
  if (!parent_ || !visible_ || !parent_->HandleAllocated()) return;
  TRect r = BoundsRect();
  InvalidateRect(parent_->Handle(), &r);
}

void TControl::Update() {
  if (parent_) parent_->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::BringToFront() {
  if (!parent_) return;
  auto& list = parent_->controls_;
  list.erase(std::find(list.begin(), list.end(), this));
  // Graphic children are painted in list order, so the last one ends up on top.
  list.push_back(this);
  Invalidate();
}

void TControl::SendToBack() {
  if (!parent_) return;
  auto& list = parent_->controls_;
  list.erase(std::find(list.begin(), list.end(), this));
  list.insert(list.begin(), this);
  Invalidate();
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage m{msg, wParam, lParam, 0};
  NotifyMessageWatcher(this, m);
  // A message the drag takes never reaches the control's own procedure, and the result stays 0.
  if (ControlDragMessage(*this, m)) return m.Result;
  // An assigned WindowProc replaces WndProc completely, so it has to call WndProc itself for the
  // usual handling.
  if (WindowProc)
    WindowProc(m);
  else
    WndProc(m);
  return m.Result;
}

void TControl::MouseButtonMessage(TMessage& m, TMouseButton button, bool down, bool dbl) {
  TShiftState shift = KeysToShiftState(m.WParam);
  Integer x = GetXLParam(m.LParam), y = GetYLParam(m.LParam);
  if (down) {
    // A control that does not want double clicks treats the second press as a plain one, so it can
    // click again.
    if (dbl && !controlStyle_.Contains(csDoubleClicks)) dbl = false;
    if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(true);
    // A double click does not end in a click.
    if (button == mbLeft && !dbl && controlStyle_.Contains(csClickEvents)) controlState_.Include(csClicked);
    if (dbl) {
      shift.Include(ssDouble);
      if (button == mbLeft && controlStyle_.Contains(csClickEvents)) DblClick();
    }
    MouseDown(button, shift, x, y);
    return;
  }
  // The capture is kept until the last button is up: releasing the left one while the right is
  // held leaves MK_RBUTTON set.
  if ((m.WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 && MouseCapture()) SetMouseCapture(false);
  if (button == mbLeft && controlState_.Contains(csClicked)) {
    // Cleared before Click, so the handler cannot meet a click that still looks pending.
    controlState_.Exclude(csClicked);
    TRect r = ClientRect();
    // Releasing outside cancels the click. The right and bottom edges are exclusive: in a client
    // area from 0 to 80, x = 79 clicks and x = 80 does not.
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) Click();
  }
  MouseUp(button, shift, x, y);
}

void TControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN: MouseButtonMessage(m, mbLeft, true, false); return;
    case WM_RBUTTONDOWN: MouseButtonMessage(m, mbRight, true, false); return;
    case WM_MBUTTONDOWN: MouseButtonMessage(m, mbMiddle, true, false); return;
    case WM_LBUTTONDBLCLK: MouseButtonMessage(m, mbLeft, true, true); return;
    case WM_RBUTTONDBLCLK: MouseButtonMessage(m, mbRight, true, true); return;
    case WM_MBUTTONDBLCLK: MouseButtonMessage(m, mbMiddle, true, true); return;
    case WM_LBUTTONUP: MouseButtonMessage(m, mbLeft, false, false); return;
    case WM_RBUTTONUP: MouseButtonMessage(m, mbRight, false, false); return;
    case WM_MBUTTONUP: MouseButtonMessage(m, mbMiddle, false, false); return;
    case WM_MOUSEMOVE:
      MouseMove(KeysToShiftState(m.WParam), GetXLParam(m.LParam), GetYLParam(m.LParam));
      return;
    case WM_MOUSEWHEEL:
    case CM_MOUSEWHEEL: {
      TPoint pos{GetXLParam(m.LParam), GetYLParam(m.LParam)};
      // The high word is signed: 0xFF88 becomes -120, one notch down.
      Integer delta = static_cast<std::int16_t>(HiWord(m.WParam));
      m.Result = DoMouseWheel(KeysToShiftState(LoWord(m.WParam)), delta, pos) ? 1 : 0;
      return;
    }
    case WM_CONTEXTMENU:
      ContextMenu(m);
      return;
    case CM_MOUSEENTER:
      if (OnMouseEnter) OnMouseEnter(this);
      return;
    case CM_MOUSELEAVE:
      if (OnMouseLeave) OnMouseLeave(this);
      return;
    case CM_CURSORCHANGED:
      // The shown cursor changes at once only if the mouse is over this control.
      if (Screen().MouseControl() == this) Screen().ShowCursorFor(this);
      return;
    case CM_HITTEST:
      m.Result = 1;
      return;
    case WM_CANCELMODE:
    case CM_CANCELMODE:
      if (MouseCapture()) SetMouseCapture(false);
      // Drops the pending click, so a later release does not fire it.
      controlState_.Exclude(csClicked);
      return;
    case CM_PARENTFONTCHANGED:
      if (parentFont_ && parent_) {
        // Tells the font's change handler that this change comes from the parent and must not end
        // the following.
        takingParentLook_ = true;
        font_.Assign(parent_->Font());
        takingParentLook_ = false;
      }
      return;
    case CM_PARENTCOLORCHANGED:
      // An equal color stops here, which saves the repaint and the messages to the whole subtree.
      if (parentColor_ && parent_ && color_ != parent_->Color()) {
        // Written directly because SetColor would end the following of the parent.
        color_ = parent_->Color();
        FontOrColorChanged(CM_COLORCHANGED);
      }
      return;
    case CM_PARENTSHOWHINTCHANGED:
      if (parentShowHint_ && parent_) showHint_ = parent_->ShowHint();
      return;
    default:
      DefaultHandler(m);
  }
}

void TControl::DefaultHandler(TMessage& m) {
  // A finished composition the window did not take itself arrives as characters.
  if (m.Msg == WM_IME_COMPOSITION && (m.LParam & GCS_RESULTSTR)) {
    if (auto* win = dynamic_cast<TWinControl*>(this); win && win->HandleAllocated())
      for (char16_t ch : ImmGetResultString(win->Handle())) Perform(WM_IME_CHAR, ch);
    m.Result = 0;
    return;
  }
  if (m.Msg == WM_IME_CHAR) {
    Perform(WM_CHAR, m.WParam);
    m.Result = 0;
    return;
  }
  if (m.Msg == WM_ERASEBKGND && m.WParam) {
    TCanvas canvas;
    canvas.SetHandle(reinterpret_cast<HDC>(m.WParam));
    canvas.Brush().SetColor(color_);
    canvas.FillRect(ClientRect());
    // The DC belongs to the sender, so the canvas lets go of it before it is destroyed.
    canvas.SetHandle(nullptr);
    m.Result = 1;
    return;
  }
  // Messages that nothing handled answer 0.
  m.Result = 0;
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}
void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}
void TControl::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}
void TControl::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}
void TControl::MouseMove(TShiftState shift, Integer x, Integer y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

bool TControl::DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
  // A handler that took the raw delta also keeps it out of the accumulator.
  if (handled) return true;
  // Whole notches only; partial deltas add up.
  wheelAccumulator_ += wheelDelta;
  // With a notch of 120, three deltas of 50 add up to 150: one step up is sent and 30 remains. The
  // loop stops once a step is handled, and the remainder waits for the next message.
  while (!handled && std::abs(wheelAccumulator_) >= WHEEL_DELTA) {
    if (wheelAccumulator_ < 0) {
      wheelAccumulator_ += WHEEL_DELTA;
      handled = DoMouseWheelDown(shift, mousePos);
    } else {
      wheelAccumulator_ -= WHEEL_DELTA;
      handled = DoMouseWheelUp(shift, mousePos);
    }
  }
  return handled;
}

bool TControl::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
  bool handled = false;
  if (OnMouseWheelDown) OnMouseWheelDown(this, shift, mousePos, handled);
  return handled;
}

bool TControl::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
  bool handled = false;
  if (OnMouseWheelUp) OnMouseWheelUp(this, shift, mousePos, handled);
  return handled;
}

void TControl::ContextMenu(TMessage& m) {
  // A result already set means someone else has answered; at design time the menu is not for the
  // user.
  if (m.Result != 0 || ComponentState().Contains(csDesigning)) return;
  TPoint screen{GetXLParam(m.LParam), GetYLParam(m.LParam)};
  // The point (-1, -1) is how the system marks a menu asked for by key. It skips the bounds check
  // and reaches the handler unchanged.
  const bool fromKeyboard = screen.x == -1 && screen.y == -1;
  TPoint p = screen;
  if (!fromKeyboard) {
    p = ScreenToClient(screen);
    // A point outside the client area (a frame, a scroll bar) is no business of the control.
    const TRect client = ClientRect();
    if (p.x < client.left || p.x >= client.right || p.y < client.top || p.y >= client.bottom) return;
  }
  bool handled = false;
  DoContextPopup(p, handled);
  m.Result = handled ? 1 : 0;
  // A handled event suppresses the menu; otherwise it opens only if it allows automatic popup.
  if (handled || !popupMenu_ || !popupMenu_->AutoPopup) return;
  // Kept locally, because the handlers run by the cancel messages below could change popupMenu_.
  TPopupMenu* menu = popupMenu_;
  if (TCustomForm* form = GetParentForm(this); form && form->ActiveControl() && form->ActiveControl() != this)
    form->ActiveControl()->Perform(CM_CANCELMODE);
  // Captures and pending clicks end before the menu takes over the mouse.
  Perform(CM_CANCELMODE);
  menu->SetPopupComponent(this);
  // From the keyboard the menu opens at the control's top-left corner.
  if (fromKeyboard) screen = ClientToScreen(TPoint{0, 0});
  // Set before Popup, which can run the user's handlers; nothing of the control is used after it.
  m.Result = 1;
  menu->Popup(screen.x, screen.y);
}

void TControl::DoContextPopup(TPoint mousePos, bool& handled) {
  if (OnContextPopup) OnContextPopup(this, mousePos, handled);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), canvas_(std::make_unique<TCanvas>()) {}
TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::WndProc(TMessage& m) {
  // The DC comes from the parent's PaintControls, already shifted and clipped to this control, so
  // Paint draws from (0, 0). WM_PAINT without a DC goes to the base class.
  if (m.Msg == WM_PAINT && m.WParam) {
    canvas_->SetHandle(reinterpret_cast<HDC>(m.WParam));
    canvas_->Font().Assign(Font());
    canvas_->Brush().SetColor(Color());
    try {
      Paint();
    } catch (...) {
      // The DC is only lent for this call, so it is let go even when Paint throws.
      canvas_->SetHandle(nullptr);
      throw;
    }
    canvas_->SetHandle(nullptr);
    return;
  }
  TControl::WndProc(m);
}

TCustomForm* GetParentForm(const TControl* control) {
  const TControl* top = control;
  while (top && top->Parent()) top = top->Parent();
  // Gives null when the topmost control is not a form, as for a control not yet placed on one, and
  // the control itself when it is a form without a parent. A null argument gives null.
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(top));
}

}  // namespace platform
