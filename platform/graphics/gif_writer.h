// GIF pictures written with giflib: one image with one global colour table.
//
// What holds:
// - 1-, 4- and 8-bit pictures keep their pixel values and colour table (padded with black to a
//   power of two of at least two entries), so a 1-bit picture is a two-colour GIF.
// - Deeper pictures with 256 colours or fewer keep them exactly. Others are reduced to 256 by
//   median cut (median_cut.h), so large even areas (a page's white, black text) keep their
//   exact colour.
// - Alpha is dropped; the picture is not interlaced.
// - An empty picture, one wider or taller than 65535 pixels, and any failure of giflib or of the
//   stream raise EGifWriteError.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/pixel_surface.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace platform {

class EGifWriteError : public Exception {
 public:
  using Exception::Exception;
};

// A picture as a GIF holds it: one index per pixel, top row first, and its colour table.
struct TIndexedPicture {
  int width = 0, height = 0;
  std::vector<Byte> indices;    // width * height
  std::vector<RGBQUAD> colours;  // at most 256
};

// The surface's pixels in at most 256 colours, as described above.
TIndexedPicture IndexedColours(const TPixelSurface& surface);

// Writes the surface as a GIF file at the stream's position.
void WriteGif(const TPixelSurface& surface, TStream& stream);

}  // namespace platform
