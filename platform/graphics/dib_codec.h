// Device-independent bitmaps: BMP files and packed DIBs (a BITMAPINFO followed by the bits,
// as clipboard data and metafile records carry them).
//
// Reading takes every header size (12 core, 40, 52, 56, 108 V4, 124 V5), both row orders,
// BI_RGB, BI_BITFIELDS (masks after a 40-byte header or inside the longer headers), RLE8 and
// RLE4, 1/4/8/16/24/32 bits. Every size is checked against the input; malformed input raises
// EInvalidGraphic "Bitmap image is not valid" (uncompressed bits too short for the picture say
// how many bytes it needs and has); a run-length picture larger than 4,194,304 pixels
// with more than 256 pixels per byte of its data raises EPictureTooLarge (an EInvalidGraphic)
// before anything is allocated. Decoded pictures are stored uncompressed and
// bottom-up; 32-bit pixels always end up as B, G, R, A bytes (other masks are converted).
#pragma once

#include <cstddef>
#include <string>

#include "platform/graphics/pixel_surface.h"

namespace platform {

struct TDecodedDib {
  TPixelSurface surface;
  // The header declares an alpha channel (an alpha mask of a 32-bit picture).
  bool hasAlpha = false;
  // Bytes of the input used, from its start to the end of the pixel data.
  std::size_t consumed = 0;
};

// A BMP file: BITMAPFILEHEADER, header, masks, colour table, bits. The bits offset of the file
// header is used when it is consistent with the header and the data; when it is 0, points
// outside the data or into the header, the bits are taken right after the colour table, and
// when a long header was cut to its first 40 bytes (masks and colour table following those),
// after that shortened layout.
TDecodedDib DecodeBmp(const Byte* data, std::size_t size);
// A packed DIB: the header, masks and colour table, then the bits right after them.
TDecodedDib DecodePackedDib(const Byte* data, std::size_t size);
// A DIB whose BITMAPINFO and bits lie apart (metafile records).
TDecodedDib DecodeDib(const Byte* info, std::size_t infoSize, const Byte* bits, std::size_t bitsSize);
// The image of a BMP-in-ICO entry: a packed DIB whose header height counts the picture and the
// 1-bit AND mask below it; `consumed` ends at the picture's bits, where the mask starts.
TDecodedDib DecodeIconDib(const Byte* data, std::size_t size);

// Writes a BMP file: 14-byte file header, 40-byte BITMAPINFOHEADER (bit fields after it for
// 16 bits other than 555), the colour table for 1/4/8 bits, bottom-up bits.
std::string EncodeBmp(const TPixelSurface& surface);
// What EncodeBmp writes before the bits: a BMP file is this and then surface.Bits().
std::string EncodeBmpHeaders(const TPixelSurface& surface);
// The same without the file header (a packed DIB).
std::string EncodePackedDib(const TPixelSurface& surface);

}  // namespace platform
