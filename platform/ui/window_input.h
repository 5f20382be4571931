// Native input entering the model: back ends call these with screen coordinates. Mouse
// input goes to the capture window, else to the window under the point (disabled windows
// pass it to their parent); keys go to the focus window (else the active form). Double
// clicks are made here: a second press of the same button on the same window within the
// double-click time and SM_CXDOUBLECLK x SM_CYDOUBLECLK becomes WM_xBUTTONDBLCLK.
#pragma once

#include "platform/ui/control_types.h"

namespace platform {

// Leaving every window posts WM_MOUSELEAVE to the window the mouse was over.
void InputMouseMove(TPoint screen);
void InputMouseButton(TMouseButton button, bool down, TPoint screen);
// delta in WHEEL_DELTA units (negative: towards the user). The wheel goes to the focus window
// (else the window under the point); with `underPointer`, as the desktop's programs scroll the
// pane under the pointer, to the capture window or the window under the point (else the focus
// window). A window that leaves it unhandled passes it to its parent.
void InputMouseWheel(Integer delta, TPoint screen, bool underPointer = false);
void InputKey(Word vk, bool down);
void InputChar(WideChar ch);
// The user works a window's scroll bar: WM_HSCROLL / WM_VSCROLL with the code and, for
// SB_THUMBTRACK and SB_THUMBPOSITION, the position in the high word (16 bits, so positions
// above 32767 arrive negative). Thumb tracking sets the bar's full nTrackPos at once (like
// the asynchronous key state, it shows the thumb as it is now).
void InputScrollBar(HWND wnd, int bar, int code, Integer pos = 0);
// Forgets the last press (no double click can follow); for tests.
void ResetClickTracking();

}  // namespace platform
