// Where a page picture has ink: the box around its dark pixels, and the pixels of a colour in a
// box, read from PNG files that outside programs rendered (pdftoppm, rsvg-convert) or that an
// engine wrote.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "platform/graphics/pixel_surface.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/streams.h"

namespace peer {

struct TInkBox {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom past the last inked pixel
  int ink = 0;                                   // inked pixels, where the reader counts them
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  double Fill() const { return Width() > 0 && Height() > 0 ? static_cast<double>(ink) / (Width() * Height()) : 0; }
};

inline std::ostream& operator<<(std::ostream& os, const TInkBox& box) {
  return os << box.left << "," << box.top << " " << box.Width() << "x" << box.Height();
}

// The box around the pixels darker than mid-grey (and not transparent) in the rows above
// `belowRow`; nothing when there are none.
inline std::optional<TInkBox> InkBox(const platform::TPixelSurface& surface, int belowRow) {
  if (surface.BitCount() != 24 && surface.BitCount() != 32) return std::nullopt;
  const int bytes = surface.BitCount() / 8;
  std::optional<TInkBox> box;
  for (int y = 0; y < std::min(belowRow, surface.Height()); ++y) {
    const platform::Byte* row = surface.ScanLine(y);
    for (int x = 0; x < surface.Width(); ++x) {
      const platform::Byte* p = row + x * bytes;
      if ((bytes == 4 && p[3] < 128) || std::min({p[0], p[1], p[2]}) >= 128) continue;
      if (!box) box = TInkBox{x, y, x + 1, y + 1};
      box->left = std::min(box->left, x), box->top = std::min(box->top, y);
      box->right = std::max(box->right, x + 1), box->bottom = std::max(box->bottom, y + 1);
    }
  }
  return box;
}

// The pixels of a page rendered at `dpi` inside a box given in points (a word's box of pdftotext
// -bbox) whose colour (0x00BBGGRR) passes `wanted`.
template <class TWanted>
int CountInBox(const platform::TPixelSurface& page, int dpi, double left, double top, double right, double bottom,
               TWanted wanted) {
  const auto px = [dpi](double pt) { return static_cast<int>(pt * dpi / 72.0); };
  int n = 0;
  for (int y = std::max(px(top), 0); y <= std::min(px(bottom), page.Height() - 1); ++y)
    for (int x = std::max(px(left), 0); x <= std::min(px(right), page.Width() - 1); ++x)
      n += wanted(page.GetPixel(x, y) & 0xFFFFFF);
  return n;
}

// The red of the test pictures, and the ink of text (darker than mid-grey in every channel).
inline bool IsRed(std::uint32_t c) { return (c & 0xFF) > 200 && ((c >> 8) & 0xFF) < 60 && ((c >> 16) & 0xFF) < 60; }
inline bool IsDark(std::uint32_t c) { return (c & 0xFF) < 128 && ((c >> 8) & 0xFF) < 128 && ((c >> 16) & 0xFF) < 128; }

// The PNG file's pixels; an empty surface (and a failed check) when it cannot be read.
inline platform::TPixelSurface PngPixels(const std::string& file) {
  platform::TPngImage png;
  try {
    platform::TFileStream stream(file, platform::fmOpenRead);
    png.LoadFromStream(stream);
  } catch (const std::exception& e) {
    ADD_FAILURE() << file << ": " << e.what();
    return {};
  }
  return png.Surface();
}

}  // namespace peer
