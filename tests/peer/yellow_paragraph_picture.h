// A picture of three thirds with an alpha channel in a yellow RTF paragraph, as the picture
// transparency peer checks export it, and the reading of a rendered page that finds the picture
// by its opaque blue first third.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_image.h"
#include "tests/peer/tool_runner.h"

namespace peer::yellow_paragraph {

constexpr platform::TColor kBlue = 0xFF0000, kYellow = 0x00FFFF;
constexpr int kThird = 20, kHeight = 20, kScale = 4;  // picture pixels; shown 4 times larger

// The PNG bytes of a 3 * kThird x kHeight picture whose column x holds `argbOfColumn(x)` (not
// premultiplied), written to alpha.png in `dir` on the way.
inline std::string AlphaPngBytes(const TempDir& dir, const std::function<std::uint32_t(int)>& argbOfColumn) {
  platform::TPixelSurface pixels(3 * kThird, kHeight, 32);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < 3 * kThird; ++x) pixels.SetPixelValue(x, y, argbOfColumn(x));
  platform::TPngImage png;
  png.SetSurface(std::move(pixels), true);
  png.SaveToFile(dir.File("alpha.png"));
  return ReadWholeFile(dir.File("alpha.png"));
}

inline std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
    if (i % 64 == 63) out += '\n';
  }
  return out;
}

// A yellow paragraph holding the picture between two words.
inline std::string YellowParagraphRtf(const std::string& png) {
  const int twipsWide = 3 * kThird * kScale * 15, twipsHigh = kHeight * kScale * 15;
  return "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}{\\colortbl;\\red255\\green255\\blue0;}\n"
         "\\pard\\cbpat1\\f0\\fs24 Before {\\pict\\pngblip\\picw" +
         std::to_string(3 * kThird) + "\\pich" + std::to_string(kHeight) + "\\picwgoal" + std::to_string(twipsWide) +
         "\\pichgoal" + std::to_string(twipsHigh) + "\n" + Hex(png) + "} after\\par\n}";
}

// Within 12 per channel: the PDF engine stores pictures as JPEG.
inline bool Near(platform::TColor a, platform::TColor b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = static_cast<int>((static_cast<std::uint32_t>(a) >> shift) & 0xFF);
    const int cb = static_cast<int>((static_cast<std::uint32_t>(b) >> shift) & 0xFF);
    if (std::abs(ca - cb) > 12) return false;
  }
  return true;
}

// A rendered page (PNG, or any file TBitmap reads).
inline void LoadPage(const std::string& file, platform::TBitmap& page) {
  if (file.ends_with(".png")) {
    platform::TPngImage png;
    png.LoadFromFile(file);
    page.Assign(png);
  } else {
    page.LoadFromFile(file);
  }
}

// The top-left pixel of the picture's blue third; x is -1 when the page shows none.
inline platform::TPoint FindBlueThird(const platform::TBitmap& page) {
  for (int y = 0; y < page.Height(); ++y)
    for (int x = 0; x < page.Width(); ++x)
      if (Near(page.GetPixel(x, y), kBlue)) return {x, y};
  return {-1, -1};
}

}  // namespace peer::yellow_paragraph
