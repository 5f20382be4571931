/*
 * Spreads geometry, zoom, mouse input and repaint requests through a tree of page controls. A
 * message enters through WndProc, goes to the children first and reaches the control's own
 * handling only when no child took it; mouse messages are the ones a child can take. The setters
 * store a value and push it down the tree, while repaint requests climb from parent to parent up
 * to the editor behind the viewer. A busy flag and a queue keep delivery to the children from
 * being re-entered.
 */
#include "pageeditor/nmb_win_control.h"

#include <algorithm>
#include <cmath>

#include "pageeditor/nimbara_edit.h"
#include "pageeditor/nimbara_types.h"
#include "pageeditor/rect_utils.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/ui/message_queue.h"
#include "viewer/viewer.h"

namespace nmb {

using namespace platform;

namespace {

// The page-layout interface of the viewer a control sits in, or null.
zt::IZTNimbaraInterface* InterfaceOfViewer(TWinControl* parent) {
  auto* viewer = dynamic_cast<zt::TCustomZentrova*>(parent);
  if (!viewer || !viewer->ZTData) return nullptr;
  return viewer->ZTData->GetNimbaraInterface();
}

// In the default rounding mode a half goes to the even neighbour: 22.5 gives 22 and 23.5 gives 24.
Integer RoundHalfEven(double v) { return static_cast<Integer>(std::nearbyint(v)); }

}  // namespace

void AskHostToRepaint(TControl* control) {
  TWinControl* parent = control ? control->Parent() : nullptr;
  if (!parent) return;
  const LPARAM self = reinterpret_cast<LPARAM>(control);
  if (dynamic_cast<zt::TCustomZentrova*>(parent)) {
    zt::IZTNimbaraInterface* nmb = InterfaceOfViewer(parent);
    if (!nmb) return;
    // The viewer's own window is not asked to repaint here; without an editor behind the interface
    // the request is dropped.
    if (auto* editor = dynamic_cast<TWinControl*>(nmb->GetNimbaraEdit()))
      PostMessage(editor->Handle(), WM_NMBREPAINTCONTROL, 0, self);
    return;
  }
  PostMessage(parent->Handle(), WM_NMBREPAINTCONTROL, 0, self);
}

TNMBWinControl::TNMBWinControl(TComponent* owner)
    : TWinControl(owner),
      FEnabledBorderColor(RGB(127, 159, 191)),
      FDisabledBorderColor(RGB(215, 216, 184)),
      FMouseInBorderColor(clRed),
      FFocusedBorderColor(clBlue) {
  ControlStyle().Include(csClickEvents);
  ControlStyle().Include(csOpaque);
  ControlStyle().Include(csDoubleClicks);
  ControlStyle().Include(csReplicatable);
}

TNMBWinControl::~TNMBWinControl() = default;

template <class F>
void TNMBWinControl::ForPageChildren(F f) {
  // Only direct children are visited; deeper levels are reached because f calls the same setter on
  // the child, which runs its own loop.
  for (Integer i = 0; i < ControlCount(); ++i)
    if (auto* child = dynamic_cast<TNMBWinControl*>(Controls(i))) f(*child);
}

void TNMBWinControl::SetCanvasOffX(Integer v) {
  FCanvasOffX = v;
  ForPageChildren([v](TNMBWinControl& c) { c.SetCanvasOffX(v + c.Left()); });
}
void TNMBWinControl::SetCanvasOffY(Integer v) {
  FCanvasOffY = v;
  ForPageChildren([v](TNMBWinControl& c) { c.SetCanvasOffY(v + c.Top()); });
}
void TNMBWinControl::SetScreenOffX(Integer v) {
  FScreenOffX = v;
  // Uses the zoom held at this moment: with v 100, Left 15 and zoom 1.5 the child gets 100 + 22 =
  // 122. SetScaleX does not work these offsets out again, so the zoom has to be set before the
  // screen offset.
  ForPageChildren([this, v](TNMBWinControl& c) { c.SetScreenOffX(v + RoundHalfEven(c.Left() * double(FScaleX))); });
}
void TNMBWinControl::SetScreenOffY(Integer v) {
  FScreenOffY = v;
  ForPageChildren([this, v](TNMBWinControl& c) { c.SetScreenOffY(v + RoundHalfEven(c.Top() * double(FScaleY))); });
}
void TNMBWinControl::SetScaleX(float v) {
  FScaleX = v;
  ForPageChildren([v](TNMBWinControl& c) { c.SetScaleX(v); });
}
void TNMBWinControl::SetScaleY(float v) {
  FScaleY = v;
  ForPageChildren([v](TNMBWinControl& c) { c.SetScaleY(v); });
}
void TNMBWinControl::SetNMBWidth(Integer v) {
  FNMBWidth = v;
  ForPageChildren([v](TNMBWinControl& c) { c.SetNMBWidth(v); });
}
void TNMBWinControl::SetNMBHeight(Integer v) {
  FNMBHeight = v;
  ForPageChildren([v](TNMBWinControl& c) { c.SetNMBHeight(v); });
}
void TNMBWinControl::SetParentNMB(bool v) {
  FParentNMB = v;
  ForPageChildren([v](TNMBWinControl& c) { c.SetParentNMB(v); });
}
void TNMBWinControl::SetPrinting(bool v) {
  FPrinting = v;
  ForPageChildren([v](TNMBWinControl& c) { c.SetPrinting(v); });
}
void TNMBWinControl::SetRotation(zt::TZTDocRotation v) {
  FRotation = v;
  ForPageChildren([v](TNMBWinControl& c) { c.SetRotation(v); });
}

void TNMBWinControl::SetSkinManager(TNMBSkinManager* v) {
  if (FSkinManager == v) return;
  // The old manager's notification is withdrawn before the new one is asked for, so that
  // Notification hears about the manager now held and can clear the pointer when it goes away.
  if (FSkinManager) FSkinManager->RemoveFreeNotification(this);
  FSkinManager = v;
  if (v) v->FreeNotification(this);
  Invalidate();
}

void TNMBWinControl::SetColorField(TColor& field, TColor v) {
  if (field == v) return;
  field = v;
  Invalidate();
}

void TNMBWinControl::SetWidthField(Integer& field, Integer v) {
  // Clamping comes before the comparison, so 7 on a field already holding 3 counts as unchanged
  // and does not repaint.
  v = std::clamp(v, 0, 3);
  if (field == v) return;
  field = v;
  Invalidate();
}

TNMBWinControl* TNMBWinControl::FocusedPageChild() const {
  for (Integer i = 0; i < ControlCount(); ++i)
    if (auto* child = dynamic_cast<TNMBWinControl*>(Controls(i)); child && child->Focused()) return child;
  return nullptr;
}

// The first focused page-control child answers; the control answers for itself when focused.
TPoint TNMBWinControl::CaretPos() {
  // The base class has no caret of its own, so a focused control ends with the (-1, -1) default
  // unless a derived class overrides this.
  TNMBWinControl* child = Focused() ? nullptr : FocusedPageChild();
  return child ? child->CaretPos() : TPoint{-1, -1};
}

Integer TNMBWinControl::CaretHeight() {
  TNMBWinControl* child = Focused() ? nullptr : FocusedPageChild();
  return child ? child->CaretHeight() : -1;
}

bool TNMBWinControl::Selected() {
  TNMBWinControl* child = Focused() ? nullptr : FocusedPageChild();
  return child && child->Selected();
}

void TNMBWinControl::Invalidate() {
  if (FParentNMB)
    AskHostToRepaint(this);
  else
    TWinControl::Invalidate();
}

void TNMBWinControl::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FSkinManager) FSkinManager = nullptr;
}

// ctrlMove is forgotten once it is no longer a child (a child can go without telling).
TControl* TNMBWinControl::LiveMouseControl() {
  // The stored pointer is only compared with the present children, not dereferenced, because the
  // control behind it may already be destroyed.
  if (ctrlMove && ctrlMove != this && !ContainsControl(ctrlMove)) ctrlMove = nullptr;
  return ctrlMove;
}

void TNMBWinControl::TellEditorFocused() {
  // The climb ends at the ancestor directly inside the viewer, or at the root when there is no
  // viewer; then top->Parent() is null, no interface is found and nothing happens.
  TControl* top = this;
  while (top->Parent() && !dynamic_cast<zt::TCustomZentrova*>(top->Parent())) top = top->Parent();
  zt::IZTNimbaraInterface* nmb = InterfaceOfViewer(top->Parent());
  if (!nmb) return;
  if (auto* editor = dynamic_cast<TNimbaraEdit*>(nmb->GetNimbaraEdit())) editor->SetCurrentControl(top);
}

void TNMBWinControl::Deliver(TControl* child, TMessage& m) {
  auto* win = dynamic_cast<TWinControl*>(child);
  const bool mouse = m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE ||
                     (m.Msg >= WM_MOUSEMOVE && m.Msg <= WM_RBUTTONDBLCLK);
  // Mouse messages, and whatever goes to a focused child, are sent to the child's window. Other
  // messages, and those for children without a window, go straight to Perform.
  if (win && (mouse || win->Focused()))
    m.Result = SendMessage(win->Handle(), m.Msg, m.WParam, m.LParam);
  else
    m.Result = child->Perform(m.Msg, m.WParam, m.LParam);
}

// The first child in index order whose client area holds the point takes the message. When the
// pointer changes child, the old one gets its leave before the new one gets its enter, and
// disabled children receive neither.
bool TNMBWinControl::RouteMouse(TMessage& m) {
  const Integer x = GetXLParam(m.LParam), y = GetYLParam(m.LParam);
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    // Parent coordinates become the child's: x 55 over a child with Left 40 is 15.
    const TPoint p{x - child->Left(), y - child->Top()};
    if (!PtInRect(child->ClientRect(), p)) continue;
    TControl* previous = LiveMouseControl();
    if (child != previous) {
      if (previous && previous != this && previous->Enabled()) {
        TMessage leave{CM_MOUSELEAVE, 0, 0, 0};
        Deliver(previous, leave);
      }
      if (child->Enabled()) {
        TMessage enter{CM_MOUSEENTER, 0, 0, 0};
        Deliver(child, enter);
      }
    }
    if (child->Enabled()) {
      // The child gets a message of its own, so the caller's coordinates stay as they were and
      // only the result is carried back.
      TMessage translated{m.Msg, m.WParam, MakeLParam(p.x, p.y), 0};
      Deliver(child, translated);
      m.Result = translated.Result;
    }
    // A disabled child is remembered and takes the message too, so the control beneath does not
    // react to a click on it.
    ctrlMove = child;
    return true;
  }
  if (TControl* previous = LiveMouseControl(); previous && previous != this && previous->Enabled()) {
    TMessage leave{CM_MOUSELEAVE, 0, 0, 0};
    Deliver(previous, leave);
  }
  // Pointing at itself records that the pointer is over the control but over no child; null means
  // it is not over the control.
  ctrlMove = this;
  return false;
}

bool TNMBWinControl::PassToChildren(TMessage& m) {
  // The range covers moves and the left and right buttons; middle button and wheel messages lie
  // above it and go to the control itself.
  if (m.Msg >= WM_MOUSEMOVE && m.Msg <= WM_RBUTTONDBLCLK) return RouteMouse(m);
  if (m.Msg == WM_NMBZOOM) {
    for (Integer i = 0; i < ControlCount(); ++i) {
      TMessage copy = m;
      Deliver(Controls(i), copy);
    }
  } else if (m.Msg == WM_NMBCANVASOFFSET) {
    for (Integer i = 0; i < ControlCount(); ++i) {
      TControl* child = Controls(i);
      // A negative Left wraps in the unsigned sum and comes out right once cast back to Integer:
      // 100 with Left -30 arrives as 70.
      TMessage moved{m.Msg, m.WParam + static_cast<WPARAM>(child->Left()), m.LParam + child->Top(), 0};
      Deliver(child, moved);
    }
  } else if (m.Msg == CM_MOUSELEAVE) {
    if (TControl* previous = LiveMouseControl(); previous && previous != this) {
      TMessage leave{CM_MOUSELEAVE, 0, 0, 0};
      Deliver(previous, leave);
    }
    ctrlMove = nullptr;
  }
  return false;
}

void TNMBWinControl::HandleMessage(TMessage& m) {
  // While this is set, WndProc queues instead of handling. It must be cleared on an exception as
  // well, or each later message would be queued and none handled.
  BusyCall = true;
  bool taken = false;
  try {
    taken = PassToChildren(m);
  } catch (...) {
    BusyCall = false;
    throw;
  }
  BusyCall = false;
  if (taken) return;
  switch (m.Msg) {
    case WM_NMBCANVASOFFSET:
      SetParentNMB(true);
      // Children have already had the message with their own place added; the setters then give
      // page children the same sums again, for example 500 + 40 = 540.
      SetCanvasOffX(static_cast<Integer>(m.WParam));
      SetCanvasOffY(static_cast<Integer>(m.LParam));
      return;
    case WM_NMBZOOM:
      SetParentNMB(true);
      // The zoom travels as ten-thousandths, so 15000 means 1.5; wParam holds the horizontal
      // factor and lParam the vertical one.
      SetScaleX(static_cast<float>(static_cast<double>(m.WParam) / 10000.0));
      SetScaleY(static_cast<float>(static_cast<double>(m.LParam) / 10000.0));
      return;
    // A request from a child is passed on as this control's own while it is on a page, and so
    // climbs level by level to the editor.
    case WM_NMBREPAINTCONTROL:
      if (FParentNMB)
        AskHostToRepaint(this);
      else
        TWinControl::Invalidate();
      return;
    case WM_ERASEBKGND:
      if (m.WParam) SetBkMode(reinterpret_cast<HDC>(m.WParam), TRANSPARENT);
      // A nonzero result reports the background as erased, so nothing is filled in before
      // painting.
      m.Result = 1;
      return;
    case WM_SETFOCUS:
      // The base handles the focus change first, so the editor is told only afterwards.
      TWinControl::WndProc(m);
      if (FParentNMB) TellEditorFocused();
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      // The base's handling only fires the events, which come below in their place.
      if (ComponentState().Contains(csDesigning)) return;
      const bool enter = m.Msg == CM_MOUSEENTER;
      FMouseIn = enter;
      Invalidate();
      if (enter && OnMouseEnter) OnMouseEnter(this);
      if (!enter && OnMouseLeave) OnMouseLeave(this);
      return;
    }
    default: TWinControl::WndProc(m);
  }
}

// A message that comes while the children are being given another one (a child answering
// back to its parent) waits in FPending and is handled as soon as that one is done.
void TNMBWinControl::WndProc(TMessage& m) {
  if (BusyCall) {
    FPending.push_back(m);
    return;
  }
  HandleMessage(m);
  while (!BusyCall && !FPending.empty()) {
    // Copied and removed before handling, since handling it may append further messages to the
    // queue; the oldest goes first.
    TMessage next = FPending.front();
    FPending.pop_front();
    HandleMessage(next);
  }
}

// ---- Render control.

TNMBRenderControl::TNMBRenderControl(TComponent* owner) : TNMBWinControl(owner) {
  SetColor(clBlack);
  SetBounds(Left(), Top(), 320, 200);
  // Read after SetBounds, so that the rectangle covers the new size.
  FDisplayRect = TRect{0, 0, Width(), Height()};
}

void TNMBRenderControl::SetDisplay(TWinControl* v) {
  if (FDisplay == v) return;
  // Moves the free notification to the new window, which lets Notification forget the display when
  // it is destroyed.
  if (FDisplay) FDisplay->RemoveFreeNotification(this);
  FDisplay = v;
  if (v) v->FreeNotification(this);
}

void TNMBRenderControl::Notification(TComponent* component, TOperation operation) {
  TNMBWinControl::Notification(component, operation);
  if (operation == opRemove && component == FDisplay) FDisplay = nullptr;
}

}  // namespace nmb
