// Rotated text and rotated pictures as bitmaps, for writers that cannot rotate natively.
#pragma once

#include <memory>

#include "export/core/engine_types.h"
#include "platform/graphics/bitmap.h"

namespace ox {

// Draws Text with the bitmap canvas's font turned by Angle degrees (counter-clockwise) into
// Bitmap, which is resized to the rotated text and made transparent. (X, Y) moves by the
// text's origin inside the bitmap, so that the bitmap drawn at (X, Y) puts the text where
// unrotated text at the old (X, Y) would start. Angle 0 gives a bitmap of the text's size with
// the origin (0, 0). The glyphs are Stretch times their face's own width.
void DrawRotatedTextBitmap(const UnicodeString& Text, Integer Angle, platform::TBitmap& Bitmap, double& X, double& Y,
                           double Stretch = 1);

// A new bitmap (same pixel format) holding Bitmap turned by Angle degrees on a BackColor
// ground; (X, Y) moves by the rotated picture's top-left offset.
std::unique_ptr<platform::TBitmap> RotateBitmap(const platform::TBitmap& Bitmap, double& X, double& Y, TColor BackColor,
                                                double Angle);

}  // namespace ox
