// The Windows-metafile structures a metafile picture meets: the 22-byte placeable header some
// files start with, the 18-byte metafile header, and the clipboard's METAFILEPICT.
#pragma once

#include <cstdint>

#include "platform/rtl/types.h"

namespace platform {

constexpr std::uint32_t WMF_PLACEABLE_KEY = 0x9AC6CDD7;
constexpr Word WMF_DEFAULT_INCH = 1440;  // units per inch when the header says 0

#pragma pack(push, 2)
struct WMFPLACEABLEHEADER {
  std::uint32_t key = WMF_PLACEABLE_KEY;
  Word hmf = 0;
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;  // in `inch` units per inch
  Word inch = 0;
  std::uint32_t reserved = 0;
  Word checksum = 0;  // XOR of the ten words before it
};

struct METAHEADER {
  Word mtType = 1;        // 1 memory, 2 disk
  Word mtHeaderSize = 9;  // in words
  Word mtVersion = 0x300;
  std::uint32_t mtSize = 0;  // whole metafile in words
  Word mtNoObjects = 0;
  std::uint32_t mtMaxRecord = 0;
  Word mtNoParameters = 0;
};
#pragma pack(pop)
static_assert(sizeof(WMFPLACEABLEHEADER) == 22 && sizeof(METAHEADER) == 18);

// The checksum of a placeable header (XOR of its first ten words).
Word WmfPlaceableChecksum(const WMFPLACEABLEHEADER& header);

// A Windows metafile with its mapping: map mode and extents (0.01 mm for the metric modes, or
// a suggested size), as the clipboard and RTF give it.
struct METAFILEPICT {
  std::int32_t mm = 0;
  std::int32_t xExt = 0;
  std::int32_t yExt = 0;
  std::uint32_t hMF = 0;
};

}  // namespace platform
