// The scroll bar's mouse, keys, focus and timers: pressing a button or an area steps once and
// starts the mouse repeat after its start delay, holding a key starts the key repeat; each tick
// moves the position one step (never past the position under the pointer for the mouse).
#include <algorithm>
#include <cmath>

#include "pageeditor/nmb_scroll_bar.h"
#include "pageeditor/rect_utils.h"
#include "platform/graphics/graphic_errors.h"
#include "platform/ui/timers.h"

namespace nmb {

using namespace platform;

// A negative ms is raised to 0 first, because the cast would otherwise turn it into a huge
// unsigned delay. Starting an id that is already running replaces its timer; TimerTick relies on
// this to go from the start delay to the repeat delay.
void TNMBScrollBar::StartTimer(WPARAM id, Integer ms) {
  if (SetTimer(Handle(), id, static_cast<UINT>(std::max(ms, 0))) == 0)
    throw EOutOfResources("Out of resource for installing timer");
}

void TNMBScrollBar::StopTimer(WPARAM id) {
  // Without a window there is no timer to kill, so Handle() is not asked for.
  if (HandleAllocated()) KillTimer(Handle(), id);
}

// Turns a page point into the bar's own unrotated, unscaled coordinates: the bar's origin is
// subtracted, the axes are swapped or mirrored, and the result is divided by the scale. With
// ztrot90, origin (0, 0), NMBWidth 20 and both scales 2, the point (4, 60) gives x = 60 / 2 = 30
// and y = (20 - 4) / 2 = 8.
TPoint TNMBScrollBar::FromPage(Integer x, Integer y) const {
  const TPoint o = ScreenToClient(TPoint{ScreenOffX, ScreenOffY});
  const double ox = o.x, oy = o.y, mx = x, my = y, sx = ScaleX, sy = ScaleY;
  auto r = [](double v) { return static_cast<Integer>(std::nearbyint(v)); };
  switch (Rotation) {
    case zt::ztrot90: return TPoint{r((my - oy) / sy), r((ox + NMBWidth - mx) / sx)};
    case zt::ztrot180: return TPoint{r((ox + NMBWidth - mx) / sx), r((oy + NMBHeight - my) / sy)};
    case zt::ztrot270: return TPoint{r((oy + NMBHeight - my) / sy), r((mx - ox) / sx)};
    default: return TPoint{r((mx - ox) / sx), r((my - oy) / sy)};
  }
}

void TNMBScrollBar::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (button == mbLeft) {
    FIsMouseDown = true;
    FocusFrame = 0;
    MouseOffs = AlongBar(x, y) - FThumbOffs;
    switch (PartAt(x, y)) {
      case ptDecButton: FIsDownButtonLeft = true; break;
      case ptIncButton: FIsDownButtonRight = true; break;
      case ptThumb: FIsDownButtonThumb = true; break;
      case ptDecArea: FIsDownAreaLeft = true; break;
      case ptIncArea: FIsDownAreaRight = true; break;
      case ptNone: break;
    }
    PosAtCursor = GetPosAtCursor(x, y);
    if (TabStop() && Visible() && CanFocus() && !Focused()) SetFocus();
    if (Rotation == zt::ztrotNone) SetMouseCapture(true);
    // The press itself makes the first step, so the down flag and PosAtCursor must be set by now.
    // With FScrollingDelay 0 no repeat follows and this stays the single step.
    StepTowardsPointer();
    if (FScrollingDelay != 0 && Visible()) {
      mouseRepeatWaiting_ = true;
      StartTimer(NMBMouseRepeatTimerID, NMBMouseRepeatStartDelay);
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TNMBScrollBar::MouseMove(TShiftState shift, Integer x, Integer y) {
  TPoint p{x, y};
  if (ParentNMB && MouseCapture()) p = FromPage(x, y);
  FInMouse = true;
  FIsHotButtonLeft = FIsHotButtonRight = FIsHotButtonThumb = FIsHotAreaLeft = FIsHotAreaRight = false;
  switch (PartAt(p.x, p.y)) {
    case ptDecButton: FIsHotButtonLeft = true; break;
    case ptIncButton: FIsHotButtonRight = true; break;
    case ptThumb: FIsHotButtonThumb = true; break;
    case ptDecArea: FIsHotAreaLeft = true; break;
    case ptIncArea: FIsHotAreaRight = true; break;
    case ptNone: break;
  }
  if (FIsMouseDown) {
    // PosAtCursor follows the pointer for the whole press, so a held button or area heads for the
    // new place at its next repeat, while a held thumb is moved at once.
    PosAtCursor = GetPosAtCursor(p.x, p.y);
    if (FIsDownButtonThumb) SetPosition(PosAtCursor);
  }
  Invalidate();
  TCustomControl::MouseMove(shift, x, y);
}

void TNMBScrollBar::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (button == mbLeft) {
    FIsMouseDown = false;
    FIsDownButtonLeft = FIsDownButtonRight = FIsDownButtonThumb = FIsDownAreaLeft = FIsDownAreaRight = false;
    // The button may be released outside the bar while the mouse is captured, so the flag is
    // worked out again from the release point.
    FInMouse = PtInRect(ClientRect(), TPoint{x, y});
    StopTimer(NMBMouseRepeatTimerID);
    if (MouseCapture()) SetMouseCapture(false);
    Invalidate();
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

void TNMBScrollBar::KeyDown(Word& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  // A key that the inherited handler has set to 0 counts as used up and starts no repeat.
  if (key == 0) return;
  kdCharCode = key;
  FIsKeyDown = true;
  // The first step comes with the first tick: a key let go sooner moves nothing.
  StartTimer(NMBKeyRepeatTimerID, FScrollingDelay);
}

void TNMBScrollBar::KeyUp(Word& key, TShiftState shift) {
  TCustomControl::KeyUp(key, shift);
  FIsKeyDown = false;
  kdCharCode = 0;
  StopTimer(NMBKeyRepeatTimerID);
  if (TabStop() && Visible() && !Focused() && CanFocus()) SetFocus();
}

void TNMBScrollBar::SetFocusState(bool focused) {
  if (focused) {
    IsFocus = true;
    FocusFrame = 1;
    StartTimer(NMBFocusBlinkTimerID, FFocusBlinkDelay);
    return;
  }
  StopTimer(NMBFocusBlinkTimerID);
  IsFocus = false;
  FocusFrame = 0;
  Invalidate();
}

// With pos 50, FLargeChange 10 and PosAtCursor 45, the decreasing area gives max(44, 40) = 44;
// with PosAtCursor 20 it gives max(19, 40) = 40. Areas may go one past PosAtCursor, buttons stop
// on it. A held thumb matches no branch and is just repainted.
void TNMBScrollBar::StepTowardsPointer() {
  const Integer pos = Position();
  if (FIsDownButtonLeft) SetPosition(std::max(PosAtCursor, pos - FSmallChange));
  else if (FIsDownButtonRight) SetPosition(std::min(PosAtCursor, pos + FSmallChange));
  else if (FIsDownAreaLeft) SetPosition(std::max(PosAtCursor - 1, pos - FLargeChange));
  else if (FIsDownAreaRight) SetPosition(std::min(PosAtCursor + 1, pos + FLargeChange));
  Invalidate();
}

void TNMBScrollBar::TimerTick(WPARAM id) {
  // A tick that arrives while another is still being handled is dropped. The flag is cleared on
  // the exception path too, or one failed step would stop scrolling and blinking for good.
  if (IsByse) return;
  IsByse = true;
  try {
    const Integer pos = Position();
    if (id == NMBMouseRepeatTimerID && FIsMouseDown) {
      if (mouseRepeatWaiting_) {
        // The first mouse tick ends the start delay: the same timer is restarted with the shorter
        // or longer scrolling delay, and this tick still makes its step.
        mouseRepeatWaiting_ = false;
        StartTimer(NMBMouseRepeatTimerID, FScrollingDelay);
      }
      StepTowardsPointer();
    } else if (id == NMBKeyRepeatTimerID && FIsKeyDown) {
      switch (kdCharCode) {
        case VK_LEFT: case VK_UP: SetPosition(pos - FSmallChange); break;
        case VK_RIGHT: case VK_DOWN: SetPosition(pos + FSmallChange); break;
        case VK_PRIOR: SetPosition(pos - FLargeChange); break;
        case VK_NEXT: SetPosition(pos + FLargeChange); break;
        case VK_END: SetPosition(FMax); break;
        case VK_HOME: SetPosition(FMin); break;
        default: break;
      }
      Invalidate();
    } else if (id == NMBFocusBlinkTimerID && IsFocus && !FIsMouseDown && !FIsKeyDown) {
      // Reached only while neither mouse nor key is held, so the focus picture does not blink
      // during scrolling.
      Invalidate();
      FocusFrame = 1 - FocusFrame;
    }
  } catch (...) {
    IsByse = false;
    throw;
  }
  IsByse = false;
}

}  // namespace nmb
