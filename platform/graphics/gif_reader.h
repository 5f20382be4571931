// The first image of a GIF file, read with giflib.
//
// What holds:
// - The picture has the size of the file's logical screen; the first image is placed on it
//   where its descriptor says, interlaced rows in their places.
// - Pixels of the image's transparent colour, and the screen outside the image, are
//   transparent: such a picture is 32 bits with alpha, any other one 24 bits.
// - Colour indexes past the colour table show black.
// - Only the bytes given are read; a screen or image larger than MaxImageBytes() allows, data
//   that end before the image's last row, and a file with no image raise EInvalidGraphic.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/graphics/bitmap.h"

namespace platform {

std::unique_ptr<TBitmap> ReadGif(const Byte* data, std::size_t size);

}  // namespace platform
