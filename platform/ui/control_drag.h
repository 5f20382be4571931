// The control layer's side of dragging controls (TControl::BeginDrag): one drag at a time,
// driven by the mouse messages that reach its source while the source holds the capture.
#pragma once

#include "platform/ui/messages.h"

namespace platform {

class TControl;

// A message for `control` on its way to the window procedure: true when the drag took it
// (moves, the release, the right button and Escape of a started drag), false to pass it on.
bool ControlDragMessage(TControl& control, TMessage& message);
// A control is being dragged (or waits for the pointer to move far enough to start).
bool ControlDragInProgress();
// The control is going: a drag it is the source of ends without events; as the target it is
// forgotten.
void ControlDragControlGone(TControl* control);

}  // namespace platform
