// The message queue of the (single) UI thread. Retrieval order, as on the desktop systems the
// controls were written for: posted messages, then input, then WM_PAINT for windows with an
// update area, then WM_TIMER for timers that are due. WM_PAINT and WM_TIMER are made when
// retrieved, never queued, so each window has at most one of each pending.
#pragma once

#include <functional>

#include "platform/ui/messages.h"

namespace platform {

// Calls the window's procedure at once; 0 for an unknown window.
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues a message; false for an unknown window. Posting to window 0 queues a thread message
// (the pump hands it to TApplication's OnMessage only).
bool PostMessage(HWND wnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
void PostQuitMessage(Integer exitCode);
// Queues an input message with the time it happened (used by window_input).
void PostInputMessage(const TMsg& msg);

// The next message in retrieval order; `remove` takes it out. False when none is ready.
bool PeekMessage(TMsg& msg, bool remove);
// Hands a message to its window's procedure (WM_TIMER with a callback calls the callback).
LRESULT DispatchMessage(const TMsg& msg);
// Time and cursor position of the message being handled (the last one retrieved).
Cardinal GetMessageTime();
TPoint GetMessagePos();

// Drops the queued messages of a window (when it is destroyed).
void DropWindowMessages(HWND wnd);
// Queued posted and input messages (test and diagnostics aid).
std::size_t QueuedMessageCount();
// Drops everything queued; for tests that start from a clean state.
void ClearMessageQueue();

// Watches every message a window procedure receives through SendMessage, DispatchMessage or
// TControl::Perform (test aid; one watcher at a time, null removes it).
class TControl;
using TMessageWatcher = std::function<void(TControl* control, const TMessage& msg)>;
void SetMessageWatcher(TMessageWatcher watcher);
void NotifyMessageWatcher(TControl* control, const TMessage& msg);

}  // namespace platform
