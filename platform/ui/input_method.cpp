/*
 * Holds the input method's state in one shared model: each window's wanted placement and font, its
 * last result string, and the keyboard layout's language. Windows write their wishes through the
 * Imm functions, while the Input functions post messages to the window that has the focus at the
 * time of the call. ForgetWindowIme drops both entries of a window.
 */
#include "platform/ui/input_method.h"

#include <map>

#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_backend.h"
#include "platform/ui/window_registry.h"

namespace platform {
namespace {

constexpr Word kDefaultLanguage = 0x0409;

struct ImeModel {
  std::map<HWND, TImeWindowState> windows;
  std::map<HWND, std::u16string> results;
  Word language = kDefaultLanguage;
};

ImeModel& M() {
  static ImeModel model;
  return model;
}

}  // namespace

bool ImmSetCompositionWindow(HWND wnd, const COMPOSITIONFORM& form) {
  if (!IsWindow(wnd)) return false;
  TImeWindowState& s = M().windows[wnd];
  // The request is stored before the back end is told, so the back end can read it from
  // ImeWindowState. Asking again for the same placement counts as another request.
  s.hasWindow = true;
  s.window = form;
  ++s.windowRequests;
  UiBackend().CompositionWindowChanged(wnd);
  return true;
}

bool ImmSetCompositionFont(HWND wnd, const LOGFONTW& font) {
  if (!IsWindow(wnd)) return false;
  TImeWindowState& s = M().windows[wnd];
  s.hasFont = true;
  s.font = font;
  return true;
}

std::u16string ImmGetResultString(HWND wnd) {
  auto it = M().results.find(wnd);
  // Reading does not remove the string; it stays until the next result, ForgetWindowIme or a
  // reset.
  return it == M().results.end() ? std::u16string() : it->second;
}

const TImeWindowState& ImeWindowState(HWND wnd) {
  // A window without an entry gets this shared empty state, so a lookup adds nothing to the map.
  static const TImeWindowState none;
  auto it = M().windows.find(wnd);
  return it == M().windows.end() ? none : it->second;
}

Word GetKeyboardLayoutLanguage() { return M().language; }
void SetKeyboardLayoutLanguage(Word language) { M().language = language; }

void InputImeResult(const std::u16string& text) {
  HWND wnd = GetFocus();
  if (!wnd) return;
  // The string must be in place before the message is posted, because the message carries only the
  // GCS_RESULTSTR flag and the handler fetches the text itself.
  M().results[wnd] = text;
  TMsg m{wnd, WM_IME_COMPOSITION, 0, GCS_RESULTSTR, static_cast<Cardinal>(UiBackend().Now()), GetCursorPos()};
  PostInputMessage(m);
}

namespace {

void PostToFocus(UINT message) {
  HWND wnd = GetFocus();
  if (!wnd) return;
  PostInputMessage(TMsg{wnd, message, 0, 0, static_cast<Cardinal>(UiBackend().Now()), GetCursorPos()});
}

}  // namespace

void InputImeStartComposition() { PostToFocus(WM_IME_STARTCOMPOSITION); }
void InputImeEndComposition() { PostToFocus(WM_IME_ENDCOMPOSITION); }

void InputLanguageChange(Byte charset, Word language) {
  // The language changes even when no window has the focus to be told.
  M().language = language;
  HWND wnd = GetFocus();
  if (!wnd) return;
  TMsg m{wnd, WM_INPUTLANGCHANGE, charset, static_cast<LPARAM>(language), static_cast<Cardinal>(UiBackend().Now()),
         GetCursorPos()};
  PostInputMessage(m);
}

void ForgetWindowIme(HWND wnd) {
  M().windows.erase(wnd);
  M().results.erase(wnd);
}

void ResetInputMethod() { M() = ImeModel{}; }

}  // namespace platform
