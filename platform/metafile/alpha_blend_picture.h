// The picture an ALPHABLEND record blends: its source rectangle as straight (not premultiplied)
// 32-bit colours with alpha, ready for the picture drawing of the graphics layer, which
// composites it on raster contexts, records it again on the metafile recorder and sends the
// mask pair elsewhere.
#pragma once

#include <optional>

#include "platform/graphics/pixel_surface.h"
#include "platform/metafile/emf_records.h"
#include "platform/metafile/emf_views.h"

namespace platform {

// The record's source rectangle cut to the DIB, each pixel's alpha times the record's constant
// alpha (pixels without alpha of their own, or without AC_SRC_ALPHA, take the constant alpha).
// Nothing when the DIB cannot be decoded, the rectangle holds no pixel, or the blend operation
// is not AC_SRC_OVER.
std::optional<TPixelSurface> AlphaBlendPicture(const EMRALPHABLEND& record, const TEmfDib& source);

}  // namespace platform
