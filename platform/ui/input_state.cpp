/*
 * Keeps focus, mouse capture, keys, cursor and caret in one shared record that the functions here
 * read and change. A new focus or capture is stored before the windows are told, so a handler that
 * asks sees the new state. Keys have two tables: SetAsyncKeyDown changes the current one, while
 * ApplyInputKeyState updates the other from a message, so GetKeyState answers as of that message.
 * The back end hears of capture and caret changes.
 */
#include "platform/ui/input_state.h"

#include "platform/ui/forms.h"
#include "platform/ui/input_method.h"

#include "platform/ui/message_queue.h"
#include "platform/ui/window_registry.h"

namespace platform {
namespace {

struct InputState {
  HWND focus = 0;
  HWND capture = 0;
  std::array<Byte, 256> keys{};       // as of the message being handled
  std::array<Byte, 256> asyncKeys{};  // now
  TPoint cursor;
  UINT doubleClickTime = 0;
  UINT blinkTime = 0;
  TCaretState caret;
  bool desktopFocus = true;
};

InputState& S() {
  static InputState s;
  return s;
}

std::int16_t KeyWord(Byte b) {
  // Bit 0x80 moves to the sign bit, so callers can test for a pressed key with "< 0"; bit 1 is the
  // toggle. A key that is down and toggled, 0x81, gives 0x8001, which is negative.
  return static_cast<std::int16_t>(((b & 0x80) ? 0x8000 : 0) | (b & 1));
}

void SetKey(std::array<Byte, 256>& keys, Integer vk, bool down) {
  if (vk <= 0 || vk > 255) return;
  Byte& b = keys[vk];
  // Only a change from up to down toggles, so auto-repeat does not. From 0x00, a press gives 0x81,
  // its release 0x01, the next press 0x80 and its release 0x00.
  if (down && !(b & 0x80)) b ^= 1;  // each press toggles
  b = static_cast<Byte>(down ? (b | 0x80) : (b & ~0x80));
}

}  // namespace

HWND GetForegroundWindow() {
  if (!S().desktopFocus) return 0;
  TCustomForm* form = Screen().ActiveForm();
  return form && form->HandleAllocated() ? form->Handle() : 0;
}

void SetDesktopFocus(bool focused) { S().desktopFocus = focused; }

HWND SetFocus(HWND wnd) {
  HWND old = S().focus;
  // A handle that is no window leaves the focus alone; 0 is accepted and takes the focus from
  // every window.
  if (wnd != 0 && !IsWindow(wnd)) return 0;
  if (wnd == old) return old;
  S().focus = wnd;
  if (old) SendMessage(old, WM_KILLFOCUS, wnd, 0);
  // The old window's handler may have moved the focus already.
  if (wnd && S().focus == wnd) SendMessage(wnd, WM_SETFOCUS, old, 0);
  return old;
}

HWND GetFocus() { return S().focus; }

HWND SetCapture(HWND wnd) {
  HWND old = S().capture;
  if (wnd != 0 && !IsWindow(wnd)) return old;
  if (wnd == old) return old;
  S().capture = wnd;
  // The back end is told before the old window, whose handler may itself set a new capture.
  UiBackend().CaptureChanged(wnd);
  if (old) SendMessage(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(wnd));
  return old;
}

bool ReleaseCapture() {
  SetCapture(0);
  return true;
}

HWND GetCapture() { return S().capture; }

std::int16_t GetKeyState(Integer vk) { return vk > 0 && vk < 256 ? KeyWord(S().keys[vk]) : 0; }
std::int16_t GetAsyncKeyState(Integer vk) { return vk > 0 && vk < 256 ? KeyWord(S().asyncKeys[vk]) : 0; }
void GetKeyboardState(std::array<Byte, 256>& state) { state = S().keys; }

void SetAsyncKeyDown(Integer vk, bool down) { SetKey(S().asyncKeys, vk, down); }

void ApplyInputKeyState(const TMsg& msg) {
  auto& k = S().keys;
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      SetKey(k, static_cast<Integer>(msg.wParam), true);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      SetKey(k, static_cast<Integer>(msg.wParam), false);
      break;
    default:
      // The wheel message lies within the mouse range but leaves the button states as they are.
      if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST && msg.message != WM_MOUSEWHEEL) {
        // Mouse messages carry the buttons and modifier keys in wParam.
        SetKey(k, VK_LBUTTON, msg.wParam & MK_LBUTTON);
        SetKey(k, VK_RBUTTON, msg.wParam & MK_RBUTTON);
        SetKey(k, VK_MBUTTON, msg.wParam & MK_MBUTTON);
      }
      break;
  }
}

TPoint GetCursorPos() { return S().cursor; }
void SetCursorPos(TPoint p) { S().cursor = p; }

// A stored 0 means no value of our own, so setting 0 brings back the back end's default.
UINT GetDoubleClickTime() { return S().doubleClickTime ? S().doubleClickTime : UiBackend().DefaultDoubleClickTime(); }
void SetDoubleClickTime(UINT ms) { S().doubleClickTime = ms; }

bool CreateCaret(HWND wnd, Integer width, Integer height) {
  if (!IsWindow(wnd)) return false;
  // A new caret replaces the current one, whichever window owns it, and starts with a hide count
  // of 1: one ShowCaret makes it visible.
  S().caret = TCaretState{wnd, width, height, TPoint{}, 1};
  UiBackend().CaretChanged(S().caret);
  return true;
}

bool DestroyCaret() {
  if (!S().caret.owner) return false;
  S().caret = TCaretState{};
  UiBackend().CaretChanged(S().caret);
  return true;
}

bool ShowCaret(HWND wnd) {
  TCaretState& c = S().caret;
  // Hides add up: after CreateCaret and two HideCaret calls the count is 3, and three ShowCaret
  // calls bring it to 0. A further one fails, so the count never goes below 0. A wnd of 0 stands
  // for whichever window owns the caret.
  if (!c.owner || (wnd && wnd != c.owner) || c.hideCount == 0) return false;
  --c.hideCount;
  UiBackend().CaretChanged(c);
  return true;
}

bool HideCaret(HWND wnd) {
  TCaretState& c = S().caret;
  if (!c.owner || (wnd && wnd != c.owner)) return false;
  ++c.hideCount;
  UiBackend().CaretChanged(c);
  return true;
}

bool SetCaretPos(Integer x, Integer y) {
  TCaretState& c = S().caret;
  if (!c.owner) return false;
  c.pos = TPoint{x, y};
  UiBackend().CaretChanged(c);
  return true;
}

TPoint GetCaretPos() { return S().caret.pos; }
UINT GetCaretBlinkTime() { return S().blinkTime ? S().blinkTime : UiBackend().DefaultCaretBlinkTime(); }
bool SetCaretBlinkTime(UINT ms) {
  S().blinkTime = ms;
  return true;
}
const TCaretState& CaretState() { return S().caret; }

Integer GetSystemMetrics(int index) { return UiBackend().SystemMetric(index); }

bool MessageBeep(UINT kind) {
  UiBackend().Beep(kind);
  return true;
}

void ForgetWindowInput(HWND wnd) {
  // Focus and capture are cleared directly, not through SetFocus and SetCapture, so the window
  // that is going gets no WM_KILLFOCUS or WM_CAPTURECHANGED.
  if (S().focus == wnd) S().focus = 0;
  if (S().capture == wnd) {
    S().capture = 0;
    UiBackend().CaptureChanged(0);
  }
  if (S().caret.owner == wnd) DestroyCaret();
  ForgetWindowIme(wnd);
}

void ResetInputState() {
  // The state is replaced without messages to windows or calls to the back end.
  S() = InputState{};
  ResetInputMethod();
}

}  // namespace platform
