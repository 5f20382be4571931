/*
 * Draws single glyphs as 8-bit coverage through FreeType and works out where underline and
 * strike-out lines go. RenderCharacter finds the face slot and glyph, then RenderGlyph loads the
 * outline in design units, applies size, stretch, slant and device transform in one matrix,
 * thickens it for simulated bold, shifts it to the sub-pixel origin and renders it. Very large
 * glyphs with a window go through RenderInWindow instead. The FreeType face and its glyph slot are
 * shared, so the face's mutex is held from loading to the last copied row.
 */
#include "platform/gdi/font_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/font_catalog.h"

namespace platform {
namespace {

// At one byte per pixel this caps a bitmap at 64 MiB.
constexpr long kMaxGlyphBitmapPixels = 1L << 26;
// Keeps matrix entries inside the signed 16.16 range, which ends just below 32768.
constexpr double kMaxFixed = 32767.0;

FT_Fixed ToFixed(double v) { return static_cast<FT_Fixed>(std::lround(v * 65536.0)); }

// Integer division truncates towards zero, so negative positions need their own branch: -1 and -64
// both give -1, and -65 gives -2.
long FloorPixel(FT_Pos v) { return v >= 0 ? v / 64 : -((-v + 63) / 64); }
long CeilPixel(FT_Pos v) { return -FloorPixel(-v); }

// Renders the placed outline of `g` (device y up, pen at the origin) into the part of
// `window` its box covers.
bool RenderInWindow(FT_GlyphSlot g, const FT_BBox& box, const TGlyphWindow& window, TGlyphBitmap& out) {
  out.clipped = true;
  const long left = std::max(FloorPixel(box.xMin), static_cast<long>(window.left));
  const long right = std::min(CeilPixel(box.xMax), static_cast<long>(window.right));
  const long top = std::max(-CeilPixel(box.yMax), static_cast<long>(window.top));  // rows downwards
  const long bottom = std::min(-FloorPixel(box.yMin), static_cast<long>(window.bottom));
  // A glyph wholly outside the window is a success with an empty bitmap, still marked clipped.
  if (left >= right || top >= bottom) return true;
  const long w = right - left, h = bottom - top;
  if (w * h > kMaxGlyphBitmapPixels) return false;
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.left = static_cast<int>(left);
  out.top = static_cast<int>(top);
  // Zeroed because FreeType writes only where the outline has coverage.
  out.coverage.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  // The window's bottom-left pixel to the target's origin; FreeType clips to the target.
  FT_Outline_Translate(&g->outline, -left * 64, bottom * 64);
  FT_Bitmap target{};
  target.rows = static_cast<unsigned>(h);
  target.width = static_cast<unsigned>(w);
  target.pitch = static_cast<int>(w);  // positive: the first row is the top one
  target.buffer = out.coverage.data();
  target.num_grays = 256;
  target.pixel_mode = FT_PIXEL_MODE_GRAY;
  return FT_Outline_Get_Bitmap(g->library, &g->outline, &target) == 0;
}

}  // namespace

bool RenderGlyph(const TFontInstance& font, int slot, std::uint32_t glyph, const TGlyphTransform& m, double originX,
                 double originY, TGlyphBitmap& out, const TGlyphWindow* window) {
  out = TGlyphBitmap();
  const TFontInstance* instance = font.SlotInstance(slot);
  if (!instance) return false;
  const TFontFace& face = instance->Face();
  const double s = instance->VerticalScale();
  const TFontInstanceParams& p = instance->Params();
  // Design units (y up) -> text space pixels (y up), slant and stretch included.
  const double tx[4] = {s * p.xScale, p.simulateItalic ? kSimulatedItalicSlant * s : 0.0, 0.0, s};
  // Text space (y up) -> device (y up).
  const double dm[4] = {m.xx, -m.xy, -m.yx, m.yy};
  // Composite, in 26.6 device units per design unit.
  double c[4] = {
      64 * (dm[0] * tx[0] + dm[1] * tx[2]), 64 * (dm[0] * tx[1] + dm[1] * tx[3]),
      64 * (dm[2] * tx[0] + dm[3] * tx[2]), 64 * (dm[2] * tx[1] + dm[3] * tx[3]),
  };
  // With s = 1/128 and no other scaling, the diagonal is 64/128 = 0.5, so 1000 design units become
  // 500, or 7.8125 pixels. The negated test also rejects NaN before ToFixed rounds it.
  for (double v : c)
    if (!std::isfinite(v) || std::abs(v) > kMaxFixed) return false;
  if (!std::isfinite(originX) || !std::isfinite(originY)) return false;

  std::lock_guard lock(face.Mutex());
  FT_Face ft = face.FreeTypeFace();
  // Drops any transform set on the shared face earlier, so the outline arrives in plain design
  // units.
  FT_Set_Transform(ft, nullptr, nullptr);
  if (glyph >= static_cast<std::uint32_t>(ft->num_glyphs)) return false;
  if (FT_Load_Glyph(ft, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot g = ft->glyph;
  if (g->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  // A glyph without points, such as a space, succeeds with the empty bitmap set at the top.
  if (g->outline.n_points == 0) return true;
  FT_Matrix matrix{ToFixed(c[0]), ToFixed(c[1]), ToFixed(c[2]), ToFixed(c[3])};
  FT_Outline_Transform(&g->outline, &matrix);
  if (p.simulateBold) {
    // The root of the determinant is the transform's mean scale: doubling both axes gives a
    // determinant of 4 and a factor of 2, and rotation changes nothing. The widening is in 1/64
    // pixel and stays between half a pixel and 256 pixels.
    const double deviceEm = s * face.Tables().unitsPerEm * std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
    const double widening = std::max(32.0, std::min(deviceEm * 64 * kSimulatedBoldWidening, 64.0 * 256));
    FT_Outline_Embolden(&g->outline, static_cast<FT_Pos>(widening));
  }
  // Shifted after the matrix, which would otherwise scale the origin too. Outline y runs up and
  // originY runs down, hence the minus: 0.5 moves the outline by -32.
  FT_Outline_Translate(&g->outline, static_cast<FT_Pos>(std::lround(originX * 64)), static_cast<FT_Pos>(-std::lround(originY * 64)));
  FT_BBox box;
  FT_Outline_Get_CBox(&g->outline, &box);
  // The control box may be larger than the ink but not smaller; the 2 allows for partly covered
  // pixels at both edges.
  const long w = (box.xMax - box.xMin) / 64 + 2, h = (box.yMax - box.yMin) / 64 + 2;
  if (w <= 0 || h <= 0) return false;
  if (window && w * h > kGlyphClipPixels) return RenderInWindow(g, box, *window, out);
  if (w * h > kMaxGlyphBitmapPixels) return false;
  if (FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = g->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = g->bitmap_left;
  // FreeType measures bitmap_top upwards from the baseline, whereas top runs downwards.
  out.top = -g->bitmap_top;
  out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  if (out.coverage.empty()) return true;  // blank glyph: FreeType gives no buffer
  for (int y = 0; y < out.height; ++y) {
    // With a negative pitch the buffer starts at the bottom row, so the rows are taken from its
    // far end to keep the output top to bottom.
    const unsigned char* row = bitmap.pitch >= 0 ? bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch
                                                 : bitmap.buffer + static_cast<std::ptrdiff_t>(out.height - 1 - y) * -bitmap.pitch;
    std::memcpy(out.coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width), row,
                static_cast<std::size_t>(out.width));
  }
  return true;
}

bool RenderCharacter(const TFontInstance& font, char32_t c, const TGlyphTransform& transform, double originX,
                     double originY, TGlyphBitmap& out, const TGlyphWindow* window) {
  const TFontInstance::TGlyphRef ref = font.Glyph(c);
  return RenderGlyph(font, ref.slot, ref.glyph, transform, originX, originY, out, window);
}

TDecorationLines FontDecorationLines(const TFontInstance& font) {
  const TFontTables& t = font.Face().Tables();
  const double s = font.VerticalScale();
  TDecorationLines lines;
  // The table's position is negative below the baseline: -200 units at s = 1/128 is -1.56, which
  // gives an offset of 2.
  lines.underlineOffset = -RoundMetric(t.underlinePosition * s);
  lines.underlineSize = std::max(1, RoundMetric(t.underlineThickness * s));
  if (t.yStrikeoutSize > 0) {
    lines.strikeoutOffset = RoundMetric(t.yStrikeoutPosition * s);
    lines.strikeoutSize = std::max(1, RoundMetric(t.yStrikeoutSize * s));
  } else {
    lines.strikeoutOffset = RoundMetric(t.unitsPerEm * 0.26 * s);
    lines.strikeoutSize = lines.underlineSize;
  }
  // Without usable post values the underline is placed by the em: for 16 pixels, 1.6 and 0.8 round
  // to an offset of 2 and a thickness of 1.
  if (!t.hasPost || t.underlineThickness <= 0) {
    lines.underlineOffset = std::max(1, RoundMetric(t.unitsPerEm * 0.1 * s));
    lines.underlineSize = std::max(1, RoundMetric(t.unitsPerEm * 0.05 * s));
  }
  return lines;
}

}  // namespace platform
