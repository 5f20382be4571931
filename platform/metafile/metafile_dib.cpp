// DIBs for the recorder's bitmap records.
#include "platform/metafile/metafile_dib.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/gdi/pen_brush.h"
#include "platform/gdi/raster_dib.h"
#include "platform/gdi/raster_target.h"

namespace platform {

namespace {

// Resizes the info block to the bare header, so it must come before the PutQuad calls that append
// the colour table.
void PutHeader(TDib& dib, const BITMAPINFOHEADER& header) {
  dib.info.resize(sizeof header);
  std::memcpy(dib.info.data(), &header, sizeof header);
}

// Colour table entries are stored blue first, with a zero reserved byte last.
void PutQuad(TDib& dib, Byte r, Byte g, Byte b) {
  dib.info.push_back(b);
  dib.info.push_back(g);
  dib.info.push_back(r);
  dib.info.push_back(0);
}

// Writes 0x00RRGGBB lowest byte first, which gives the blue, green, red, 0 order of a 32-bit DIB.
void PutPixel32(std::vector<Byte>& bits, std::size_t at, std::uint32_t rgb) {
  bits[at] = static_cast<Byte>(rgb);
  bits[at + 1] = static_cast<Byte>(rgb >> 8);
  bits[at + 2] = static_cast<Byte>(rgb >> 16);
  bits[at + 3] = 0;
}

// What a DIB the recorder cannot store is said to be, as the picture decoder says it.
const char* const kInvalidBitmap = "Bitmap image is not valid";

// Copied rather than read through a cast pointer, because the caller's buffer need not be aligned
// to 4 bytes.
std::uint32_t Rd32(const Byte* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

TDib PatternDib(const TBrushPattern& pattern) {
  TDib dib;
  BITMAPINFOHEADER header;
  header.biWidth = pattern.width;
  header.biHeight = pattern.height;
  const std::size_t w = static_cast<std::size_t>(std::max(pattern.width, 0));
  const std::size_t h = static_cast<std::size_t>(std::max(pattern.height, 0));
  // With fewer pixels than the size calls for, the loops below are skipped and the DIB stays
  // zeroed instead of reading past the vector.
  const bool sized = pattern.pixels.size() >= w * h;
  if (pattern.monochrome) {
    header.biBitCount = 1;
    // Rows are padded to whole 32-bit units: a width of 8 takes 4 bytes, a width of 33 takes 8.
    const std::size_t stride = (w + 31) / 32 * 4;
    header.biSizeImage = static_cast<std::uint32_t>(stride * h);
    header.biClrUsed = 2;
    PutHeader(dib, header);
    PutQuad(dib, 0, 0, 0);
    PutQuad(dib, 255, 255, 255);
    dib.bits.assign(stride * h, 0);
    // Rows are flipped because the DIB is stored bottom-up, and the leftmost pixel is the highest
    // bit. In an 8-row pattern, pixel x = 10 of row 0 goes to stored row 7, byte 1, bit 0x20.
    for (std::size_t y = 0; y < h && sized; ++y)
      for (std::size_t x = 0; x < w; ++x)
        if (pattern.pixels[y * w + x]) dib.bits[(h - 1 - y) * stride + x / 8] |= static_cast<Byte>(0x80 >> (x % 8));
  } else {
    header.biBitCount = 32;
    header.biSizeImage = static_cast<std::uint32_t>(w * h * 4);
    PutHeader(dib, header);
    dib.bits.assign(w * h * 4, 0);
    for (std::size_t y = 0; y < h && sized; ++y)
      for (std::size_t x = 0; x < w; ++x) {
        const std::uint32_t c = pattern.pixels[y * w + x];  // 0x00BBGGRR
        // Swaps red and blue for PutPixel32: 0x00332211 becomes 0x00112233. PatternBrushFromDib
        // makes the same swap in the other direction.
        const std::uint32_t rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        PutPixel32(dib.bits, ((h - 1 - y) * w + x) * 4, rgb);
      }
  }
  return dib;
}

TDib BitmapDib(const TBitmapObject& bitmap, int x, int y, int width, int height) {
  TDib dib;
  BITMAPINFOHEADER header;
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  const std::size_t h = static_cast<std::size_t>(std::max(height, 0));
  // The header takes the clamped sizes, so a negative width or height gives a valid header with no
  // bits instead of a mirrored or huge DIB.
  header.biWidth = static_cast<std::int32_t>(w);
  header.biHeight = static_cast<std::int32_t>(h);
  header.biBitCount = 32;
  header.biSizeImage = static_cast<std::uint32_t>(w * h * 4);
  PutHeader(dib, header);
  dib.bits.assign(w * h * 4, 0);
  for (std::size_t row = 0; row < h; ++row) {
    const int sy = y + static_cast<int>(row);
    // Pixels outside the bitmap are skipped and keep the zeros from assign(), so the result has
    // the requested size even when the rectangle hangs over an edge.
    if (sy < 0 || sy >= bitmap.Height()) continue;
    for (std::size_t col = 0; col < w; ++col) {
      const int sx = x + static_cast<int>(col);
      if (sx < 0 || sx >= bitmap.Width()) continue;
      // PixelValue's result is stored as it comes, without the red and blue swap that brush
      // patterns need.
      PutPixel32(dib.bits, ((h - 1 - row) * w + col) * 4, bitmap.PixelValue(sx, sy));
    }
  }
  return dib;
}

TDib MaskDib(const TBitmapObject& bitmap, int x, int y, int width, int height) {
  TDib dib;
  BITMAPINFOHEADER header;
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  const std::size_t h = static_cast<std::size_t>(std::max(height, 0));
  const std::size_t stride = (w + 31) / 32 * 4;
  header.biWidth = static_cast<std::int32_t>(w);
  header.biHeight = static_cast<std::int32_t>(h);
  header.biBitCount = 1;
  header.biSizeImage = static_cast<std::uint32_t>(stride * h);
  header.biClrUsed = 2;
  PutHeader(dib, header);
  PutQuad(dib, 0, 0, 0);
  PutQuad(dib, 255, 255, 255);
  dib.bits.assign(stride * h, 0);
  for (std::size_t row = 0; row < h; ++row) {
    const int sy = y + static_cast<int>(row);
    if (sy < 0 || sy >= bitmap.Height()) continue;
    for (std::size_t col = 0; col < w; ++col) {
      const int sx = x + static_cast<int>(col);
      if (sx < 0 || sx >= bitmap.Width()) continue;
      // The top byte is masked off so that only colour counts: 0xFF000000 leaves the bit 0,
      // 0x00000001 sets it.
      if (bitmap.PixelValue(sx, sy) & 0xFFFFFF)
        dib.bits[(h - 1 - row) * stride + col / 8] |= static_cast<Byte>(0x80 >> (col % 8));
    }
  }
  return dib;
}

namespace {

// The width and the rows a DIB's header gives (a core header's rows are stored from the bottom).
std::optional<TSize> DibHeaderExtent(const void* info, std::size_t infoSize) {
  if (!info || infoSize < 4) return std::nullopt;
  const auto* in = static_cast<const Byte*>(info);
  const std::uint32_t headerSize = Rd32(in);
  // The 12-byte core header has 16-bit sizes. Its height is returned as positive, so
  // RowFromOtherEnd treats the bitmap as bottom-up.
  if (headerSize == 12 && infoSize >= 12) {
    std::int16_t w, h;
    std::memcpy(&w, in + 4, 2);
    std::memcpy(&h, in + 6, 2);
    return TSize{w, std::abs(h)};
  }
  // Header sizes between the core form and 40 bytes are refused, because the 32-bit fields read
  // below would not be laid out this way.
  if (headerSize < 40 || infoSize < 40) return std::nullopt;
  std::int32_t w, h;
  std::memcpy(&w, in + 4, 4);
  std::memcpy(&h, in + 8, 4);
  // This value has no positive counterpart; refusing it here is what allows DibSize to take the
  // absolute value.
  if (h == INT32_MIN) return std::nullopt;
  return TSize{w, h};
}

}  // namespace

std::optional<TSize> DibSize(const void* info, std::size_t infoSize) {
  std::optional<TSize> size = DibHeaderExtent(info, infoSize);
  if (size) size->cy = std::abs(size->cy);
  return size;
}

std::optional<std::int32_t> DibHeaderRows(const void* info, std::size_t infoSize) {
  const std::optional<TSize> size = DibHeaderExtent(info, infoSize);
  if (!size) return std::nullopt;
  return size->cy;
}

// Its own inverse for a bottom-up bitmap: of 10 rows, 3 rows from row 2 start at 10 - 2 - 3 = 5
// from the other end, and 5 gives 2 again. The 64-bit arguments keep sums of 32-bit record values
// from overflowing.
std::int64_t RowFromOtherEnd(std::int64_t y, std::int64_t height, std::int64_t headerRows) {
  return headerRows > 0 ? headerRows - y - height : y;
}

// Works in stages: read either header form into a 40-byte one, check size and depth, locate the
// colour table, work out how many bytes of bits belong to it, and only then copy. Nothing is
// copied from the table or the bits before its length has been checked against the caller's sizes.
std::optional<TDib> NormalisedDib(const void* info, std::size_t infoSize, const void* bits, std::size_t bitsSize,
                                  std::uint32_t usage, std::string* fault) {
  const auto refuse = [fault](std::string why) -> std::optional<TDib> {
    if (fault) *fault = std::move(why);
    return std::nullopt;
  };
  if (!info || !bits || infoSize < 4) return refuse(kInvalidBitmap);
  const auto* in = static_cast<const Byte*>(info);
  const std::uint32_t headerSize = Rd32(in);
  BITMAPINFOHEADER header;
  std::size_t tableAt = headerSize;
  std::size_t entrySize = 4;
  if (headerSize == 12 && infoSize >= 12) {
    std::int16_t w, h;
    Word planes, count;
    std::memcpy(&w, in + 4, 2);
    std::memcpy(&h, in + 6, 2);
    std::memcpy(&planes, in + 8, 2);
    std::memcpy(&count, in + 10, 2);
    header.biWidth = w;
    header.biHeight = h;
    header.biBitCount = count;
    // A core header's colour table has 3-byte entries; they are widened to 4 bytes when the table
    // is copied.
    entrySize = 3;
  } else if (headerSize >= 40 && infoSize >= headerSize) {
    // Only the first 40 bytes are kept from a longer header, so the size field must be rewritten
    // to match.
    std::memcpy(&header, in, 40);
    header.biSize = 40;
  } else {
    return refuse(kInvalidBitmap);
  }
  if (header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == INT32_MIN) return refuse(kInvalidBitmap);
  const Word bpp = header.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return refuse(kInvalidBitmap);
  // Colour table entries (or the three masks of BI_BITFIELDS, which follow a 40-byte header).
  std::size_t entries = 0;
  // A count of zero or one too large for the depth means the full table: at 8 bits, 0 and 300 both
  // give 256 entries, while 16 gives 16.
  if (bpp <= 8) entries = header.biClrUsed && header.biClrUsed < (1u << bpp) ? header.biClrUsed : (1u << bpp);
  else if (header.biCompression == BI_BITFIELDS) entries = 3;
  else entries = std::min<std::size_t>(header.biClrUsed, 256);
  if (header.biCompression == BI_BITFIELDS && headerSize > 40) tableAt = 40;  // masks inside V4/V5 headers
  const bool indices = usage == DIB_PAL_COLORS && bpp <= 8;  // 16-bit palette indices
  const std::size_t tableBytes = entries * (indices ? 2 : entrySize);
  // The table must lie wholly inside the info block, because the copy below reads tableBytes from
  // it unchecked.
  if (tableAt + tableBytes > infoSize) return refuse(kInvalidBitmap);
  TDib dib;
  // Bits taken from the caller, and the zeros that complete the last row's padding.
  std::size_t taken = 0, padding = 0;
  if (header.biCompression == BI_RGB || header.biCompression == BI_BITFIELDS) {
    const std::uint64_t rows = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(header.biHeight)));
    const std::uint64_t stride = (static_cast<std::uint64_t>(header.biWidth) * bpp + 31) / 32 * 4;
    const std::uint64_t need = stride * rows;
    // The last row may lack its padding, as the decoder allows.
    const std::uint64_t least = need - stride + (static_cast<std::uint64_t>(header.biWidth) * bpp + 7) / 8;
    if (need > 0x7FFFFFFF) return refuse(kInvalidBitmap);
    if (least > bitsSize)
      return refuse("Bitmap image of " + std::to_string(header.biWidth) + " x " + std::to_string(rows) +
                    " pixels needs " + std::to_string(least) + " bytes of data and has " + std::to_string(bitsSize));
    header.biSizeImage = static_cast<std::uint32_t>(need);
    taken = std::min<std::size_t>(need, bitsSize);
    padding = need - taken;
  } else {
    // The length of compressed bits cannot be worked out from width and height, so the header has
    // to state it and the caller has to supply that much.
    if (header.biSizeImage == 0 || header.biSizeImage > bitsSize) return refuse(kInvalidBitmap);
    taken = header.biSizeImage;
  }
  PutHeader(dib, header);
  const Byte* table = in + tableAt;
  // Palette indices are 2 bytes each whatever the header form, so they must not be read as colour
  // triples.
  if (entrySize == 3 && !indices) {
    for (std::size_t i = 0; i < entries; ++i) PutQuad(dib, table[i * 3 + 2], table[i * 3 + 1], table[i * 3]);
  } else {
    // An odd number of 2-byte indices is filled up to a multiple of 4: 3 indices make the block 46
    // bytes long, and it grows to 48.
    dib.info.insert(dib.info.end(), table, table + tableBytes);
    while (dib.info.size() % 4) dib.info.push_back(0);
  }
  const auto* b = static_cast<const Byte*>(bits);
  dib.bits.assign(b, b + taken);
  dib.bits.resize(taken + padding, 0);
  return dib;
}

namespace {
constexpr std::size_t kMaxPatternPixels = 1u << 22;
}  // namespace

HBRUSH PatternBrushFromDib(std::span<const Byte> info, std::span<const Byte> bits, std::uint32_t usage, bool mono) {
  auto view = ParseDib(info.data(), info.size(), bits.data(), bits.size(), usage);
  if (!view || view->Width() <= 0 || view->Rows() <= 0) return 0;
  // Checked before the pixel vector is sized, so that a small record declaring a huge picture
  // cannot force a large allocation. The limit allows, for example, 2048 x 2048.
  if (std::size_t(view->Width()) * std::size_t(view->Rows()) > kMaxPatternPixels) return 0;
  TBrushPattern p;
  p.width = view->Width();
  p.height = view->Rows();
  p.monochrome = mono;
  p.pixels.resize(std::size_t(p.width) * p.height);
  for (int y = 0; y < p.height; ++y) {
    std::uint32_t* row = p.pixels.data() + std::size_t(y) * p.width;
    // The row is read straight into the pattern's own storage and then recoded in place by the
    // loop below.
    view->ReadRow(y, 0, p.width, row);
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t v = row[x] & 0xFFFFFF;
      // Monochrome patterns hold 0 or 1, others 0x00BBGGRR, which is the form PatternDib reads:
      // 0x112233 becomes 0x332211.
      row[x] = mono ? (v != 0 ? 1u : 0u) : ((v & 0xFF) << 16) | (v & 0xFF00) | (v >> 16);
    }
  }
  return CreatePatternBrush(p);
}

}  // namespace platform
