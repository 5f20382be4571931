// The visual style of the GTK back end: the desktop's GTK theme draws the parts of the
// "ScrollBar" class as it draws a GtkScrollbar (its CSS nodes scrollbar > contents > trough >
// slider, and the steppers scrollbar > contents > button with their arrows), and the "Edit"
// class as it draws a GtkEntry (its node entry: background and frame), each part into an image
// of its own that is then drawn onto the canvas. The system colours (clBtnFace, clWindow,
// clHighlight and the others) are the theme's while the service lives. A change of the GTK theme
// (its name or the dark variant) takes the new theme's colours, repaints every window and is
// posted to every window as WM_THEMECHANGED.
//
// Only files of platform/ui/gtk include this header.
#pragma once

#include <map>
#include <memory>

#include "platform/ui/themes.h"

namespace platform {

class TGtkThemeService : public TThemeService {
 public:
  // GTK must be initialised.
  TGtkThemeService();
  ~TGtkThemeService() override;
  TGtkThemeService(const TGtkThemeService&) = delete;
  TGtkThemeService& operator=(const TGtkThemeService&) = delete;

  bool IsThemed() const override { return true; }
  // The scroll bar's or the edit control's class (the first of a ";"-separated list naming
  // "ScrollBar" or "Edit", in any case); null for every other class.
  HTHEME OpenThemeData(HWND window, std::u16string_view className) override;
  void CloseThemeData(HTHEME theme) override;
  // Scroll bars: arrow buttons, thumbs and tracks in every state; GTK has no gripper. Edit
  // controls: the whole control (epEditControl, esEditNormal).
  bool DrawThemeBackground(HTHEME theme, TCanvas& canvas, int part, int state, const TRect& rect) override;
  // The scroll bar's parts light up under the pointer.
  bool HasHoverStates(HTHEME theme) const override;

 private:
  std::map<HTHEME, std::unique_ptr<TThemeData>> open_;
  unsigned long settingsHandlers_[2] = {};
};

}  // namespace platform
