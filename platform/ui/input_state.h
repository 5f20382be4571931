// Input state of the UI thread: focus, mouse capture, keyboard state, cursor position,
// double-click time, the caret, system metrics and beeps.
#pragma once

#include <array>

#include "platform/ui/messages.h"
#include "platform/ui/ui_backend.h"

namespace platform {

// Focus: sends WM_KILLFOCUS (wParam = new window) to the old focus window, then WM_SETFOCUS
// (wParam = old window) to the new one. Answers the old focus window; 0 and no change for an
// unknown window. SetFocus(0) removes the focus.
HWND SetFocus(HWND wnd);
HWND GetFocus();

// The desktop's foreground window: the active form's window while one of the program's windows
// has the desktop's keyboard focus, else 0 (another program is in front; its window is none of
// ours). A desktop back end reports its windows' focus through SetDesktopFocus; headless, the
// program is in front until told otherwise.
HWND GetForegroundWindow();
void SetDesktopFocus(bool focused);

// Capture: mouse input goes to the capture window wherever the cursor is. The window losing
// the capture gets WM_CAPTURECHANGED (lParam = the new capture window).
HWND SetCapture(HWND wnd);
bool ReleaseCapture();
HWND GetCapture();

// Key state as of the message being handled: bit 15 (negative result) = down, bit 0 = toggled.
std::int16_t GetKeyState(Integer vk);
// Key state now, ahead of the queue.
std::int16_t GetAsyncKeyState(Integer vk);
// 256 bytes: bit 7 = down, bit 0 = toggled.
void GetKeyboardState(std::array<Byte, 256>& state);
// Takes the key state a retrieved input message carries (the pump calls this).
void ApplyInputKeyState(const TMsg& msg);
// Sets the ahead-of-queue state of a key (input feeding calls this).
void SetAsyncKeyDown(Integer vk, bool down);

// Cursor position in screen coordinates.
TPoint GetCursorPos();
void SetCursorPos(TPoint p);

UINT GetDoubleClickTime();
void SetDoubleClickTime(UINT ms);  // 0: the back end's default

// The caret: one per thread, owned by a window.
bool CreateCaret(HWND wnd, Integer width, Integer height);
bool DestroyCaret();
bool ShowCaret(HWND wnd);
bool HideCaret(HWND wnd);
bool SetCaretPos(Integer x, Integer y);
TPoint GetCaretPos();
UINT GetCaretBlinkTime();
bool SetCaretBlinkTime(UINT ms);
const TCaretState& CaretState();

Integer GetSystemMetrics(int index);
bool MessageBeep(UINT kind);

// The window is going: its focus, capture and caret go with it.
void ForgetWindowInput(HWND wnd);
// Back to the start state (no focus, capture or caret, keys up); for tests.
void ResetInputState();

}  // namespace platform
