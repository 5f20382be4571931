// The Windows-metafile structures a metafile picture meets: the 22-byte placeable header some
// files start with, the 18-byte metafile header, the clipboard's METAFILEPICT, and the record
// numbers. A record is its size in 16-bit words (32 bits), its function (16 bits) and its
// parameters, all little-endian; most records list their coordinates last to first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/rtl/types.h"

namespace platform {

constexpr std::uint32_t WMF_PLACEABLE_KEY = 0x9AC6CDD7;
constexpr Word WMF_DEFAULT_INCH = 1440;  // units per inch when the header says 0
// Records name objects by a 16-bit index into the object table.
constexpr std::size_t kWmfMaxObjectSlots = 0xFFFF;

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

// ---- record functions ----

constexpr Word META_EOF = 0x0000;
constexpr Word META_SAVEDC = 0x001E;
constexpr Word META_REALIZEPALETTE = 0x0035;
constexpr Word META_SETPALENTRIES = 0x0037;
constexpr Word META_CREATEPALETTE = 0x00F7;
constexpr Word META_SETBKMODE = 0x0102;
constexpr Word META_SETMAPMODE = 0x0103;
constexpr Word META_SETROP2 = 0x0104;
constexpr Word META_SETRELABS = 0x0105;
constexpr Word META_SETPOLYFILLMODE = 0x0106;
constexpr Word META_SETSTRETCHBLTMODE = 0x0107;
constexpr Word META_SETTEXTCHAREXTRA = 0x0108;
constexpr Word META_RESTOREDC = 0x0127;
constexpr Word META_INVERTREGION = 0x012A;
constexpr Word META_PAINTREGION = 0x012B;
constexpr Word META_SELECTCLIPREGION = 0x012C;
constexpr Word META_SELECTOBJECT = 0x012D;
constexpr Word META_SETTEXTALIGN = 0x012E;
constexpr Word META_RESIZEPALETTE = 0x0139;
constexpr Word META_DIBCREATEPATTERNBRUSH = 0x0142;
constexpr Word META_SETLAYOUT = 0x0149;
constexpr Word META_DELETEOBJECT = 0x01F0;
constexpr Word META_CREATEPATTERNBRUSH = 0x01F9;
constexpr Word META_SETBKCOLOR = 0x0201;
constexpr Word META_SETTEXTCOLOR = 0x0209;
constexpr Word META_SETTEXTJUSTIFICATION = 0x020A;
constexpr Word META_SETWINDOWORG = 0x020B;
constexpr Word META_SETWINDOWEXT = 0x020C;
constexpr Word META_SETVIEWPORTORG = 0x020D;
constexpr Word META_SETVIEWPORTEXT = 0x020E;
constexpr Word META_OFFSETWINDOWORG = 0x020F;
constexpr Word META_OFFSETVIEWPORTORG = 0x0211;
constexpr Word META_LINETO = 0x0213;
constexpr Word META_MOVETO = 0x0214;
constexpr Word META_OFFSETCLIPRGN = 0x0220;
constexpr Word META_FILLREGION = 0x0228;
constexpr Word META_SETMAPPERFLAGS = 0x0231;
constexpr Word META_SELECTPALETTE = 0x0234;
constexpr Word META_CREATEPENINDIRECT = 0x02FA;
constexpr Word META_CREATEFONTINDIRECT = 0x02FB;
constexpr Word META_CREATEBRUSHINDIRECT = 0x02FC;
constexpr Word META_POLYGON = 0x0324;
constexpr Word META_POLYLINE = 0x0325;
constexpr Word META_SCALEWINDOWEXT = 0x0410;
constexpr Word META_SCALEVIEWPORTEXT = 0x0412;
constexpr Word META_EXCLUDECLIPRECT = 0x0415;
constexpr Word META_INTERSECTCLIPRECT = 0x0416;
constexpr Word META_ELLIPSE = 0x0418;
constexpr Word META_FLOODFILL = 0x0419;
constexpr Word META_RECTANGLE = 0x041B;
constexpr Word META_SETPIXEL = 0x041F;
constexpr Word META_FRAMEREGION = 0x0429;
constexpr Word META_ANIMATEPALETTE = 0x0436;
constexpr Word META_TEXTOUT = 0x0521;
constexpr Word META_POLYPOLYGON = 0x0538;
constexpr Word META_EXTFLOODFILL = 0x0548;
constexpr Word META_ROUNDRECT = 0x061C;
constexpr Word META_PATBLT = 0x061D;
constexpr Word META_ESCAPE = 0x0626;
constexpr Word META_CREATEREGION = 0x06FF;
constexpr Word META_ARC = 0x0817;
constexpr Word META_PIE = 0x081A;
constexpr Word META_CHORD = 0x0830;
constexpr Word META_BITBLT = 0x0922;
constexpr Word META_DIBBITBLT = 0x0940;
constexpr Word META_EXTTEXTOUT = 0x0A32;
constexpr Word META_STRETCHBLT = 0x0B23;
constexpr Word META_DIBSTRETCHBLT = 0x0B41;
constexpr Word META_SETDIBTODEV = 0x0D33;
constexpr Word META_STRETCHDIB = 0x0F43;

// Whether a record of this function puts a new object into the object table.
bool IsWmfCreateRecord(Word function);

// The fixed part of the font record (the face name, up to 32 bytes, follows).
constexpr std::size_t kWmfFontFixedSize = 18;
constexpr std::size_t kWmfFaceNameSize = 32;

// A packed DIB (BITMAPINFO with its colour table, then the bits) cut in two: the header and
// table as the header describes them, and the rest. Nothing when the header does not fit.
struct TPackedDib {
  std::span<const Byte> info;
  std::span<const Byte> bits;
};
std::optional<TPackedDib> SplitPackedDib(std::span<const Byte> dib, std::uint32_t usage);

}  // namespace platform
