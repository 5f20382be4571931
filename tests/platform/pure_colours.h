// The pure colours the pixel tests draw with, as COLORREF values (0x00BBGGRR), so that a pixel
// read back compares equal only where no blending touched it.
#pragma once

#include "platform/gdi/gdi_types.h"

namespace platform::test {

constexpr COLORREF kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF, kWhite = 0xFFFFFF;

}  // namespace platform::test
