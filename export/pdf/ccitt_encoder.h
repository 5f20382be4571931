// The fax encoder of the PDF image path: a bilevel picture as CCITT Group 3 one-dimensional data
// (ITU-T T.4 modified Huffman, /K 0) or Group 4 two-dimensional data (ITU-T T.6, /K -1).
//
// What holds:
// - The data decode under /CCITTFaxDecode with /Columns width, /Rows height and no other
//   parameter: rows are not byte-aligned, no end-of-line code is written, 0 bits are black.
// - Every row starts with a white run (of length 0 when its first pixel is black); runs longer
//   than 2560 pixels repeat the 2560 make-up code.
// - Group 4 data always close with the end-of-facsimile block; Group 3 data have no end code.
// - The last byte is padded with 0 bits; the work is linear in the number of pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/core/engine_types.h"
#include "platform/graphics/bitmap.h"

namespace ox {

// A bilevel picture: one byte per pixel, rows top to bottom, nonzero for black.
struct ToxFaxPixels {
  Integer Width = 0, Height = 0;
  std::vector<std::uint8_t> Black;

  bool IsBlack(Integer X, Integer Y) const {
    return Black[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(X)] != 0;
  }
};

// The pixels of a bitmap of any format: black where the colour is darker than mid grey.
ToxFaxPixels FaxPixelsOf(const platform::TBitmap& Bitmap);

// Group 3 for ifCCITT3, Group 4 for any other format. An empty picture gives Group 3 nothing and
// Group 4 only its end block.
std::string EncodeCCITT(const ToxFaxPixels& Pixels, ToxOutputImageFormat Format);

}  // namespace ox
