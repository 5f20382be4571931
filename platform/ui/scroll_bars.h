// The two standard scroll bars of a window. A bar shows while its range can scroll (range
// larger than the page); when it cannot, it hides, or with SIF_DISABLENOSCROLL stays and is
// disabled. ShowScrollBar shows or hides it outright. A shown bar takes its width from the
// client area (the window gets WM_SIZE).
#pragma once

#include "platform/ui/messages.h"

namespace platform {

// Answers the new position (clamped to nMin .. nMax - max(nPage - 1, 0)); 0 for an unknown
// window or bar.
Integer SetScrollInfo(HWND wnd, int bar, const SCROLLINFO& info, bool redraw);
bool GetScrollInfo(HWND wnd, int bar, SCROLLINFO& info);
// Answers the previous position.
Integer SetScrollPos(HWND wnd, int bar, Integer pos, bool redraw);
Integer GetScrollPos(HWND wnd, int bar);
bool SetScrollRange(HWND wnd, int bar, Integer minPos, Integer maxPos, bool redraw);
bool GetScrollRange(HWND wnd, int bar, Integer* minPos, Integer* maxPos);
bool ShowScrollBar(HWND wnd, int bar, bool show);
bool EnableScrollBar(HWND wnd, int bar, UINT arrows);
bool IsScrollBarVisible(HWND wnd, int bar);
bool IsScrollBarEnabled(HWND wnd, int bar);

}  // namespace platform
