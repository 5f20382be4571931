// The window handles of the model: which control owns a handle, and what each window still
// has to paint.
#pragma once

#include <vector>

#include "platform/ui/messages.h"

namespace platform {

class TWinControl;

struct TScrollBarState {
  SCROLLINFO info;        // nMin..nMax, nPage, nPos, nTrackPos
  bool visible = false;
  bool enabled = true;
};

struct TWindowRecord {
  HWND hwnd = 0;
  TWinControl* control = nullptr;
  bool needsPaint = false;
  TRect updateRect;
  TScrollBarState bars[2];  // SB_HORZ, SB_VERT
};

// A new handle for `control` (handles are never reused while the process runs).
HWND AllocateWindow(TWinControl* control);
// Forgets the handle: its pending messages, timers, capture, focus and caret go with it.
void ReleaseWindow(HWND wnd);
bool IsWindow(HWND wnd);
TWinControl* FindControl(HWND wnd);
TWindowRecord* FindWindowRecord(HWND wnd);
// Live windows in creation order.
std::vector<HWND> AllWindows();

// Adds `rect` (client coordinates; null = the whole client area) to the window's update area.
bool InvalidateRect(HWND wnd, const TRect* rect);
bool ValidateRect(HWND wnd);
bool GetUpdateRect(HWND wnd, TRect* rect);
// The first window (in creation order) with something to paint, or 0.
HWND NextWindowToPaint();

}  // namespace platform
