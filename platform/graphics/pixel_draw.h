// Stretched drawing of one pixel surface onto another, with alpha or transparent-colour
// blending: what pictures use to paint onto a raster target.
#pragma once

#include <cstdint>

#include "platform/graphics/pixel_surface.h"
#include "platform/rtl/types.h"

namespace platform {

// How a picture is sampled when it is drawn at another size.
enum class TStretchFilter { Nearest, Bilinear };

// How the source's pixels cover the target.
enum class TTransparency {
  Opaque,     // every pixel covers (a 32-bit source's fourth byte is ignored)
  Alpha,      // 32-bit sources: the fourth byte is the coverage (not premultiplied)
  KeyColour,  // pixels of the key colour leave the target alone
};

struct TSurfaceDrawOptions {
  TTransparency transparency = TTransparency::Opaque;
  std::uint32_t keyColour = 0;  // 0x00BBGGRR
  TStretchFilter filter = TStretchFilter::Nearest;
};

// Draws `srcRect` of `source` stretched onto `dest` of `target`. A negative width or height of
// either rectangle mirrors. Source coordinates outside the source repeat its edge pixels.
// Only target pixels inside the target, `dest` and `clip` (when given) change. 32- and 24-bit
// targets are written directly; on a 32-bit target the fourth byte becomes
// a + d * (255 - a) / 255 (the coverage of "source over target"). Other bit counts go through
// GetPixel/SetPixel.
void StretchSurface(const TPixelSurface& source, const TRect& srcRect, TPixelSurface& target, const TRect& dest,
                    const TSurfaceDrawOptions& options, const TRect* clip = nullptr);

}  // namespace platform
