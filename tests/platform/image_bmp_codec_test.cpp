// BMP files and packed DIBs: round trips, header variants, bits-offset repair, RLE, and a table
// of malformed inputs that must be refused.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/dib_codec.h"
#include "platform/graphics/graphic.h"
#include "platform/rtl/streams.h"
#include "tests/support/little_endian_bytes.h"

namespace platform {
namespace {

using zt_test::LittleEndianBytes;

std::string FileHeader(std::uint32_t fileSize, std::uint32_t offBits) {
  return LittleEndianBytes().u8('B').u8('M').u32(fileSize).u32(0).u32(offBits).s;
}

// A header of `size` bytes (40, 52, 56, 108, 124) with the BITMAPINFOHEADER fields and masks.
std::string InfoHeader(std::uint32_t size, std::int32_t width, std::int32_t height, unsigned bits,
                       std::uint32_t compression, std::uint32_t clrUsed = 0, TBitFields masks = {}) {
  LittleEndianBytes b;
  b.u32(size).u32(static_cast<std::uint32_t>(width)).u32(static_cast<std::uint32_t>(height)).u16(1).u16(bits);
  b.u32(compression).u32(0).u32(0).u32(0).u32(clrUsed).u32(0);
  if (size >= 52) b.u32(masks.red).u32(masks.green).u32(masks.blue);
  if (size >= 56) b.u32(masks.alpha);
  b.zeros(size - b.s.size());
  return b.s;
}

std::string Palette(std::initializer_list<std::uint32_t> rgbs) {
  LittleEndianBytes b;
  for (std::uint32_t c : rgbs) b.u8(GetBValue(c)).u8(GetGValue(c)).u8(GetRValue(c)).u8(0);
  return b.s;
}

// A whole file with the correct bits offset.
std::string File(const std::string& info, const std::string& bits) {
  return FileHeader(static_cast<std::uint32_t>(14 + info.size() + bits.size()), static_cast<std::uint32_t>(14 + info.size())) +
         info + bits;
}

TDecodedDib Decode(const std::string& file) {
  return DecodeBmp(reinterpret_cast<const Byte*>(file.data()), file.size());
}

// A picture with every pixel value exercised (deterministic pseudo-random).
TPixelSurface Sample(int bits, int width, int height, const TBitFields& masks = kBitFields555) {
  TPixelSurface s(width, height, bits);
  if (bits == 16) s.SetBitFields(masks);
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  if (bits <= 8) {
    std::vector<RGBQUAD> palette;
    for (int i = 0; i < (1 << bits) - (bits == 8 ? 3 : 0); ++i) {
      const std::uint32_t v = next();
      palette.push_back(RGBQUAD{Byte(v >> 8), Byte(v >> 16), Byte(v >> 24), 0});
    }
    s.SetPalette(palette);
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t v = next() >> 4;
      if (bits <= 8) v %= static_cast<std::uint32_t>(s.Palette().size());
      else if (bits == 16) v &= masks.red | masks.green | masks.blue;
      else if (bits == 24) v &= 0xFFFFFF;
      s.SetPixelValue(x, y, v);
    }
  }
  return s;
}

bool SamePalette(const std::vector<RGBQUAD>& a, const std::vector<RGBQUAD>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(RGBQUAD)) == 0);
}

void ExpectSamePixels(const TPixelSurface& a, const TPixelSurface& b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  ASSERT_EQ(a.BitCount(), b.BitCount());
  EXPECT_TRUE(SamePalette(a.Palette(), b.Palette()));
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) ASSERT_EQ(a.GetPixelValue(x, y), b.GetPixelValue(x, y)) << x << "," << y;
}

TEST(BmpCodec, RoundTripsEveryBitCount) {
  struct Case {
    int bits;
    TBitFields masks;
  };
  for (const Case& c : {Case{1, {}}, Case{4, {}}, Case{8, {}}, Case{16, kBitFields555}, Case{16, kBitFields565},
                        Case{24, {}}, Case{32, {}}}) {
    SCOPED_TRACE(c.bits);
    const TPixelSurface sample = Sample(c.bits, 13, 5, c.masks);
    const std::string file = EncodeBmp(sample);
    const TDecodedDib back = Decode(file);
    ExpectSamePixels(sample, back.surface);
    EXPECT_EQ(back.surface.BitFields(), sample.BitFields());
    EXPECT_EQ(back.consumed, file.size());
    // The file header: size and bits offset agree with what was written.
    const std::uint32_t clr = c.bits == 8 ? 253 : 0;
    const std::size_t table = c.bits <= 8 ? (clr ? clr : (1u << c.bits)) * 4 : (c.masks == kBitFields565 ? 12 : 0);
    EXPECT_EQ(static_cast<Byte>(file[10]) | static_cast<Byte>(file[11]) << 8, static_cast<int>(54 + table));
    EXPECT_EQ(static_cast<Byte>(file[2]) | static_cast<Byte>(file[3]) << 8, static_cast<int>(file.size()));

    const std::string packed = EncodePackedDib(sample);
    const TDecodedDib fromPacked = DecodePackedDib(reinterpret_cast<const Byte*>(packed.data()), packed.size());
    ExpectSamePixels(sample, fromPacked.surface);
    EXPECT_EQ(packed, file.substr(14));

    // A bitmap saves the same file.
    TBitmap bitmap;
    bitmap.SetSurface(TPixelSurface(sample));
    TMemoryStream saved;
    bitmap.SaveToStream(saved);
    EXPECT_EQ(std::string(static_cast<const char*>(saved.Memory()), static_cast<std::size_t>(saved.Size())), file);
  }
}

TEST(BmpCodec, TopDownAndBottomUpRowsGiveTheSamePicture) {
  // 24 bits, 2 x 2: rows padded to 8 bytes. Top row red, blue; bottom row green, white.
  const std::string top = LittleEndianBytes().raw("\x00\x00\xFF\xFF\x00\x00", 6).zeros(2).s;
  const std::string bottom = LittleEndianBytes().raw("\x00\xFF\x00\xFF\xFF\xFF", 6).zeros(2).s;
  for (bool topDown : {false, true}) {
    const std::string file = File(InfoHeader(40, 2, topDown ? -2 : 2, 24, BI_RGB), topDown ? top + bottom : bottom + top);
    const TPixelSurface s = Decode(file).surface;
    EXPECT_EQ(s.GetPixel(0, 0), 0x0000FFu) << topDown;
    EXPECT_EQ(s.GetPixel(1, 0), 0xFF0000u);
    EXPECT_EQ(s.GetPixel(0, 1), 0x00FF00u);
    EXPECT_EQ(s.GetPixel(1, 1), 0xFFFFFFu);
  }
}

// Uncompressed rows fill every pixel; padding the data does not reach (the last row's may be
// cut off) reads as zero, not as whatever the buffer held.
TEST(BmpCodec, MissingRowPaddingReadsAsZero) {
  // 24 bits, 1 x 2, bottom-up: the top row comes last and its padding byte is missing.
  const std::string bits = LittleEndianBytes().raw("\x01\x02\x03", 3).u8(0x77).raw("\x04\x05\x06", 3).s;
  const TPixelSurface s = Decode(File(InfoHeader(40, 1, 2, 24, BI_RGB), bits)).surface;
  EXPECT_EQ(s.GetPixel(0, 0), 0x040506u);
  EXPECT_EQ(s.GetPixel(0, 1), 0x010203u);
  EXPECT_EQ(s.ScanLine(1)[3], 0x77);  // padding present in the data is taken as it is
  EXPECT_EQ(s.ScanLine(0)[3], 0);
}

TEST(BmpCodec, HeaderVariants) {
  // Core header: 3-byte table entries, 16-bit width and height.
  {
    const std::string info =
        LittleEndianBytes().u32(12).u16(3).u16(1).u16(1).u16(1).raw("\x00\x00\x00\xFF\xFF\xFF", 6).s;
    const TPixelSurface s = Decode(File(info, std::string("\x40\x00\x00\x00", 4))).surface;
    EXPECT_EQ(s.Width(), 3);
    EXPECT_EQ(s.GetPixel(0, 0), 0u);
    EXPECT_EQ(s.GetPixel(1, 0), 0xFFFFFFu);
  }
  // 52-byte header with 565 masks inside it.
  {
    const std::string info = InfoHeader(52, 1, 1, 16, BI_BITFIELDS, 0, kBitFields565);
    const TDecodedDib d = Decode(File(info, std::string("\x00\xF8\x00\x00", 4)));
    EXPECT_EQ(d.surface.BitFields(), kBitFields565);
    EXPECT_EQ(d.surface.GetPixel(0, 0), 0x0000FFu);
  }
  // V4 header, 32 bits, masks in R, G, B, A byte order: converted to B, G, R, A.
  {
    const std::string info = InfoHeader(108, 1, 1, 32, BI_BITFIELDS, 0, {0xFF, 0xFF00, 0xFF0000, 0xFF000000});
    const TDecodedDib d = Decode(File(info, std::string("\x11\x22\x33\x44", 4)));
    EXPECT_EQ(d.surface.GetPixelValue(0, 0), 0x44112233u);
    EXPECT_TRUE(d.hasAlpha);
  }
  // 40-byte header with masks after it (555 given explicitly).
  {
    const std::string info =
        InfoHeader(40, 1, 1, 16, BI_BITFIELDS) + LittleEndianBytes().u32(0x7C00).u32(0x3E0).u32(0x1F).s;
    const TDecodedDib d = Decode(File(info, std::string("\x1F\x00\x00\x00", 4)));
    EXPECT_EQ(d.surface.GetPixel(0, 0), 0xFF0000u);
    EXPECT_FALSE(d.hasAlpha);
  }
  // V5 header, 8 bits with a short table (biClrUsed 2); indices past it read as black.
  {
    const std::string info = InfoHeader(124, 3, 1, 8, BI_RGB, 2) + Palette({0x0000FF, 0x00FF00});
    const TPixelSurface s = Decode(File(info, std::string("\x01\x00\x07\x00", 4))).surface;
    EXPECT_EQ(s.Palette().size(), 2u);
    EXPECT_EQ(s.GetPixel(0, 0), 0x00FF00u);
    EXPECT_EQ(s.GetPixel(1, 0), 0x0000FFu);
    EXPECT_EQ(s.GetPixel(2, 0), 0u);
  }
}

TEST(BmpCodec, BitsOffsetIsCheckedNotTrusted) {
  const std::string info = InfoHeader(40, 2, 1, 8, BI_RGB, 2) + Palette({0x000000, 0xFFFFFF});
  const std::string bits("\x01\x00\x00\x00", 4);
  const std::uint32_t size = static_cast<std::uint32_t>(14 + info.size() + bits.size());
  struct Case {
    const char* what;
    std::uint32_t offBits;
  };
  for (const Case& c : {Case{"correct", 62}, Case{"zero", 0}, Case{"past the end", 0xFFFFFFF0u},
                        Case{"into the header", 20}, Case{"bits would not fit", 65}}) {
    const std::string file = FileHeader(size, c.offBits) + info + bits;
    const TPixelSurface s = Decode(file).surface;
    EXPECT_EQ(s.GetPixel(0, 0), 0xFFFFFFu) << c.what;
    EXPECT_EQ(s.GetPixel(1, 0), 0u) << c.what;
  }
  // A gap between table and bits is honoured when the offset says so.
  const std::string gapFile = FileHeader(size + 4, 66) + info + std::string("\x01\x01\x01\x01", 4) + std::string("\x00\x01\x00\x00", 4);
  const TPixelSurface gap = Decode(gapFile).surface;
  EXPECT_EQ(gap.GetPixel(0, 0), 0u);
  EXPECT_EQ(gap.GetPixel(1, 0), 0xFFFFFFu);
}

TEST(BmpCodec, LongHeaderCutToFortyBytes) {
  // What an assembled stream holds for a V5 record: the first 40 header bytes (still saying
  // 124), the masks, the bits; the offset counts the whole record header.
  const std::string header = InfoHeader(124, 1, 1, 32, BI_BITFIELDS, 0, kBitFields888).substr(0, 40);
  const std::string masks = LittleEndianBytes().u32(0xFF0000).u32(0xFF00).u32(0xFF).s;
  const std::string bits("\x30\x20\x10\x00", 4);
  const std::string file = FileHeader(static_cast<std::uint32_t>(14 + 124 + 4), 14 + 124) + header + masks + bits;
  const TPixelSurface s = Decode(file).surface;
  EXPECT_EQ(s.GetPixel(0, 0), RGB(0x10, 0x20, 0x30));

  const std::string palettised = InfoHeader(108, 2, 1, 1, BI_RGB, 2).substr(0, 40) + Palette({0x0000FF, 0x00FF00});
  const std::string file2 = FileHeader(0, 14 + 108 + 8) + palettised + std::string("\x40\x00\x00\x00", 4);
  const TPixelSurface s2 = Decode(file2).surface;
  EXPECT_EQ(s2.GetPixel(0, 0), 0x0000FFu);
  EXPECT_EQ(s2.GetPixel(1, 0), 0x00FF00u);
}

TEST(BmpCodec, RunLengthEncoded) {
  // RLE8, 5 x 3: bottom row runs 1 1 1, 7, 8, end of line; a delta (2, 1) skips the middle
  // row to x 2 of the top row; an absolute run 4 5 6 (padded to 16 bits); end of bitmap.
  const std::string info8 = InfoHeader(40, 5, 3, 8, BI_RLE8, 9);
  const std::string table = Palette({0, 1, 2, 3, 4, 5, 6, 7, 8});
  const std::string rle8 = LittleEndianBytes().u8(3).u8(1).u8(1).u8(7).u8(1).u8(8).u8(0).u8(0)
                               .u8(0).u8(2).u8(2).u8(1).u8(0).u8(3).u8(4).u8(5).u8(6).u8(0).u8(0).u8(1).s;
  const TPixelSurface s8 = Decode(File(info8 + table, rle8)).surface;
  std::string rows;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) rows += static_cast<char>('0' + s8.GetPixelValue(x, y));
  EXPECT_EQ(rows, "00456" "00000" "11178");

  // RLE4, 5 x 1: run of 3 nibbles alternating 1, 2; absolute 3 nibbles 3 4 5 (2 bytes, even);
  // the last nibble falls past the row end and is dropped; no end-of-bitmap mark.
  const std::string info4 = InfoHeader(40, 5, 1, 4, BI_RLE4, 16);
  const std::string rle4 = LittleEndianBytes().u8(3).u8(0x12).u8(0).u8(3).u8(0x34).u8(0x50).s;
  const TPixelSurface s4 = Decode(File(info4 + std::string(64, '\0'), rle4)).surface;
  std::string row4;
  for (int x = 0; x < 5; ++x) row4 += static_cast<char>('0' + s4.GetPixelValue(x, 0));
  EXPECT_EQ(row4, "12134");
}

// Runs leave what they do not set at index 0, so a few bytes could declare any area: a run-length
// picture whose area its data could not nearly fill is refused above a fixed size, before any
// buffer is made; sparse pictures of ordinary sizes still decode.
TEST(BmpCodec, RunLengthPicturesAreBoundByTheirData) {
  const std::string mono = Palette({0, 0xFFFFFF});
  const std::string endOfPicture = LittleEndianBytes().u8(0).u8(1).s;
  const std::string runs = LittleEndianBytes().u8(255).u8(1).u8(255).u8(1).u8(0).u8(1).s;
  struct Case {
    const char* what;
    std::int32_t width, height;
    unsigned bits;
    std::uint32_t compression;
    std::string data;
  };
  const Case refused[] = {
      {"RLE8 67,108,864 x 4", 67108864, 4, 8, BI_RLE8, endOfPicture},
      {"RLE8 4 x 117,440,516 in 28 bytes", 4, 117440516, 8, BI_RLE8, endOfPicture + std::string(26, '\0')},
      {"RLE4 67,108,866 x 6", 67108866, 6, 4, BI_RLE4, runs},
      {"RLE8 8192 x 8192 from two runs", 8192, 8192, 8, BI_RLE8, runs},
  };
  for (const Case& c : refused) {
    const std::string info = InfoHeader(40, c.width, c.height, c.bits, c.compression, 2) + mono;
    try {
      DecodeDib(reinterpret_cast<const Byte*>(info.data()), info.size(), reinterpret_cast<const Byte*>(c.data.data()),
                c.data.size());
      ADD_FAILURE() << c.what << " was decoded";
    } catch (const EInvalidGraphic& error) {
      EXPECT_NE(std::string(error.what()).find("more pixels than its data"), std::string::npos) << error.what();
    }
  }
  const Case decoded[] = {
      {"RLE8 2048 x 2048, end of picture only", 2048, 2048, 8, BI_RLE8, endOfPicture},
      {"RLE4 1000 x 3 with two runs", 1000, 3, 4, BI_RLE4, runs},
  };
  for (const Case& c : decoded) {
    const std::string info = InfoHeader(40, c.width, c.height, c.bits, c.compression, 2) + mono;
    const TDecodedDib d = DecodeDib(reinterpret_cast<const Byte*>(info.data()), info.size(),
                                    reinterpret_cast<const Byte*>(c.data.data()), c.data.size());
    EXPECT_EQ(d.surface.Width(), c.width) << c.what;
    EXPECT_EQ(d.surface.Height(), c.height) << c.what;
  }
}

TEST(BmpCodec, IconImagesHaveHalfHeight) {
  const std::string info = InfoHeader(40, 2, 4, 24, BI_RGB);
  const std::string xorBits = std::string(8, '\x11') + std::string(8, '\x22');
  const std::string data = info + xorBits + std::string(8, '\0');
  const TDecodedDib d = DecodeIconDib(reinterpret_cast<const Byte*>(data.data()), data.size());
  EXPECT_EQ(d.surface.Height(), 2);
  EXPECT_EQ(d.consumed, 40u + 16u);
}

TEST(BmpCodec, SeparateHeaderAndBits) {
  const std::string info = InfoHeader(40, 1, 1, 24, BI_RGB);
  const std::string bits("\x01\x02\x03\x00", 4);
  const TDecodedDib d = DecodeDib(reinterpret_cast<const Byte*>(info.data()), info.size(),
                                  reinterpret_cast<const Byte*>(bits.data()), bits.size());
  EXPECT_EQ(d.surface.GetPixel(0, 0), RGB(3, 2, 1));
}

TEST(BmpCodec, MalformedInputIsRefused) {
  const std::string mono = Palette({0, 0xFFFFFF});
  const std::string row4("\0\0\0\0", 4);
  struct Case {
    const char* what;
    std::string file;
  };
  const Case cases[] = {
      {"empty", ""},
      {"signature only", "BM"},
      {"not BM", "XM" + std::string(60, '\0')},
      {"truncated header", FileHeader(40, 0) + InfoHeader(40, 1, 1, 1, BI_RGB).substr(0, 20)},
      {"unknown header size", FileHeader(0, 0) + LittleEndianBytes().u32(30).zeros(60).s},
      {"2 bits per pixel", File(InfoHeader(40, 1, 1, 2, BI_RGB) + mono + mono, row4)},
      {"bit fields on 24 bits", File(InfoHeader(40, 1, 1, 24, BI_BITFIELDS) + std::string(12, '\xFF'), row4)},
      {"JPEG inside", File(InfoHeader(40, 1, 1, 24, BI_JPEG), row4)},
      {"RLE8 on 4 bits", File(InfoHeader(40, 1, 1, 4, BI_RLE8) + std::string(64, '\0'), row4)},
      {"top-down RLE", File(InfoHeader(40, 1, -1, 8, BI_RLE8, 2) + mono, row4)},
      {"negative width", File(InfoHeader(40, -1, 1, 24, BI_RGB), row4)},
      {"smallest height", File(InfoHeader(40, 1, INT_MIN, 24, BI_RGB), row4)},
      {"huge width, no bits", File(InfoHeader(40, 0x7FFFFFFF, 1, 24, BI_RGB), row4)},
      {"huge RLE picture", File(InfoHeader(40, 60000, 60000, 8, BI_RLE8, 2) + mono, LittleEndianBytes().u8(0).u8(1).s)},
      {"bits one row short", File(InfoHeader(40, 1, 2, 24, BI_RGB), row4)},
      {"table past the end", FileHeader(0, 0) + InfoHeader(40, 1, 1, 8, BI_RGB, 256) + std::string(100, '\0')},
      {"huge table count", File(InfoHeader(40, 1, 1, 24, BI_RGB, 0xFFFFFFFFu), row4)},
      {"overlapping masks",
       File(InfoHeader(40, 1, 1, 16, BI_BITFIELDS) + LittleEndianBytes().u32(0xFF00).u32(0x0FF0).u32(0xF).s, row4)},
      {"zero masks", File(InfoHeader(40, 1, 1, 32, BI_BITFIELDS) + std::string(12, '\0'), row4)},
      {"masks wider than 16 bits",
       File(InfoHeader(40, 1, 1, 16, BI_BITFIELDS) + LittleEndianBytes().u32(0xF0000).u32(0xF0).u32(0xF).s, row4)},
      {"RLE delta past the bottom",
       File(InfoHeader(40, 2, 2, 8, BI_RLE8, 2) + mono, LittleEndianBytes().u8(0).u8(2).u8(0).u8(5).s)},
      {"RLE absolute run cut off",
       File(InfoHeader(40, 8, 1, 8, BI_RLE8, 2) + mono, LittleEndianBytes().u8(0).u8(6).u8(1).u8(1).s)},
      {"RLE rows past the top",
       File(InfoHeader(40, 2, 1, 8, BI_RLE8, 2) + mono, LittleEndianBytes().u8(0).u8(0).u8(2).u8(1).s)},
      {"RLE delta cut off", File(InfoHeader(40, 2, 1, 8, BI_RLE8, 2) + mono, LittleEndianBytes().u8(0).u8(2).u8(1).s)},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(Decode(c.file), EInvalidGraphic) << c.what;
    if (c.file.size() > 14) {
      const std::string packed = c.file.substr(14);
      EXPECT_THROW(DecodePackedDib(reinterpret_cast<const Byte*>(packed.data()), packed.size()), EInvalidGraphic)
          << c.what << " (packed)";
    }
  }
}

TEST(BmpCodec, EmptyPicturesAreAllowed) {
  const TDecodedDib d = Decode(File(InfoHeader(40, 0, 0, 24, BI_RGB), ""));
  EXPECT_TRUE(d.surface.Empty());
  const std::string written = EncodeBmp(TPixelSurface(0, 3, 8));
  EXPECT_TRUE(Decode(written).surface.Empty());
}

}  // namespace
}  // namespace platform
