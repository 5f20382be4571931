/*
 * Turns viewer settings into PDF dictionary text. Both text builders work from their arguments
 * alone and ignore the stored fields, so a caller passes the values it wants written. Enum values
 * outside the known range fall back to a default name, which keeps the output a complete
 * dictionary fragment.
 */
#include "export/pdf/viewer_preferences.h"

#include <array>
#include <string_view>

namespace ox {

void ToxViewerPreferences::Assign(const ToxViewerPreferences& source) {
  PageLayout = source.PageLayout;
  PageMode = source.PageMode;
  HideToolBar = source.HideToolBar;
  HideMenuBar = source.HideMenuBar;
  HideWindowUI = source.HideWindowUI;
  FitWindow = source.FitWindow;
  CenterWindow = source.CenterWindow;
  NonFullScreenPageMode = source.NonFullScreenPageMode;
  // Nested settings are copied by value, so the two owners share nothing afterwards.
  presentationMode_.Assign(source.presentationMode_);
}

std::string ToxViewerPreferences::GetViewerPreferences(ToxPageMode APageMode, ToxPageLayout APageLayout,
                                                       bool ACenterWindow, bool AFitWindow, bool AHideWindowUI,
                                                       bool AHideMenuBar, bool AHideToolBar,
                                                       ToxNonFullScreenPageMode ANonFullScreenPageMode) const {
  std::string text = "/PageMode";
  switch (APageMode) {
    case pmUseOutlines: text += "/UseOutlines"; break;
    case pmUseThumbs: text += "/UseThumbs"; break;
    case pmFullScreen: text += "/FullScreen"; break;
    default: text += "/UseNone"; break;
  }
  text += "/PageLayout";
  switch (APageLayout) {
    case plSinglePage: text += "/SinglePage"; break;
    case plTwoColumnLeft: text += "/TwoColumnLeft"; break;
    case plTwoColumnRight: text += "/TwoColumnRight"; break;
    default: text += "/OneColumn"; break;
  }
  text += "/ViewerPreferences <<";
  if (ACenterWindow) text += "/CenterWindow true";
  if (AFitWindow) text += "/FitWindow true";
  if (AHideWindowUI) text += "/HideWindowUI true";
  if (AHideMenuBar) text += "/HideMenubar true";
  if (AHideToolBar) text += "/HideToolbar true";
  // This entry says what to show once the viewer leaves full screen, so it has a meaning only when
  // the document opens in full screen.
  if (APageMode == pmFullScreen) {
    text += "/NonFullScreenPageMode";
    switch (ANonFullScreenPageMode) {
      case nfspmUseOutlines: text += "/UseOutlines"; break;
      case nfspmUseThumbs: text += "/UseThumbs"; break;
      default: text += "/UseNone"; break;
    }
  }
  return text + " >>";
}

std::string ToxViewerPreferences::GetTransitionEffectAndDuration(Integer ADuration,
                                                                 ToxTransitionEffect ATransitionEffect) const {
  // Entries stand in the order of ToxTransitionEffect, which serves as the index: teDissolve is 13
  // and picks "/Dissolve". A new enumerator needs its entry at the same position.
  static constexpr std::array<std::string_view, 17> kStyles = {
      "/R",           "/Split/Dm/H/M/I", "/Split/Dm/H/M/O", "/Split/Dm/V/M/I", "/Split/Dm/V/M/O", "/Blinds/Dm/H",
      "/Blinds/Dm/V", "/Box/M/I",        "/Box/M/O",        "/Wipe/Di 0",      "/Wipe/Di 90",     "/Wipe/Di 180",
      "/Wipe/Di 270", "/Dissolve",       "/Glitter/Di 0",   "/Glitter/Di 270", "/Glitter/Di 315"};
  // The unsigned cast turns a negative value into a huge index, so the one upper bound test below
  // covers both ends.
  const auto index = static_cast<std::size_t>(ATransitionEffect);
  const std::string duration = std::to_string(ADuration);
  return "/Dur " + duration + "/Trans <</Type/Trans/D " + duration + "/S" +
         std::string(index < kStyles.size() ? kStyles[index] : kStyles[0]) + " >>";
}

// Width 2 with absDashed gives "/BS << /W 2/S /D >>"; a style outside the table is written as
// solid, "S".
std::string GetBorderStyle(Integer Width, ToxAnnotBrushStyle Style) {
  static constexpr std::array<char, 5> kLetters = {'S', 'D', 'B', 'I', 'U'};
  const auto index = static_cast<std::size_t>(Style);
  return "/BS << /W " + std::to_string(Width) + "/S /" + (index < kLetters.size() ? kLetters[index] : 'S') + " >>";
}

}  // namespace ox
