// Pictures onto device contexts, with their transparency.
//
// Opaque pictures reach every context as one 32-bit StretchDIBits (SRCCOPY), so that the raster
// context and the metafile recorder see the same call.
//
// Pictures with a transparent colour or an alpha channel:
// - on a raster context whose mapping keeps rectangles axis-parallel they are blended into the
//   pixels (the TGraphic::DrawOnto rules: the transparent colour is left out, alpha covers by
//   "source over"), within the clip region;
// - elsewhere, alpha pictures with partial coverage (an alpha other than 0 and 255) go as one
//   AlphaBlendDIBits of their premultiplied pixels where the context keeps alpha (the metafile
//   recorder writes ALPHABLEND);
// - all others (key colours, alpha of 0 and 255 only, contexts that keep no alpha, rotated or
//   sheared mappings of a raster) are sent as a mask pair at the same destination:
//   StretchDIBits of a 1-bit mask with SRCAND (white where the destination stays, black where
//   the picture covers), then StretchDIBits of the 32-bit image with SRCPAINT (black where the
//   destination stays). Alpha pictures leave out the pixels with alpha below 128 and show the
//   others composited onto white.
// Pictures that draw themselves (no draw source, metafiles) are drawn on a raster context whose
// mapping keeps rectangles axis-parallel through a copy of its pixels; on every other context
// (a metafile recorder, a turned raster mapping) through their own drawing calls
// (TGraphic::PlayOnto), so that a recording holds what they draw. Such pictures drawn one inside
// another go at most kMaxPictureNesting deep; deeper ones draw nothing.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/pixel_surface.h"

namespace platform {

constexpr int kMaxPictureNesting = 8;

// Draws `graphic` stretched into the logical rectangle `dest` of `dc` (a negative width or
// height mirrors).
void DrawGraphicOnDC(HDC dc, const TRect& dest, const TGraphic& graphic);
// The same for a surface with its transparency rule (image lists draw through this).
void DrawSourceOnDC(HDC dc, const TRect& dest, const TGraphic::TDrawSource& source);

// True when the picture has an alpha channel with a value other than 0 and 255: coverage that
// a 1-bit mask cannot carry.
bool HasPartialAlpha(const TGraphic::TDrawSource& source);
bool HasPartialAlpha(const TGraphic& graphic);

// The two pictures of the mask-pair form (see above): the 1-bit mask (table black, white) and
// the 32-bit colours.
struct TMaskPair {
  TPixelSurface mask;
  TPixelSurface image;
};
TMaskPair MaskPairOf(const TGraphic::TDrawSource& source);

}  // namespace platform
