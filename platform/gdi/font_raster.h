// Glyph coverage for raster output: a glyph of a realised font turned into an 8-bit
// anti-aliased coverage bitmap by FreeType, through a 2x2 transform (device scale, rotation)
// at a sub-pixel origin. Simulated bold and italic are applied here.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/font_instance.h"

namespace platform {

// Maps text space (x to the right, y downwards, in the font's logical pixels) to device
// pixels (x to the right, y downwards).
struct TGlyphTransform {
  double xx = 1, xy = 0;  // device x = xx * x + xy * y
  double yx = 0, yy = 1;  // device y = yx * x + yy * y
};

struct TGlyphBitmap {
  int width = 0, height = 0;
  // Device offset of the top-left pixel from the pen position (y downwards).
  int left = 0, top = 0;
  std::vector<std::uint8_t> coverage;  // rows top to bottom, `width` bytes each, 0..255
  bool clipped = false;                // only the part inside the caller's window was rendered
};

// The device pixels a caller can show, relative to the pen's whole pixel (y downwards,
// right and bottom exclusive). A glyph far larger than a page is rendered only there.
struct TGlyphWindow {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Renders glyph `glyph` of face slot `slot` (see TFontInstance::Glyph). The pen position's
// fraction of a device pixel is (originX, originY), each in [0, 1). False when the glyph
// cannot be rendered; a glyph without outline (a space) gives an empty bitmap and true.
// With a `window`, a glyph of more than kGlyphClipPixels is rendered only inside it (the same
// coverage there) and marked clipped.
constexpr long kGlyphClipPixels = 1L << 22;
bool RenderGlyph(const TFontInstance& font, int slot, std::uint32_t glyph, const TGlyphTransform& transform,
                 double originX, double originY, TGlyphBitmap& out, const TGlyphWindow* window = nullptr);
// The same for a character (its face and glyph looked up first).
bool RenderCharacter(const TFontInstance& font, char32_t c, const TGlyphTransform& transform, double originX,
                     double originY, TGlyphBitmap& out, const TGlyphWindow* window = nullptr);

// Underline and strike-out lines of a font in logical pixels: position of the line's top
// below (underline) or above (strike-out) the baseline, and thickness (at least 1).
struct TDecorationLines {
  int underlineOffset = 0, underlineSize = 1;
  int strikeoutOffset = 0, strikeoutSize = 1;
};
TDecorationLines FontDecorationLines(const TFontInstance& font);

}  // namespace platform
