// The visual-style (theme) functions used for the viewer's themed border. They are looked
// up at start-up where the platform offers them; an absent function is empty, and callers
// test each one before use. Here they are the platform's theme service (platform/ui/themes.h):
// a window is its HWND, a context a TCanvas*, and without a desktop's theme (the headless back
// end) IsThemeActive answers false.
#pragma once

#include <functional>

#include "platform/rtl/types.h"

namespace zt {

// Opaque handles of the theme service.
using HTHEME = void*;
using TThemeWindow = void*;
using TThemeDC = void*;
using HRESULT = platform::Integer;

struct TZTThemeFunctions {
  std::function<bool()> IsThemeActive;
  std::function<bool()> IsAppThemed;
  std::function<HTHEME(TThemeWindow window, const char16_t* classList)> OpenThemeData;
  std::function<HRESULT(HTHEME theme)> CloseThemeData;
  std::function<HRESULT(TThemeWindow window, TThemeDC dc, const platform::TRect* rect)> DrawThemeParentBackground;
  std::function<HRESULT(HTHEME theme, TThemeDC dc, int partId, int stateId, const char16_t* text, int charCount,
                        platform::Cardinal textFlags, platform::Cardinal textFlags2, const platform::TRect* rect)>
      DrawThemeText;
  std::function<HRESULT(HTHEME theme, TThemeDC dc, int partId, int stateId, const platform::TRect* destRect,
                        platform::Cardinal edge, platform::Cardinal flags, platform::TRect* contentRect)>
      DrawThemeEdge;
  std::function<HRESULT(HTHEME theme, TThemeDC dc, int partId, int stateId, const platform::TRect* rect,
                        const platform::TRect* clipRect)>
      DrawThemeBackground;
  std::function<bool(HTHEME theme, int partId, int stateId)> IsThemeBackgroundPartiallyTransparent;
  std::function<HRESULT(HTHEME theme, int partId, int stateId, int propId, platform::TRect* rect)> GetThemeRect;
  std::function<HRESULT(HTHEME theme, TThemeDC dc, int partId, int stateId, const platform::TRect* rect,
                        int sizeKind, platform::TSize* size)>
      GetThemePartSize;

  // True when every entry point is present.
  bool Loaded() const;
};

// The entry points found at start-up.
const TZTThemeFunctions& ZTThemeFunctions();

}  // namespace zt
