// Canvas state the page painters bracket their drawing with: the zoom of a canvas (its mapping
// saved and replaced by an anisotropic one), clipping to a rectangle in device pixels and the
// text alignment.
//
// What holds: RestoreCanvasZoom gives the canvas exactly the mapping ZoomCanvas found, and a
// TDeviceClip leaves the clip region as it found it (none stays none). Both record only
// mapping and EXTSELECTCLIPRGN records on a metafile canvas; a TTextAlignKeeper records a
// SETTEXTALIGN only when the alignment changed.
#pragma once

#include <cstdint>

#include "platform/graphics/canvas.h"

namespace nmb {

// The saved mapping of a canvas around scaled drawing.
struct TNMBZoomInfo {
  int mapMode = 0;
  platform::TPoint windowOrg{}, viewportOrg{};
  platform::TSize windowExt{}, viewportExt{};
};

// Logical units become (scaleX, scaleY) device pixels; the origins go to (0, 0).
TNMBZoomInfo ZoomCanvas(platform::TCanvas& canvas, float scaleX, float scaleY);
void RestoreCanvasZoom(platform::TCanvas& canvas, const TNMBZoomInfo& oldInfo);

// Intersects the canvas's clip with a rectangle in device pixels for its lifetime (a region, so
// the canvas's zoom does not move it).
class TDeviceClip {
 public:
  TDeviceClip(platform::TCanvas& canvas, const platform::TRect& device);
  ~TDeviceClip();
  TDeviceClip(const TDeviceClip&) = delete;
  TDeviceClip& operator=(const TDeviceClip&) = delete;

 private:
  platform::TCanvas& canvas_;
  platform::HRGN saved_ = 0;
  bool hadClip_ = false;
};

// Gives the canvas back the text alignment it had, when it goes: rich text leaves the reading
// direction of its last run in it, which text drawn after would take.
class TTextAlignKeeper {
 public:
  explicit TTextAlignKeeper(platform::TCanvas& canvas);
  ~TTextAlignKeeper();
  TTextAlignKeeper(const TTextAlignKeeper&) = delete;
  TTextAlignKeeper& operator=(const TTextAlignKeeper&) = delete;

 private:
  platform::TCanvas& canvas_;
  std::uint32_t saved_ = 0;
};

// A rectangle in logical units of a canvas whose logical unit is (scaleX, scaleY) pixels, as
// device pixels (and back), rounded outwards so nothing drawn is lost.
platform::TRect LogicalToDevice(const platform::TRect& r, float scaleX, float scaleY);

}  // namespace nmb
