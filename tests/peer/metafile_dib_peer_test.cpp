// The pictures the metafile processor makes from bitmap records have the pixels Pillow decodes
// from the same DIBs: every header size, bit count, bit fields, both row orders, the pictures
// merged by raster operations and the ones joined from bands.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "export/core/metafile/metafile_processor.h"
#include "platform/graphics/bitmap.h"
#include "tests/export/core/dib_builder.h"
#include "tests/export/core/metafile_fixture.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

using namespace platform;

// Pillow's pixels of each BMP file: one line "width height RRGGBB ..." per file.
constexpr char kPillowPixels[] = R"(import sys
from PIL import Image
for path in sys.argv[1:]:
    im = Image.open(path).convert('RGB')
    w, h = im.size
    px = im.load()
    print(w, h, ' '.join('%02X%02X%02X' % px[x, y] for y in range(h) for x in range(w)))
)";

// Runs the script once for all the files, so line i of the result belongs to files[i]. The checks
// here do not stop the test: after a failed run the result may be short, and callers must check
// its length before they index it.
std::vector<std::string> Pillow(const peer::TempDir& dir, const std::vector<std::string>& files) {
  peer::WriteWholeFile(dir.File("pixels.py"), kPillowPixels);
  // Debian's interpreter, which python3-pil serves.
  std::vector<std::string> args = {"/usr/bin/python3", dir.File("pixels.py")};
  args.insert(args.end(), files.begin(), files.end());
  const peer::ToolResult r = peer::RunTool(args);
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  std::vector<std::string> lines;
  std::istringstream in(r.output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Writes a picture in the script's own format, "width height RRGGBB ..." row by row from the top,
// so the two sides can be compared as plain strings. A null graphic or one that is not a bitmap
// fails the cast and gives "no picture", which equals no pixel line.
std::string PixelsOf(const TGraphic* graphic) {
  const auto* bitmap = dynamic_cast<const TBitmap*>(graphic);
  if (!bitmap) return "no picture";
  std::string text = std::to_string(bitmap->Width()) + " " + std::to_string(bitmap->Height());
  char hex[8];
  for (int y = 0; y < bitmap->Height(); ++y) {
    for (int x = 0; x < bitmap->Width(); ++x) {
      const auto c = static_cast<std::uint32_t>(bitmap->GetPixel(x, y));
      // The low byte of the colour is red and the third is blue, so 0x0000FF prints as FF0000. The
      // masks keep each part to two digits, and six digits with the terminator fit the buffer.
      std::snprintf(hex, sizeof hex, "%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
      text += std::string(" ") + hex;
    }
  }
  return text;
}

// Records a blit whose source and destination have the same size, so pixels are copied one to one
// and nothing is resampled. The height must be positive; for a top-down DIB the caller passes the
// absolute value.
void StretchDIBits(TEmfWriter& w, const TDib& dib, int width, int height, std::uint32_t rop = SRCCOPY, int x = 0) {
  EMRSTRETCHDIBITS r{};
  // Bounds in a metafile record include their last pixel, hence the -1: a 13-pixel picture at x =
  // 100 spans 100 to 112.
  r.rclBounds = {x, 0, x + width - 1, height - 1};
  r.xDest = x;
  r.cxDest = width;
  r.cyDest = height;
  r.cxSrc = width;
  r.cySrc = height;
  r.dwRop = rop;
  w.StretchDIBits(r, dib.info, dib.bits);
}

// Built once and kept, so the form at index i stays the same for the test that writes the pictures
// and then looks them up by index.
const std::vector<TDibForm>& Variants() {
  static const std::vector<TDibForm> variants = [] {
    std::vector<TDibForm> v;
    // Takes the form by value: the name goes on the copy, while s itself carries its settings on
    // to the next form. A setting changed for one form therefore has to be put back before the
    // next that should not have it.
    const auto add = [&v](TDibForm s, const char* name) {
      s.name = name;
      v.push_back(s);
    };
    TDibForm s;
    // At 13 pixels a row ends inside a byte at 1 and 4 bits per pixel, and needs padding to four
    // bytes at 8, 16 and 24: 13 * 3 = 39 bytes become 40.
    s.width = 13;
    s.height = 5;
    s.bitCount = 1;
    add(s, "1bpp");
    s.bitCount = 4;
    add(s, "4bpp");
    s.bitCount = 8;
    add(s, "8bpp");
    s.colours = 20;
    add(s, "8bpp-20-colours");
    s.colours = 0;
    s.bitCount = 16;
    add(s, "16bpp-555");
    // Compression 3 is BI_BITFIELDS: the masks say which bits hold red, green and blue, here 5, 6
    // and 5 of them.
    s.compression = 3;
    s.masks = {0xF800, 0x07E0, 0x001F};
    add(s, "16bpp-565-bitfields");
    s.compression = 0;
    s.masks.clear();
    s.bitCount = 24;
    add(s, "24bpp-bottom-up");
    // A negative height in a DIB header means that the first row stored is the top one.
    s.height = -5;
    add(s, "24bpp-top-down");
    s.height = 5;
    s.bitCount = 32;
    add(s, "32bpp");
    s.compression = 3;
    s.masks = {0xFF0000, 0x00FF00, 0x0000FF};
    add(s, "32bpp-bitfields");
    s.compression = 0;
    s.masks.clear();
    s.bitCount = 24;
    // 108 and 124 bytes are the sizes of the V4 and V5 bitmap headers, where the plain info header
    // has 40.
    s.headerSize = 108;
    add(s, "v4-24bpp");
    s.headerSize = 124;
    s.bitCount = 8;
    add(s, "v5-8bpp");
    s.bitCount = 16;
    s.compression = 3;
    s.masks = {0xF800, 0x07E0, 0x001F};
    s.height = -5;
    add(s, "v5-16bpp-bitfields-top-down");
    return v;
  }();
  return variants;
}

// Whether two "w h RRGGBB ..." lines differ by at most 1 in any channel. 16-bit channels widen
// to 8 bits in two ways: the platform repeats the top bits (20 -> 165), Pillow scales by
// 255 / 31 and truncates (20 -> 164).
bool WithinOne(const std::string& a, const std::string& b) {
  std::istringstream ia(a), ib(b);
  std::string x, y;
  int i = 0;
  for (; ia >> x && ib >> y; ++i) {
    // The first two words are width and height and must match exactly. This also turns away "no
    // picture" before stoul would throw on it.
    if (i < 2) {
      if (x != y) return false;
      continue;
    }
    const unsigned long p = std::stoul(x, nullptr, 16), q = std::stoul(y, nullptr, 16);
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > 1) return false;
  }
  return !(ia >> x) && !(ib >> y) && i > 2;
}

TEST(MetafileDibPeer, EveryVariantDecodesAsPillowDecodesIt) {
  peer::TempDir dir;
  std::vector<std::string> files;
  TItemEngine engine;
  engine.BeginDoc();
  TEmfWriter w;
  for (const TDibForm& form : Variants()) {
    const TDib dib(form);
    files.push_back(dir.File(form.name + ".bmp"));
    peer::WriteWholeFile(files.back(), dib.BmpFile());
    // The size is taken after the push, so the pictures stand at x = 100, 200 and so on. Being 13
    // wide they never touch, and none can be taken for a band or a mask of its neighbour.
    StretchDIBits(w, dib, form.width, std::abs(form.height), SRCCOPY, static_cast<int>(files.size()) * 100);
  }
  const std::vector<Byte> metafile = w.Close();
  ox::ToxMetafileProcessor processor(engine);
  processor.Execute(metafile, 0, 0);
  EXPECT_TRUE(processor.Warnings().Empty()) << (processor.Warnings().Errors.empty() ? "" : processor.Warnings().Errors[0]);
  const std::vector<std::string> expected = Pillow(dir, files);
  ASSERT_EQ(expected.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Relies on the engine numbering its images in the order of the records, one for each form.
    const std::string ours = PixelsOf(engine.GetImageResource(static_cast<ox::Integer>(i)));
    if (Variants()[i].bitCount == 16)
      EXPECT_TRUE(WithinOne(ours, expected[i])) << Variants()[i].name << "\n" << ours << "\n" << expected[i];
    else
      EXPECT_EQ(ours, expected[i]) << Variants()[i].name;
  }
}

// Per channel: a | b of two "w h RRGGBB ..." lines.
std::string Or(const std::string& a, const std::string& b) {
  std::istringstream ia(a), ib(b);
  std::string out, x, y;
  for (int i = 0; ia >> x && ib >> y; ++i) {
    // The size is copied from the first line; that of the second is read past without a check, so
    // both pictures must have the same size.
    if (i < 2) {
      out += (i ? " " : "") + x;
      continue;
    }
    char hex[8];
    // An OR carries nothing from one bit to the next, so the three channels can be combined as one
    // number: 0F0000 with 0000F0 gives 0F00F0. The padding to six digits keeps leading zeros, as
    // PixelsOf does.
    std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(std::stoul(x, nullptr, 16) | std::stoul(y, nullptr, 16)));
    out += std::string(" ") + hex;
  }
  return out;
}

TEST(MetafileDibPeer, MergedAndBandedPicturesHaveTheirSourcesPixels) {
  peer::TempDir dir;
  TDibForm maskForm;
  maskForm.width = 9;
  maskForm.height = 6;
  maskForm.bitCount = 1;
  TDibForm pictureForm;
  pictureForm.width = 9;
  pictureForm.height = 6;
  pictureForm.bitCount = 8;
  const TDib mask(maskForm), picture(pictureForm);
  TDibForm wholeForm;
  wholeForm.width = 7;
  wholeForm.height = 9;
  const TDib whole(wholeForm);
  peer::WriteWholeFile(dir.File("mask.bmp"), mask.BmpFile());
  peer::WriteWholeFile(dir.File("picture.bmp"), picture.BmpFile());
  peer::WriteWholeFile(dir.File("whole.bmp"), whole.BmpFile());

  TEmfWriter w;
  // A masked picture: the mask ANDed onto white, the picture ORed on top.
  StretchDIBits(w, mask, 9, 6, SRCAND);
  // The order matters: ORed onto white first, the picture would vanish, as white OR anything is
  // white.
  StretchDIBits(w, picture, 9, 6, SRCPAINT);
  // A bottom-up picture in three bands of three rows, the bottom band first.
  for (std::uint32_t band = 0; band < 3; ++band) {
    // Scan 0 of a bottom-up DIB is its bottom row, so the bands starting at 0, 3 and 6 fill
    // picture rows 6-8, 3-5 and 0-2 from the top.
    const TDib strip = whole.Band(static_cast<int>(band) * 3, 3);
    EMRSETDIBITSTODEVICE r{};
    r.rclBounds = {50, 0, 56, 8};
    r.xDest = 50;
    r.cxSrc = 7;
    // The record names the size of the whole picture for each band; iStartScan and cScans tell
    // which rows its bits really hold.
    r.cySrc = 9;
    r.iStartScan = band * 3;
    r.cScans = 3;
    w.SetDIBitsToDevice(r, strip.info, strip.bits);
  }
  TItemEngine engine;
  engine.BeginDoc();
  const std::vector<Byte> metafile = w.Close();
  ox::ToxMetafileProcessor processor(engine);
  processor.Execute(metafile, 0, 0);
  // Five records must leave two images: the mask and its picture merged into one, and the three
  // bands joined into the other.
  EXPECT_EQ(DumpPage(engine), (std::vector<std::string>{"Image #0 @0,0 9x6 stretch", "Image #1 @50,0 7x9 stretch", "EOF"}));
  const std::vector<std::string> pillow = Pillow(dir, {dir.File("mask.bmp"), dir.File("picture.bmp"), dir.File("whole.bmp")});
  ASSERT_EQ(pillow.size(), 3u);
  EXPECT_EQ(PixelsOf(engine.GetImageResource(0)), Or(pillow[0], pillow[1]));
  EXPECT_EQ(PixelsOf(engine.GetImageResource(1)), pillow[2]);
}

}  // namespace
}  // namespace ox_test
