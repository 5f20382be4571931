// TZTScroller: the scrolling base control of the viewer and the editor. The vertical position
// counts units of VSmallStep pixels, the horizontal one counts pixels. It knows nothing of
// documents: the document reports its size through UpdateScrollBars and reacts to the hooks.
#pragma once

#include <functional>
#include <vector>

#include "model/zt_model_hooks.h"
#include "platform/clipboard/clipboard.h"
#include "platform/gdi/palette.h"
#include "platform/ui/drag_drop.h"
#include "platform/ui/win_control.h"
#include "viewer/viewer_options.h"

namespace zt {

class TCustomZTData;
class TCustomZTFormattedData;
class TCustomZTItemInfo;

using platform::HDC;
using platform::HWND;
using platform::UINT;

// ---- Scroll units ----

// A document never takes more vertical units than this (16-bit thumb positions stay positive).
inline constexpr Integer ZTMaxScrollUnits = 32000;
inline constexpr Integer ZTDefSmallStep = 10;

// Units covering `height` pixels at `step` pixels per unit (rounded up; 0 for step <= 0).
Integer ZTHeightToUnits(Integer height, Integer step);
// Whether `step` may become the vertical unit of a document `documentHeight` pixels high:
// positive, and with the vertical bar on, at most ZTMaxScrollUnits units (height div step).
bool ZTVSmallStepFits(Integer documentHeight, Integer step, bool vScrollVisible);
// The unit a document of `documentHeight` pixels should use when the current one is `step`:
// raised so the document fits into ZTMaxScrollUnits, back to ZTDefSmallStep when it fits
// again, else `step` unchanged. Only with the vertical bar on.
Integer ZTAdjustedVSmallStep(Integer documentHeight, Integer step, bool vScrollVisible);

// ---- Embedded child controls ----

// A child's document-relative top lives in its Tag; its real top is the Tag clamped to
// -10000..10000.
inline constexpr Integer ZTChildTopLimit = 10000;
Integer GetChildControlTop(const platform::TControl& control);
void UpdateChildControlTop(platform::TControl& control);

// ---- Scroll-bar functions ----

// Every scroller reaches the window's scroll bars through this table (filled with the
// platform's functions; tests may wrap entries).
struct TZTScrollBarFunctions {
  std::function<bool(HWND, int bar, bool show)> ShowScrollBar;
  std::function<bool(HWND, int bar, platform::SCROLLINFO& info)> GetScrollInfo;
  std::function<Integer(HWND, int bar)> GetScrollPos;
  std::function<Integer(HWND, int bar, Integer pos, bool redraw)> SetScrollPos;
  std::function<Integer(HWND, int bar, const platform::SCROLLINFO& info, bool redraw)> SetScrollInfo;
  std::function<bool(HWND, int bar, UINT arrows)> EnableScrollBar;
};
TZTScrollBarFunctions& ZTScrollBarFunctions();
// Puts the platform's functions back into the table.
void ResetZTScrollBarFunctions();

// ---- The control ----

class TZTScroller : public platform::TCustomControl, public IZTChildControlHost {
 public:
  explicit TZTScroller(platform::TComponent* owner = nullptr);
  ~TZTScroller() override;

  // An embedded control's Top from its Tag, clamped (UpdateChildControlTop).
  void PlaceChildVertically(platform::TControl& Control) override { UpdateChildControlTop(Control); }

  // Called by the document with its width in pixels and its height in units.
  void UpdateScrollBars(Integer XS, Integer YS, bool UpdateH, bool UseDNS);
  // Vertical scrolling to a pixel position (div VSmallStep).
  void ScrollTo(Integer y);
  void ScrollToNoRedraw(Integer y);
  // Horizontal scrolling to a pixel position.
  void HScrollTo(Integer x) { SetHPos(x); }

  // The sub-document chosen for in-place editing.
  void AssignChosenZTData(TCustomZTFormattedData* data, TCustomZTItemInfo* item);
  void SilentReplaceChosenZTData(TCustomZTFormattedData* data);
  void UnassignChosenZTData(TCustomZTData* data);
  void DestroyInplace();
  // The chosen document's editor control, or null.
  platform::TControl* InplaceEditor() const;
  TCustomZTItemInfo* ChosenItem() const { return FChosenItem; }
  // The document the chosen one edits (its GetZTData), or null.
  TCustomZTData* ChosenZTData() const;

  // The control or the chain of in-place editors below it has the focus.
  bool FocusedEx();
  // The control and every parent are enabled.
  bool EnabledEx() const;
  // Makes the control the active one of its form without focus processing.
  void SetFocusSilent();
  // Paints the control and its windowed children into `dc` at (x, y).
  void PaintTo_(HDC dc, Integer x, Integer y);

  // Largest position: with the bar on, as the bar reports it, else from the stored range.
  Integer VScrollMax();
  Integer HScrollMax();

  Integer HScrollPos() const { return HPos; }
  void SetHScrollPos(Integer p) { SetHPos(p); }
  Integer VScrollPos() const { return VPos; }
  void SetVScrollPos(Integer p) { SetVPos(p, true); }
  Integer AreaWidth() const { return XSize; }
  Integer AreaHeight() const { return YSize; }

  platform::TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(platform::TBorderStyle value);
  Integer VSmallStep() const { return FSmallStep; }
  virtual void SetVSmallStep(Integer value);
  bool Tracking() const { return FTracking; }
  void SetTracking(bool value) { FTracking = value; }
  bool FullRedraw() const { return FFullRedraw; }
  void SetFullRedraw(bool value) { FFullRedraw = value; }
  bool VScrollVisible() const { return FVScrollVisible; }
  void SetVScrollVisible(bool value);
  bool HScrollVisible() const { return FHScrollVisible; }
  void SetHScrollVisible(bool value);
  TZTPaletteAction DoInPaletteMode() const { return FDoInPaletteMode; }
  void SetDoInPaletteMode(TZTPaletteAction value);
  bool UseXPThemes() const { return FUseXPThemes; }
  void SetUseXPThemes(bool value);
  bool NoVScroll() const { return FNoVScroll; }
  void SetNoVScroll(bool value) { FNoVScroll = value; }
  TZTBiDiMode BiDiMode() const { return FBiDiMode; }
  virtual void SetBiDiMode(TZTBiDiMode value);
  Integer WheelStep() const { return FWheelStep; }
  void SetWheelStep(Integer value) { FWheelStep = value; }
  // Arrow and paging keys scroll (the editor turns this off).
  bool KeyboardScroll = true;

  platform::TNotifyEvent OnVScrolled, OnHScrolled;

  // The control's palette (0 when none is used).
  platform::HPALETTE GetPalette() const { return ZTPalette; }
  // Entries of the control's palette (empty when none is used).
  const std::vector<platform::PALETTEENTRY>& LogPalette() const { return PZTLogPalette; }
  void* Theme() const { return FTheme; }

  // ---- Hooks of drag and drop (answered by the editor) ----
  virtual bool OleDragEnter(Integer X, Integer Y) { return false; }
  virtual void DoOleDragEnter(platform::TDataObject* DataObject, UINT KeyState, platform::TPoint Pt,
                              UINT PossibleEffects, UINT& Effect) {}
  virtual void OleDragLeave() {}
  virtual bool OleDragOver(Integer X, Integer Y) { return false; }
  virtual void DoOleDragOver(UINT KeyState, platform::TPoint Pt, UINT PossibleEffects, UINT& Effect) {}
  virtual void OleDropTargetReleased() {}
  virtual UINT OleDrop(platform::TDataObject* DataObject, bool IsMoving, UINT KeyState, platform::TPoint Pt,
                       UINT PossibleEffects) {
    return platform::DROPEFFECT_NONE;
  }
  virtual bool OleCanAcceptFormat(platform::TClipboardFormat Format) { return false; }

  void WndProc(platform::TMessage& message) override;
  void SetEnabled(bool enabled) override;
  void KeyDown(platform::Word& key, platform::TShiftState shift) override;
  bool DoMouseWheelDown(platform::TShiftState shift, platform::TPoint mousePos) override;
  bool DoMouseWheelUp(platform::TShiftState shift, platform::TPoint mousePos) override;

 protected:
  virtual void OpenTheme();
  virtual void CloseTheme();
  // All vertical scrolling ends here; p in units.
  virtual void SetVPos(Integer p, bool Redraw);
  // All horizontal scrolling ends here; p in pixels.
  virtual void SetHPos(Integer p);
  virtual void DoOnVScrolled();
  virtual void DoOnHScrolled();
  // Before the window content moves.
  virtual void BeforeScroll() {}
  // After every scroll-bar update (fires OnResize).
  virtual void DoOnResize();

  virtual void ResetScrollPositions();
  virtual void UpdateScrollBarsToClient();
  virtual Integer GetDefSmallStep() { return ZTDefSmallStep; }
  // The 216-colour cube: entry 36 * b + 6 * g + r has (51 r, 51 g, 51 b).
  virtual std::vector<platform::PALETTEENTRY> CreateDefaultPalette();
  virtual void UpdatePaletteInfo();

  void CreateParams(platform::TCreateParams& params) override;
  void CreateWnd() override;
  void DestroyWnd() override;

  // Moves the embedded children by (dx, dy) pixels (dy through their Tag).
  void ScrollChildren(Integer dx, Integer dy);
  // The line step multiplier of the scroll messages.
  Integer ScrollFactor() const { return FScrollFactor; }

  Integer HPos = 0;   // pixels
  Integer VPos = 0;   // units
  Integer XSize = 0;  // document width in pixels
  Integer YSize = 0;  // document height in units
  Integer FVScrollMax = 0, FVScrollPage = 0;
  Integer FHScrollMax = 0, FHScrollPage = 0;
  // The vertical bar is disabled instead of hidden when nothing can scroll (set by the editor
  // after its window parameters).
  bool FVDisableNoScroll = false;

 private:
  void ApplyScrollBars(Integer XS, Integer YS, bool UpdateH, bool UseDNS);
  void MoveContent(Integer dx, Integer dy, bool redraw);
  Integer ThumbPosition(int bar, const platform::TMessage& m);
  void WMScroll(int bar, platform::TMessage& m);
  void WMSetFocus(platform::TMessage& m);
  bool WheelScroll(bool down);
  void HideBar(HWND wnd, int bar);
  void ReopenTheme();
  void FreePalette();
  bool BeingDestroyed() const;

  platform::TBorderStyle FBorderStyle = platform::bsNone;
  Integer FSmallStep = 1;
  bool FTracking = true;
  bool FFullRedraw = false;
  bool FVScrollVisible = true, FHScrollVisible = true;
  bool FUpdatingScrollBars = false;
  bool FPendingUpdate = false, FPendingUpdateH = false;  // asked again during an update
  Integer FPendingXS = 0, FPendingYS = 0;
  TZTPaletteAction FDoInPaletteMode = ztpaCreateCopies;
  bool FUseXPThemes = true;
  bool FNoVScroll = false;
  bool FSilentFocusing = false;
  TZTBiDiMode FBiDiMode = ztbdUnspecified;
  TCustomZTItemInfo* FChosenItem = nullptr;
  TCustomZTFormattedData* FChosenZTData = nullptr;
  void* FTheme = nullptr;
  Integer FScrollFactor = 1;
  Integer FWheelStep = 2;
  platform::HPALETTE ZTPalette = 0;
  std::vector<platform::PALETTEENTRY> PZTLogPalette;
};

}  // namespace zt
