/*
 * Runs one drag at a time from a single static record that Drag() hands out. BeginDrag fills the
 * record and takes the mouse capture; after that Perform offers the source's messages to
 * ControlDragMessage, which turns moves into DragTo and a release, right button, Escape or lost
 * capture into Finish. A drag first waits for the pointer to pass the threshold, then Start makes
 * it real and the controls under the pointer hear enter, move and leave. Handlers called on the
 * way may end the drag, so the record is looked at again after them.
 */
#include "platform/ui/control_drag.h"

#include <cstdlib>

#include "platform/ui/forms.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"

namespace platform {
namespace {

// A null source means that no drag exists. Putting the defaults back is how a drag ends, so each
// field needs a default that fits the idle state.
struct TControlDragState {
  TControl* source = nullptr;
  TObject* object = nullptr;  // what DoStartDrag gave; the source when null
  TPoint start;               // the pointer at BeginDrag's message, screen coordinates
  TPoint last;                // where the drag last was (the drop point)
  Integer threshold = 0;
  bool started = false;
  TControl* target = nullptr;  // the control under the pointer that heard the enter
  bool accepted = false;       // its last answer
  TCursor savedCursor = crDefault;
};

TControlDragState& Drag() {
  static TControlDragState state;
  return state;
}

TObject* Carried() { return Drag().object ? Drag().object : Drag().source; }

// The control a drop at the screen point would reach: the deepest enabled one there.
TControl* TargetAt(TPoint screen) {
  TWinControl* win = Screen().WindowFromPoint(screen);
  if (!win) return nullptr;
  // A graphic child has no window of its own, so the window lookup can only find its parent, which
  // is then asked in its client coordinates.
  if (TControl* graphic = win->ControlAtPos(win->ScreenToClient(screen), false)) return graphic;
  return win;
}

bool TellOver(TControl* control, TObject* object, TPoint screen, TDragState state) {
  const TPoint p = control->ScreenToClient(screen);
  // An override of DragOver that leaves the answer alone refuses. Callers ignore the answer to a
  // leave.
  bool accept = false;
  control->DragOver(object, p.x, p.y, state, accept);
  return accept;
}

void Start() {
  TControlDragState& d = Drag();
  // Set before the event, so a handler that calls EndDrag ends a started drag and the source still
  // hears DoEndDrag.
  d.started = true;
  TControl* source = d.source;
  TObject* object = nullptr;
  source->DoStartDrag(object);
  // The handler may have ended the drag; its object must not land in a record that is empty or
  // belongs to another source.
  if (Drag().source == source) Drag().object = object;
}

void DragTo(TPoint screen) {
  TControlDragState& d = Drag();
  d.last = screen;
  if (!d.started) {
    // With a threshold of 5, a move of (5, -5) still waits, while 6 pixels on one axis starts the
    // drag.
    if (std::abs(screen.x - d.start.x) <= d.threshold && std::abs(screen.y - d.start.y) <= d.threshold) return;
    TControl* source = d.source;
    Start();
    if (Drag().source != source) return;  // a handler ended it
  }
  TControl* over = TargetAt(screen);
  if (over != d.target) {
    if (TControl* left = d.target) {
      // Forgotten before it hears the leave, so a handler that ends the drag here does not make
      // Finish send a second one.
      d.target = nullptr;
      d.accepted = false;
      TellOver(left, Carried(), screen, dsDragLeave);
    }
    d.target = over;
    if (over) {
      const bool accept = TellOver(over, Carried(), screen, dsDragEnter);
      // The answer counts only if the handler left this target in place: ending the drag or
      // destroying the control clears it.
      if (Drag().target == over) d.accepted = accept;
    }
  } else if (over) {
    const bool accept = TellOver(over, Carried(), screen, dsDragMove);
    if (Drag().target == over) d.accepted = accept;
  }
  // With the source gone, the drag was ended by a handler and Finish has already put the cursor
  // back.
  if (d.source) Screen().SetCursor(d.target && d.accepted ? crDrag : crNoDrop);
}

void Finish(bool drop) {
  TControlDragState& d = Drag();
  if (!d.source) return;
  const TPoint screen = d.last;
  TControl* source = d.source;
  TObject* object = Carried();
  const bool started = d.started;
  // A drop needs a started drag and a target that accepted last; otherwise the control under the
  // pointer gets a leave instead.
  TControl* target = started && drop && d.accepted ? d.target : nullptr;
  TControl* left = started && !target ? d.target : nullptr;
  const TCursor cursor = d.savedCursor;
  // Cleared first: the events below may start another drag.
  d = TControlDragState{};
  // The record is already empty, so a capture change that comes from this release finds no drag to
  // cancel.
  if (source->MouseCapture()) source->SetMouseCapture(false);
  if (!started) return;
  // The release (or cancel) was the drag's: no click follows it.
  source->ControlState().Exclude(csClicked);
  Screen().SetCursor(cursor);
  if (left) TellOver(left, object, screen, dsDragLeave);
  const TPoint p = target ? target->ScreenToClient(screen) : TPoint{0, 0};
  if (target) target->DragDrop(object, p.x, p.y);
  // A null target with the point (0, 0) tells the source that nothing took the drop.
  source->DoEndDrag(target, p.x, p.y);
}

}  // namespace

bool ControlDragMessage(TControl& control, TMessage& m) {
  TControlDragState& d = Drag();
  if (d.source != &control) return false;
  switch (m.Msg) {
    case WM_MOUSEMOVE:
      DragTo(control.ClientToScreen(TPoint{GetXLParam(m.LParam), GetYLParam(m.LParam)}));
      // Until the threshold is passed, the control goes on receiving its own moves.
      return Drag().started;
    case WM_LBUTTONUP: {
      const bool started = d.started;
      d.last = control.ClientToScreen(TPoint{GetXLParam(m.LParam), GetYLParam(m.LParam)});
      Finish(true);
      return started;  // a release before the drag started is the control's
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      if (!d.started) return false;
      Finish(false);
      return true;
    case WM_KEYDOWN:
      if (!d.started || m.WParam != VK_ESCAPE) return false;
      Finish(false);
      return true;
    case WM_CAPTURECHANGED:
      // Whoever takes the capture away cancels the drag; the control still gets the message to do
      // its own tidying.
      Finish(false);
      return false;
    default: return false;
  }
}

// Runs while the control is being destroyed, so it calls no handlers: it drops the pointers and,
// for a started drag, restores the cursor. If only the carried object goes, Carried() falls back
// to the source.
void ControlDragControlGone(TControl* control) {
  TControlDragState& d = Drag();
  if (d.source == control) {
    const bool started = d.started;
    const TCursor cursor = d.savedCursor;
    d = TControlDragState{};
    if (started) Screen().SetCursor(cursor);
    return;
  }
  if (d.target == control) {
    d.target = nullptr;
    d.accepted = false;
  }
  if (d.object == control) d.object = nullptr;
}

void TControl::BeginDrag(bool immediate, Integer threshold) {
  TControlDragState& d = Drag();
  if (d.source) return;
  d.source = this;
  // Where the press that starts it was: input queued behind it has moved the cursor already.
  d.start = d.last = GetMessagePos();
  // A negative threshold asks for the system's drag width, which then serves both axes.
  d.threshold = threshold < 0 ? GetSystemMetrics(SM_CXDRAG) : threshold;
  d.savedCursor = Screen().Cursor();
  if (!MouseCapture()) SetMouseCapture(true);
  // Taking the capture can run other code, so the drag is checked again before an immediate start.
  if (!immediate || Drag().source != this) return;
  Start();
  // Distance no longer matters once started, so the control under the pointer hears its enter
  // without waiting for a move.
  if (Drag().source == this) DragTo(d.start);
}

void TControl::EndDrag(bool drop) {
  if (Drag().source == this) Finish(drop);
}

bool TControl::Dragging() const { return Drag().source == this; }

bool ControlDragInProgress() { return Drag().source != nullptr; }

void TControl::DragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept) {
  // Having a handler counts as accepting unless the handler says no; having none refuses.
  accept = static_cast<bool>(OnDragOver);
  if (OnDragOver) OnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, Integer x, Integer y) {
  if (OnDragDrop) OnDragDrop(this, source, x, y);
}

void TControl::DoStartDrag(TObject*& dragObject) {
  if (OnStartDrag) OnStartDrag(this, dragObject);
}

void TControl::DoEndDrag(TObject* target, Integer x, Integer y) {
  if (OnEndDrag) OnEndDrag(this, target, x, y);
}

}  // namespace platform
