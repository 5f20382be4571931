// The rows of a TIFF page made from a bitmap's scan lines of blue, green, red bytes: 24-bit RGB,
// 8-bit grey (red, green and blue weighted 299, 587 and 114 in a thousand, rounded) or 1 bit
// per pixel, set (black) where that grey is below 128, the row's last byte padded with 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/graphics/tiff_writer.h"

namespace platform {

std::size_t TiffRowBytes(uint32_t width, TTiffColour colour);

// Fills the TiffRowBytes(width, colour) bytes at `row` from `width` pixels at `bgr`.
void TiffRowFromScanLine(const Byte* bgr, uint32_t width, TTiffColour colour, Byte* row);

}  // namespace platform
