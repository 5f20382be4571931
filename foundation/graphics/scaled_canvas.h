// A scope that draws on a canvas scaled up for text laid out on the enlarged measuring canvas.
#pragma once

#include "foundation/graphics/graphic_interface.h"
#include "foundation/zt_settings.h"

namespace zt {

// Scales a canvas up by CanvasScaleFactor for the time of a call (through the world transform in
// advanced mode, else the window extent and origin); coordinates are then given multiplied by it.
class TZTScaledCanvas {
 public:
  TZTScaledCanvas(TCanvas* canvas, TZTGraphicInterface* gi, bool scaled) : canvas_(canvas), gi_(gi), scaled_(scaled) {
    if (!scaled_) return;
    advanced_ = gi_->IsAdvancedGraphicsMode(canvas_);
    const float f = static_cast<float>(CanvasScaleFactor);
    if (advanced_) {
      gi_->GetWorldTransform(canvas_, xform_);
      platform::XFORM x = xform_;
      x.eM11 /= f;
      x.eM12 /= f;
      x.eM21 /= f;
      x.eM22 /= f;
      gi_->SetWorldTransform(canvas_, x);
    } else {
      gi_->GetWindowExtEx(canvas_, ext_);
      gi_->GetWindowOrgEx(canvas_, org_);
      gi_->SetWindowExtEx(canvas_, ext_.cx * CanvasScaleFactor, ext_.cy * CanvasScaleFactor, nullptr);
      gi_->SetWindowOrgEx(canvas_, org_.x * CanvasScaleFactor, org_.y * CanvasScaleFactor, nullptr);
    }
  }
  ~TZTScaledCanvas() {
    if (!scaled_) return;
    if (advanced_) {
      gi_->SetWorldTransform(canvas_, xform_);
    } else {
      gi_->SetWindowExtEx(canvas_, ext_.cx, ext_.cy, nullptr);
      gi_->SetWindowOrgEx(canvas_, org_.x, org_.y, nullptr);
    }
  }
  TZTScaledCanvas(const TZTScaledCanvas&) = delete;
  TZTScaledCanvas& operator=(const TZTScaledCanvas&) = delete;
  // A coordinate in the scaled-up canvas.
  Integer Scale(Integer v) const { return scaled_ ? v * CanvasScaleFactor : v; }

 private:
  TCanvas* canvas_;
  TZTGraphicInterface* gi_;
  bool scaled_;
  bool advanced_ = false;
  platform::XFORM xform_{};
  TSize ext_{};
  TPoint org_{};
};

}  // namespace zt
