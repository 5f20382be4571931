// The part of a decoded picture that a blit record copies: its source rectangle kept within the
// picture (GDI leaves the destination alone where the rectangle has no pixels, and nothing is
// ever read outside the picture), and where that part lands in the blit's destination.
#pragma once

#include "platform/graphics/pixel_surface.h"
#include "platform/metafile/emf_views.h"

namespace ox {

// Where the copied part lies in the destination, as fractions of it measured from the corner
// the copy starts at (0 to 1 both ways for a source rectangle inside the picture). Empty when
// the rectangle has no extent or no pixel of the picture.
struct TBlitPlace {
  double left = 0, top = 0, right = 1, bottom = 1;
  int x = 0, y = 0, width = 0, height = 0;  // the part, in pixels from the picture's top left
  bool whole = false;                        // the part is the whole picture
  bool Empty() const { return width <= 0 || height <= 0; }
};

TBlitPlace PlaceOfPart(const platform::TEmfBlitSource& source, int pictureWidth, int pictureHeight);

// The pixels of `place` in `picture`, at its bit count with its colour table (the whole picture,
// moved, when the place is all of it).
platform::TPixelSurface CopiedPart(platform::TPixelSurface picture, const TBlitPlace& place);

}  // namespace ox
