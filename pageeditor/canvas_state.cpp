/*
 * Saves, changes and restores device context state around drawing. Zooming is a pair of calls,
 * with the saved mapping handed from ZoomCanvas to RestoreCanvasZoom by the caller, while clip and
 * text alignment are restored by destructors at the end of a scope.
 */
#include "pageeditor/canvas_state.h"

#include <cmath>

#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/region.h"

namespace nmb {

using namespace platform;

namespace {

// The logical extent of a zoomed canvas: large, so the viewport extent carries the scale to
// four decimal places.
constexpr int kZoomExtent = 10000;

}  // namespace

TNMBZoomInfo ZoomCanvas(TCanvas& canvas, float scaleX, float scaleY) {
  TNMBZoomInfo info;
  HDC dc = canvas.Handle();
  info.mapMode = GetMapMode(dc);
  GetWindowOrgEx(dc, &info.windowOrg);
  GetWindowExtEx(dc, &info.windowExt);
  GetViewportOrgEx(dc, &info.viewportOrg);
  GetViewportExtEx(dc, &info.viewportExt);
  // The mode comes first because GDI ignores extent changes in the fixed-scale modes. The scale is
  // then viewport over window extent: 1.5 gives 15000 / 10000, so 100 logical units cover 150
  // pixels.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetWindowExtEx(dc, kZoomExtent, kZoomExtent, nullptr);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  SetViewportExtEx(dc, static_cast<int>(std::lround(kZoomExtent * static_cast<double>(scaleX))),
                   static_cast<int>(std::lround(kZoomExtent * static_cast<double>(scaleY))), nullptr);
  return info;
}

void RestoreCanvasZoom(TCanvas& canvas, const TNMBZoomInfo& oldInfo) {
  HDC dc = canvas.Handle();
  SetViewportOrgEx(dc, oldInfo.viewportOrg.x, oldInfo.viewportOrg.y, nullptr);
  // Extents only count in the scaled modes; setting them in another mode is refused anyway.
  if (oldInfo.mapMode == MM_ANISOTROPIC || oldInfo.mapMode == MM_ISOTROPIC) {
    SetViewportExtEx(dc, oldInfo.viewportExt.cx, oldInfo.viewportExt.cy, nullptr);
    SetWindowExtEx(dc, oldInfo.windowExt.cx, oldInfo.windowExt.cy, nullptr);
  }
  SetWindowOrgEx(dc, oldInfo.windowOrg.x, oldInfo.windowOrg.y, nullptr);
  // The mode goes back last, since the extents above can be set only while the canvas is still
  // anisotropic.
  SetMapMode(dc, oldInfo.mapMode);
}

TDeviceClip::TDeviceClip(TCanvas& canvas, const TRect& device) : canvas_(canvas) {
  HDC dc = canvas.Handle();
  // GetClipRgn fills a region that must already exist, so its initial size is irrelevant. It
  // returns 1 only when the context has a clip.
  saved_ = CreateRectRgn(0, 0, 1, 1);
  hadClip_ = GetClipRgn(dc, saved_) == 1;
  HRGN r = CreateRectRgn(device.left, device.top, device.right, device.bottom);
  ExtSelectClipRgn(dc, r, RGN_AND);
  // The context keeps its own copy of the clip, so this region can be freed at once.
  DeleteObject(r);
}

TDeviceClip::~TDeviceClip() {
  // Selecting a null region removes clipping altogether, which is the state to return to when no
  // clip was found.
  SelectClipRgn(canvas_.Handle(), hadClip_ ? saved_ : 0);
  DeleteObject(saved_);
}

TTextAlignKeeper::TTextAlignKeeper(TCanvas& canvas) : canvas_(canvas), saved_(GetTextAlign(canvas.Handle())) {}

TTextAlignKeeper::~TTextAlignKeeper() {
  HDC dc = canvas_.Handle();
  if (GetTextAlign(dc) != saved_) SetTextAlign(dc, saved_);
}

// At scale 1.25, left 10 becomes 12.5 and goes down to 12, while right 21 becomes 26.25 and goes
// up to 27.
TRect LogicalToDevice(const TRect& r, float scaleX, float scaleY) {
  const double sx = scaleX, sy = scaleY;
  return TRect{static_cast<Integer>(std::floor(r.left * sx)), static_cast<Integer>(std::floor(r.top * sy)),
               static_cast<Integer>(std::ceil(r.right * sx)), static_cast<Integer>(std::ceil(r.bottom * sy))};
}

}  // namespace nmb
