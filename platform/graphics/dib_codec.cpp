/*
 * Reads and writes device-independent bitmaps, with or without the BMP file header. The decoding
 * entry points share one path: ParseHeader() normalises the header, MakeLayout() works out where
 * masks, colour table and bits lie, and DecodePixels() checks the sizes and fills the surface.
 * They differ in where they look for the bits and in what the consumed count covers. Data that
 * breaks a rule ends in an exception, and sizes are checked before memory for the pixels is
 * claimed. Writing uses a 40-byte header and bottom-up rows, matching the surface's own buffer.
 */
#include "platform/graphics/dib_codec.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/graphics/graphic_errors.h"
#include "platform/rtl/little_endian.h"

namespace platform {
namespace {

// Like BI_BITFIELDS but with a fourth mask for alpha, so 16 bytes of masks follow a 40-byte header
// where BI_BITFIELDS has 12.
constexpr std::uint32_t BI_ALPHABITFIELDS = 6;
// Offsets that BMP files store count from the start of this header, while the parsing below starts
// behind it.
constexpr std::size_t kFileHeaderSize = 14;

[[noreturn]] void InvalidBitmap() { throw EInvalidGraphic("Bitmap image is not valid"); }

// The fields of any header size that decoding needs.
struct Header {
  std::uint32_t size = 0;  // declared header size
  bool core = false;
  Int64 width = 0;
  Int64 height = 0;  // rows, always >= 0
  bool topDown = false;
  int bitCount = 0;
  std::uint32_t compression = BI_RGB;
  std::uint32_t clrUsed = 0;
  TBitFields headerMasks;  // masks inside a header of 52 bytes or more
};

// 12 is the core header with 16-bit sizes and no compression field. The others begin with the same
// 40 bytes and append masks and further fields.
bool KnownHeaderSize(std::uint32_t size) {
  return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Parses the header at `p`; at least 12 (core) or 40 bytes must be there, the rest of a longer
// header only for its masks.
Header ParseHeader(const Byte* p, std::size_t n) {
  if (n < 4) InvalidBitmap();
  Header h;
  h.size = LittleEndian32(p);
  if (!KnownHeaderSize(h.size)) InvalidBitmap();
  if (h.size == 12) {
    if (n < 12) InvalidBitmap();
    h.core = true;
    h.width = LittleEndian16(p + 4);
    h.height = LittleEndian16(p + 6);
    h.bitCount = static_cast<int>(LittleEndian16(p + 10));
    if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24) InvalidBitmap();
    return h;
  }
  if (n < 40) InvalidBitmap();
  h.width = static_cast<std::int32_t>(LittleEndian32(p + 4));
  // Widened to 64 bits before the sign is removed, because -2147483648 has no positive counterpart
  // in 32 bits.
  const Int64 height = static_cast<std::int32_t>(LittleEndian32(p + 8));
  h.topDown = height < 0;
  h.height = height < 0 ? -height : height;
  h.bitCount = static_cast<int>(LittleEndian16(p + 14));
  h.compression = LittleEndian32(p + 16);
  h.clrUsed = LittleEndian32(p + 32);
  if (h.width < 0) InvalidBitmap();
  // Both the declared size and the bytes present must cover the masks; otherwise they stay zero
  // and nothing is read past the end.
  if (h.size >= 52 && n >= 52) h.headerMasks = {LittleEndian32(p + 40), LittleEndian32(p + 44), LittleEndian32(p + 48), 0};
  if (h.size >= 56 && n >= 56) h.headerMasks.alpha = LittleEndian32(p + 52);
  switch (h.compression) {
    case BI_RGB:
      if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 16 && h.bitCount != 24 &&
          h.bitCount != 32) {
        InvalidBitmap();
      }
      break;
    case BI_RLE8:
      // Run-length data is accepted only bottom-up, and DecodeRle() relies on that when it starts
      // at the lowest row.
      if (h.bitCount != 8 || h.topDown) InvalidBitmap();
      break;
    case BI_RLE4:
      if (h.bitCount != 4 || h.topDown) InvalidBitmap();
      break;
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS:
      if (h.bitCount != 16 && h.bitCount != 32) InvalidBitmap();
      break;
    default: InvalidBitmap();  // BI_JPEG, BI_PNG and unknown methods
  }
  return h;
}

// Where masks and colour table lie behind the header, and how many palette entries to use.
struct Layout {
  std::size_t headerBytes = 0;  // header bytes present (the declared size, or 40 when cut)
  std::size_t maskBytes = 0;    // masks right after those header bytes
  std::size_t tableBytes = 0;
  std::size_t tableEntrySize = 4;
  std::size_t paletteEntries = 0;
  std::size_t End() const { return headerBytes + maskBytes + tableBytes; }
};

// With cut set, the header is taken to end after 40 bytes whatever size it declares, and masks and
// table are expected right there.
Layout MakeLayout(const Header& h, bool cut) {
  Layout l;
  l.headerBytes = cut ? 40 : h.size;
  const bool fields = h.compression == BI_BITFIELDS || h.compression == BI_ALPHABITFIELDS;
  // A longer header holds its masks inside, so separate mask bytes exist only behind a 40-byte
  // one.
  if (fields && (cut || h.size == 40)) l.maskBytes = h.compression == BI_ALPHABITFIELDS ? 16 : 12;
  l.tableEntrySize = h.core ? 3 : 4;
  std::uint64_t entries = h.clrUsed;
  if (h.bitCount <= 8) {
    const std::uint64_t full = std::uint64_t{1} << h.bitCount;
    // Zero means a full table, and counts too large are clamped: a 4-bit picture declaring 0 or 20
    // colours gets 16 entries, 64 bytes of table, or 48 with a core header.
    if (entries == 0 || entries > full) entries = full;
    l.paletteEntries = static_cast<std::size_t>(entries);
  } else if (entries > 65536) {
    InvalidBitmap();  // an optional table for true-colour pictures; absurd counts are corrupt
  }
  // Also counts the optional table of true-colour pictures. Its colours are not used, but the bits
  // start behind it.
  l.tableBytes = static_cast<std::size_t>(entries) * l.tableEntrySize;
  return l;
}

// Stride, bytes of a complete pixel block, and the least acceptable (last row's padding may be
// missing).
struct BitsSize {
  Int64 stride = 0;
  Int64 full = 0;
  Int64 least = 0;
};

// A 3 x 2 picture at 24 bits has rows of 9 bytes padded to a stride of 12, so full is 24 and least
// is 24 - 12 + 9 = 21.
BitsSize UncompressedSize(const Header& h) {
  BitsSize s;
  s.stride = DibStride(h.width, h.bitCount);
  if (s.stride < 0) InvalidBitmap();
  // Dividing the limit tests the product below without computing it, so a huge width and height
  // cannot overflow.
  if (h.height > 0 && s.stride > (Int64{1} << 62) / h.height) InvalidBitmap();
  s.full = s.stride * h.height;
  s.least = h.height == 0 ? 0 : s.full - s.stride + (h.width * h.bitCount + 7) / 8;
  return s;
}

bool Compressed(const Header& h) { return h.compression == BI_RLE8 || h.compression == BI_RLE4; }

// Runs set at most 255 pixels per two bytes and leave the rest at index 0, so a few bytes can
// declare any area. Above a fixed size, a run-length picture may have at most this many pixels
// per byte of its data: more would be almost all unset, and only cost the memory and the time.
constexpr Int64 kRunLengthFreePixels = Int64{1} << 22;
constexpr Int64 kRunLengthPixelsPerByte = 256;

// A 4096 x 4096 picture has 16777216 pixels, which is above the free size, so it needs at least
// 16777216 / 256 = 65536 bytes of data.
void CheckRunLengthArea(const Header& h, std::size_t bitsSize) {
  const Int64 pixels = h.width * h.height;  // both below 2^31
  if (pixels <= kRunLengthFreePixels || pixels / kRunLengthPixelsPerByte <= static_cast<Int64>(bitsSize)) return;
  throw EPictureTooLarge("Bitmap image of " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                         " pixels has more pixels than its data of " + std::to_string(bitsSize) + " bytes can set");
}

bool BitsFit(const Header& h, std::size_t available) {
  // The length of run-length data is only known after decoding, so DecodeRle() checks its bounds
  // as it goes.
  if (Compressed(h)) return true;
  return static_cast<Int64>(available) >= UncompressedSize(h).least;
}

void NewSurface(TPixelSurface& surface, const Header& h) {
  // The surface takes int sizes. A top-down height of -2147483648 becomes 2147483648 in the header
  // and is refused here.
  if (h.width > 0x7FFFFFFF || h.height > 0x7FFFFFFF) InvalidBitmap();
  try {
    // Uncompressed bits cover every pixel (BitsFit); RLE leaves skipped pixels at zero.
    if (Compressed(h))
      surface.Reset(static_cast<int>(h.width), static_cast<int>(h.height), h.bitCount);
    else
      surface.ResetForOverwrite(static_cast<int>(h.width), static_cast<int>(h.height), h.bitCount);
  } catch (const Exception&) {
    // Errors the surface raises for a size are reported like any other malformed picture.
    InvalidBitmap();
  }
}

// RLE8/RLE4 bits into the (zeroed) bottom-up buffer; returns the bytes used.
std::size_t DecodeRle(const Header& h, const Byte* bits, std::size_t size, TPixelSurface& surface) {
  const bool four = h.compression == BI_RLE4;
  const Int64 width = h.width, height = h.height;
  const std::size_t stride = surface.Stride();
  Byte* buffer = surface.Bits();
  // y counts rows from the bottom, as the buffer does, so row 0 is the lowest line of the picture.
  Int64 x = 0, y = 0;
  auto put = [&](Byte value) {
    if (x < width) {
      // Tested only when a pixel is really stored, so an end-of-line mark after the last row is
      // accepted.
      if (y >= height) InvalidBitmap();
      Byte* line = buffer + static_cast<std::size_t>(y) * stride;
      if (four) {
        Byte& b = line[x >> 1];
        // The pixel with even x is the high half of the byte and the one with odd x the low half;
        // the other half is kept.
        b = (x & 1) ? static_cast<Byte>((b & 0xF0) | (value & 0x0F)) : static_cast<Byte>((b & 0x0F) | (value << 4));
      } else {
        line[x] = value;
      }
    }
    ++x;  // pixels past the row end are dropped
  };
  std::size_t pos = 0;
  // A code takes two bytes, so a single byte left at the end is ignored.
  while (pos + 2 <= size) {
    const Byte count = bits[pos], code = bits[pos + 1];
    pos += 2;
    if (count > 0) {
      // In RLE4 a run alternates between the two halves of the code: count 5 with code 0x12 gives
      // 1, 2, 1, 2, 1.
      for (int i = 0; i < count; ++i) put(four ? static_cast<Byte>((i & 1) ? (code & 0x0F) : (code >> 4)) : code);
      continue;
    }
    if (code == 0) {  // end of line
      x = 0;
      ++y;
    } else if (code == 1) {  // end of bitmap
      // The position lets the caller work out how much was used; bytes behind the mark are not
      // looked at.
      return pos;
    } else if (code == 2) {  // delta
      if (pos + 2 > size) InvalidBitmap();
      x += bits[pos];
      y += bits[pos + 1];
      pos += 2;
      // A position exactly on the edge is allowed, because nothing is written until the next pixel
      // is put.
      if (x > width || y > height) InvalidBitmap();
    } else {  // absolute run, padded to 16 bits
      const std::size_t bytes = four ? (code + 1u) / 2u : code;
      // Five RLE4 pixels take 3 bytes and are padded to 4; four pixels take 2 and need no padding.
      const std::size_t padded = (bytes + 1) & ~std::size_t{1};
      if (pos + bytes > size) InvalidBitmap();
      for (int i = 0; i < code; ++i) {
        const Byte b = bits[pos + (four ? i / 2 : i)];
        put(four ? static_cast<Byte>((i & 1) ? (b & 0x0F) : (b >> 4)) : b);
      }
      // Only the run's own bytes are required above, so the position is limited here in case the
      // last padding byte is missing.
      pos = std::min(size, pos + padded);
    }
  }
  return pos;  // no end-of-bitmap mark: the data's end ends the picture
}

// Rearranges pixels with unusual masks into the surface's order of blue, green, red, alpha. With
// red in 0xFF, green in 0xFF00 and blue in 0xFF0000, the value 0x00332211 is stored as the bytes
// 33 22 11 00.
void ConvertMasked32(const Header& h, const TBitFields& masks, const Byte* bits, const BitsSize& s,
                     TPixelSurface& surface) {
  for (Int64 row = 0; row < h.height; ++row) {
    const Byte* from = bits + row * s.stride;
    const int y = h.topDown ? static_cast<int>(row) : static_cast<int>(h.height - 1 - row);
    Byte* to = surface.ScanLine(y);
    for (Int64 x = 0; x < h.width; ++x) {
      const std::uint32_t v = LittleEndian32(from + 4 * x);
      to[4 * x] = ExtractChannel(v, masks.blue);
      to[4 * x + 1] = ExtractChannel(v, masks.green);
      to[4 * x + 2] = ExtractChannel(v, masks.red);
      to[4 * x + 3] = masks.alpha ? ExtractChannel(v, masks.alpha) : 0;
    }
  }
}

// Decodes the picture whose masks and colour table are in `info` (laid out as `l`) and whose
// bits start at `bits`; returns the bits' bytes used.
std::size_t DecodePixels(const Header& h, const Layout& l, const Byte* info, std::size_t infoSize, const Byte* bits,
                         std::size_t bitsSize, TDecodedDib& out) {
  // Every read of masks and colour table below depends on this check.
  if (infoSize < l.End()) InvalidBitmap();
  // Comes before NewSurface(), so a header that declares a huge picture with little data fails
  // before its memory is claimed.
  if (!BitsFit(h, bitsSize))
    throw EInvalidGraphic("Bitmap image of " + std::to_string(h.width) + " x " + std::to_string(h.height) + " pixels needs " +
                          std::to_string(UncompressedSize(h).least) + " bytes of data and has " + std::to_string(bitsSize));
  if (Compressed(h)) CheckRunLengthArea(h, bitsSize);
  TPixelSurface& surface = out.surface;
  NewSurface(surface, h);
  if (h.bitCount <= 8) {
    std::vector<RGBQUAD> palette(l.paletteEntries);
    const Byte* table = info + l.headerBytes + l.maskBytes;
    for (std::size_t i = 0; i < l.paletteEntries; ++i) {
      const Byte* e = table + i * l.tableEntrySize;
      // The fourth byte of an entry is not read, since core tables have only three bytes per
      // entry.
      palette[i] = RGBQUAD{e[0], e[1], e[2], 0};
    }
    surface.SetPalette(std::move(palette));
  }
  TBitFields masks;
  const bool fields = h.compression == BI_BITFIELDS || h.compression == BI_ALPHABITFIELDS;
  if (fields) {
    // Masks behind the header are used when the layout has them; otherwise they come from inside a
    // longer header.
    if (l.maskBytes > 0) {
      const Byte* m = info + l.headerBytes;
      masks = {LittleEndian32(m), LittleEndian32(m + 4), LittleEndian32(m + 8), l.maskBytes >= 16 ? LittleEndian32(m + 12) : 0};
    } else {
      masks = h.headerMasks;
    }
    if (!ValidBitFields(masks, h.bitCount)) InvalidBitmap();
  }
  if (Compressed(h)) return DecodeRle(h, bits, bitsSize, surface);

  const BitsSize s = UncompressedSize(h);
  if (surface.Empty()) return 0;
  if (h.bitCount == 16) {
    try {
      // Without masks, 16-bit pixels are read as 5 bits per channel.
      surface.SetBitFields(fields ? masks : kBitFields555);
    } catch (const Exception&) {
      InvalidBitmap();
    }
  }
  // Masks that already match the stored byte order need no conversion, so those pictures take the
  // plain copies below.
  if (h.bitCount == 32 && fields && !(masks.red == 0xFF0000 && masks.green == 0xFF00 && masks.blue == 0xFF &&
                                      (masks.alpha == 0 || masks.alpha == 0xFF000000u))) {
    ConvertMasked32(h, masks, bits, s, surface);
  } else if (!h.topDown) {
    // Limited to the bytes present, since the padding of the last row may be missing: 21 bytes of
    // a 24-byte block are enough for the 3 x 2 example at 24 bits.
    std::memcpy(surface.Bits(), bits, static_cast<std::size_t>(std::min<Int64>(s.full, static_cast<Int64>(bitsSize))));
  } else {
    // Copies rows without their padding, so the last row never reads beyond the least size that
    // was checked.
    const std::size_t rowBytes = static_cast<std::size_t>((h.width * h.bitCount + 7) / 8);
    for (Int64 row = 0; row < h.height; ++row) std::memcpy(surface.ScanLine(static_cast<int>(row)), bits + row * s.stride, rowBytes);
  }
  if (h.bitCount == 32) {
    if (fields) out.hasAlpha = masks.alpha != 0;
    else out.hasAlpha = l.headerBytes >= 56 && h.headerMasks.alpha == 0xFF000000u;
  }
  return static_cast<std::size_t>(std::min<Int64>(s.full, static_cast<Int64>(bitsSize)));
}

// Header, masks and colour table of a packed DIB.
std::string EncodeInfo(const TPixelSurface& surface) {
  const int bitCount = surface.BitCount();
  // BI_RGB already means 555 for 16-bit pixels, so only other fields have to be written out as
  // masks.
  const bool fields = bitCount == 16 && surface.BitFields() != kBitFields555;
  std::vector<RGBQUAD> palette;
  if (bitCount <= 8) {
    palette = surface.Palette().empty() ? DefaultPalette(bitCount) : surface.Palette();
  }
  // A full table is written as 0, which MakeLayout() reads back as full. An 8-bit picture with 16
  // colours writes 16, and the bits then follow after 64 bytes of table.
  const std::uint32_t clrUsed =
      bitCount <= 8 && palette.size() < (std::size_t{1} << bitCount) ? static_cast<std::uint32_t>(palette.size()) : 0;
  std::string out;
  AppendLittleEndian32(out, 40);
  AppendLittleEndian32(out, static_cast<std::uint32_t>(surface.Width()));
  // A positive height marks the rows as bottom-up, the order in which the surface's buffer is
  // appended.
  AppendLittleEndian32(out, static_cast<std::uint32_t>(surface.Height()));
  AppendLittleEndian16(out, 1);
  AppendLittleEndian16(out, static_cast<std::uint32_t>(bitCount));
  AppendLittleEndian32(out, fields ? BI_BITFIELDS : BI_RGB);
  AppendLittleEndian32(out, static_cast<std::uint32_t>(surface.BitsSize()));
  AppendLittleEndian32(out, 0);
  AppendLittleEndian32(out, 0);
  AppendLittleEndian32(out, clrUsed);
  AppendLittleEndian32(out, 0);
  if (fields) {
    AppendLittleEndian32(out, surface.BitFields().red);
    AppendLittleEndian32(out, surface.BitFields().green);
    AppendLittleEndian32(out, surface.BitFields().blue);
  }
  for (const RGBQUAD& q : palette) {
    out.push_back(static_cast<char>(q.rgbBlue));
    out.push_back(static_cast<char>(q.rgbGreen));
    out.push_back(static_cast<char>(q.rgbRed));
    out.push_back(0);
  }
  return out;
}

}  // namespace

TDecodedDib DecodeBmp(const Byte* data, std::size_t size) {
  // Four bytes beyond the file header are needed for the info header's size field.
  if (size < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M') InvalidBitmap();
  const Byte* info = data + kFileHeaderSize;
  const std::size_t infoSize = size - kFileHeaderSize;
  const Header h = ParseHeader(info, infoSize);
  const Layout declared = MakeLayout(h, false);
  const std::uint32_t offBits = LittleEndian32(data + 10);
  TDecodedDib out;

  // The offset is compared with the size first, because the unsigned subtraction would otherwise
  // wrap around.
  auto fitsAt = [&](std::size_t offset) { return offset <= size && BitsFit(h, size - offset); };
  const std::size_t declaredEnd = kFileHeaderSize + declared.End();
  const bool declaredPresent = declared.End() <= infoSize;
  std::size_t offset = 0;
  Layout layout = declared;
  // The stored offset is used only if it lies behind the colour table and leaves enough data. For
  // a 24-bit picture with a 40-byte header the table ends at 54, so an offset of 0 or 30 is passed
  // over and 54 is tried next.
  if (declaredPresent && offBits != 0 && offBits >= declaredEnd && fitsAt(offBits)) {
    offset = offBits;
  } else if (declaredPresent && fitsAt(declaredEnd)) {
    offset = declaredEnd;
  } else if (!h.core && h.size > 40) {
    // A long header cut to its first 40 bytes, masks and colour table behind those.
    layout = MakeLayout(h, true);
    const std::size_t cutEnd = kFileHeaderSize + layout.End();
    if (layout.End() > infoSize || !fitsAt(cutEnd)) InvalidBitmap();
    offset = cutEnd;
  } else {
    InvalidBitmap();
  }
  const std::size_t used = DecodePixels(h, layout, info, infoSize, data + offset, size - offset, out);
  // Counted from the start of the file, including any gap between colour table and bits.
  out.consumed = offset + used;
  return out;
}

TDecodedDib DecodePackedDib(const Byte* data, std::size_t size) {
  const Header h = ParseHeader(data, size);
  const Layout layout = MakeLayout(h, false);
  // Has to come before the subtraction below, which would wrap around for data that is too short.
  if (layout.End() > size) InvalidBitmap();
  TDecodedDib out;
  const std::size_t used = DecodePixels(h, layout, data, size, data + layout.End(), size - layout.End(), out);
  out.consumed = layout.End() + used;
  return out;
}

// Header and bits come from separate buffers, so consumed counts bytes of the bits alone.
TDecodedDib DecodeDib(const Byte* info, std::size_t infoSize, const Byte* bits, std::size_t bitsSize) {
  const Header h = ParseHeader(info, infoSize);
  const Layout layout = MakeLayout(h, false);
  TDecodedDib out;
  out.consumed = DecodePixels(h, layout, info, infoSize, bits, bitsSize, out);
  return out;
}

TDecodedDib DecodeIconDib(const Byte* data, std::size_t size) {
  Header h = ParseHeader(data, size);
  if (h.topDown || Compressed(h)) InvalidBitmap();
  // An icon declares the height of its colour rows and mask rows together: 32 x 64 stands for a 32
  // x 32 picture. Halving it before decoding limits the size checks to the colour rows, and
  // consumed then ends where the mask begins.
  h.height /= 2;
  const Layout layout = MakeLayout(h, false);
  if (layout.End() > size) InvalidBitmap();
  TDecodedDib out;
  const std::size_t used = DecodePixels(h, layout, data, size, data + layout.End(), size - layout.End(), out);
  out.consumed = layout.End() + used;
  return out;
}

std::string EncodePackedDib(const TPixelSurface& surface) {
  std::string out = EncodeInfo(surface);
  out.append(reinterpret_cast<const char*>(surface.Bits()), surface.BitsSize());
  return out;
}

// The size field already includes the pixel data, although only the headers are returned; the
// caller must write exactly BitsSize() bytes of pixels behind them.
std::string EncodeBmpHeaders(const TPixelSurface& surface) {
  const std::string info = EncodeInfo(surface);
  const std::size_t total = kFileHeaderSize + info.size() + surface.BitsSize();
  // The file header stores the total in 32 bits, so a larger picture is refused, not written with
  // a truncated size.
  if (total > 0xFFFFFFFFu) throw EInvalidGraphic("Bitmap image is not valid");
  std::string out;
  out.reserve(total - surface.BitsSize());
  out += "BM";
  AppendLittleEndian32(out, static_cast<std::uint32_t>(total));
  AppendLittleEndian32(out, 0);
  AppendLittleEndian32(out, static_cast<std::uint32_t>(kFileHeaderSize + info.size()));
  out += info;
  return out;
}

std::string EncodeBmp(const TPixelSurface& surface) {
  std::string out = EncodeBmpHeaders(surface);
  out.append(reinterpret_cast<const char*>(surface.Bits()), surface.BitsSize());
  return out;
}

}  // namespace platform
