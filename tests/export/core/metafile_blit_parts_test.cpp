// Blits that copy part of their bitmap: each record's source rectangle picks the pixels of its
// image item (rows of the DIB records counted from the bottom of a bottom-up bitmap, those of
// the blits from a device context from its top), a rectangle reaching past the bitmap shows
// only where it has pixels, and one with no pixels draws nothing. Each item stands where the
// device draws it, once however the drawing is moved (a SETDIBITSTODEVICE at its destination's
// corner, a device pixel for each of its bitmap's).
#include <algorithm>
#include <cstring>
#include <optional>
#include <tuple>

#include "export/core/metafile/metafile_processor.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/dib_codec.h"
#include "platform/graphics/png_image.h"
#include "tests/export/core/dib_builder.h"
#include "tests/export/core/metafile_fixture.h"

namespace ox_test {
namespace {

using namespace platform;

struct TRect4 {
  int x, y, width, height;
};

struct TBlitCase {
  const char* name;
  std::uint32_t type;  // the EMR_ record
  bool topDown;
  TRect4 source;                 // as the record gives it
  std::optional<TRect4> copied;  // the pixels the item shows, from the bitmap's top left corner
  const char* item;              // its dump line
  POINTL moved{};                // the drawing moved on the page by the world transform
};

// An 8 x 6 picture of distinct pixels, drawn into (0, 0, 40, 30).
const TBlitCase kBlitCases[] = {
    {"STRETCHDIBITS, bottom-up: rows from the bottom", EMR_STRETCHDIBITS, false, {2, 1, 4, 3}, TRect4{2, 2, 4, 3},
     "Image #0 @0,0 40x30 stretch"},
    {"STRETCHDIBITS, top-down: rows from the top", EMR_STRETCHDIBITS, true, {2, 1, 4, 3}, TRect4{2, 1, 4, 3},
     "Image #0 @0,0 40x30 stretch"},
    {"SETDIBITSTODEVICE, bottom-up", EMR_SETDIBITSTODEVICE, false, {0, 0, 8, 3}, TRect4{0, 3, 8, 3},
     "Image #0 @0,0 8x3 stretch"},
    {"SETDIBITSTODEVICE reaching below the bitmap: not a band", EMR_SETDIBITSTODEVICE, false, {0, -6, 8, 12},
     TRect4{0, 0, 8, 6}, "Image #0 @0,0 8x6 stretch"},
    {"SETDIBITSTODEVICE, moved: placed once", EMR_SETDIBITSTODEVICE, false, {0, 0, 8, 3}, TRect4{0, 3, 8, 3},
     "Image #0 @100,50 8x3 stretch", POINTL{100, 50}},
    {"STRETCHDIBITS, moved", EMR_STRETCHDIBITS, false, {2, 1, 4, 3}, TRect4{2, 2, 4, 3},
     "Image #0 @100,50 40x30 stretch", POINTL{100, 50}},
    {"STRETCHBLT, moved", EMR_STRETCHBLT, false, {2, 1, 4, 3}, TRect4{2, 1, 4, 3}, "Image #0 @100,50 40x30 stretch",
     POINTL{100, 50}},
    {"STRETCHBLT, bottom-up: rows from the top", EMR_STRETCHBLT, false, {2, 1, 4, 3}, TRect4{2, 1, 4, 3},
     "Image #0 @0,0 40x30 stretch"},
    {"STRETCHBLT, top-down", EMR_STRETCHBLT, true, {2, 1, 4, 3}, TRect4{2, 1, 4, 3}, "Image #0 @0,0 40x30 stretch"},
    {"BITBLT: the destination's size from the corner", EMR_BITBLT, false, {3, 2, 40, 30}, TRect4{3, 2, 5, 4},
     "Image #0 @0,0 5x4 stretch"},
    {"MASKBLT", EMR_MASKBLT, false, {1, 1, 40, 30}, TRect4{1, 1, 7, 5}, "Image #0 @0,0 7x5 stretch"},
    {"TRANSPARENTBLT", EMR_TRANSPARENTBLT, false, {4, 0, 4, 6}, TRect4{4, 0, 4, 6},
     "Image #0 @0,0 40x30 stretch transparent=00FF00"},
    {"ALPHABLEND", EMR_ALPHABLEND, false, {2, 1, 4, 3}, TRect4{2, 1, 4, 3}, "Image #0 @0,0 40x30 stretch"},
    {"the whole picture", EMR_STRETCHDIBITS, false, {0, 0, 8, 6}, TRect4{0, 0, 8, 6}, "Image #0 @0,0 40x30 stretch"},
    {"a negative width copies the same columns", EMR_STRETCHDIBITS, false, {6, 0, -4, 6}, TRect4{2, 0, 4, 6},
     "Image #0 @0,0 40x30 stretch"},
    {"past the right edge: only the left part of the destination", EMR_STRETCHDIBITS, false, {6, 0, 4, 6},
     TRect4{6, 0, 2, 6}, "Image #0 @0,0 20x30 stretch"},
    {"past the top and left edges", EMR_STRETCHBLT, true, {-4, -2, 8, 4}, TRect4{0, 0, 4, 2},
     "Image #0 @20,15 20x15 stretch"},
    {"ALPHABLEND past the right edge", EMR_ALPHABLEND, false, {6, 0, 4, 6}, TRect4{6, 0, 2, 6},
     "Image #0 @0,0 20x30 stretch"},
    {"wholly outside the picture: nothing", EMR_STRETCHDIBITS, false, {10, 0, 4, 6}, std::nullopt, nullptr},
    {"no width: nothing", EMR_STRETCHDIBITS, false, {0, 0, 0, 6}, std::nullopt, nullptr},
    {"no height: nothing", EMR_STRETCHBLT, false, {0, 0, 8, 0}, std::nullopt, nullptr},
};

class MetafileBlitParts : public MetafileTest {
 protected:
  void Blit(const TBlitCase& c, const TDib& dib) {
    const TRect4& s = c.source;
    // The unscaled blits are as large as their source rectangle.
    const bool unscaled = c.type == EMR_BITBLT || c.type == EMR_MASKBLT || c.type == EMR_SETDIBITSTODEVICE;
    const int cx = unscaled ? s.width : 40, cy = unscaled ? s.height : 30;
    // The bounds are device units: where the world transform puts the drawing.
    const RECTL bounds{c.moved.x, c.moved.y, c.moved.x + cx - 1, c.moved.y + cy - 1};
    if (c.moved.x != 0 || c.moved.y != 0) {
      EMRSETWORLDTRANSFORM move{};
      move.xform = XFORM{1, 0, 0, 1, static_cast<float>(c.moved.x), static_cast<float>(c.moved.y)};
      w.Add(EMR_SETWORLDTRANSFORM, move);
    }
    switch (c.type) {
      case EMR_STRETCHDIBITS: {
        EMRSTRETCHDIBITS r{};
        r.rclBounds = bounds;
        r.xSrc = s.x, r.ySrc = s.y, r.cxSrc = s.width, r.cySrc = s.height;
        r.cxDest = cx, r.cyDest = cy, r.dwRop = SRCCOPY;
        w.StretchDIBits(r, dib.info, dib.bits);
        break;
      }
      case EMR_SETDIBITSTODEVICE: {
        EMRSETDIBITSTODEVICE r{};
        r.rclBounds = bounds;
        r.xSrc = s.x, r.ySrc = s.y, r.cxSrc = s.width, r.cySrc = s.height;
        r.cScans = 6;
        w.SetDIBitsToDevice(r, dib.info, dib.bits);
        break;
      }
      case EMR_BITBLT: {
        EMRBITBLT r{};
        r.rclBounds = bounds;
        r.xSrc = s.x, r.ySrc = s.y, r.cxDest = cx, r.cyDest = cy, r.dwRop = SRCCOPY;
        w.BitBlt(r, dib.info, dib.bits);
        break;
      }
      case EMR_MASKBLT: {
        EMRMASKBLT r{};
        r.rclBounds = bounds;
        r.xSrc = s.x, r.ySrc = s.y, r.cxDest = cx, r.cyDest = cy, r.dwRop = SRCCOPY;
        r.iUsageSrc = DIB_RGB_COLORS;
        w.MaskBlt(r, dib.info, dib.bits, {}, {});
        break;
      }
      default: {  // STRETCHBLT, TRANSPARENTBLT, ALPHABLEND: written as STRETCHBLT, then retyped
        EMRSTRETCHBLT r{};
        r.rclBounds = bounds;
        r.xSrc = s.x, r.ySrc = s.y, r.cxSrc = s.width, r.cySrc = s.height;
        r.cxDest = cx, r.cyDest = cy;
        r.dwRop = c.type == EMR_TRANSPARENTBLT ? 0x00FF00 : c.type == EMR_ALPHABLEND ? 0x00FF0000 : SRCCOPY;
        r.xformSrc = XFORM{};
        w.StretchBlt(r, dib.info, dib.bits);
        break;
      }
    }
  }
  // The writer's metafile with its STRETCHBLT records turned into `type`.
  std::vector<std::string> PlayAs(std::uint32_t type) {
    bytes = w.Close();
    RetypeStretchBlts(bytes, type);
    ox::ToxMetafileProcessor processor(engine);
    processor.Execute(bytes, 0, 0);
    std::vector<std::string> lines = DumpPage(engine);
    if (!lines.empty() && lines.back() == "EOF") lines.pop_back();
    return lines;
  }
  std::vector<std::uint32_t> Pixels(Integer index) {
    const TPixelSurface* surface = nullptr;
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(Picture(index))) surface = &bitmap->Surface();
    if (const auto* png = dynamic_cast<const TPngImage*>(Picture(index))) surface = &png->Surface();
    std::vector<std::uint32_t> out;
    if (!surface) return out;
    for (int y = 0; y < surface->Height(); ++y)
      for (int x = 0; x < surface->Width(); ++x) out.push_back(surface->GetPixel(x, y) & 0xFFFFFF);
    return out;
  }
  static std::vector<std::uint32_t> Part(const TDib& dib, const TRect4& part) {
    const TDecodedDib d = DecodeDib(dib.info.data(), dib.info.size(), dib.bits.data(), dib.bits.size());
    std::vector<std::uint32_t> out;
    for (int y = part.y; y < part.y + part.height; ++y)
      for (int x = part.x; x < part.x + part.width; ++x) out.push_back(d.surface.GetPixel(x, y) & 0xFFFFFF);
    return out;
  }
};

TEST_F(MetafileBlitParts, EachRecordShowsThePartItsSourceRectangleCopies) {
  for (const TBlitCase& c : kBlitCases) {
    SCOPED_TRACE(c.name);
    TDibForm form;
    form.width = 8;
    form.height = c.topDown ? -6 : 6;
    form.bitCount = c.type == EMR_ALPHABLEND ? 32 : 24;
    const TDib dib(form);
    Blit(c, dib);
    const std::vector<std::string> items = PlayAs(c.type);
    if (!c.copied) {
      EXPECT_TRUE(items.empty());
      EXPECT_EQ(Picture(0), nullptr);
    } else {
      EXPECT_EQ(items, std::vector<std::string>{c.item});
      EXPECT_EQ(Pixels(0), Part(dib, *c.copied));
      // The rectangle the engines show the picture within is the picture's own.
      ASSERT_FALSE(Items().empty());
      const auto* image = dynamic_cast<const ox::ToxImageItem*>(Items().front().get());
      ASSERT_NE(image, nullptr);
      const ox::ToxRect& shown = image->DisplayRect;
      EXPECT_EQ(std::tuple(shown.Left, shown.Top, shown.Right - shown.Left, shown.Bottom - shown.Top),
                std::tuple(image->X, image->Y, image->Width, image->Height));
    }
    engine.EndDoc();
    engine.BeginDoc();
    w = TEmfWriter();
  }
}

// An icon as a word processor keeps it: the upper half of a 1-bit mask twice the icon's height
// ANDed (its lower half black), then the colours XORed onto the same place. One item results, the
// colours where the mask is black and see-through where it is white.
TEST_F(MetafileBlitParts, AnIconsMaskPairGivesOneSeeThroughPicture) {
  TDibForm maskForm;
  maskForm.width = 4;
  maskForm.height = 4;
  maskForm.bitCount = 1;
  TDib mask(maskForm);
  const Byte blackAndWhite[8] = {0, 0, 0, 0, 255, 255, 255, 0};
  std::copy(blackAndWhite, blackAndWhite + 8, mask.info.begin() + 40);
  // Stored bottom row first: rows 0 and 1 are the lower half (black), rows 2 and 3 the upper half
  // (the icon on the left, white on the right). Bits set are white.
  const std::size_t stride = 4;
  std::fill(mask.bits.begin(), mask.bits.end(), 0);
  mask.bits[2 * stride] = mask.bits[3 * stride] = 0x30;
  TDibForm imageForm;
  imageForm.width = 4;
  imageForm.height = 2;
  TDib image(imageForm);
  for (std::size_t row = 0; row < 2; ++row)
    for (std::size_t x = 2; x < 4; ++x)
      std::fill_n(image.bits.begin() + static_cast<std::ptrdiff_t>(row * 12 + x * 3), 3, 0);  // black where see-through
  for (const auto& [rop, dib, ySrc] : {std::tuple{SRCAND, &mask, 2}, std::tuple{0x00660046u, &image, 0}}) {
    EMRSTRETCHDIBITS r{};
    r.rclBounds = {0, 0, 39, 19};
    r.ySrc = ySrc;
    r.cxSrc = 4;
    r.cySrc = 2;
    r.cxDest = 40;
    r.cyDest = 20;
    r.dwRop = rop;
    w.StretchDIBits(r, dib->info, dib->bits);
  }
  const std::vector<std::string> items = Play();
  EXPECT_EQ(items, std::vector<std::string>{"Image #0 @0,0 40x20 stretch"});
  const auto* picture = dynamic_cast<const TPngImage*>(Picture(0));
  ASSERT_NE(picture, nullptr);
  const TPixelSurface& pixels = picture->Surface();
  ASSERT_EQ(pixels.Width(), 4);
  ASSERT_EQ(pixels.Height(), 2);
  const std::vector<std::uint32_t> colours = Part(image, {0, 0, 4, 2});
  std::vector<std::uint32_t> row(4);
  for (int y = 0; y < 2; ++y) {
    pixels.ReadRow(y, row.data());
    for (int x = 0; x < 4; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ(row[static_cast<std::size_t>(x)] >> 24, x < 2 ? 255u : 0u);
      if (x < 2) {
        const std::uint32_t bgr = colours[static_cast<std::size_t>(y * 4 + x)];
        const std::uint32_t rgb = (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
        EXPECT_EQ(row[static_cast<std::size_t>(x)] & 0xFFFFFF, rgb);
      }
    }
  }
  EXPECT_EQ(Picture(1), nullptr);
}

}  // namespace
}  // namespace ox_test
