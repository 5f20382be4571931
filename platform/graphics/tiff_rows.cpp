/*
 * Converts one scan line of B, G, R pixels into the row layout a TIFF page stores. TiffRowBytes
 * gives the size the caller must provide, and TiffRowFromScanLine picks the matching converter.
 */
#include "platform/graphics/tiff_rows.h"

namespace platform {
namespace {

// The weights add up to 1000, so white stays 255; adding 500 rounds to nearest.
inline Byte TiffGrey(const Byte* bgr) {
  return static_cast<Byte>((bgr[2] * 299u + bgr[1] * 587u + bgr[0] * 114u + 500u) / 1000u);
}

void RgbRow(const Byte* bgr, uint32_t width, Byte* row) {
  for (uint32_t x = 0; x < width; ++x, bgr += 3, row += 3) {
    row[0] = bgr[2];
    row[1] = bgr[1];
    row[2] = bgr[0];
  }
}

void GreyRow(const Byte* bgr, uint32_t width, Byte* row) {
  for (uint32_t x = 0; x < width; ++x, bgr += 3) row[x] = TiffGrey(bgr);
}

// The leftmost pixel goes into the highest bit. For 10 pixels the second byte has count 2 and uses
// only bits 0x80 and 0x40.
void BitonalRow(const Byte* bgr, uint32_t width, Byte* row) {
  for (uint32_t x = 0; x < width; x += 8, bgr += 24) {
    const uint32_t count = width - x < 8 ? width - x : 8;
    unsigned bits = 0;
    for (uint32_t i = 0; i < count; ++i) bits |= (TiffGrey(bgr + 3 * i) < 128 ? 0x80u : 0u) >> i;
    *row++ = static_cast<Byte>(bits);
  }
}

}  // namespace

std::size_t TiffRowBytes(uint32_t width, TTiffColour colour) {
  switch (colour) {
    case TTiffColour::RGB: return 3 * std::size_t{width};
    case TTiffColour::Grayscale: return width;
    case TTiffColour::Bitonal: return (std::size_t{width} + 7) / 8;
  }
  return 3 * std::size_t{width};
}

void TiffRowFromScanLine(const Byte* bgr, uint32_t width, TTiffColour colour, Byte* row) {
  switch (colour) {
    case TTiffColour::RGB: RgbRow(bgr, width, row); break;
    case TTiffColour::Grayscale: GreyRow(bgr, width, row); break;
    case TTiffColour::Bitonal: BitonalRow(bgr, width, row); break;
  }
}

}  // namespace platform
