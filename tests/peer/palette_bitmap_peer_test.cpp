// Pictures given a palette, saved as bitmap files and read back by Pillow: every pixel shows the
// palette colour this program draws it in, whatever the bitmap's format (the colour table the
// file holds and the pixels' indices into it agree).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/graphics/drawing_helpers.h"
#include "platform/gdi/palette.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/pixel_surface.h"
#include "platform/rtl/streams.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

using platform::PALETTEENTRY;
using platform::RGB;
using platform::TColor;

// Five colours in an order unlike any default colour table.
const std::vector<PALETTEENTRY> kMuted{
    {64, 64, 64, 0}, {220, 220, 220, 0}, {255, 128, 0, 0}, {0, 0, 128, 0}, {90, 160, 200, 0}};

// "R,G,B" of each pixel, row by row, as Pillow reads the file.
std::vector<std::string> PillowPixels(const std::string& file) {
  const std::string out = peer::Python(
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1]).convert('RGB')\n"
      "for y in range(im.height):\n"
      "  for x in range(im.width):\n"
      "    print('%d,%d,%d' % im.getpixel((x, y)))\n",
      file);
  std::vector<std::string> pixels;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) pixels.push_back(line);
  return pixels;
}

std::string Text(TColor c) {
  return std::to_string(c & 0xFF) + "," + std::to_string((c >> 8) & 0xFF) + "," + std::to_string((c >> 16) & 0xFF);
}

// What the picture shows as this program draws it, "R,G,B" a pixel.
std::vector<std::string> Drawn(const platform::TGraphic& graphic) {
  platform::TPixelSurface target(graphic.Width(), graphic.Height(), 24);
  target.Fill(platform::clLime);
  graphic.DrawOnto(target, platform::TRect{0, 0, graphic.Width(), graphic.Height()});
  std::vector<std::string> pixels;
  for (int y = 0; y < target.Height(); ++y)
    for (int x = 0; x < target.Width(); ++x) pixels.push_back(Text(static_cast<TColor>(target.GetPixel(x, y))));
  return pixels;
}

TEST(PaletteBitmapPeer, PillowReadsThePaletteColoursTheProgramDrawsInEveryFormat) {
  const std::vector<TColor> colours{platform::clWhite, platform::clBlack, platform::clRed, platform::clBlue,
                                    RGB(200, 30, 90), RGB(128, 128, 128), platform::clYellow, RGB(230, 230, 230)};
  std::vector<std::string> entries;
  for (const PALETTEENTRY& e : kMuted) entries.push_back(Text(RGB(e.peRed, e.peGreen, e.peBlue)));
  const std::vector<std::uint8_t> logPalette = platform::MakeLogPalette(kMuted);
  peer::TempDir dir;
  for (const auto& [name, format] : {std::pair{"1-bit", platform::pf1bit}, std::pair{"4-bit", platform::pf4bit},
                                     std::pair{"8-bit", platform::pf8bit}, std::pair{"24-bit", platform::pf24bit}}) {
    SCOPED_TRACE(name);
    platform::TBitmap bitmap(4, 2, format);
    for (std::size_t i = 0; i < colours.size(); ++i) bitmap.SetPixel(int(i % 4), int(i / 4), colours[i]);
    ApplyPaletteToGraphic(&bitmap, reinterpret_cast<const platform::LOGPALETTE*>(logPalette.data()));
    const std::vector<std::string> drawn = Drawn(bitmap);
    // Red, blue and white reach orange, navy and the light grey in every format but 1 bit.
    for (const std::string& pixel : drawn)
      EXPECT_NE(std::find(entries.begin(), entries.end(), pixel), entries.end()) << pixel << " is not on the palette";
    if (format != platform::pf1bit) {
      EXPECT_EQ(drawn[0], "220,220,220");
      EXPECT_EQ(drawn[2], "255,128,0");
      EXPECT_EQ(drawn[3], "0,0,128");
    }
    const std::string file = dir.File(std::string(name) + ".bmp");
    {
      platform::TFileStream out(file, platform::fmCreate);
      bitmap.SaveToStream(out);
    }
    EXPECT_EQ(PillowPixels(file), drawn);
  }
}

}  // namespace
}  // namespace zt
