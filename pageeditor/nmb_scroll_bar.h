// The page-layout editor's scroll bar: a bar that paints itself (the desktop's theme, classic
// frame controls, optionally flat, the pictures of a skin, or owner-draw events that may replace
// any part) and handles its own mouse, keys, focus blink and repeat timers. It can also sit on a
// page of the editor as an embedded control; then the editor writes its screen offset, zoom,
// page size and rotation into the hosting fields and the bar asks the editor to repaint it.
//
// What holds: Position always lies in Min .. Max - PageSize + 1 (Min when that range is empty);
// PageSize lies in Min .. Max. The parts are laid out along the bar as decreasing button,
// decreasing area, thumb, increasing area, increasing button ("left" is the decreasing side on
// a vertical bar too). Timer 1 (focus blink) runs only while the bar has the focus, timer 2
// (mouse repeat) while the left button is down on it, timer 3 (key repeat) while a key is held.
// Pressing a button or an area steps once at once; held, it repeats after
// NMBMouseRepeatStartDelay, then every ScrollingDelay, so a click is one step however long.
#pragma once

#include <functional>

#include "foundation/device_units.h"
#include "pageeditor/nmb_skin.h"
#include "platform/ui/themes.h"
#include "platform/ui/win_control.h"

namespace nmb {

using platform::Integer;
using platform::TRect;

enum TScrollBarKind { sbHorizontal, sbVertical };
enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
using TScrollEvent = std::function<void(platform::TObject* Sender, TScrollCode ScrollCode, Integer& ScrollPos)>;

// A part's owner-draw event: the whole rectangle, the part's, its state; clearing DoDefault
// suppresses the part's own painting.
using TNMBDrawScrollBarEvent =
    std::function<void(platform::TObject* Sender, platform::TCanvas* Canvas, const TRect& ARect,
                       const TRect& PaintRect, TNMBDrawStates State, bool& DoDefault)>;
using TNMBDrawScrollBarAreaEvent =
    std::function<void(platform::TObject* Sender, platform::TCanvas* Canvas, const TRect& ARect,
                       const TRect& PaintRect, bool isFirstArea, TNMBDrawStates State, bool& DoDefault)>;

// Timer ids of the bar's window.
inline constexpr platform::WPARAM NMBFocusBlinkTimerID = 1;
inline constexpr platform::WPARAM NMBMouseRepeatTimerID = 2;
inline constexpr platform::WPARAM NMBKeyRepeatTimerID = 3;
// Milliseconds a pressed button or area is held before the mouse repeat starts.
inline constexpr Integer NMBMouseRepeatStartDelay = 400;

class TNMBScrollBar : public platform::TCustomControl {
 public:
  explicit TNMBScrollBar(platform::TComponent* owner = nullptr);
  ~TNMBScrollBar() override;

  TScrollBarKind Kind() const { return FKind; }
  void SetKind(TScrollBarKind v);
  Integer Min() const { return FMin; }
  Integer Max() const { return FMax; }
  void SetMin(Integer v);
  void SetMax(Integer v);
  // Clamped into Min .. Max - PageSize + 1 on reading.
  Integer Position() const;
  // OnScroll (scTrack) may change the value first, while the bar is enabled and visible.
  void SetPosition(Integer v);
  Integer PageSize() const { return FPageSize; }
  void SetPageSize(Integer v);
  Integer SmallChange() const { return FSmallChange; }
  void SetSmallChange(Integer v) { FSmallChange = v; }
  Integer LargeChange() const { return FLargeChange; }
  void SetLargeChange(Integer v) { FLargeChange = v; }
  // clNone: the system's scroll-bar colouring.
  platform::TColor BarColor() const { return FColor; }
  void SetBarColor(platform::TColor v);
  bool Flat() const { return FFlat; }
  void SetFlat(bool v);
  // 0: the system's arrow size.
  Integer DecButtonWidth() const { return FDecButtonWidth; }
  void SetDecButtonWidth(Integer v);
  Integer IncButtonWidth() const { return FIncButtonWidth; }
  void SetIncButtonWidth(Integer v);
  // Milliseconds between repeat steps (0: no mouse repeat) and between focus blinks.
  Integer ScrollingDelay() const { return FScrollingDelay; }
  void SetScrollingDelay(Integer v) { FScrollingDelay = v; }
  Integer FocusBlinkDelay() const { return FFocusBlinkDelay; }
  void SetFocusBlinkDelay(Integer v) { FFocusBlinkDelay = v; }
  // The desktop's theme paints the bar when it has one (platform/ui/themes.h); changing this
  // closes the theme and opens it again.
  bool UseXPThemes() const { return FUseXPThemes; }
  void SetUseXPThemes(bool v);
  // The open theme of the "ScrollBar" class, or null (no window, UseXPThemes off, no theme).
  platform::HTHEME Theme() const { return FTheme; }
  TNMBSkinManager* SkinManager() const { return FSkinManager; }
  void SetSkinManager(TNMBSkinManager* v);
  Integer SkinSchemeIndex() const { return FSkinSchemeIndex; }
  void SetSkinSchemeIndex(Integer v);

  // Part geometry in client coordinates.
  Integer DecButtonSize() const;
  Integer IncButtonSize() const;
  Integer ThumbSize() const;
  Integer ThumbOffs() const { return FThumbOffs; }
  TRect DecButtonRect() const;
  TRect IncButtonRect() const;
  TRect ThumbRect() const;
  TRect DecAreaRect() const;
  TRect IncAreaRect() const;

  // Paints the bar into dc at (X, Y), or, with a null dc, into its own window (on a page: asks
  // the hosting editor to repaint instead).
  void PaintTo(platform::HDC dc, Integer X, Integer Y);
  // The position under a client point while dragging (the thumb's grip kept).
  Integer GetPosAtCursor(Integer X, Integer Y) const;

  // The pressed and hot part flags and the focus state, for hosts and tests.
  bool IsMouseDown() const { return FIsMouseDown; }
  bool IsKeyDown() const { return FIsKeyDown; }
  bool HasFocusState() const { return IsFocus; }
  Integer FocusPhase() const { return FocusFrame; }
  bool InMouse() const { return FInMouse; }

  TScrollEvent OnScroll;
  platform::TNotifyEvent OnChange;
  TNMBDrawScrollBarEvent OnDrawBorder, OnDrawDecButton, OnDrawIncButton, OnDrawThumbTab;
  TNMBDrawScrollBarAreaEvent OnDrawArea;

  // Written by the hosting editor while the bar sits on a page.
  Integer ScreenOffX = 0, ScreenOffY = 0, CanvasOffX = 0, CanvasOffY = 0;
  float ScaleX = 1.0f, ScaleY = 1.0f;
  Integer NMBWidth = 0, NMBHeight = 0;
  bool ParentNMB = false, Printing = false;
  zt::TZTDocRotation Rotation = zt::ztrotNone;
  bool IsSkin = false;

  void SetEnabled(bool enabled) override;
  void Invalidate() override;
  void WndProc(platform::TMessage& message) override;
  void Notification(platform::TComponent* component, platform::TOperation operation) override;
  void MouseDown(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y) override;
  void MouseMove(platform::TShiftState shift, Integer x, Integer y) override;
  void MouseUp(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y) override;
  void KeyDown(platform::Word& key, platform::TShiftState shift) override;
  void KeyUp(platform::Word& key, platform::TShiftState shift) override;

 protected:
  // Opens the "ScrollBar" theme for the bar's window when UseXPThemes is on and the desktop
  // has a theme; closes it again.
  virtual void OpenScrollBarTheme();
  virtual void CloseScrollBarTheme();
  void Paint() override;
  void Resize() override;
  void CreateWnd() override;
  void DestroyWnd() override;
  // Recomputes the thumb's offset and fires OnChange.
  void Change();

 private:
  enum TPart { ptNone, ptDecButton, ptIncButton, ptThumb, ptDecArea, ptIncArea };
  Integer Length() const { return FKind == sbHorizontal ? Width() : Height(); }
  Integer ButtonSize(Integer set) const;
  // A rectangle along the bar from `from` to `to`, across its whole breadth.
  TRect Span(Integer from, Integer to) const;
  TPart PartAt(Integer x, Integer y) const;
  Integer AlongBar(Integer x, Integer y) const { return FKind == sbHorizontal ? x : y; }
  // Maps a pointer on the editor's screen back into the bar while it sits on a page.
  platform::TPoint FromPage(Integer x, Integer y) const;
  void StartTimer(platform::WPARAM id, Integer ms);
  void StopTimer(platform::WPARAM id);
  void TimerTick(platform::WPARAM id);
  // One step of the pressed button or area towards the position under the pointer.
  void StepTowardsPointer();
  void SetFocusState(bool focused);

  // Painting (nmb_scroll_bar_paint.cpp).
  void DrawParts(platform::TCanvas& c, const TRect& whole);
  TNMBDrawStates PartState(TPart part) const;
  bool AnyHot() const;
  bool AnyDown() const;
  void DrawButton(platform::TCanvas& c, const TRect& whole, TPart part);
  void DrawArea(platform::TCanvas& c, const TRect& whole, TPart part);
  void DrawThumb(platform::TCanvas& c, const TRect& whole);
  void DrawBorder(platform::TCanvas& c, const TRect& whole);
  void PaintClassicButton(platform::TCanvas& c, const TRect& r, TPart part);
  void PaintClassicArea(platform::TCanvas& c, const TRect& r, TPart part);
  void PaintClassicThumb(platform::TCanvas& c, const TRect& r);
  // The theme paints on canvases in the compatible graphics mode only.
  bool Themed(platform::TCanvas& c) const;
  platform::TScrollBarThemeState ThemeState(bool hot, bool down) const;
  void PaintThemedButton(platform::TCanvas& c, const TRect& r, TPart part);
  void PaintThemedArea(platform::TCanvas& c, const TRect& r, TPart part);
  void PaintThemedThumb(platform::TCanvas& c, const TRect& r);
  TNMBScrollBarSkinScheme* Scheme() const;
  // The element at a scheme slot (nil: paint nothing) and the picture for the part's state.
  TNMBSkinElement* Element(TNMBScrollBarSkinScheme* scheme, int slot) const;
  const platform::TPicture* StatePicture(TNMBSkinElement& e, bool hot, bool down) const;
  void DrawElement(platform::TCanvas& c, TNMBSkinElement* e, const TRect& r, bool hot, bool down);
  // Begin and end pictures at their own length along r, the middle stretched between; answers
  // the length left between begin and end.
  Integer DrawThreePiece(platform::TCanvas& c, const TRect& r, TNMBSkinElement* begin, TNMBSkinElement* middle,
                         TNMBSkinElement* finish, bool hot, bool down);

  TScrollBarKind FKind = sbHorizontal;
  Integer FMin = 0, FMax = 100, FPosition = 0, FPageSize = 0;
  Integer FSmallChange = 1, FLargeChange = 1;
  platform::TColor FColor = platform::clNone;
  bool FFlat = false;
  Integer FDecButtonWidth = 0, FIncButtonWidth = 0;
  Integer FScrollingDelay = 20, FFocusBlinkDelay = 500;
  bool FUseXPThemes = true;
  TNMBSkinManager* FSkinManager = nullptr;
  Integer FSkinSchemeIndex = 0;

  bool FInMouse = false, FIsMouseDown = false, FIsKeyDown = false, IsFocus = false, IsByse = false;
  bool CanUpdate = true;
  bool FIsHotButtonLeft = false, FIsHotButtonRight = false, FIsHotButtonThumb = false, FIsHotAreaLeft = false,
       FIsHotAreaRight = false;
  bool FIsDownButtonLeft = false, FIsDownButtonRight = false, FIsDownButtonThumb = false, FIsDownAreaLeft = false,
       FIsDownAreaRight = false;
  Integer MouseOffs = 0, PosAtCursor = 0, FThumbOffs = 0;
  // The mouse repeat timer still waits out its start delay.
  bool mouseRepeatWaiting_ = false;
  platform::Word kdCharCode = 0;
  Integer FocusFrame = 0;
  platform::HTHEME FTheme = nullptr;
};

}  // namespace nmb
