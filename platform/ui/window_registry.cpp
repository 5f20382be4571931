/*
 * Keeps the table that maps each window handle to its control, scroll bars and pending paint area.
 * A window is added by AllocateWindow and stays findable until ReleaseWindow; between the two,
 * InvalidateRect gathers the area to paint, NextWindowToPaint picks a window that needs it, and
 * ValidateRect clears the mark.
 */
#include "platform/ui/window_registry.h"

#include <algorithm>
#include <map>

#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/timers.h"
#include "platform/ui/win_control.h"

namespace platform {
namespace {

struct TWindowRegistry {
  HWND next = 0x100;
  std::map<HWND, TWindowRecord> windows;  // ordered by handle = creation order
};

TWindowRegistry& Reg() {
  static TWindowRegistry r;
  return r;
}

TRect Union(const TRect& a, const TRect& b) {
  return TRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
}

}  // namespace

HWND AllocateWindow(TWinControl* control) {
  // Handles only count up, so a released one is not handed out again and a stale handle finds
  // nothing.
  HWND wnd = Reg().next++;
  TWindowRecord& rec = Reg().windows[wnd];
  rec.hwnd = wnd;
  rec.control = control;
  return wnd;
}

void ReleaseWindow(HWND wnd) {
  if (!IsWindow(wnd)) return;
  // Queued messages, timers and input state refer to the handle, so they are cleared before the
  // record goes. A second release returns above.
  DropWindowMessages(wnd);
  KillWindowTimers(wnd);
  ForgetWindowInput(wnd);
  Reg().windows.erase(wnd);
}

bool IsWindow(HWND wnd) { return Reg().windows.count(wnd) != 0; }

TWinControl* FindControl(HWND wnd) {
  TWindowRecord* rec = FindWindowRecord(wnd);
  return rec ? rec->control : nullptr;
}

// The pointer stays valid while other windows come and go, as std::map does not move its entries,
// but not past this window's release.
TWindowRecord* FindWindowRecord(HWND wnd) {
  auto it = Reg().windows.find(wnd);
  return it == Reg().windows.end() ? nullptr : &it->second;
}

// Returns a copy, so the caller may create or destroy windows while walking it.
std::vector<HWND> AllWindows() {
  std::vector<HWND> out;
  for (auto& [h, rec] : Reg().windows) out.push_back(h);
  return out;
}

bool InvalidateRect(HWND wnd, const TRect* rect) {
  TWindowRecord* rec = FindWindowRecord(wnd);
  if (!rec) return false;
  TRect client = rec->control->ClientRect();
  TRect r = rect ? *rect : client;
  r.left = std::max(r.left, client.left);
  r.top = std::max(r.top, client.top);
  r.right = std::min(r.right, client.right);
  r.bottom = std::min(r.bottom, client.bottom);
  // Nothing visible to mark, yet the window exists, so the answer is still true.
  if (r.left >= r.right || r.top >= r.bottom) return true;
  // Keeps one bounding box: (0, 0, 10, 10) and (50, 50, 60, 60) become (0, 0, 60, 60), including
  // the space between.
  rec->updateRect = rec->needsPaint ? Union(rec->updateRect, r) : r;
  rec->needsPaint = true;
  return true;
}

bool ValidateRect(HWND wnd) {
  TWindowRecord* rec = FindWindowRecord(wnd);
  if (!rec) return false;
  rec->needsPaint = false;
  rec->updateRect = TRect{};
  return true;
}

bool GetUpdateRect(HWND wnd, TRect* rect) {
  TWindowRecord* rec = FindWindowRecord(wnd);
  if (!rec || !rec->needsPaint) {
    if (rect) *rect = TRect{};
    return false;
  }
  if (rect) *rect = rec->updateRect;
  return true;
}

// The oldest window goes first. Hidden ones are passed over but keep their mark until they show. 0
// means nothing to paint.
HWND NextWindowToPaint() {
  for (auto& [h, rec] : Reg().windows)
    if (rec.needsPaint && rec.control->Showing()) return h;
  return 0;
}

}  // namespace platform
