/*
 * Keeps window and thread timers in one table for the whole process and hands out the due ones as
 * WM_TIMER messages. TakeDueTimer fills a message and re-arms the timer; CallTimerProc later looks
 * the timer up again by window and id and runs its callback. Due times are set from the back end's
 * clock, so the `now` given to TakeDueTimer must come from that clock too.
 */
#include "platform/ui/timers.h"

#include <algorithm>
#include <vector>

#include "platform/ui/ui_backend.h"
#include "platform/ui/window_registry.h"

namespace platform {
namespace {

struct Timer {
  HWND wnd = 0;
  WPARAM id = 0;
  UINT elapse = 1;
  Int64 due = 0;
  std::uint64_t serial = 0;  // order of setting, for ties
  TTimerProc proc;
};

struct TimerTable {
  std::vector<Timer> timers;
  std::uint64_t serial = 0;
  WPARAM nextThreadId = 0x7000;
};

TimerTable& TheTimerTable() {
  static TimerTable t;
  return t;
}

}  // namespace

WPARAM SetTimer(HWND wnd, WPARAM id, UINT elapseMs, TTimerProc proc) {
  if (wnd != 0 && !IsWindow(wnd)) return 0;
  if (wnd == 0) {
    if (!proc) return 0;
    // The caller's id is ignored here, so each call makes another thread timer instead of
    // resetting one.
    id = TheTimerTable().nextThreadId++;
  }
  // At least 1, so a timer just re-armed is not due again at the same `now` and a loop that drains
  // due timers comes to an end.
  UINT elapse = std::max<UINT>(elapseMs, 1);
  auto& list = TheTimerTable().timers;
  auto it = std::find_if(list.begin(), list.end(), [&](const Timer& t) { return t.wnd == wnd && t.id == id; });
  if (it == list.end()) {
    Timer t;
    t.wnd = wnd;
    t.id = id;
    it = list.insert(list.end(), std::move(t));
  }
  it->elapse = elapse;
  it->due = UiBackend().Now() + elapse;
  it->serial = ++TheTimerTable().serial;
  // A reset replaces the callback as well: setting an existing timer without `proc` makes it a
  // plain one.
  it->proc = std::move(proc);
  return id;
}

bool KillTimer(HWND wnd, WPARAM id) {
  auto& list = TheTimerTable().timers;
  auto it = std::find_if(list.begin(), list.end(), [&](const Timer& t) { return t.wnd == wnd && t.id == id; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void KillWindowTimers(HWND wnd) {
  auto& list = TheTimerTable().timers;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Timer& t) { return t.wnd == wnd; }), list.end());
}

bool TimerExists(HWND wnd, WPARAM id) {
  for (const Timer& t : TheTimerTable().timers)
    if (t.wnd == wnd && t.id == id) return true;
  return false;
}

bool TakeDueTimer(Int64 now, TMsg& msg) {
  Timer* best = nullptr;
  for (Timer& t : TheTimerTable().timers) {
    if (t.due > now) continue;
    if (!best || t.due < best->due || (t.due == best->due && t.serial < best->serial)) best = &t;
  }
  if (!best) return false;
  msg = TMsg{};
  msg.hwnd = best->wnd;
  msg.message = WM_TIMER;
  msg.wParam = best->id;
  msg.lParam = best->proc ? 1 : 0;  // marks a callback timer
  msg.time = static_cast<Cardinal>(now);
  // Counts from `now`, not from the old due time, which drops missed ticks: with elapse 100 and
  // due 1000, a call at 1350 gives one message and the next is due at 1450.
  best->due = now + best->elapse;
  best->serial = ++TheTimerTable().serial;
  return true;
}

std::optional<Int64> NextTimerDue() {
  std::optional<Int64> due;
  for (const Timer& t : TheTimerTable().timers)
    if (!due || t.due < *due) due = t.due;
  return due;
}

bool CallTimerProc(const TMsg& msg) {
  for (const Timer& t : TheTimerTable().timers) {
    // A timer killed after its message was retrieved is no longer found, so its callback does not
    // run.
    if (t.wnd != msg.hwnd || t.id != msg.wParam || !t.proc) continue;
    TTimerProc proc = t.proc;  // the callback may kill its own timer
    proc(msg.hwnd, WM_TIMER, msg.wParam, msg.time);
    // Leaves the loop at once, because the callback may have changed the vector being walked.
    return true;
  }
  return false;
}

}  // namespace platform
