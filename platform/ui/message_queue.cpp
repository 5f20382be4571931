/*
 * Holds the UI thread's waiting messages in two deques, posted and input, and makes paint and
 * timer messages on demand. PeekMessage picks the next message, and DispatchMessage then routes it
 * to a timer callback or through SendMessage to the control's Perform. The deques, the time and
 * position of the last retrieved message and the watcher share one record reached through Q().
 * Nothing here locks, so calls belong on the one UI thread.
 */
#include "platform/ui/message_queue.h"

#include <algorithm>
#include <deque>

#include "platform/ui/input_state.h"
#include "platform/ui/timers.h"
#include "platform/ui/ui_backend.h"
#include "platform/ui/win_control.h"
#include "platform/ui/window_registry.h"

namespace platform {
namespace {

struct TMessageQueues {
  std::deque<TMsg> posted;
  std::deque<TMsg> input;
  Cardinal lastTime = 0;
  TPoint lastPos;
  TMessageWatcher watcher;
};

TMessageQueues& Q() {
  static TMessageQueues q;
  return q;
}

TMsg Stamp(HWND wnd, UINT msg, WPARAM w, LPARAM l) {
  TMsg m{wnd, msg, w, l, static_cast<Cardinal>(UiBackend().Now()), GetCursorPos()};
  return m;
}

// Mouse input goes to the window that holds the capture when it is taken from the queue: a press
// handler may have captured the mouse after the release behind it was queued (a busy program
// finds both waiting), and that window expects the release. The wheel goes where it was sent.
TMsg ToCapture(TMsg m) {
  if (m.message < WM_MOUSEFIRST || m.message > WM_MOUSELAST || m.message == WM_MOUSEWHEEL) return m;
  const HWND capture = GetCapture();
  TWinControl* target = capture && capture != m.hwnd ? FindControl(capture) : nullptr;
  if (!target) return m;
  // The old lParam is relative to the window first addressed, so it is rebuilt from the screen
  // point for the capture window.
  const TPoint p = target->ScreenToClient(m.pt);
  m.hwnd = capture;
  m.lParam = MakeLParam(p.x, p.y);
  return m;
}

}  // namespace

LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TWinControl* control = FindControl(wnd);
  if (!control) return 0;
  return control->Perform(msg, wParam, lParam);
}

bool PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (wnd != 0 && !IsWindow(wnd)) return false;
  Q().posted.push_back(Stamp(wnd, msg, wParam, lParam));
  return true;
}

void PostQuitMessage(Integer exitCode) {
  Q().posted.push_back(Stamp(0, WM_QUIT, static_cast<WPARAM>(exitCode), 0));
}

void PostInputMessage(const TMsg& msg) { Q().input.push_back(msg); }

bool PeekMessage(TMsg& msg, bool remove) {
  TMessageQueues& q = Q();
  // The list order is the priority: input waits as long as a posted message remains.
  for (auto* list : {&q.posted, &q.input}) {
    if (list->empty()) continue;
    // The redirected message is a copy, so after a mere look the queued one is unchanged and the
    // capture is judged afresh next time.
    msg = list == &q.input ? ToCapture(list->front()) : list->front();
    if (remove) {
      list->pop_front();
      q.lastTime = msg.time;
      q.lastPos = msg.pt;
      // Key state moves on only when input is really taken out; looking ahead must not change what
      // GetKeyState answers.
      if (list == &q.input) ApplyInputKeyState(msg);
    }
    return true;
  }
  Int64 now = UiBackend().Now();
  if (HWND wnd = NextWindowToPaint()) {
    msg = Stamp(wnd, WM_PAINT, 0, 0);
    if (remove) {
      q.lastTime = msg.time;
      q.lastPos = msg.pt;
    }
    return true;
  }
  // A look only tells that a timer is due: the message carries no window or timer id, and the
  // timer is not taken.
  if (!remove) {
    std::optional<Int64> due = NextTimerDue();
    if (!due || *due > now) return false;
    msg = Stamp(0, WM_TIMER, 0, 0);
    return true;
  }
  if (!TakeDueTimer(now, msg)) return false;
  msg.pt = GetCursorPos();
  q.lastTime = msg.time;
  q.lastPos = msg.pt;
  return true;
}

LRESULT DispatchMessage(const TMsg& msg) {
  // Tested before the window check, because a timer with a callback may have no window.
  if (msg.message == WM_TIMER && msg.lParam != 0) {
    CallTimerProc(msg);
    return 0;
  }
  if (msg.hwnd == 0) return 0;
  return SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

Cardinal GetMessageTime() { return Q().lastTime; }
TPoint GetMessagePos() { return Q().lastPos; }

void DropWindowMessages(HWND wnd) {
  // Matches the window a message was queued for, not the capture window it might be redirected to
  // on retrieval.
  for (auto* list : {&Q().posted, &Q().input})
    list->erase(std::remove_if(list->begin(), list->end(), [&](const TMsg& m) { return m.hwnd == wnd; }),
                list->end());
}

std::size_t QueuedMessageCount() { return Q().posted.size() + Q().input.size(); }

void ClearMessageQueue() {
  // The last time and position and the watcher survive this.
  Q().posted.clear();
  Q().input.clear();
}

void SetMessageWatcher(TMessageWatcher watcher) { Q().watcher = std::move(watcher); }

void NotifyMessageWatcher(TControl* control, const TMessage& msg) {
  if (Q().watcher) Q().watcher(control, msg);
}

}  // namespace platform
