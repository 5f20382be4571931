/*
 * Keeps the bar's values, turns them into part geometry and routes painting and window messages.
 * Setters that affect the layout end in Change, which places the thumb, fires OnChange and
 * repaints; those that only affect looks just invalidate. Invalidate is PaintTo without a dc,
 * which either paints the bar's own window at once or asks the host to repaint. CanUpdate is the
 * shared gate that holds this painting back, and the theme handle is reopened with each new
 * window.
 */
#include "pageeditor/nmb_scroll_bar.h"

#include <algorithm>

#include "pageeditor/nmb_win_control.h"
#include "pageeditor/rect_utils.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/graphic_errors.h"
#include "platform/ui/input_state.h"
#include "platform/ui/timers.h"

namespace nmb {

using namespace platform;

namespace {

// The platform's set-scroll-info message of a scroll-bar control.
constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
// The control-colour notification a parent reflects to its scroll bar (wParam the device context
// the bar is coloured on).
constexpr UINT CN_CTLCOLORSCROLLBAR = 0xBC00 + 0x0137;

}  // namespace

TNMBScrollBar::TNMBScrollBar(TComponent* owner) : TCustomControl(owner) {
  ControlStyle().Include(csFramed);
  ControlStyle().Include(csOpaque);
  ControlStyle().Include(csReplicatable);
  SetBounds(0, 0, 121, GetSystemMetrics(SM_CYHSCROLL));
  FThumbOffs = DecButtonSize();
}

TNMBScrollBar::~TNMBScrollBar() {
  // Closes the paint gate first, so that an Invalidate during teardown returns early in PaintTo.
  CanUpdate = false;
  for (WPARAM id : {NMBFocusBlinkTimerID, NMBMouseRepeatTimerID, NMBKeyRepeatTimerID}) StopTimer(id);
  CloseScrollBarTheme();
}

void TNMBScrollBar::SetKind(TScrollBarKind v) {
  if (FKind == v) return;
  FKind = v;
  // Height and width are passed swapped, so a bar of 121 by 17 turns into one of 17 by 121 at the
  // same corner.
  SetBounds(Left(), Top(), Height(), Width());
  Change();
}

void TNMBScrollBar::SetMin(Integer v) {
  if (FMin == v) return;
  FMin = v;
  Change();
}

void TNMBScrollBar::SetMax(Integer v) {
  if (FMax == v) return;
  FMax = v;
  // The page size must fit the new range. The bounds are sorted because std::clamp requires low <=
  // high, and Min may exceed Max while both are being set.
  FPageSize = std::clamp(FPageSize, std::min(FMin, FMax), std::max(FMin, FMax));
  Change();
}

Integer TNMBScrollBar::Position() const {
  // The last position still shows a full page: with 0 to 100 and a page of 10 it is 91, so a
  // stored 95 reads as 91.
  const Integer last = FMax - std::max(FPageSize - 1, 0);
  return last < FMin ? FMin : std::clamp(FPosition, FMin, last);
}

void TNMBScrollBar::SetPosition(Integer v) {
  // The handler sees the raw request, even one that will change nothing, and whatever it writes
  // into v is clamped afterwards.
  if (Enabled() && Visible() && OnScroll) OnScroll(this, scTrack, v);
  const Integer last = FMax - std::max(FPageSize - 1, 0);
  v = last < FMin ? FMin : std::clamp(v, FMin, last);
  if (v == FPosition) return;
  FPosition = v;
  Change();
}

void TNMBScrollBar::SetPageSize(Integer v) {
  v = std::clamp(v, std::min(FMin, FMax), std::max(FMin, FMax));
  if (v == FPageSize) return;
  FPageSize = v;
  Change();
}

void TNMBScrollBar::SetBarColor(TColor v) {
  if (FColor == v) return;
  FColor = v;
  Invalidate();
}

void TNMBScrollBar::SetFlat(bool v) {
  if (FFlat == v) return;
  FFlat = v;
  if (v)
    ControlStyle().Exclude(csFramed);
  else
    ControlStyle().Include(csFramed);
  Invalidate();
}

void TNMBScrollBar::SetDecButtonWidth(Integer v) {
  if (FDecButtonWidth == v) return;
  FDecButtonWidth = v;
  Change();
}

void TNMBScrollBar::SetIncButtonWidth(Integer v) {
  if (FIncButtonWidth == v) return;
  FIncButtonWidth = v;
  Change();
}

void TNMBScrollBar::SetUseXPThemes(bool v) {
  if (FUseXPThemes == v) return;
  FUseXPThemes = v;
  if (!HandleAllocated()) return;
  CloseScrollBarTheme();
  OpenScrollBarTheme();
  Invalidate();
}

void TNMBScrollBar::SetSkinManager(TNMBSkinManager* v) {
  if (FSkinManager == v) return;
  // The manager may be destroyed before the bar. The free notification lets Notification clear the
  // pointer, and it moves along with the manager.
  if (FSkinManager) FSkinManager->RemoveFreeNotification(this);
  FSkinManager = v;
  if (v) v->FreeNotification(this);
  Change();
}

void TNMBScrollBar::SetSkinSchemeIndex(Integer v) {
  if (FSkinSchemeIndex == v) return;
  FSkinSchemeIndex = v;
  Invalidate();
}

void TNMBScrollBar::SetEnabled(bool enabled) {
  // The editor states the bars' enabled state after every edit: the same state repaints nothing.
  if (enabled == Enabled()) return;
  TCustomControl::SetEnabled(enabled);
  // ThumbSize is 0 on a disabled bar, so the layout has to be recomputed after the base class has
  // stored the new state.
  Change();
}

void TNMBScrollBar::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation == opRemove && component == FSkinManager) FSkinManager = nullptr;
}

// ---- Geometry.

Integer TNMBScrollBar::ButtonSize(Integer set) const {
  Integer size = set == 0 ? GetSystemMetrics(SM_CXHSCROLL) : std::min(std::max(set, 5), Width() / 2);
  // Neither button may take more than half the bar, rounded up, so a short bar shrinks its
  // buttons.
  size = std::min(size, (Length() + 1) / 2);
  return std::max(size, 0);
}

Integer TNMBScrollBar::DecButtonSize() const { return ButtonSize(FDecButtonWidth); }
Integer TNMBScrollBar::IncButtonSize() const { return ButtonSize(FIncButtonWidth); }

Integer TNMBScrollBar::ThumbSize() const {
  if (!Enabled() || FMax == 0) return 0;
  const Integer track = Length() - DecButtonSize() - IncButtonSize();
  const Integer system = GetSystemMetrics(FKind == sbVertical ? SM_CXVSCROLL : SM_CYHSCROLL);
  if (FPageSize <= 0) return std::clamp(system, 0, std::max(track, 0));
  const Integer range = FMax - FMin;
  // The thumb covers the page's share of the track: a track of 200 with a page of 10 in 0 to 100
  // gives 20. The next line raises it to at least half the system size, but never beyond the
  // track.
  const Integer size = range > 0 ? static_cast<Integer>(static_cast<Int64>(track) * FPageSize / range) : track;
  return std::max(std::min(std::max(size, system / 2), track), 0);
}

void TNMBScrollBar::Change() {
  const Integer dec = DecButtonSize(), thumb = ThumbSize();
  // Counts the steps from Min to the last position, 91 for 0 to 100 with a page of 10. With 180
  // pixels free, position 45 puts the thumb 89 pixels past the button and position 91 puts it at
  // the very end. Small or negative counts become 1, which avoids dividing by zero.
  Integer d = FMax - FMin - (FPageSize > 0 ? FPageSize - 1 : 0);
  if (d < 2) d = 1;
  const Integer free = Length() - thumb - dec - IncButtonSize();
  FThumbOffs = dec + static_cast<Integer>(static_cast<Int64>(free) * (Position() - FMin) / d);
  // The change notification does not paint; the bar paints once below.
  const bool couldUpdate = CanUpdate;
  CanUpdate = false;
  if (OnChange) OnChange(this);
  // Restores the earlier value instead of true, so a Change triggered from within OnChange does
  // not paint early.
  CanUpdate = couldUpdate;
  Invalidate();
}

void TNMBScrollBar::Resize() {
  TCustomControl::Resize();
  Change();
}

TRect TNMBScrollBar::Span(Integer from, Integer to) const {
  return FKind == sbHorizontal ? TRect{from, 0, to, Height()} : TRect{0, from, Width(), to};
}

TRect TNMBScrollBar::DecButtonRect() const { return Span(0, DecButtonSize()); }
TRect TNMBScrollBar::IncButtonRect() const { return Span(Length() - IncButtonSize(), Length()); }
TRect TNMBScrollBar::ThumbRect() const { return Span(FThumbOffs, FThumbOffs + ThumbSize()); }
TRect TNMBScrollBar::DecAreaRect() const { return Span(DecButtonSize(), FThumbOffs); }
TRect TNMBScrollBar::IncAreaRect() const { return Span(FThumbOffs + ThumbSize(), Length() - IncButtonSize()); }

TNMBScrollBar::TPart TNMBScrollBar::PartAt(Integer x, Integer y) const {
  // PtInRect leaves out the right and bottom edges, so a pixel where two parts meet belongs to the
  // later one.
  const TPoint p{x, y};
  if (PtInRect(DecButtonRect(), p)) return ptDecButton;
  if (PtInRect(IncButtonRect(), p)) return ptIncButton;
  if (PtInRect(ThumbRect(), p)) return ptThumb;
  if (PtInRect(DecAreaRect(), p)) return ptDecArea;
  if (PtInRect(IncAreaRect(), p)) return ptIncArea;
  return ptNone;
}

Integer TNMBScrollBar::GetPosAtCursor(Integer X, Integer Y) const {
  Integer along = AlongBar(X, Y) - DecButtonSize();
  // While the thumb is dragged, the grip offset is removed so that it does not jump to the
  // pointer. For a held increasing area the thumb's length is removed, so its far edge is what
  // reaches the pointer.
  if (FIsDownButtonThumb) along -= MouseOffs;
  if (FIsDownAreaRight) along -= ThumbSize();
  Integer free = Length() - DecButtonSize() - IncButtonSize() - ThumbSize();
  along = std::clamp(along, 0, std::max(free, 0));
  if (free < 2) free = 1;
  // The reverse of the placement in Change: 90 of 180 free pixels, with 0 to 100 and a page of 10,
  // gives position 45.
  return FMin + static_cast<Integer>(static_cast<Int64>(along) * (FMax - FMin - FPageSize + 1) / free);
}

// ---- Painting entry points.

void TNMBScrollBar::Invalidate() { PaintTo(nullptr, 0, 0); }

void TNMBScrollBar::PaintTo(HDC dc, Integer X, Integer Y) {
  if (!CanUpdate || (!Parent() && !ParentNMB) || !HandleAllocated()) return;
  // A bar on a page or with a skin cannot paint alone without a dc, so the host repaints it and
  // calls back with one.
  if ((ParentNMB || IsSkin) && !dc) {
    AskHostToRepaint(this);
    return;
  }
  // The base class must be named in the call below: the bar's own Invalidate leads back here with
  // a null dc and would recurse without end.
  if (!dc) {
    // Into the bar's own window, at once.
    TCustomControl::Invalidate();
    Update();
    return;
  }
  // The parts are drawn from the origin into a buffer, which then goes to (X, Y) in one step
  // without flicker.
  TBitmap buffer;
  buffer.SetSize(Width(), Height());
  DrawParts(*buffer.Canvas(), ClientRect());
  TCanvas target;
  target.SetHandle(dc);
  target.Draw(X, Y, &buffer);
  // Detaches the caller's dc before the temporary canvas is destroyed.
  target.SetHandle(nullptr);
}

void TNMBScrollBar::Paint() { DrawParts(*Canvas(), ClientRect()); }

void TNMBScrollBar::CreateWnd() {
  TCustomControl::CreateWnd();
  OpenScrollBarTheme();
}

void TNMBScrollBar::OpenScrollBarTheme() {
  // Drops the old handle without closing it, so callers that may hold an open theme run
  // CloseScrollBarTheme first.
  FTheme = nullptr;
  TThemeService& themes = ThemeService();
  if (FUseXPThemes && HandleAllocated() && themes.IsThemed()) FTheme = themes.OpenThemeData(Handle(), u"ScrollBar");
}

void TNMBScrollBar::CloseScrollBarTheme() {
  if (FTheme) ThemeService().CloseThemeData(FTheme);
  FTheme = nullptr;
}

void TNMBScrollBar::DestroyWnd() {
  // The timers belong to the window, so they are stopped while its handle is still valid.
  for (WPARAM id : {NMBFocusBlinkTimerID, NMBMouseRepeatTimerID, NMBKeyRepeatTimerID}) StopTimer(id);
  TCustomControl::DestroyWnd();
  CloseScrollBarTheme();
}

// ---- Messages.

void TNMBScrollBar::WndProc(TMessage& m) {
  switch (m.Msg) {
    case SBM_SETSCROLLINFO: m.Result = Position(); return;
    case WM_CAPTURECHANGED: return;
    case CN_CTLCOLORSCROLLBAR:
      // Without a colour of its own the bar keeps the system's colouring: the notification
      // stops here. With one, the context takes it and the default handling follows.
      if (FColor == clNone) return;
      if (m.WParam) SetBkColor(reinterpret_cast<HDC>(m.WParam), ColorToRGB(FColor));
      TCustomControl::WndProc(m);
      return;
    case WM_THEMECHANGED:
      CloseScrollBarTheme();
      OpenScrollBarTheme();
      Invalidate();
      m.Result = 1;
      return;
    case WM_TIMER: TimerTick(m.WParam); return;
    case WM_SETFOCUS:
      TCustomControl::WndProc(m);
      SetFocusState(true);
      return;
    case WM_KILLFOCUS:
      TCustomControl::WndProc(m);
      SetFocusState(false);
      return;
    // Asks a dialog to leave the arrow keys to the bar instead of moving the focus with them.
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS; return;
    case WM_LBUTTONDBLCLK:
      FIsMouseDown = true;
      Invalidate();
      return;
    case CM_MOUSEENTER:
      FInMouse = true;
      Invalidate();
      // The hover state was painted just above; the gate keeps the base handling from painting
      // again.
      CanUpdate = false;
      TCustomControl::WndProc(m);
      CanUpdate = true;
      return;
    case CM_MOUSELEAVE:
      CanUpdate = false;
      TCustomControl::WndProc(m);
      CanUpdate = true;
      FInMouse = false;
      // The hot flags are cleared before the repaint, so no part stays highlighted once the
      // pointer is gone.
      FIsHotButtonLeft = FIsHotButtonRight = FIsHotButtonThumb = FIsHotAreaLeft = FIsHotAreaRight = false;
      Invalidate();
      return;
    default: TCustomControl::WndProc(m);
  }
}

}  // namespace nmb
