// The first ink of each line of a page picture: where each line's leading glyph stands and how
// much ink it has, to tell which glyph a page drew.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/streams.h"
#include "tests/peer/page_ink.h"

namespace peer {

using TDarkPixel = std::function<bool(int x, int y)>;

// The lines of ink of the page above its footer, [top, end) rows from the top: rows of ink apart
// by fewer than 6 blank rows (so that the bar of a less-or-equal sign stays with it) make a line.
inline std::vector<std::pair<int, int>> InkLines(int width, int height, const TDarkPixel& dark) {
  const int bottom = height * 85 / 100;
  std::vector<bool> rowInk(static_cast<std::size_t>(bottom), false);
  for (int y = 0; y < bottom; ++y)
    for (int x = 0; x < width && !rowInk[static_cast<std::size_t>(y)]; ++x) rowInk[static_cast<std::size_t>(y)] = dark(x, y);
  std::vector<std::pair<int, int>> lines;
  for (int y = 0; y < bottom; ++y) {
    if (!rowInk[static_cast<std::size_t>(y)]) continue;
    if (!lines.empty() && y - lines.back().second < 6) {
      lines.back().second = y + 1;
    } else {
      lines.push_back({y, y + 1});
    }
  }
  return lines;
}

// The first ink of each line of the page (InkLines), from left to right: the line's leftmost run
// of ink columns is its first glyph, boxed to its own ink.
inline std::vector<TInkBox> LeadingInk(int width, int height, const TDarkPixel& dark) {
  const std::vector<std::pair<int, int>> lines = InkLines(width, height, dark);
  std::vector<TInkBox> boxes;
  for (const std::pair<int, int>& line : lines) {
    const int top = line.first, end = line.second;
    const auto columnInk = [&](int x) {
      for (int y = top; y < end; ++y)
        if (dark(x, y)) return true;
      return false;
    };
    int left = 0;
    while (left < width && !columnInk(left)) ++left;
    int right = left;
    while (right < width && columnInk(right)) ++right;
    TInkBox box{left, end, right, top};
    for (int y = top; y < end; ++y)
      for (int x = left; x < right; ++x)
        if (dark(x, y)) {
          box.top = std::min(box.top, y);
          box.bottom = std::max(box.bottom, y + 1);
          ++box.ink;
        }
    boxes.push_back(box);
  }
  return boxes;
}

inline bool DarkColour(int red, int green, int blue) { return red + green + blue < 3 * 160; }

// The dark pixels of a page picture (its glyphs, of any colour but a light one).
inline TDarkPixel DarkPixels(const platform::TBitmap& page) {
  return [&page](int x, int y) {
    const platform::TColor c = page.GetPixel(x, y);
    return DarkColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  };
}

inline void LoadPagePicture(const std::string& png, platform::TBitmap& page) {
  platform::TPngImage picture;
  platform::TFileStream stream(png, platform::fmOpenRead);
  picture.LoadFromStream(stream);
  page.Assign(picture);
}

inline std::vector<TInkBox> LeadingInk(const platform::TBitmap& page) {
  return LeadingInk(page.Width(), page.Height(), DarkPixels(page));
}

inline std::vector<TInkBox> LeadingInk(const std::string& png) {
  platform::TBitmap page;
  LoadPagePicture(png, page);
  return LeadingInk(page);
}

}  // namespace peer
