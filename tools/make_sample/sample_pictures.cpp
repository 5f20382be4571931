/*
 * Draws two pictures pixel by pixel into 24-bit surfaces and hands each over as a PNG image. The
 * bar chart is made of filled rectangles, where later ones cover earlier ones. The gradient
 * computes its pixels from hue and lightness. Both write a pixel as three bytes in the order blue,
 * green, red.
 */
#include "tools/make_sample/sample_pictures.h"

#include <algorithm>
#include <cstdint>

#include "platform/graphics/pixel_surface.h"

namespace zt::sample {
namespace {

// Colours are 0xRRGGBB here.
void Fill(platform::TPixelSurface& s, int x0, int y0, int x1, int y1, std::uint32_t rgb) {
  // Clipping to the surface keeps the row writes in bounds; x1 and y1 are exclusive, so an empty
  // or outside rectangle draws nothing.
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, s.Width()), y1 = std::min(y1, s.Height());
  for (int y = y0; y < y1; ++y) {
    platform::Byte* row = s.ScanLine(y);
    for (int x = x0; x < x1; ++x) {
      row[3 * x] = rgb & 0xFF;
      row[3 * x + 1] = (rgb >> 8) & 0xFF;
      row[3 * x + 2] = (rgb >> 16) & 0xFF;
    }
  }
}

std::unique_ptr<platform::TPngImage> ToPng(platform::TPixelSurface surface) {
  auto png = std::make_unique<platform::TPngImage>();
  png->SetSurface(std::move(surface), false);
  return png;
}

// One channel of a hue (0..359) at full saturation, peaking at hue 120 - shift, mixed with
// white (light > 0) or black (light < 0) by |light| percent.
int Channel(int hue, int shift, int light) {
  // The channel is full from 60 to 180 and slopes to 0 on either side. Hue 30 is orange: red
  // (shift 120) gives h = 150, so 255; green (shift 0) gives 30 * 255 / 60 = 127; blue (shift 240)
  // gives h = 270, so 0.
  const int h = (hue + shift) % 360;
  int v = h < 60 ? h * 255 / 60 : h < 180 ? 255 : h < 240 ? (240 - h) * 255 / 60 : 0;
  return light >= 0 ? v + (255 - v) * light / 100 : v * (100 + light) / 100;
}

}  // namespace

std::unique_ptr<platform::TPngImage> MakeBarChart() {
  const int w = 360, h = 200, left = 40, bottom = 170, top = 15;
  platform::TPixelSurface s(w, h, 24);
  Fill(s, 0, 0, w, h, 0xFFFFFF);
  for (int y = bottom - 30; y > top; y -= 30) Fill(s, left, y, w - 10, y + 1, 0xDDDDDD);  // grid
  const int values[] = {60, 95, 120, 85, 140, 150};
  const std::uint32_t colors[] = {0x1F3A6B, 0x2F5FA0, 0x3F84C6, 0x007A6A, 0x20A080, 0xE07A20};
  for (int i = 0; i < 6; ++i) {
    const int x = left + 14 + i * 50;
    // A value is the bar's height in pixels. The shadow goes first, so the bar leaves only a
    // 3-pixel strip of it at the right.
    Fill(s, x + 3, bottom - values[i] + 3, x + 33, bottom, 0xBBBBBB);  // shadow
    Fill(s, x, bottom - values[i], x + 30, bottom, colors[i]);
  }
  Fill(s, left, top, left + 2, bottom + 1, 0x333333);       // y axis
  Fill(s, left, bottom, w - 10, bottom + 2, 0x333333);      // x axis
  for (int y = bottom - 30; y > top; y -= 30) Fill(s, left - 5, y, left, y + 1, 0x333333);
  for (int i = 0; i < 6; ++i) Fill(s, left + 29 + i * 50, bottom + 2, left + 30 + i * 50, bottom + 7, 0x333333);
  return ToPng(std::move(s));
}

std::unique_ptr<platform::TPngImage> MakeColorGradient() {
  const int w = 320, h = 100;
  platform::TPixelSurface s(w, h, 24);
  for (int y = 0; y < h; ++y) {
    const int light = 50 - 100 * y / (h - 1);  // towards white at the top, black at the bottom
    platform::Byte* row = s.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const int hue = x * 360 / w;
      row[3 * x] = static_cast<platform::Byte>(Channel(hue, 240, light));      // blue peaks at 240
      row[3 * x + 1] = static_cast<platform::Byte>(Channel(hue, 0, light));    // green at 120
      row[3 * x + 2] = static_cast<platform::Byte>(Channel(hue, 120, light));  // red at 0
    }
  }
  return ToPng(std::move(s));
}

}  // namespace zt::sample
