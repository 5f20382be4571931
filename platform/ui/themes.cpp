/*
 * Packs an arrow direction and a scroll-bar state into one arrow-button number, unpacks it again,
 * and posts the theme change to every registered window.
 */
#include "platform/ui/themes.h"

#include "platform/ui/message_queue.h"
#include "platform/ui/ui_backend.h"
#include "platform/ui/window_registry.h"

namespace platform {

int ArrowButtonThemeState(TThemeArrow arrow, TScrollBarThemeState state) {
  const int direction = static_cast<int>(arrow);
  // Hover numbers follow all four groups; the group formula would turn Up with hover into 5, which
  // is absDownNormal.
  if (state == sbsHover) return absUpHover + direction;
  return absUpNormal + direction * 4 + (state - sbsNormal);
}

std::optional<TArrowButtonState> SplitArrowButtonThemeState(int state) {
  if (state >= absUpHover && state <= absRightHover)
    return TArrowButtonState{static_cast<TThemeArrow>(state - absUpHover), sbsHover};
  if (state < absUpNormal || state > absRightDisabled) return std::nullopt;
  // For 11, index is 10: 10 / 4 gives Left and 10 % 4 gives sbsPressed.
  const int index = state - absUpNormal;
  return TArrowButtonState{static_cast<TThemeArrow>(index / 4), static_cast<TScrollBarThemeState>(sbsNormal + index % 4)};
}

TThemeService& ThemeService() { return UiBackend().Themes(); }

void NotifyThemeChanged() {
  for (HWND wnd : AllWindows()) PostMessage(wnd, WM_THEMECHANGED);
}

}  // namespace platform
