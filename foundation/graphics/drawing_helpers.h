// Drawing helpers shared by painting, printing and layout: device resolutions, pictures on
// devices, shaded rectangles, styled horizontal lines, guide lines and outline metrics. All
// drawing goes through the graphics interface.
#pragma once

#include <optional>

#include "foundation/device_units.h"
#include "foundation/graphics/graphic_interface.h"
#include "platform/gdi/palette.h"
#include "platform/graphics/graphic.h"

namespace zt {

// Device resolutions from the canvas, screen resolutions from a temporary screen canvas;
// margins untouched.
void InitScreenAndDevice(TZTScreenAndDevice& sad, TCanvas* canvas, TZTGraphicInterface* gi);

// A bitmap's own Transparent flag; a JPEG image is never transparent; every other picture
// class counts as transparent.
bool IsGraphicTransparent(const platform::TGraphic* graphic);

// Gives the picture the colours of a logical palette (nothing for none, one without entries or
// an empty picture; at most its first 256 are used): every pixel shows the palette colour
// nearest to the one it showed. A JPEG image decodes as 8-bit pixels onto them; a bitmap of any
// format becomes 8-bit pixels on them, a fixed transparent colour moving to its nearest palette
// colour with its pixels (other pixels that land on that colour turn transparent too), except
// that a bitmap with an alpha channel keeps its 32 bits and every pixel's coverage. Other
// pictures stay as they are.
void ApplyPaletteToGraphic(platform::TGraphic* graphic, const platform::LOGPALETTE* logPalette);

// A width or height below 0 is taken from the graphic; with sad both are converted from
// screen to device pixels. With stretch the graphic is stretched into (x, y, width, height);
// otherwise a bitmap is printed into that rectangle and other pictures are not drawn.
void DrawGraphicToDevice(TCanvas* canvas, Integer x, Integer y, TZTGraphicInterface* gi, bool stretch,
                         platform::TGraphic* graphic, const TZTScreenAndDevice* sad, Integer height, Integer width);

// Overlays r with color on every other pixel (a checkerboard aligned to the brush origin).
void ShadeRectangle(TCanvas* canvas, const TRect& r, TColor color);

// Line kinds of DrawStyledHorizontalLine.
enum TZTStyledLineKind {
  ztslSolid = 0,
  ztslRoundDots = 1,
  ztslDots = 2,
  ztslDashes = 3,
  ztslDashDot = 4,
  ztslDashDotDot = 5,
  ztslSparseDots = 6,
};

// A horizontal line of `width` pixels centred on y from left to right; a non-zero period (in
// 96-ppi pixels) sets the pattern length.
void DrawStyledHorizontalLine(TCanvas* canvas, TColor color, Integer kind, Integer width, Integer left, Integer right,
                              Integer y, Integer period, TZTGraphicInterface* gi);

// One line between the closest vertical and the closest horizontal edges of two rectangles.
void DrawLineBetweenRects(Integer left1, Integer top1, Integer width1, Integer height1, Integer left2, Integer top2,
                          Integer width2, Integer height2, TCanvas* canvas, TZTGraphicInterface* gi);

// The outline metrics of the canvas font (an underscore size of 0 raised to 1); none when the
// font has none.
std::optional<platform::OUTLINETEXTMETRICW> AllocOutlineTextMetrics(TCanvas* canvas, TZTGraphicInterface* gi);

}  // namespace zt
