// Text output of the raster back end: the glyph drawing behind TRasterDC::ExtTextOutW.
//
// The text is laid out in text space (raster_text_layout.h) in the font's logical units and
// turned into device pixels through the context's whole mapping (world transform and
// window/viewport), so a font realised huge for measuring (lfHeight -1333 under a x100 window
// extent) renders at its device size. Text space is rotated by the font's escapement (tenths
// of a degree, counter-clockwise on the device); flips of the window/viewport mapping do not
// mirror text (a y-up mapping mode still draws upright text), a mirroring world transform does.
//
// The reference point and TA_LEFT/RIGHT/CENTER, TA_TOP/BOTTOM/BASELINE place the text's cell
// (advance width x ascent + descent); with TA_UPDATECP the current position is the reference
// point and moves to the other end of the text (TA_CENTER leaves it). TA_RTLREADING (or
// ETO_RTLREADING) makes the paragraph right to left for reordering.
//
// Drawing order: the OPAQUE background mode fills the cell box with the background colour,
// then the glyphs' anti-aliased coverage is blended in the text colour (ROP2 does not apply),
// then underline and strike-out (lfUnderline, lfStrikeOut) are filled across the advance width.
// Glyph coverage is cached (raster_glyph_cache.h) per glyph, transform and quarter-pixel phase;
// horizontal text has its baseline on a whole device row.
#pragma once

#include <cstdint>

#include "platform/gdi/device_context.h"
#include "platform/gdi/device_geometry.h"
#include "platform/gdi/font_object.h"
#include "platform/gdi/raster_target.h"
#include "platform/gdi/raster_text_layout.h"
#include "platform/gdi/region.h"

namespace platform {

// One ExtTextOutW call as the raster context hands it over.
struct TRasterTextJob {
  const TFontObject* font = nullptr;
  TAffine toDevice;             // logical -> device
  bool flipX = false, flipY = false;  // the window/viewport mapping mirrors this axis
  TPoint reference{0, 0};       // logical reference point (the current position with TA_UPDATECP)
  std::uint32_t align = 0;      // TA_*
  std::uint32_t options = 0;    // ETO_* (ETO_OPAQUE's rectangle is the caller's business)
  const char16_t* text = nullptr;
  int count = 0;
  const int* dx = nullptr;
  int charExtra = 0;
  std::uint32_t textColor = 0;  // pixel values 0x00RRGGBB
  std::uint32_t bkColor = 0;
  bool opaqueBackground = false;
  const TRegion* clip = nullptr;  // device pixels the text may touch (required for drawing)
};

// A job for output at (x, y) on `dc` with what placing the text needs: the selected font, the
// mapping, the reference point (the current position with TA_UPDATECP), the alignment, the text,
// dx and the character extra (none with dx). Colours, background and clip are left to the caller.
TRasterTextJob TextJobOf(const TDeviceContext& dc, int x, int y, std::uint32_t options, const char16_t* text,
                         int count, const int* dx);

// Draws the job into `target` (null: nothing is drawn, the end point is still computed) and
// gives the logical point where the next text would start: the reference point moved along the
// baseline by the advance width, backwards for TA_RIGHT and not at all for TA_CENTER.
void DrawRasterText(const TRasterTarget* target, const TRasterTextJob& job, TPoint* nextPosition);

// Where DrawRasterText puts a job's glyphs, for devices that write them as outlines: the layout
// in text space, the device point of the text's origin (the start of the baseline) and the
// device vectors of one unit of text space along and across the baseline. False when the job
// draws nothing (no font or text, the origin too far out).
struct TRasterTextPlacement {
  TRasterTextLayout layout;
  TDPoint origin, along, across;
};
bool PlaceRasterText(const TRasterTextJob& job, TRasterTextPlacement& out);

}  // namespace platform
