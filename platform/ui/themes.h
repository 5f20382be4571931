// The desktop's visual style for controls that paint themselves. A control opens the theme of
// a class of controls ("ScrollBar", "Edit") for its window, draws parts of it in a state onto any
// canvas, and closes it again. The back end answers: the GTK one draws the parts with GTK's
// style context, the headless one has no theme (Open answers null, so controls keep their own
// look). A change of the desktop's theme reaches every window as a posted WM_THEMECHANGED;
// a control then closes its theme and opens it again.
//
// A handle stays valid until it is closed or the service goes away; handles of another service
// (the back end was replaced) are ignored by Close and drawn by nothing.
#pragma once

#include <optional>
#include <string_view>

#include "platform/rtl/types.h"
#include "platform/ui/messages.h"

namespace platform {

class TCanvas;

// What a service keeps for an open theme; controls hold it as an opaque handle (null: none).
class TThemeData {
 public:
  virtual ~TThemeData() = default;
};
using HTHEME = TThemeData*;

// The parts of the "ScrollBar" class. The upper track lies between the decreasing arrow and the
// thumb, the lower track between the thumb and the increasing arrow.
enum TScrollBarThemePart : int {
  sbpArrowButton = 1,
  sbpThumbHorz,
  sbpThumbVert,
  sbpLowerTrackHorz,
  sbpUpperTrackHorz,
  sbpLowerTrackVert,
  sbpUpperTrackVert,
  sbpGripperHorz,
  sbpGripperVert,
};

// The states of thumbs, tracks and grippers. Hover: the pointer is over the control but not
// over this part.
enum TScrollBarThemeState : int { sbsNormal = 1, sbsHot, sbsPressed, sbsDisabled, sbsHover };

// The states of the arrow buttons: one group of four per direction, then the hover states.
enum TArrowButtonThemeState : int {
  absUpNormal = 1, absUpHot, absUpPressed, absUpDisabled,
  absDownNormal, absDownHot, absDownPressed, absDownDisabled,
  absLeftNormal, absLeftHot, absLeftPressed, absLeftDisabled,
  absRightNormal, absRightHot, absRightPressed, absRightDisabled,
  absUpHover, absDownHover, absLeftHover, absRightHover,
};

// The "Edit" class has one part: the whole control, its field inside its frame, drawn over the
// window's rectangle (a control clips away what lies over its client area); its one state is 0.
constexpr int epEditControl = 0;
constexpr int esEditNormal = 0;

enum class TThemeArrow { Up, Down, Left, Right };
// The arrow button's state for a direction and a scroll-bar state.
int ArrowButtonThemeState(TThemeArrow arrow, TScrollBarThemeState state);
// The reverse: the direction and the scroll-bar state of an arrow button's state; nothing for a
// value outside the list.
struct TArrowButtonState {
  TThemeArrow arrow;
  TScrollBarThemeState state;
};
std::optional<TArrowButtonState> SplitArrowButtonThemeState(int state);

class TThemeService {
 public:
  virtual ~TThemeService() = default;

  // Visual styles are on and apply to this program's controls.
  virtual bool IsThemed() const { return false; }
  // The theme of a class of controls for `window`; null when there is no theme or the theme
  // does not draw that class.
  virtual HTHEME OpenThemeData(HWND window, std::u16string_view className) { return nullptr; }
  virtual void CloseThemeData(HTHEME theme) {}
  // Draws the part in the state over `rect` (logical coordinates of the canvas), covering it
  // as the theme's picture covers (parts may be partly transparent). False, with nothing
  // drawn, when the theme has no such part or state.
  virtual bool DrawThemeBackground(HTHEME theme, TCanvas& canvas, int part, int state, const TRect& rect) {
    return false;
  }
  // The part's own size, as the theme draws it when it is not stretched; nothing when the
  // theme has no such part or draws it at any size.
  virtual std::optional<TSize> GetThemePartSize(HTHEME theme, int part, int state) { return std::nullopt; }
  // The theme tells the hover state (the pointer over the control) from the normal one.
  virtual bool HasHoverStates(HTHEME theme) const { return false; }
};

// The back end's theme service.
TThemeService& ThemeService();
// The desktop's theme changed: every window gets WM_THEMECHANGED (posted).
void NotifyThemeChanged();

}  // namespace platform
