// Helpers for pixel tests of the raster device context: surfaces and pictures as text.
#pragma once

#include <string>

#include "platform/gdi/gdi_dc.h"

namespace platform::test {

// A white surface context of the given size; deleted with the object.
class TSurface {
 public:
  TSurface(int width, int height) : dc_(CreateSurfaceDC(width, height)) {
    TRect all{0, 0, width, height};
    HBRUSH white = GetStockObject(WHITE_BRUSH);
    FillRect(dc_, &all, white);
  }
  ~TSurface() { DeleteDC(dc_); }
  TSurface(const TSurface&) = delete;
  TSurface& operator=(const TSurface&) = delete;
  HDC dc() const { return dc_; }
  operator HDC() const { return dc_; }

 private:
  HDC dc_;
};

// The pixels of `rect` (device coordinates, read through an MM_TEXT view) as rows of
// characters: '.' white, '#' black, 'r' red, 'g' green, 'b' blue, '?' anything else; rows end
// with '\n'.
inline std::string Picture(HDC dc, const TRect& rect) {
  std::string s;
  // Read device pixels: a plain mapping and no clip for the duration.
  SaveDC(dc);
  SetGraphicsMode(dc, GM_ADVANCED);
  ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
  SetGraphicsMode(dc, GM_COMPATIBLE);
  SetMapMode(dc, MM_TEXT);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  SelectClipRgn(dc, 0);
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      COLORREF c = GetPixel(dc, x, y);
      switch (c) {
        case 0xFFFFFF: s += '.'; break;
        case 0x000000: s += '#'; break;
        case 0x0000FF: s += 'r'; break;
        case 0x00FF00: s += 'g'; break;
        case 0xFF0000: s += 'b'; break;
        default: s += '?'; break;
      }
    }
    s += '\n';
  }
  RestoreDC(dc, -1);
  return s;
}

// Counts pixels of a colour in the rectangle (device = logical coordinates).
inline int CountPixels(HDC dc, const TRect& rect, COLORREF color) {
  int n = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) n += GetPixel(dc, x, y) == color;
  }
  return n;
}

}  // namespace platform::test
