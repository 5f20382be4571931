/*
 * Helpers for raw metafile data: a checksum, a test for creation records and the split of a packed
 * DIB.
 */
#include "platform/metafile/wmf_records.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi_types.h"

namespace platform {

Word WmfPlaceableChecksum(const WMFPLACEABLEHEADER& header) {
  // With 2-byte packing the checksum sits at byte 20, so the ten words read here are all that
  // precedes it.
  const auto* words = reinterpret_cast<const Byte*>(&header);
  Word sum = 0;
  for (int i = 0; i < 10; ++i) sum ^= static_cast<Word>(words[2 * i] | (words[2 * i + 1] << 8));
  return sum;
}

bool IsWmfCreateRecord(Word function) {
  switch (function) {
    case META_CREATEPALETTE:
    case META_CREATEPATTERNBRUSH:
    case META_CREATEPENINDIRECT:
    case META_CREATEFONTINDIRECT:
    case META_CREATEBRUSHINDIRECT:
    case META_CREATEREGION:
    case META_DIBCREATEPATTERNBRUSH: return true;
    default: return false;
  }
}

std::optional<TPackedDib> SplitPackedDib(std::span<const Byte> dib, std::uint32_t usage) {
  if (dib.size() < 12) return std::nullopt;
  std::uint32_t headerSize;
  std::memcpy(&headerSize, dib.data(), 4);
  std::uint64_t infoSize = 0;
  if (headerSize == 12) {
    Word bitCount;
    std::memcpy(&bitCount, dib.data() + 10, 2);
    // The 12-byte header has no count of colours, so the table is full: 8 bits give 256 entries of
    // 3 bytes, 780 bytes in all.
    const std::uint64_t entries = bitCount <= 8 ? (1u << bitCount) : 0;
    infoSize = 12 + entries * (usage == DIB_PAL_COLORS ? 2 : 3);
  } else if (headerSize >= 40) {
    if (dib.size() < 40) return std::nullopt;
    BITMAPINFOHEADER h;
    std::memcpy(&h, dib.data(), sizeof h);
    std::uint64_t entries = 0;
    if (h.biBitCount <= 8) {
      const std::uint32_t full = 1u << h.biBitCount;
      // No count, or one too large, means a full table: 4 bits give 16 entries, 40 + 64 = 104
      // bytes.
      entries = h.biClrUsed && h.biClrUsed < full ? h.biClrUsed : full;
    } else {
      entries = std::min<std::uint32_t>(h.biClrUsed, 256);
    }
    infoSize = headerSize + entries * (usage == DIB_PAL_COLORS && h.biBitCount <= 8 ? 2 : 4);
    // Three 4-byte masks follow a 40-byte header; larger headers hold the masks themselves.
    if (h.biCompression == BI_BITFIELDS && headerSize == 40) infoSize += 12;
  } else {
    return std::nullopt;
  }
  if (infoSize > dib.size()) return std::nullopt;
  // Both spans point into `dib`, which must outlive them.
  return TPackedDib{dib.first(static_cast<std::size_t>(infoSize)), dib.subspan(static_cast<std::size_t>(infoSize))};
}

}  // namespace platform
