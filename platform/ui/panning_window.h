// Middle-button panning. A press of the middle button on a pannable control (csPannable in its
// style) starts panning it: the panning window, a round window the platform draws itself, shows
// centred at the press point with an arrow for each way the control can scroll (both ways along
// an axis whose window scroll bar shows; all four for a control whose window has no scroll bars,
// which scrolls through bars of its own). While it shows it holds the mouse capture, and every
// tick the control scrolls toward the pointer by line steps (WM_VSCROLL and WM_HSCROLL with
// SB_LINEUP and SB_LINEDOWN), the more the farther the pointer is beyond the window's edge; the
// cursor shows the way. A press of any button, a key, the middle button's release after the
// pointer left the window (press, drag and release), the loss of the capture or of the control's
// window ends it.
#pragma once

#include "platform/rtl/types.h"
#include "platform/ui/messages.h"

namespace platform {

class TWinControl;

// The panning window's diameter; within its radius of the press point nothing scrolls.
constexpr Integer kPanningWindowSize = 28;
// Milliseconds between two scroll steps while panning.
constexpr UINT kPanningTick = 20;

// Starts panning `control` from the pointer's position. False, with nothing shown, when the
// control is not pannable, is losing its window or is panned already, a control is being
// dragged (or about to be), or the control is not on a shown form.
bool StartPanning(TWinControl& control);
// The control being panned, or null.
TWinControl* PanningControl();
// The panning window's bounds on the screen while it shows (empty otherwise).
TRect PanningWindowBounds();
// Ends panning; nothing when none runs.
void StopPanning();

}  // namespace platform
