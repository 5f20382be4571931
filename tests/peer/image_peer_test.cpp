// Pictures checked against Pillow (python3-pil): files Pillow writes are decoded by us pixel for
// pixel, files we write are decoded by Pillow, and hand-made BMP variants must decode alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/dib_codec.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/streams.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"
#include "tests/platform/saved_graphic.h"
#include "tests/support/little_endian_bytes.h"

namespace platform {
namespace {

// The system interpreter, which the python3-pil package serves.
using peer::kPython;

// "write FORMAT MODE W H [OPTIONS]": a test pattern in MODE saved as FORMAT; prints the file's
// length (u32), the file, then the RGBA bytes Pillow expects a reader to see.
// "read [W H]": decodes stdin (an icon at size W x H); prints "MODE W H PROGRESSIVE\n" and the
// RGBA bytes.
const char* const kPillowScript = R"PY(
import io, struct, sys
from PIL import Image

def pattern(w, h):
    im = Image.new("RGBA", (w, h))
    im.putdata([((x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x * x + y * 3) % 256,
                 (x * 13 + y * 29) % 256) for y in range(h) for x in range(w)])
    return im

def gradient(w, h):
    im = Image.new("RGB", (w, h))
    im.putdata([(x * 255 // w, y * 255 // h, 128) for y in range(h) for x in range(w)])
    return im

def make(mode, w, h):
    if mode == "RGBA":
        return pattern(w, h)
    if mode == "P":
        return pattern(w, h).convert("RGB").quantize(colors=200)
    if mode in ("P4", "PT"):
        return pattern(w, h).convert("RGB").quantize(colors=16)
    if mode == "I;16":
        im = Image.new("I;16", (w, h))
        im.putdata([(x * 997 + y * 4099) % 65536 for y in range(h) for x in range(w)])
        return im
    if mode == "SMOOTH":
        return gradient(w, h)
    if mode == "SMOOTHCMYK":
        return gradient(w, h).convert("CMYK")
    if mode == "SMOOTHL":
        return gradient(w, h).convert("L")
    return pattern(w, h).convert(mode)

def rgba(im):
    if im.mode == "I;16":
        return bytes(b for v in im.getdata() for b in (v >> 8, v >> 8, v >> 8, 255))
    if im.mode == "CMYK":
        out = bytearray()
        for c, m, y, k in im.getdata():
            out += bytes(((255 - c) * (255 - k) // 255, (255 - m) * (255 - k) // 255,
                          (255 - y) * (255 - k) // 255, 255))
        return bytes(out)
    return im.convert("RGBA").tobytes()

out = sys.stdout.buffer
if sys.argv[1] == "write":
    fmt, mode, w, h = sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
    opts = eval(sys.argv[6]) if len(sys.argv) > 6 else {}
    im = make(mode, w, h)
    if mode == "PT":
        opts["transparency"] = 3
    if mode == "P4":
        opts["bits"] = 4
    buf = io.BytesIO()
    im.save(buf, fmt, **opts)
    data = buf.getvalue()
    if fmt in ("JPEG", "ICO"):
        im = Image.open(io.BytesIO(data))
        if fmt == "ICO":
            im.size = (32, 32)
        im.load()
    elif mode == "PT":
        im.info["transparency"] = 3
    out.write(struct.pack("<I", len(data)) + data + rgba(im))
else:
    im = Image.open(io.BytesIO(sys.stdin.buffer.read()))
    if len(sys.argv) > 3:
        im.size = (int(sys.argv[2]), int(sys.argv[3]))
    im.load()
    progressive = 1 if im.info.get("progressive") else 0
    out.write(("%s %d %d %d\n" % (im.mode, im.size[0], im.size[1], progressive)).encode())
    out.write(rgba(im))
)PY";

// One file written by the script, split into its two parts. Both strings stay empty when the
// script's output is too short to hold the length prefix.
struct PilFile {
  std::string data;      // the file Pillow wrote
  std::string expected;  // RGBA bytes
};

// Runs the script in write mode and cuts its output apart at the length prefix. `options` is the
// text of a Python dict, which the script evaluates and passes to Pillow's save; modes PT and P4
// add their own entry to it there. A failed run is recorded as a test failure, yet the function
// still returns, so callers go on with whatever came out.
PilFile PilWrite(const std::string& format, const std::string& mode, int width, int height,
                 const std::string& options = "{}") {
  const peer::ToolResult r = peer::RunTool(
      {kPython, "-c", kPillowScript, "write", format, mode, std::to_string(width), std::to_string(height), options});
  EXPECT_TRUE(r.started && r.exitCode == 0) << r.errors;
  PilFile file;
  // Without four bytes there is no length to read, and substr(4) below would throw on a shorter
  // string.
  if (r.output.size() < 4) return file;
  // The script packs the length little-endian. The casts to Byte stop a char such as 0xFF from
  // being sign-extended over the other bytes, and the top byte is widened before its shift because
  // 0x80 << 24 does not fit an int. Bytes 36 06 00 00 give 0x636, a file of 1590 bytes.
  const std::uint32_t length = static_cast<Byte>(r.output[0]) | static_cast<Byte>(r.output[1]) << 8 |
                               static_cast<Byte>(r.output[2]) << 16 | static_cast<std::uint32_t>(static_cast<Byte>(r.output[3])) << 24;
  file.data = r.output.substr(4, length);
  file.expected = r.output.substr(4 + length);
  return file;
}

// What Pillow reports after decoding a file. The defaults remain when the output has no header
// line, so later checks on size or pixels then fail instead of reading stale values.
struct PilImage {
  std::string mode;
  int width = 0;
  int height = 0;
  bool progressive = false;
  std::string rgba;
};

// Runs the script in read mode with `bytes` on its stdin. A width of 0 leaves the size to Pillow
// and makes `height` irrelevant; a positive width sends both, since the script takes the two
// arguments together.
PilImage PilRead(const std::string& bytes, int width = 0, int height = 0) {
  std::vector<std::string> args = {kPython, "-c", kPillowScript, "read"};
  if (width > 0) {
    args.push_back(std::to_string(width));
    args.push_back(std::to_string(height));
  }
  const peer::ToolResult r = peer::RunTool(args, bytes);
  EXPECT_TRUE(r.started && r.exitCode == 0) << r.errors;
  PilImage image;
  // The first newline ends the text header. Any later 0x0A is pixel data, so the search must not
  // run from the end or split the output into lines.
  const std::size_t newline = r.output.find('\n');
  if (newline == std::string::npos) return image;
  std::istringstream head(r.output.substr(0, newline));
  int progressive = 0;
  // The fields are split at spaces, which no Pillow mode name used here contains: "RGB 11 6 0"
  // gives mode RGB, 11 x 6, not progressive.
  head >> image.mode >> image.width >> image.height >> progressive;
  image.progressive = progressive != 0;
  image.rgba = r.output.substr(newline + 1);
  return image;
}

// Our pixels as RGBA bytes: the picture's draw source; alpha 255 unless it draws by alpha.
std::string OurRgba(const TGraphic& graphic) {
  const TGraphic::TDrawSource source = graphic.DrawSource();
  std::string out;
  // The empty string is a signal to ExpectPixels, which refuses it.
  if (source.surface == nullptr) return out;
  const TPixelSurface& s = *source.surface;
  // ReadRow fills a whole row, so the buffer needs one entry for each pixel of the width; it is
  // reused for every row.
  std::vector<std::uint32_t> row(static_cast<std::size_t>(s.Width()));
  for (int y = 0; y < s.Height(); ++y) {
    s.ReadRow(y, row.data());
    for (std::uint32_t argb : row) {
      // Each value holds ARGB from the high byte down, and the pushes reorder it to Pillow's RGBA:
      // 0x80112233 becomes 11 22 33 80, or 11 22 33 FF when the source does not draw by alpha.
      out.push_back(static_cast<char>(argb >> 16));
      out.push_back(static_cast<char>(argb >> 8));
      out.push_back(static_cast<char>(argb));
      out.push_back(static_cast<char>(source.transparency == TTransparency::Alpha ? argb >> 24 : 255));
    }
  }
  return out;
}

// Compares RGBA byte strings; `channels` 3 ignores alpha.
void ExpectPixels(const std::string& ours, const std::string& theirs, int width, int tolerance, int channels = 4) {
  // Two empty strings would have equal sizes and no mismatches, so a picture that failed on both
  // sides would pass without this check. A failed ASSERT here leaves this function alone; the
  // calling test carries on.
  ASSERT_FALSE(ours.empty());
  ASSERT_EQ(ours.size(), theirs.size());
  ASSERT_EQ(ours.size() % (4 * static_cast<std::size_t>(width)), 0u);
  int mismatches = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    // Bytes 0 to 3 of each pixel are R, G, B, A, so with `channels` 3 every fourth byte is
    // skipped.
    if (static_cast<int>(i % 4) >= channels) continue;
    const int d = std::abs(static_cast<Byte>(ours[i]) - static_cast<Byte>(theirs[i]));
    // The counter rises for each byte beyond the tolerance, but the text is printed for the first
    // five, which keeps a wholly wrong picture from flooding the log. The final check still sees
    // the full count.
    if (d > tolerance && mismatches++ < 5) {
      const std::size_t pixel = i / 4;
      ADD_FAILURE() << "pixel (" << pixel % width << "," << pixel / width << ") channel " << i % 4 << ": ours "
                    << int(static_cast<Byte>(ours[i])) << ", Pillow " << int(static_cast<Byte>(theirs[i]));
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Takes no file name or expected class, so the class the tests then check follows from the bytes
// alone. The stream ends with this function, and the caller owns the graphic.
std::unique_ptr<TGraphic> Load(const std::string& bytes) {
  TStringStream stream(bytes);
  return LoadGraphicFromStream(stream);
}

using test::Saved;

TEST(ImagePeer, BitmapsWrittenByPillowDecode) {
  // A width of 13 forces row padding below 32 bits: 2 bytes grow to 4 at 1 bit, 13 to 16 at 8
  // bits, and 39 to 40 at 24 bits. A wrong stride would shift every row after the first.
  for (const char* mode : {"1", "L", "P", "RGB", "RGBA"}) {
    SCOPED_TRACE(mode);
    const PilFile file = PilWrite("BMP", mode, 13, 7);
    std::unique_ptr<TGraphic> g = Load(file.data);
    ASSERT_EQ(g->ClassName(), "TBitmap");
    ExpectPixels(OurRgba(*g), file.expected, 13, 0, 3);
    if (std::string(mode) == "RGBA") {
      // 32-bit BI_RGB: the fourth byte is kept as it was written.
      const TPixelSurface& s = static_cast<TBitmap&>(*g).Surface();
      // Pixel (4, 2) is number 2 * 13 + 4 = 30, so its alpha is byte 123. The script's pattern
      // puts (4 * 13 + 2 * 29) % 256 = 110 there. The comparison above skips alpha, which is why
      // it is checked here.
      EXPECT_EQ(s.GetPixelValue(4, 2) >> 24, static_cast<Byte>(file.expected[(2 * 13 + 4) * 4 + 3]));
    }
  }
}

// The reference is what the bitmap holds after SetPixel, not the colours passed in, so the colour
// loss of the small formats does not count as a difference. The tolerance covers scaling: a 5-bit
// 3 is 3 * 255 / 31 = 24.7, which gives 24 truncated and 25 rounded.
TEST(ImagePeer, BitmapsWeWriteDecodeInPillow) {
  for (TPixelFormat format : {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
    SCOPED_TRACE(static_cast<int>(format));
    TBitmap b(11, 6, format);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 11; ++x) b.SetPixel(x, y, RGB(x * 23, y * 40, (x + y) * 15));
    const PilImage pil = PilRead(Saved(b));
    EXPECT_EQ(pil.width, 11);
    EXPECT_EQ(pil.height, 6);
    // Pillow scales 5- and 6-bit channels by truncation, we round.
    ExpectPixels(OurRgba(b), pil.rgba, 11, format == pf15bit || format == pf16bit ? 1 : 0, 3);
  }
}

using zt_test::LittleEndianBytes;

// Builds the info header that follows the 14-byte file header. Size 12 selects the core layout
// with 16-bit width and height, where compression, colours and masks have no place. A negative `h`
// means rows stored top-down; the cast keeps its bit pattern, so -3 is written as 0xFFFFFFFD.
std::string Header(std::uint32_t size, std::int32_t w, std::int32_t h, unsigned bits, std::uint32_t compression,
                   std::uint32_t colours, std::uint32_t r = 0, std::uint32_t g = 0, std::uint32_t b = 0,
                   std::uint32_t a = 0) {
  LittleEndianBytes x;
  if (size == 12) return x.u32(12).u16(static_cast<unsigned>(w)).u16(static_cast<unsigned>(h)).u16(1).u16(bits).s;
  x.u32(size).u32(static_cast<std::uint32_t>(w)).u32(static_cast<std::uint32_t>(h)).u16(1).u16(bits).u32(compression);
  x.u32(0).u32(2835).u32(2835).u32(colours).u32(0);
  // The masks belong to the header from size 52 on, and alpha from 56. With a 40-byte header the
  // caller must append them itself, as the 565 case does.
  if (size >= 52) x.u32(r).u32(g).u32(b);
  // This brings the header to 56 bytes; the loop below fills the rest with zeros, 52 of them for
  // size 108.
  if (size >= 56) x.u32(a);
  while (x.s.size() < size) x.u8(0);
  return x.s;
}

// Colour table in the file's order of blue, green, red. Core headers use 3-byte entries, the
// others a fourth zero byte. Entry 1 is blue 60, green 104, red 229.
std::string Table(int count, int entrySize) {
  LittleEndianBytes x;
  for (int i = 0; i < count; ++i) {
    x.u8(i * 53 + 7).u8(i * 101 + 3).u8(i * 29 + 200);
    if (entrySize == 4) x.u8(0);
  }
  return x.s;
}

// Repeatable filler bytes. The count must equal the padded row size times the height: 5 pixels of
// 24 bits take 15 bytes, padded to 16, so three rows need 48.
std::string Pixels(std::size_t count, unsigned seed) {
  std::string s;
  for (std::size_t i = 0; i < count; ++i) s.push_back(static_cast<char>((i * 73 + seed * 31 + (i >> 3)) & 0xFF));
  return s;
}

// `info` must hold everything before the pixels, table and masks included, because the pixel
// offset is computed from its length. The RLE8 case has 40 + 10 * 4 = 80 bytes there, so its
// pixels start at 94.
std::string BmpFile(const std::string& info, const std::string& bits) {
  const std::uint32_t off = static_cast<std::uint32_t>(14 + info.size());
  return LittleEndianBytes().u8('B').u8('M').u32(off + static_cast<std::uint32_t>(bits.size())).u32(0).u32(off)
      .raw(info)
      .raw(bits)
      .s;
}

TEST(ImagePeer, HandMadeBitmapsDecodeLikePillow) {
  struct Case {
    const char* what;
    std::string file;
    int tolerance;
  };
  // No delta records: Pillow 9.4 reads their two bytes twice.
  const std::string rle8 = LittleEndianBytes()
                               .u8(4).u8(2).u8(0).u8(4).u8(1).u8(3).u8(5).u8(7).u8(0).u8(0)  // 2 2 2 2 1 3 5 7
                               .u8(3).u8(6).u8(0).u8(0)                                      // 6 6 6
                               .u8(5).u8(1).u8(0).u8(3).u8(9).u8(8).u8(4).u8(0).u8(0).u8(0)  // 1 x 5, 9 8 4
                               .u8(12).u8(5).u8(0).u8(1).s;                                   // run past the end
  // Seven pixels a row, bottom row first: 3 A 3 from a run and 1 2 3 4 from a literal, then 5 B 5
  // B 5 B 5, then F 1 and an early end of line. The five pixels left unset must come out alike in
  // both decoders.
  const std::string rle4 = LittleEndianBytes()
                               .u8(3).u8(0x3A).u8(0).u8(4).u8(0x12).u8(0x34).u8(0).u8(0)
                               .u8(7).u8(0x5B).u8(0).u8(0).u8(2).u8(0xF1).u8(0).u8(0).u8(0).u8(1).s;
  // The short table has 20 entries and the pixels use index 0x13 = 19, its last. Their strings are
  // given with an explicit length because they contain zero bytes, at which a plain literal would
  // be cut off.
  const Case cases[] = {
      {"top-down 24 bits", BmpFile(Header(40, 5, -3, 24, BI_RGB, 0), Pixels(48, 1)), 0},
      {"top-down 8 bits, short table", BmpFile(Header(40, 6, -2, 8, BI_RGB, 20) + Table(20, 4),
                                               LittleEndianBytes().raw(std::string("\x00\x05\x13\x0A\x01\x02\0\0", 8)).raw(std::string("\x07\x08\x09\x0B\x0C\x0D\0\0", 8)).s), 0},
      {"core header, 4 bits", BmpFile(Header(12, 7, 3, 4, 0, 0) + Table(16, 3), Pixels(12, 2)), 0},
      {"core header, 24 bits", BmpFile(Header(12, 3, 2, 24, 0, 0), Pixels(24, 3)), 0},
      {"RLE8", BmpFile(Header(40, 9, 4, 8, BI_RLE8, 10) + Table(10, 4), rle8), 0},
      {"RLE4", BmpFile(Header(40, 7, 3, 4, BI_RLE4, 16) + Table(16, 4), rle4), 0},
      {"565 bit fields",
       BmpFile(Header(40, 3, 2, 16, BI_BITFIELDS, 0) + LittleEndianBytes().u32(0xF800).u32(0x7E0).u32(0x1F).s,
               Pixels(16, 4)),
       1},
      {"V4, R G B A masks", BmpFile(Header(108, 3, 2, 32, BI_BITFIELDS, 0, 0xFF, 0xFF00, 0xFF0000, 0xFF000000),
                                     Pixels(24, 5)), 0},
      {"V5, B G R A masks", BmpFile(Header(124, 2, 2, 32, BI_BITFIELDS, 0, 0xFF0000, 0xFF00, 0xFF, 0xFF000000),
                                     Pixels(16, 6)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PilImage pil = PilRead(c.file);
    std::unique_ptr<TGraphic> g = Load(c.file);
    ASSERT_EQ(g->Width(), pil.width);
    ASSERT_EQ(g->Height(), pil.height);
    // Alpha is compared where Pillow itself reports RGBA; for other modes its fourth byte is just
    // a filled-in 255.
    ExpectPixels(OurRgba(*g), pil.rgba, pil.width, c.tolerance, pil.mode == "RGBA" ? 4 : 3);
  }
}

TEST(ImagePeer, PngsWrittenByPillowDecode) {
  // For I;16 the script expects the high byte of each sample, so our reduction to 8 bits must
  // truncate: sample 997 gives 3, where scaling with rounding would give 4.
  for (const char* mode : {"1", "L", "LA", "P", "PT", "P4", "RGB", "RGBA", "I;16"}) {
    SCOPED_TRACE(mode);
    const PilFile file = PilWrite("PNG", mode, 17, 9);
    std::unique_ptr<TGraphic> g = Load(file.data);
    ASSERT_EQ(g->ClassName(), "TPngImage");
    const std::string m = mode;
    // PT is the palette picture saved with index 3 transparent; P and P4 carry no transparency and
    // must load as opaque.
    EXPECT_EQ(g->Transparent(), m == "LA" || m == "PT" || m == "RGBA");
    ExpectPixels(OurRgba(*g), file.expected, 17, 0);
  }
}

TEST(ImagePeer, PngsWeWriteDecodeInPillow) {
  // Alpha runs from 0 to 240 across the columns. The colour sum peaks at 0xAB3513, so it never
  // spills into the alpha byte.
  TPixelSurface s(5, 4, 32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) s.SetPixelValue(x, y, (std::uint32_t(x * 60) << 24) | std::uint32_t(y * 0x10305 + x * 0x2A0B01));
  // The same surface is saved both ways. Without alpha its top bytes must be dropped: the file has
  // to be plain RGB, and both sides then report 255.
  for (bool alpha : {true, false}) {
    TPngImage png;
    png.SetSurface(s, alpha);
    const PilImage pil = PilRead(Saved(png));
    EXPECT_EQ(pil.mode, alpha ? "RGBA" : "RGB");
    ExpectPixels(OurRgba(png), pil.rgba, 5, 0);
  }
}

TEST(ImagePeer, JpegsWrittenByPillowDecode) {
  struct Case {
    const char* mode;
    const char* options;
  };
  // The expected pixels come from Pillow decoding its own JPEG, so compression loss is on both
  // sides and the tolerance of 1 is left for differences in decoder arithmetic.
  for (const Case& c : {Case{"SMOOTH", "{'quality': 90}"}, Case{"RGB", "{'quality': 75, 'progressive': True}"},
                        Case{"SMOOTHL", "{}"}, Case{"SMOOTHCMYK", "{}"}}) {
    SCOPED_TRACE(c.mode);
    const PilFile file = PilWrite("JPEG", c.mode, 40, 24, c.options);
    std::unique_ptr<TGraphic> g = Load(file.data);
    ASSERT_EQ(g->ClassName(), "TJPEGImage");
    EXPECT_FALSE(g->Transparent());
    ExpectPixels(OurRgba(*g), file.expected, 40, 1);
  }
}

TEST(ImagePeer, JpegsWeWriteDecodeInPillow) {
  TBitmap source(48, 32, pf24bit);
  // A smooth gradient survives JPEG well, which makes the closeness check against the source at
  // the end meaningful.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 48; ++x) source.SetPixel(x, y, RGB(x * 255 / 48, y * 255 / 32, 128));
  struct Case {
    bool progressive, grayscale;
  };
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.progressive * 2 + c.grayscale);
    TJPEGImage jpeg;
    // The picture is assigned and both options are set before Compress, so that the encoding made
    // there can follow them.
    jpeg.Assign(source);
    jpeg.SetProgressiveEncoding(c.progressive);
    jpeg.SetGrayscale(c.grayscale);
    jpeg.Compress();
    const std::string data = Saved(jpeg);
    const PilImage pil = PilRead(data);
    EXPECT_EQ(pil.mode, c.grayscale ? "L" : "RGB");
    EXPECT_EQ(pil.progressive, c.progressive);
    EXPECT_EQ(pil.width, 48);
    // Both decoders agree on our file, and it stays near the source.
    TStringStream stream(data);
    TJPEGImage back;
    back.LoadFromStream(stream);
    ExpectPixels(OurRgba(back), pil.rgba, 48, 1);
    // The grayscale file has lost its colours and cannot match the source. For the others 12
    // levels allow for lossy encoding.
    if (!c.grayscale) ExpectPixels(OurRgba(source), pil.rgba, 48, 12);
  }
}

TEST(ImagePeer, IconsWrittenByPillowDecode) {
  struct Case {
    const char* mode;
    const char* options;
  };
  // Every list of sizes includes 32 x 32, the size the script asks Pillow for. Our loader has to
  // settle on the same entry among smaller and larger ones.
  for (const Case& c : {Case{"RGBA", "{'sizes': [(16, 16), (32, 32), (48, 48)]}"},
                        Case{"RGBA", "{'sizes': [(16, 16), (32, 32)], 'bitmap_format': 'bmp'}"},
                        Case{"RGB", "{'sizes': [(32, 32), (48, 48)], 'bitmap_format': 'bmp'}"}}) {
    SCOPED_TRACE(c.options);
    const PilFile file = PilWrite("ICO", c.mode, 64, 64, c.options);
    std::unique_ptr<TGraphic> g = Load(file.data);
    ASSERT_EQ(g->ClassName(), "TIcon");
    ASSERT_EQ(g->Width(), 32);
    ExpectPixels(OurRgba(*g), file.expected, 32, 0);
  }
}

TEST(ImagePeer, HandMadeIconDecodesLikePillow) {
  // A 24-bit 8 x 8 BMP image with an AND mask clearing a diagonal.
  TPixelSurface xorImage(8, 8, 24);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) xorImage.SetPixel(x, y, RGB(x * 30, y * 30, 99));
  std::string dib = EncodePackedDib(xorImage);
  // Byte 8 is the low byte of the height in the DIB header. In an icon this counts colour rows and
  // mask rows together, 8 + 8 = 16.
  dib[8] = 16;
  for (int row = 0; row < 8; ++row) {  // bottom-up mask rows
    // The first mask row stored is the bottom one: row 0 is y = 7 and gets 0x80 >> 7 = 0x01, the
    // bit for x = 7. A set bit makes its pixel transparent; each one-byte row is padded to four.
    const int y = 7 - row;
    dib += std::string(1, static_cast<char>(0x80 >> y)) + std::string(3, '\0');
  }
  // The directory is 6 bytes of header and one 16-byte entry, so the image starts at 22. Its size
  // is taken after the mask has been appended.
  const std::string file = LittleEndianBytes().u16(0).u16(1).u16(1).u8(8).u8(8).u8(0).u8(0).u16(1).u16(24)
                               .u32(static_cast<std::uint32_t>(dib.size())).u32(22).raw(dib).s;
  const PilImage pil = PilRead(file);
  std::unique_ptr<TGraphic> g = Load(file);
  ASSERT_EQ(pil.width, 8);
  ExpectPixels(OurRgba(*g), pil.rgba, 8, 0);
  // Pixel (3, 3) lies on the diagonal. Checking its alpha directly pins down the mask's meaning
  // apart from the agreement with Pillow.
  EXPECT_EQ(OurRgba(*g)[(3 * 8 + 3) * 4 + 3], '\0');
}

}  // namespace
}  // namespace platform
