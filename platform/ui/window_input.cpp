/*
 * Turns raw mouse, key and scroll input into messages posted to a window's queue, so handlers run
 * later and not inside these calls. Cursor position and key state are updated before a message is
 * built, because its flags are read back from that state. Two static records carry over between
 * calls: the window last under the mouse, for WM_MOUSELEAVE, and the last press, for double
 * clicks.
 */
#include "platform/ui/window_input.h"

#include <cstdlib>

#include "platform/ui/forms.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window_registry.h"

namespace platform {
namespace {

HWND& LastMouseWindow() {
  static HWND wnd = 0;
  return wnd;
}

struct LastPress {
  HWND wnd = 0;
  TMouseButton button = mbLeft;
  Int64 time = 0;
  TPoint pt;
  bool valid = false;
};

LastPress& Last() {
  static LastPress p;
  return p;
}

// Reads the state as already updated by the caller, so a left press carries MK_LBUTTON and its
// release does not. A negative key state means the key is down.
WPARAM MouseKeys() {
  WPARAM k = 0;
  if (GetAsyncKeyState(VK_LBUTTON) < 0) k |= MK_LBUTTON;
  if (GetAsyncKeyState(VK_RBUTTON) < 0) k |= MK_RBUTTON;
  if (GetAsyncKeyState(VK_MBUTTON) < 0) k |= MK_MBUTTON;
  if (GetAsyncKeyState(VK_SHIFT) < 0) k |= MK_SHIFT;
  if (GetAsyncKeyState(VK_CONTROL) < 0) k |= MK_CONTROL;
  return k;
}

// May return null when no window has the capture and none lies under the point, so callers test
// it.
TWinControl* MouseTarget(TPoint screen) {
  if (HWND capture = GetCapture()) return FindControl(capture);
  return Screen().WindowFromPoint(screen);
}

// The message carries client coordinates in LParam and the screen point beside them.
void PostMouse(TWinControl* target, UINT msg, TPoint screen, WPARAM keys) {
  TPoint p = target->ScreenToClient(screen);
  TMsg m{target->Handle(), msg, keys, MakeLParam(p.x, p.y), static_cast<Cardinal>(UiBackend().Now()), screen};
  PostInputMessage(m);
}

Word ButtonKey(TMouseButton b) { return b == mbLeft ? VK_LBUTTON : b == mbRight ? VK_RBUTTON : VK_MBUTTON; }

}  // namespace

void InputMouseMove(TPoint screen) {
  SetCursorPos(screen);
  TWinControl* target = MouseTarget(screen);
  HWND& last = LastMouseWindow();
  if (!target) {
    // Posted once, since last is cleared right after; the window may also have been destroyed
    // since the previous move. Going straight from one window to another posts no leave message.
    if (last && IsWindow(last)) {
      TMsg m{last, WM_MOUSELEAVE, 0, 0, static_cast<Cardinal>(UiBackend().Now()), screen};
      PostInputMessage(m);
    }
    last = 0;
    return;
  }
  last = target->Handle();
  PostMouse(target, WM_MOUSEMOVE, screen, MouseKeys());
}

void InputMouseButton(TMouseButton button, bool down, TPoint screen) {
  SetCursorPos(screen);
  SetAsyncKeyDown(ButtonKey(button), down);
  TWinControl* target = MouseTarget(screen);
  if (!target) {
    // A press or release outside every window breaks the pair, so the next press cannot count as a
    // double click.
    Last().valid = false;
    return;
  }
  // These tables are indexed by TMouseButton, so their left, right, middle order must match that
  // enum's values.
  static constexpr UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  static constexpr UINT kUp[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
  static constexpr UINT kDbl[] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
  if (!down) {
    PostMouse(target, kUp[button], screen, MouseKeys());
    return;
  }
  Int64 now = UiBackend().Now();
  LastPress& last = Last();
  // The metrics give the full width and height of the area, so half is allowed to each side: a
  // metric of 4 accepts a shift of 2 pixels. Three quick presses give down, double click, down.
  bool dbl = last.valid && last.wnd == target->Handle() && last.button == button &&
             now - last.time <= static_cast<Int64>(GetDoubleClickTime()) &&
             std::abs(screen.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
             std::abs(screen.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  // After a double click the next press starts afresh.
  last = dbl ? LastPress{} : LastPress{target->Handle(), button, now, screen, true};
  PostMouse(target, dbl ? kDbl[button] : kDown[button], screen, MouseKeys());
}

void InputMouseWheel(Integer delta, TPoint screen, bool underPointer) {
  SetCursorPos(screen);
  TWinControl* pointed = MouseTarget(screen);
  HWND wnd = underPointer && pointed ? pointed->Handle() : GetFocus();
  if (!wnd && pointed) wnd = pointed->Handle();
  if (!wnd) return;
  // The cast to Word keeps the sign within 16 bits: a delta of -120 becomes 0xFF88 in the high
  // word, with the key flags below it.
  WPARAM w = (static_cast<WPARAM>(static_cast<Word>(delta)) << 16) | MouseKeys();
  TMsg m{wnd, WM_MOUSEWHEEL, w, MakeLParam(screen.x, screen.y), static_cast<Cardinal>(UiBackend().Now()), screen};
  PostInputMessage(m);
}

void InputKey(Word vk, bool down) {
  // Must be read before the state changes, or every press would look like a repeat.
  bool wasDown = GetAsyncKeyState(vk) < 0;
  SetAsyncKeyDown(vk, down);
  HWND wnd = GetFocus();
  if (!wnd && Screen().ActiveForm() && Screen().ActiveForm()->HandleAllocated()) wnd = Screen().ActiveForm()->Handle();
  if (!wnd) return;
  // Ctrl together with Alt does not count as Alt, so such keys go out as ordinary ones. When Alt
  // itself is released its state is already up, which is why VK_MENU is tested separately for
  // WM_SYSKEYUP.
  bool alt = GetAsyncKeyState(VK_MENU) < 0 && GetAsyncKeyState(VK_CONTROL) >= 0;
  UINT msg = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt || vk == VK_MENU ? WM_SYSKEYUP : WM_KEYUP);
  // Repeat count 1, then bit 29 for Alt, bit 30 for a key that was already down and bit 31 for a
  // release. A held key repeating without Alt gives 0x40000001.
  LPARAM l = 1;
  if (alt) l |= 1 << 29;
  if (wasDown) l |= 1 << 30;
  if (!down) l |= static_cast<LPARAM>(1u << 31) | (1 << 30);
  TMsg m{wnd, msg, vk, l, static_cast<Cardinal>(UiBackend().Now()), GetCursorPos()};
  PostInputMessage(m);
}

void InputChar(WideChar ch) {
  // Unlike InputKey, there is no fallback to the active form: without a focus window the character
  // is dropped.
  HWND wnd = GetFocus();
  if (!wnd) return;
  bool alt = GetAsyncKeyState(VK_MENU) < 0 && GetAsyncKeyState(VK_CONTROL) >= 0;
  TMsg m{wnd, alt ? WM_SYSCHAR : WM_CHAR, ch, 1, static_cast<Cardinal>(UiBackend().Now()), GetCursorPos()};
  PostInputMessage(m);
}

void InputScrollBar(HWND wnd, int bar, int code, Integer pos) {
  // bar indexes the record's bars below, so other values are turned away here.
  if (!IsWindow(wnd) || (bar != SB_HORZ && bar != SB_VERT)) return;
  if (code == SB_THUMBTRACK) {
    // Keeps the full position, which the message cannot: 70000 arrives in the high word as 70000 -
    // 65536 = 4464.
    if (TWindowRecord* rec = FindWindowRecord(wnd)) rec->bars[bar].info.nTrackPos = pos;
  }
  WPARAM w = static_cast<WPARAM>(static_cast<Word>(code)) | (static_cast<WPARAM>(static_cast<Word>(pos)) << 16);
  TMsg m{wnd, static_cast<UINT>(bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL), w, 0,
         static_cast<Cardinal>(UiBackend().Now()), GetCursorPos()};
  PostInputMessage(m);
}

void ResetClickTracking() {
  Last() = LastPress{};
  // With no remembered window, the next move outside all windows posts no WM_MOUSELEAVE.
  LastMouseWindow() = 0;
}

}  // namespace platform
