// Window timers. A timer is due `elapse` ms after it was set and after each WM_TIMER of it
// was retrieved; a timer that came due several times while nobody pumped gives one WM_TIMER.
#pragma once

#include <functional>
#include <optional>

#include "platform/ui/messages.h"

namespace platform {

using TTimerProc = std::function<void(HWND wnd, UINT msg, WPARAM id, Cardinal time)>;

// Sets (or resets) timer `id` of `wnd`; answers id, or 0 for an unknown window. Elapse 0 is
// taken as 1 ms. Window 0 makes a thread timer with a fresh id (that needs `proc`).
WPARAM SetTimer(HWND wnd, WPARAM id, UINT elapseMs, TTimerProc proc = nullptr);
bool KillTimer(HWND wnd, WPARAM id);
void KillWindowTimers(HWND wnd);
bool TimerExists(HWND wnd, WPARAM id);

// The timer due first (ties: the one set first) at or before `now`; it is re-armed for
// now + elapse. False when none is due.
bool TakeDueTimer(Int64 now, TMsg& msg);
// The earliest time any timer is due.
std::optional<Int64> NextTimerDue();
// Calls the callback of a thread or callback timer; false when the timer has none.
bool CallTimerProc(const TMsg& msg);

}  // namespace platform
