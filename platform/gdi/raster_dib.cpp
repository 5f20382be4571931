/*
 * Turns BITMAPINFO bytes and pixel bytes into a view that hands out rows as 0x00RRGGBB. ParseDib
 * does the checking once: header, channel masks, colour table and the number of whole rows
 * present; the row readers then rely on those results and test only row and column. The view
 * copies the colour table but keeps a bare pointer to the pixel bytes, so the caller's buffer must
 * outlive it. The two size functions share the header reader and the stride formula with the
 * parser.
 */
#include "platform/gdi/raster_dib.h"

#include <bit>
#include <cstring>

#include "platform/gdi/palette.h"

namespace platform {
namespace {

// Copied with memcpy because the bytes may start at any address, where a direct 32-bit read could
// be misaligned.
std::uint32_t HeaderU32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
std::int32_t HeaderI32(const std::uint8_t* p) { return static_cast<std::int32_t>(HeaderU32(p)); }
std::uint16_t HeaderU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

struct THeader {
  std::uint32_t size = 0;
  // Held in 64 bits so that a height of -2^31 can be negated, and width times bit count
  // multiplied, without overflow.
  std::int64_t width = 0, height = 0;
  int bitCount = 0;
  std::uint32_t compression = 0, clrUsed = 0;
  bool core = false;
};

std::optional<THeader> ReadHeader(const std::uint8_t* p, std::size_t n) {
  if (!p || n < 4) return std::nullopt;
  THeader h;
  h.size = HeaderU32(p);
  // The core header has unsigned 16-bit sizes, so its height never comes out negative and its rows
  // are always bottom-up. Compression and clrUsed stay 0, which means BI_RGB and a full table.
  if (h.size == 12) {
    if (n < 12) return std::nullopt;
    h.core = true;
    h.width = HeaderU16(p + 4);
    h.height = HeaderU16(p + 6);
    h.bitCount = HeaderU16(p + 10);
  } else if (h.size >= 40 && h.size <= n) {
    h.width = HeaderI32(p + 4);
    h.height = HeaderI32(p + 8);
    h.bitCount = HeaderU16(p + 14);
    h.compression = HeaderU32(p + 16);
    h.clrUsed = HeaderU32(p + 32);
  } else {
    return std::nullopt;
  }
  return h;
}

// A clrUsed of 0 or beyond the full size means the full table: at 4 bits, 0 gives 16, 10 gives 10
// and 300 gives 16. Above 8 bits no table is counted, even if clrUsed is set.
std::size_t TableEntries(const THeader& h) {
  if (h.bitCount > 8) return 0;
  std::size_t full = std::size_t{1} << h.bitCount;
  return h.clrUsed != 0 && h.clrUsed < full ? h.clrUsed : full;
}

// Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, and (120 + 31) / 32
// * 4 gives 16.
std::size_t Stride(std::int64_t width, int bitCount) {
  return static_cast<std::size_t>(((width * bitCount + 31) / 32) * 4);
}

}  // namespace

// Expects x inside the row; ReadStoredRow checks that before calling. Indexes past a shortened
// colour table give black.
std::uint32_t TDibView::Decode(const std::uint8_t* row, int x) const {
  switch (bitCount_) {
    case 1: {
      // The leftmost pixel is the highest bit: x = 10 reads byte 1 with a shift of 5.
      std::size_t i = (row[x >> 3] >> (7 - (x & 7))) & 1;
      return i < palette_.size() ? palette_[i] : 0;
    }
    case 4: {
      std::size_t i = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
      return i < palette_.size() ? palette_[i] : 0;
    }
    case 8: {
      std::size_t i = row[x];
      return i < palette_.size() ? palette_[i] : 0;
    }
    case 24: {
      const std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
      return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
    }
    default: {
      std::uint32_t v = bitCount_ == 16 ? HeaderU16(row + static_cast<std::size_t>(x) * 2)
                                        : HeaderU32(row + static_cast<std::size_t>(x) * 4);
      if (!bitFields_ && bitCount_ == 32) return v & 0xFFFFFF;
      std::uint32_t out = 0;
      for (int c = 0; c < 3; ++c) {
        std::uint32_t value = (v & masks_[c]) >> shifts_[c];
        std::uint32_t max = widths_[c] >= 32 ? 0xFFFFFFFFu : ((1u << widths_[c]) - 1);
        // Scales a channel of any width to 0..255 with rounding: 16 in a 5-bit channel gives (16 *
        // 255 + 15) / 31 = 132, and 31 gives 255. The product needs 64 bits for wide masks, and an
        // empty mask has max 0 and must not reach the division.
        std::uint32_t byte = max ? static_cast<std::uint32_t>((static_cast<std::uint64_t>(value) * 255 + max / 2) / max) : 0;
        out |= byte << (16 - 8 * c);
      }
      return out;
    }
  }
}

void TDibView::ReadStoredRow(int row, int x0, int count, std::uint32_t* out) const {
  if (row < 0 || row >= rows_) {
    std::fill(out, out + count, 0u);
    return;
  }
  const std::uint8_t* bytes = bits_ + static_cast<std::size_t>(row) * stride_;
  // This path has no test per pixel, so the whole span must lie inside the row; spans that stick
  // out take the loop below, which writes 0 for the outside part.
  if (bitCount_ == 32 && !bitFields_ && x0 >= 0 && x0 + count <= width_) {
    // The common screen format, a word a pixel: read as whole words.
    const std::uint8_t* p = bytes + static_cast<std::size_t>(x0) * 4;
    for (int i = 0; i < count; ++i, p += 4) out[i] = HeaderU32(p) & 0xFFFFFF;
    return;
  }
  for (int i = 0; i < count; ++i) {
    int x = x0 + i;
    out[i] = (x >= 0 && x < width_) ? Decode(bytes, x) : 0;
  }
}

std::optional<TDibView> ParseDib(const void* infoBytes, std::size_t infoSize, const void* bitsBytes,
                                 std::size_t bitsSize, std::uint32_t usage, const TPaletteObject* palette,
                                 int maxRows) {
  const auto* info = static_cast<const std::uint8_t*>(infoBytes);
  std::optional<THeader> h = ReadHeader(info, infoSize);
  if (!h || !bitsBytes) return std::nullopt;
  if (h->width <= 0 || h->width > 65535 || h->height == 0 || h->height < -65535 || h->height > 65535) {
    return std::nullopt;
  }
  int bc = h->bitCount;
  if (bc != 1 && bc != 4 && bc != 8 && bc != 16 && bc != 24 && bc != 32) return std::nullopt;
  bool bitFields = h->compression == BI_BITFIELDS;
  if (h->compression != BI_RGB && !(bitFields && (bc == 16 || bc == 32))) return std::nullopt;

  TDibView v;
  v.width_ = static_cast<int>(h->width);
  v.height_ = static_cast<int>(h->height < 0 ? -h->height : h->height);
  v.bottomUp_ = h->height > 0;
  v.bitCount_ = bc;
  // Plain 16-bit data is handled as bit fields with the fixed 5-5-5 masks set below, so Decode
  // needs a single path for it.
  v.bitFields_ = bitFields || bc == 16;
  std::size_t offset = h->size;
  if (bc == 16 && !bitFields) {
    v.masks_[0] = 0x7C00;
    v.masks_[1] = 0x03E0;
    v.masks_[2] = 0x001F;
  } else if (bitFields) {
    // The masks follow a 40-byte header, or lie inside a larger one.
    constexpr std::size_t at = 40;
    if (at + 12 > infoSize) return std::nullopt;
    for (int c = 0; c < 3; ++c) v.masks_[c] = HeaderU32(info + at + 4 * c);
    // Here the masks sit between header and colour table, which therefore starts at byte 52.
    if (h->size == 40) offset += 12;
  }
  if (v.bitFields_) {
    for (int c = 0; c < 3; ++c) {
      std::uint32_t m = v.masks_[c];
      v.shifts_[c] = m ? std::countr_zero(m) : 0;
      v.widths_[c] = m ? std::popcount(m) : 0;
      // Shifted down, a mask of one run equals 2^width - 1: 0x07E0 has shift 5 and width 6 and
      // gives 0x3F. 0x0A00 has two bits with a hole and gives 5 instead of 3. Width 32 is handled
      // apart because shifting a 32-bit value by 32 is undefined.
      if (m && (m >> v.shifts_[c]) != ((v.widths_[c] >= 32) ? 0xFFFFFFFFu : (1u << v.widths_[c]) - 1)) {
        return std::nullopt;  // masks must be one run of bits
      }
    }
  }
  std::size_t entries = TableEntries(*h);
  std::size_t entrySize = h->core ? 3 : (usage == DIB_PAL_COLORS ? 2 : 4);
  if (entries > (infoSize - std::min(offset, infoSize)) / entrySize) {
    // Tables cut short keep what is there (the rest reads as black).
    entries = (infoSize - std::min(offset, infoSize)) / entrySize;
  }
  for (std::size_t i = 0; i < entries; ++i) {
    const std::uint8_t* e = info + offset + i * entrySize;
    if (usage == DIB_PAL_COLORS && !h->core) {
      std::uint16_t index = HeaderU16(e);
      std::uint32_t rgb = 0;
      // An index without a palette entry still adds a black one, so that later entries keep their
      // positions.
      if (palette && index < palette->entries.size()) {
        const PALETTEENTRY& p = palette->entries[index];
        rgb = (static_cast<std::uint32_t>(p.peRed) << 16) | (p.peGreen << 8) | p.peBlue;
      }
      v.palette_.push_back(rgb);
    } else {
      v.palette_.push_back(e[0] | (e[1] << 8) | (static_cast<std::uint32_t>(e[2]) << 16));
    }
  }
  v.stride_ = Stride(h->width, bc);
  // Only whole rows count: 40 bytes at a stride of 16 make 2 rows, and the last 8 bytes are
  // ignored.
  std::size_t rows = v.stride_ ? bitsSize / v.stride_ : 0;
  std::size_t want = static_cast<std::size_t>(v.height_);
  if (maxRows >= 0) want = std::min(want, static_cast<std::size_t>(maxRows));
  v.rows_ = static_cast<int>(std::min(rows, want));
  if (v.rows_ <= 0) return std::nullopt;
  v.bits_ = static_cast<const std::uint8_t*>(bitsBytes);
  return v;
}

// No buffer length is known, so the header's own size is passed as the limit; the caller must
// vouch that the memory is really there. A 40-byte header at 8 bits with clrUsed 0 gives 40 + 256
// * 4 = 1064.
std::size_t DibInfoBytes(const void* info) {
  const auto* p = static_cast<const std::uint8_t*>(info);
  if (!p) return 0;
  std::uint32_t size = HeaderU32(p);
  std::optional<THeader> h = ReadHeader(p, size == 12 ? 12 : std::max<std::uint32_t>(size, 40));
  if (!h) return 0;
  std::size_t bytes = h->size + TableEntries(*h) * (h->core ? 3 : 4);
  if (h->compression == BI_BITFIELDS && h->size == 40) bytes += 12;
  return bytes;
}

std::size_t DibBitsBytes(const void* info) {
  const auto* p = static_cast<const std::uint8_t*>(info);
  if (!p) return 0;
  std::uint32_t size = HeaderU32(p);
  std::optional<THeader> h = ReadHeader(p, size == 12 ? 12 : std::max<std::uint32_t>(size, 40));
  if (!h || h->width <= 0 || h->width > 65535 || h->bitCount <= 0 || h->bitCount > 32) return 0;
  // The sign of the height only tells the row order, so -10 and 10 need the same number of bytes.
  std::int64_t rows = h->height < 0 ? -h->height : h->height;
  return Stride(h->width, h->bitCount) * static_cast<std::size_t>(rows);
}

}  // namespace platform
