/*
 * Builds a table of theme entry points on the first request and hands the same table to every
 * caller. The entries are small lambdas. Those with a counterpart ask the platform's theme service
 * afresh on each call, cast the opaque handles back to the platform's types and report success or
 * failure as an HRESULT. The others are stubs that return a failure code, so an entry that is
 * present can still fail and its result has to be checked.
 */
#include "foundation/graphics/theme_functions.h"

#include <optional>

#include "platform/graphics/canvas.h"
#include "platform/ui/themes.h"

namespace zt {
namespace {

constexpr HRESULT kOk = 0;
constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT kNotImplemented = static_cast<HRESULT>(0x80004001u);

platform::HTHEME PlatformTheme(HTHEME theme) { return static_cast<platform::HTHEME>(theme); }

// The functions of the platform's theme service in use when they are called, so that they
// follow the back end installed after start-up (a desktop's, or none without a display). A
// context is a canvas (TCanvas*). What the service has no counterpart for fails.
TZTThemeFunctions ServiceFunctions() {
  using platform::ThemeService;
  // Each of the eleven entries is assigned below, so Loaded() is true for this table even though
  // some entries are stubs.
  TZTThemeFunctions f;
  f.IsThemeActive = [] { return ThemeService().IsThemed(); };
  f.IsAppThemed = [] { return ThemeService().IsThemed(); };
  f.OpenThemeData = [](TThemeWindow window, const char16_t* classList) -> HTHEME {
    // Without a class list the answer is a null theme, and the service is not asked.
    if (!classList) return nullptr;
    return ThemeService().OpenThemeData(reinterpret_cast<platform::HWND>(window),
                                        classList);
  };
  f.CloseThemeData = [](HTHEME theme) {
    ThemeService().CloseThemeData(PlatformTheme(theme));
    return kOk;
  };
  f.DrawThemeParentBackground = [](TThemeWindow, TThemeDC, const platform::TRect*) { return kNotImplemented; };
  f.DrawThemeText = [](HTHEME, TThemeDC, int, int, const char16_t*, int, platform::Cardinal, platform::Cardinal,
                       const platform::TRect*) { return kNotImplemented; };
  f.DrawThemeEdge = [](HTHEME, TThemeDC, int, int, const platform::TRect*, platform::Cardinal, platform::Cardinal,
                       platform::TRect*) { return kNotImplemented; };
  f.DrawThemeBackground = [](HTHEME theme, TThemeDC dc, int partId, int stateId, const platform::TRect* rect,
                             const platform::TRect*) {
    // The context must really be a TCanvas*, since the cast from void* cannot check it. The clip
    // rectangle is ignored: the part is drawn over the whole of rect.
    if (!dc || !rect) return kFail;
    return ThemeService().DrawThemeBackground(PlatformTheme(theme), *static_cast<platform::TCanvas*>(dc), partId,
                                              stateId, *rect)
               ? kOk
               : kFail;
  };
  // The service's parts are pictures with an alpha channel.
  f.IsThemeBackgroundPartiallyTransparent = [](HTHEME, int, int) { return true; };
  f.GetThemeRect = [](HTHEME, int, int, int, platform::TRect*) { return kNotImplemented; };
  f.GetThemePartSize = [](HTHEME theme, TThemeDC, int partId, int stateId, const platform::TRect*, int,
                          platform::TSize* size) {
    const std::optional<platform::TSize> own = ThemeService().GetThemePartSize(PlatformTheme(theme), partId, stateId);
    // On failure *size is left untouched, so the caller must not read it unless kOk came back.
    if (!own || !size) return kFail;
    *size = *own;
    return kOk;
  };
  return f;
}

}  // namespace

bool TZTThemeFunctions::Loaded() const {
  return IsThemeActive && IsAppThemed && OpenThemeData && CloseThemeData && DrawThemeParentBackground &&
         DrawThemeText && DrawThemeEdge && DrawThemeBackground && IsThemeBackgroundPartiallyTransparent &&
         GetThemeRect && GetThemePartSize;
}

const TZTThemeFunctions& ZTThemeFunctions() {
  // The lambdas capture nothing and look the service up when called, so keeping one table for the
  // whole run does not tie it to one back end.
  static const TZTThemeFunctions functions = ServiceFunctions();
  return functions;
}

}  // namespace zt
