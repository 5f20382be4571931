// Device-independent bitmaps as the recorder stores them: a BITMAPINFO with a 40-byte header
// (and its colour table) plus the bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace platform {

struct TBrushPattern;
class TBitmapObject;

struct TDib {
  std::vector<Byte> info;  // BITMAPINFOHEADER + colour table
  std::vector<Byte> bits;
};

// A brush pattern: 1 bit per pixel with a black/white table for monochrome patterns (bit 0 =
// black, drawn in the text colour), else 32 bits per pixel; rows bottom-up.
TDib PatternDib(const TBrushPattern& pattern);
// `width` x `height` pixels of a bitmap from (x, y) as a 32-bit bottom-up DIB; pixels outside
// the bitmap are black.
TDib BitmapDib(const TBitmapObject& bitmap, int x, int y, int width, int height);
// The same region as a 1-bit DIB (black/white table): 1 where the pixel is not black.
TDib MaskDib(const TBitmapObject& bitmap, int x, int y, int width, int height);
// A DIB from outside (`infoSize` and `bitsSize` bytes) with a 40-byte header: core and V4/V5
// headers are rewritten, the colour table and bits are cut to what the header says, and a last
// row that lacks its padding gets it. Nothing when the header is unusable or the bits are too
// short, and then why in `fault` (when given), in the picture decoder's words.
std::optional<TDib> NormalisedDib(const void* info, std::size_t infoSize, const void* bits, std::size_t bitsSize,
                                  std::uint32_t usage, std::string* fault = nullptr);

// The width and the number of rows a DIB's header declares; nothing for a header too short to
// say.
std::optional<TSize> DibSize(const void* info, std::size_t infoSize);
// The rows a DIB's header declares as it gives them: negative for a bitmap stored top row first.
std::optional<std::int32_t> DibHeaderRows(const void* info, std::size_t infoSize);

// The first of the `height` rows from row `y` of a bitmap whose header gives `headerRows`,
// counted from the bitmap's other end: a row counted from the top of a bottom-up bitmap as one
// counted from its bottom (as StretchDIBits counts them), and the other way round. A top-down
// bitmap's rows are counted from its top either way: `y` stays. A negative height keeps the
// rectangle's rows and their mirrored order.
std::int64_t RowFromOtherEnd(std::int64_t y, std::int64_t height, std::int64_t headerRows);

// A pattern brush from a packed DIB of a metafile (colours as read, or 1 for every non-black
// pixel when `monochrome`); 0 when the DIB is unusable or above 4M pixels.
HBRUSH PatternBrushFromDib(std::span<const Byte> info, std::span<const Byte> bits, std::uint32_t usage,
                           bool monochrome);

}  // namespace platform
