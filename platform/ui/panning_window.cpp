/*
 * Scrolls a control while panning runs, driven by the timer and mouse messages that reach one
 * reused window. StartPanning checks the control, then Start notes the press point, places the
 * window on the form, takes the capture and sets the timer. Each Tick turns the pointer's distance
 * into line steps sent to the control. A non-null control_ means panning is on; Stop clears it,
 * and the button, capture and timer handlers all end panning through Stop.
 */
#include "platform/ui/panning_window.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/ui/control_drag.h"
#include "platform/ui/forms.h"
#include "platform/ui/input_state.h"
#include "platform/ui/scroll_bars.h"
#include "platform/ui/timers.h"
#include "platform/ui/window_registry.h"

namespace platform {
namespace {

constexpr WPARAM kPanningTimer = 1;
// Line steps a second for each pixel the pointer stands beyond the window's edge.
constexpr double kLinesPerSecondPerPixel = 0.5;

class TPanningWindow : public TCustomControl {
 public:
  TPanningWindow() {
    ControlStyle().Exclude(csCaptureMouse);
    SetTabStop(false);
  }

  bool Start(TWinControl& control) {
    TCustomForm* form = GetParentForm(&control);
    if (!form || !form->Showing() || !control.HandleAllocated()) return false;
    control_ = &control;
    // Kept beside the pointer so that Tick can ask the window registry whether the control still
    // has this window, without touching the control itself.
    controlWnd_ = control.Handle();
    vertical_ = IsScrollBarVisible(controlWnd_, SB_VERT);
    horizontal_ = IsScrollBarVisible(controlWnd_, SB_HORZ);
    if (!vertical_ && !horizontal_) vertical_ = horizontal_ = true;
    origin_ = GetCursorPos();
    pending_ = TPointF{};
    leftWindow_ = false;
    SetParent(form);
    const TPoint at = form->ScreenToClient(origin_);
    // Centres the window on the press point: at (100, 80) with size 28 it gets left 86 and top 66.
    SetBounds(at.x - kPanningWindowSize / 2, at.y - kPanningWindowSize / 2, kPanningWindowSize, kPanningWindowSize);
    BringToFront();
    SetVisible(true);
    HandleNeeded();
    // The capture and the timer both need the window's handle, so they come after HandleNeeded.
    // The capture is what brings moves and presses outside this small window to WndProc.
    SetCapture(Handle());
    SetTimer(Handle(), kPanningTimer, kPanningTick);
    ShowDirection(TPoint{});
    return true;
  }

  void Stop() {
    if (!control_) return;
    // Cleared before the capture is released, because the release sends WM_CAPTURECHANGED here and
    // its handler calls Stop again; that inner call then returns at the test above.
    control_ = nullptr;
    if (HandleAllocated()) {
      KillTimer(Handle(), kPanningTimer);
      // When panning ends because another window took the capture, that window must keep it.
      if (GetCapture() == Handle()) ReleaseCapture();
    }
    SetVisible(false);
    SetCursor(crDefault);
    // Done after hiding, so the window now under the pointer decides the cursor.
    Screen().ShowCursorFor(Screen().WindowFromPoint(GetCursorPos()));
  }

  TWinControl* Control() const { return control_; }

 protected:
  void Paint() override {
    TCanvas& c = *Canvas();
    c.Brush().SetColor(clBtnFace);
    c.FillRect(ClientRect());
    c.Brush().SetColor(clWindow);
    c.Pen().SetColor(clBtnShadow);
    c.Ellipse(0, 0, Width(), Height());
    c.Brush().SetColor(clWindowText);
    c.Pen().SetColor(clWindowText);
    const Integer m = Width() / 2, r = 2, tip = 3, len = 4, half = 3;
    c.Ellipse(m - r, m - r, m + r + 1, m + r + 1);
    // Draws a triangle whose base lies `len` behind the tip and reaches `half` to each side. For
    // the up arrow in a 28-pixel window the tip is (14, 3) and the base runs from (17, 7) to (11,
    // 7).
    auto arrow = [&](TPoint tipAt, TPoint along, TPoint across) {
      const TPoint base{tipAt.x - along.x * len, tipAt.y - along.y * len};
      c.Polygon({tipAt, TPoint{base.x + across.x * half, base.y + across.y * half},
                 TPoint{base.x - across.x * half, base.y - across.y * half}});
    };
    if (vertical_) {
      arrow(TPoint{m, tip}, TPoint{0, -1}, TPoint{1, 0});
      arrow(TPoint{m, Height() - 1 - tip}, TPoint{0, 1}, TPoint{1, 0});
    }
    if (horizontal_) {
      arrow(TPoint{tip, m}, TPoint{-1, 0}, TPoint{0, 1});
      arrow(TPoint{Width() - 1 - tip, m}, TPoint{1, 0}, TPoint{0, 1});
    }
  }

  void WndProc(TMessage& m) override {
    switch (m.Msg) {
      case WM_TIMER:
        if (m.WParam == kPanningTimer) Tick();
        return;
      case WM_MOUSEMOVE:
        if (control_) ShowDirection(Beyond());
        return;
      case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
      case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
        Stop();
        return;
      case WM_MBUTTONUP:
        // A release before the pointer has left the window keeps panning on, so a plain click
        // starts it and a later press ends it; after a drag the release ends it.
        if (leftWindow_) Stop();
        return;
      case WM_LBUTTONUP: case WM_RBUTTONUP:
        return;
      case WM_CAPTURECHANGED:
        // The lParam names the new holder, so this window taking the capture itself does not end
        // panning.
        if (static_cast<HWND>(m.LParam) != Handle()) Stop();
        return;
      default:
        TCustomControl::WndProc(m);
    }
  }

 private:
  struct TPointF {
    double x = 0, y = 0;
  };

  // How far the pointer stands beyond the window's edge along each axis the control scrolls
  // (negative: up or left).
  TPoint Beyond() {
    const TPoint p = GetCursorPos();
    // With a radius of 14, an offset of 14 gives 0, 20 gives 6 and -20 gives -6, so scrolling
    // starts gently at the edge instead of with a jump.
    auto axis = [](Integer d) {
      const Integer beyond = std::abs(d) - kPanningWindowSize / 2;
      return beyond <= 0 ? 0 : (d < 0 ? -beyond : beyond);
    };
    const TPoint b{horizontal_ ? axis(p.x - origin_.x) : 0, vertical_ ? axis(p.y - origin_.y) : 0};
    // Stays set when the pointer comes back, until the next Start. Movement along an axis that
    // does not scroll does not count.
    if (b.x != 0 || b.y != 0) leftWindow_ = true;
    return b;
  }

  void ShowDirection(TPoint b) {
    TCursor cursor = crSizeAll;
    // Screen y grows downward, so equal signs mean down-right or up-left, the NWSE diagonal.
    if (b.x != 0 && b.y != 0)
      cursor = (b.x > 0) == (b.y > 0) ? crSizeNWSE : crSizeNESW;
    else if (b.y != 0)
      cursor = crSizeNS;
    else if (b.x != 0)
      cursor = crSizeWE;
    SetCursor(cursor);
    Screen().ShowCursorFor(this);
  }

  void Tick() {
    // Only handles and pointer values are compared here, so the test holds even when the control
    // is gone; the FindControl part catches a handle that now belongs to another control.
    if (!control_ || !IsWindow(controlWnd_) || FindControl(controlWnd_) != control_) {
      Stop();
      return;
    }
    const TPoint b = Beyond();
    ShowDirection(b);
    // Comes to 0.5 * 20 / 1000 = 0.01 line per pixel and tick. At 50 pixels beyond the edge half a
    // line builds up each tick, so 25 lines a second are sent.
    const double perTick = kLinesPerSecondPerPixel * kPanningTick / 1000.0;
    pending_.x += b.x * perTick;
    pending_.y += b.y * perTick;
    Scroll(WM_HSCROLL, pending_.x);
    Scroll(WM_VSCROLL, pending_.y);
  }

  // Sends the whole lines of `pending` and keeps the rest.
  void Scroll(UINT msg, double& pending) {
    // Truncation goes toward zero, so both directions behave alike: -1.3 sends one line up and
    // keeps -0.3 for later ticks.
    const auto lines = static_cast<Integer>(std::trunc(pending));
    pending -= lines;
    const WPARAM code = lines < 0 ? SB_LINEUP : SB_LINEDOWN;
    // Performing a scroll can run code that ends panning, so control_ is tested again before each
    // step.
    for (Integer i = 0; i < std::abs(lines) && control_; ++i) control_->Perform(msg, code, 0);
  }

  TWinControl* control_ = nullptr;
  HWND controlWnd_ = 0;
  bool vertical_ = true, horizontal_ = true;
  bool leftWindow_ = false;
  TPoint origin_;
  TPointF pending_;
};

// One window serves every panning; it lives as long as the process.
TPanningWindow& Window() {
  static TPanningWindow* window = new TPanningWindow;
  return *window;
}

}  // namespace

bool StartPanning(TWinControl& control) {
  if (!control.ControlStyle().Contains(csPannable)) return false;
  // One panning at a time: the control being panned is not panned again.
  if (control.ControlState().Contains(csDestroyingHandle) || PanningControl()) return false;
  if (ControlDragInProgress()) return false;
  return Window().Start(control);
}

TWinControl* PanningControl() { return Window().Control(); }

TRect PanningWindowBounds() {
  TPanningWindow& w = Window();
  if (!w.Control() || !w.Parent()) return TRect{};
  // Left and Top are relative to the form, so the form converts them to screen coordinates.
  const TPoint at = w.Parent()->ClientToScreen(TPoint{w.Left(), w.Top()});
  return TRect{at.x, at.y, at.x + w.Width(), at.y + w.Height()};
}

void StopPanning() { Window().Stop(); }

}  // namespace platform
