// A logical palette applied to pictures: every pixel shows the palette colour nearest to the
// colour it showed before, whatever the picture's format, and what was transparent stays so.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/graphics/drawing_helpers.h"
#include "platform/gdi/palette.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/rtl/streams.h"

namespace zt {
namespace {

using platform::PALETTEENTRY;
using platform::RGB;
using platform::TColor;

// The 216 colours of the web cube, red varying fastest.
std::vector<PALETTEENTRY> WebPalette() {
  std::vector<PALETTEENTRY> cube;
  for (int b = 0; b < 6; ++b)
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r)
        cube.push_back(PALETTEENTRY{platform::Byte(51 * r), platform::Byte(51 * g), platform::Byte(51 * b), 0});
  return cube;
}

// Five colours in an order unlike any default colour table.
std::vector<PALETTEENTRY> MutedPalette() {
  return {{64, 64, 64, 0}, {220, 220, 220, 0}, {255, 128, 0, 0}, {0, 0, 128, 0}, {90, 160, 200, 0}};
}

void Apply(platform::TGraphic& graphic, const std::vector<PALETTEENTRY>& entries) {
  const std::vector<std::uint8_t> logPalette = platform::MakeLogPalette(entries);
  ApplyPaletteToGraphic(&graphic, reinterpret_cast<const platform::LOGPALETTE*>(logPalette.data()));
}

int Distance(TColor c, const PALETTEENTRY& e) {
  const int dr = int(c & 0xFF) - e.peRed, dg = int((c >> 8) & 0xFF) - e.peGreen, db = int((c >> 16) & 0xFF) - e.peBlue;
  return dr * dr + dg * dg + db * db;
}

TColor Nearest(TColor c, const std::vector<PALETTEENTRY>& entries) {
  const PALETTEENTRY* best = &entries.front();
  for (const PALETTEENTRY& e : entries)
    if (Distance(c, e) < Distance(c, *best)) best = &e;
  return RGB(best->peRed, best->peGreen, best->peBlue);
}

std::vector<TColor> NearestOfEach(const std::vector<TColor>& colours, const std::vector<PALETTEENTRY>& entries) {
  std::vector<TColor> nearest;
  for (TColor c : colours) nearest.push_back(Nearest(c, entries));
  return nearest;
}

std::vector<TColor> Colours(const std::vector<PALETTEENTRY>& entries) {
  std::vector<TColor> colours;
  for (const PALETTEENTRY& e : entries) colours.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
  return colours;
}

std::vector<TColor> Colours(const std::vector<platform::RGBQUAD>& table) {
  std::vector<TColor> colours;
  for (const platform::RGBQUAD& q : table) colours.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
  return colours;
}

// The colours the picture shows over `background`, row by row.
std::vector<TColor> Shown(const platform::TGraphic& graphic, TColor background = platform::clLime) {
  platform::TPixelSurface target(graphic.Width(), graphic.Height(), 24);
  target.Fill(background);
  graphic.DrawOnto(target, platform::TRect{0, 0, graphic.Width(), graphic.Height()});
  std::vector<TColor> colours;
  for (int y = 0; y < target.Height(); ++y)
    for (int x = 0; x < target.Width(); ++x) colours.push_back(static_cast<TColor>(target.GetPixel(x, y)));
  return colours;
}

const TColor kPink = RGB(200, 30, 90);  // between the web cube's colours: nearest (204, 51, 102)
const std::vector<TColor> kColours{platform::clWhite, platform::clBlack, platform::clRed, platform::clBlue,
                                   kPink, RGB(128, 128, 128), platform::clYellow, RGB(230, 230, 230)};

// 4 x 2 pixels of kColours, each the nearest its format holds.
std::unique_ptr<platform::TBitmap> ColourBitmap(platform::TPixelFormat format) {
  auto bitmap = std::make_unique<platform::TBitmap>(4, 2, format);
  for (std::size_t i = 0; i < kColours.size(); ++i) bitmap->SetPixel(int(i % 4), int(i / 4), kColours[i]);
  return bitmap;
}

// Read back from its compressed data, so that it shows the colours it decodes to.
std::unique_ptr<platform::TJPEGImage> ColourJpeg() {
  platform::TJPEGImage compressed;
  compressed.Assign(*ColourBitmap(platform::pf24bit));
  compressed.Compress();
  platform::TStringStream data(compressed.Data());
  auto jpeg = std::make_unique<platform::TJPEGImage>();
  jpeg->LoadFromStream(data);
  return jpeg;
}

struct PictureCase {
  std::string name;
  std::function<std::unique_ptr<platform::TGraphic>()> make;
};

const std::vector<PictureCase> kPictures{
    {"1-bit", [] { return ColourBitmap(platform::pf1bit); }},
    {"4-bit", [] { return ColourBitmap(platform::pf4bit); }},
    {"8-bit", [] { return ColourBitmap(platform::pf8bit); }},
    {"24-bit", [] { return ColourBitmap(platform::pf24bit); }},
    {"32-bit", [] { return ColourBitmap(platform::pf32bit); }},
    {"JPEG", [] { return ColourJpeg(); }},
};

struct PaletteCase {
  std::string name;
  std::vector<PALETTEENTRY> entries;
};

TEST(ApplyPaletteToGraphic, EveryPixelTakesTheNearestPaletteColourInEveryFormat) {
  for (const PaletteCase& palette : {PaletteCase{"web", WebPalette()}, PaletteCase{"muted", MutedPalette()}}) {
    for (const PictureCase& picture : kPictures) {
      SCOPED_TRACE(picture.name + " on the " + palette.name + " palette");
      std::unique_ptr<platform::TGraphic> graphic = picture.make();
      const std::vector<TColor> before = Shown(*graphic);
      Apply(*graphic, palette.entries);

      EXPECT_EQ(Shown(*graphic), NearestOfEach(before, palette.entries));
      if (auto* bitmap = dynamic_cast<platform::TBitmap*>(graphic.get())) {
        EXPECT_EQ(bitmap->PixelFormat(), platform::pf8bit);
        EXPECT_EQ(Colours(bitmap->Palette()), Colours(palette.entries));
      } else {
        auto& jpeg = dynamic_cast<platform::TJPEGImage&>(*graphic);
        EXPECT_EQ(jpeg.PixelFormat(), platform::jf8Bit);
        EXPECT_EQ(Colours(jpeg.Palette()), Colours(palette.entries));
      }
    }
  }
}

// What a user sees, spelled out: white, black, red and blue are web colours and stay, a colour
// between the web colours takes the nearest; on the muted palette red turns orange.
TEST(ApplyPaletteToGraphic, KnownColoursOnTheWebAndMutedPalettes) {
  struct Case {
    std::string name;
    platform::TPixelFormat format;
    std::vector<PALETTEENTRY> entries;
    std::vector<TColor> shown;
  };
  const TColor web153 = RGB(153, 153, 153), mutedGrey = RGB(64, 64, 64), mutedLight = RGB(220, 220, 220);
  const TColor orange = RGB(255, 128, 0), navy = RGB(0, 0, 128), sky = RGB(90, 160, 200);
  for (const Case& c : {
           Case{"1-bit, web", platform::pf1bit, WebPalette(),
                {platform::clWhite, platform::clBlack, platform::clBlack, platform::clBlack, platform::clBlack,
                 platform::clWhite, platform::clWhite, platform::clWhite}},
           Case{"4-bit, web", platform::pf4bit, WebPalette(),
                {platform::clWhite, platform::clBlack, platform::clRed, platform::clBlue, RGB(153, 0, 153), web153,
                 platform::clYellow, platform::clWhite}},
           Case{"8-bit, web", platform::pf8bit, WebPalette(),
                {platform::clWhite, platform::clBlack, platform::clRed, platform::clBlue, RGB(204, 51, 102), web153,
                 platform::clYellow, RGB(204, 204, 204)}},
           Case{"24-bit, web", platform::pf24bit, WebPalette(),
                {platform::clWhite, platform::clBlack, platform::clRed, platform::clBlue, RGB(204, 51, 102), web153,
                 platform::clYellow, platform::clWhite}},
           Case{"24-bit, muted", platform::pf24bit, MutedPalette(),
                {mutedLight, mutedGrey, orange, navy, mutedGrey, sky, orange, mutedLight}},
       }) {
    SCOPED_TRACE(c.name);
    auto bitmap = ColourBitmap(c.format);
    Apply(*bitmap, c.entries);
    EXPECT_EQ(Shown(*bitmap), c.shown);
  }
}

TEST(ApplyPaletteToGraphic, NoPaletteOrAnEmptyOneLeavesThePictureAsItIs) {
  auto bitmap = ColourBitmap(platform::pf4bit);
  const std::vector<TColor> before = Shown(*bitmap);
  ApplyPaletteToGraphic(bitmap.get(), nullptr);
  Apply(*bitmap, {});
  EXPECT_EQ(bitmap->PixelFormat(), platform::pf4bit);
  EXPECT_EQ(Shown(*bitmap), before);
}

// A transparent colour keeps its pixels transparent: a fixed one moves to its nearest palette
// colour with them, an automatic one follows the bottom-left pixel.
TEST(ApplyPaletteToGraphic, TransparentColoursStayTransparent) {
  struct Case {
    std::string name;
    platform::TPixelFormat format;
    TColor key;  // clDefault: the bottom-left pixel
    std::vector<PALETTEENTRY> entries;
    std::size_t transparentPixel;
  };
  for (const Case& c : {
           Case{"24-bit, pink fixed, web", platform::pf24bit, kPink, WebPalette(), 4},
           Case{"24-bit, blue fixed, muted", platform::pf24bit, platform::clBlue, MutedPalette(), 3},
           Case{"4-bit, yellow fixed, web", platform::pf4bit, platform::clYellow, WebPalette(), 6},
           Case{"8-bit, automatic, web", platform::pf8bit, platform::clDefault, WebPalette(), 4},
       }) {
    SCOPED_TRACE(c.name);
    auto bitmap = ColourBitmap(c.format);
    bitmap->SetTransparent(true);
    bitmap->SetTransparentColor(c.key);
    std::vector<TColor> expected = NearestOfEach(Shown(*bitmap, platform::clWhite), c.entries);
    expected[c.transparentPixel] = platform::clLime;
    Apply(*bitmap, c.entries);

    EXPECT_TRUE(bitmap->Transparent());
    EXPECT_EQ(bitmap->TransparentMode(), c.key == platform::clDefault ? platform::tmAuto : platform::tmFixed);
    EXPECT_EQ(Shown(*bitmap), expected);
  }
}

// An alpha channel cannot live in 8-bit pixels: such a picture keeps its 32 bits and every
// pixel's coverage, its colours taken from the palette.
TEST(ApplyPaletteToGraphic, AnAlphaPictureKeepsItsCoverage) {
  platform::TBitmap bitmap(3, 1, platform::pf32bit);
  const std::vector<std::uint32_t> argb{0x00000000u, 0x80FF0000u, 0xFF0000FFu};  // clear, half red, opaque blue
  for (int x = 0; x < 3; ++x) bitmap.Surface().SetPixelValue(x, 0, argb[std::size_t(x)]);
  bitmap.SetAlphaFormat(platform::afDefined);
  Apply(bitmap, MutedPalette());

  EXPECT_EQ(bitmap.PixelFormat(), platform::pf32bit);
  EXPECT_EQ(bitmap.AlphaFormat(), platform::afDefined);
  EXPECT_EQ(bitmap.Surface().GetPixelValue(0, 0), 0x00404040u);
  EXPECT_EQ(bitmap.Surface().GetPixelValue(1, 0), 0x80FF8000u);
  EXPECT_EQ(bitmap.Surface().GetPixelValue(2, 0), 0xFF000080u);
  EXPECT_EQ(Shown(bitmap)[0], platform::clLime);
}

}  // namespace
}  // namespace zt
