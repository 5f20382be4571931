// The input method and the keyboard layout of the UI thread: where a window wants the
// composition window and in which font, the result string of the last finished composition,
// and the language of the current keyboard layout. The model keeps the state; a back end with a
// real input method reads the placement and feeds finished compositions through
// InputImeResult, the headless one leaves both to the caller.
#pragma once

#include <string>

#include "platform/gdi/gdi_types.h"
#include "platform/ui/messages.h"

namespace platform {

// Styles of a composition window placement (a back end with a real input method shows the
// composition there).
constexpr UINT CFS_DEFAULT = 0x0000, CFS_RECT = 0x0001, CFS_POINT = 0x0002;
// WM_IME_COMPOSITION lParam: the message carries a result string.
constexpr LPARAM GCS_RESULTSTR = 0x0800;
// Primary language of the Korean keyboard layouts.
constexpr Word LANG_KOREAN_LAYOUT = 0x0412;

struct COMPOSITIONFORM {
  UINT dwStyle = CFS_DEFAULT;
  TPoint ptCurrentPos;
  TRect rcArea;
};

// The placement and font a window asked for last; set False until it asked.
struct TImeWindowState {
  bool hasWindow = false;
  COMPOSITIONFORM window;
  bool hasFont = false;
  LOGFONTW font;
  Integer windowRequests = 0;  // how many placements were asked for
};

bool ImmSetCompositionWindow(HWND wnd, const COMPOSITIONFORM& form);
bool ImmSetCompositionFont(HWND wnd, const LOGFONTW& font);
// The result string of the composition that the message being handled announces (UTF-16, as
// the input method gave it); empty when there is none.
std::u16string ImmGetResultString(HWND wnd);
const TImeWindowState& ImeWindowState(HWND wnd);

// The current keyboard layout: its language identifier (low word of the layout handle) and
// the character set WM_INPUTLANGCHANGE announces with it.
Word GetKeyboardLayoutLanguage();
void SetKeyboardLayoutLanguage(Word language);

// A finished composition for the focus window: the result string is kept for it and
// WM_IME_COMPOSITION with GCS_RESULTSTR is posted (nothing without a focus window). A window
// that leaves the message to the default handler gets the string as WM_IME_CHAR and then
// WM_CHAR messages, one per UTF-16 unit.
void InputImeResult(const std::u16string& text);
// The input method starts or ends a composition: WM_IME_STARTCOMPOSITION or
// WM_IME_ENDCOMPOSITION is posted to the focus window (nothing without one).
void InputImeStartComposition();
void InputImeEndComposition();
// The user switched the input language: the layout changes and the focus window gets
// WM_INPUTLANGCHANGE (wParam the character set, lParam the layout's language).
void InputLanguageChange(Byte charset, Word language);

// The window is going: its input-method state goes with it.
void ForgetWindowIme(HWND wnd);
// Back to the start state (US English layout, no state); for tests.
void ResetInputMethod();

}  // namespace platform
