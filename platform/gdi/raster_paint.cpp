/*
 * Combines paint with the pixels of a raster target. Colours are resolved to pixel values first,
 * and a brush sampler then answers which value belongs at a device pixel, or that the pixel is to
 * be left alone. The painting functions walk a region, a coverage mask or a list of plots, limited
 * by a clip where one is given. Apart from the solid-copy shortcut in PaintRegion, each painted
 * pixel is loaded, combined through the ROP3 index and stored back.
 */
#include "platform/gdi/raster_paint.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/palette.h"

namespace platform {
namespace {

// The C++ remainder takes the sign of v, so negative results are shifted up: Wrap(-1, 8) is 7.
// This keeps patterns continuous to the left of and above the brush origin.
int Wrap(long long v, int period) {
  long long m = v % period;
  return static_cast<int>(m < 0 ? m + period : m);
}

TRect TargetRect(const TRasterTarget& t) { return {0, 0, t.width, t.height}; }

// Fills a span of a 32-bit row with one value.
void FillSpan32(std::uint8_t* row, int x0, int x1, std::uint32_t value) {
  std::uint8_t* p = row + static_cast<std::size_t>(x0) * 4;
  // The value is copied as four whole bytes, the top one included.
  for (int x = x0; x < x1; ++x, p += 4) std::memcpy(p, &value, 4);
}

// Fills a span of a 24-bit row (blue, green, red bytes) with one value.
void FillSpan24(std::uint8_t* row, int x0, int x1, std::uint32_t value) {
  const std::uint8_t b = static_cast<std::uint8_t>(value), g = static_cast<std::uint8_t>(value >> 8),
                     r = static_cast<std::uint8_t>(value >> 16);
  std::uint8_t* p = row + static_cast<std::size_t>(x0) * 3;
  // Greys, black and white have three equal bytes, so the span can be set in one call. The length
  // needs x0 <= x1.
  if (b == g && g == r) {
    std::memset(p, b, static_cast<std::size_t>(x1 - x0) * 3);
    return;
  }
  for (int x = x0; x < x1; ++x, p += 3) p[0] = b, p[1] = g, p[2] = r;
}

}  // namespace

std::uint32_t ResolveColor(COLORREF color, const TPaletteObject* palette) {
  if ((color >> 24) == 0x01) {
    // The low 16 bits are the palette index. With no palette, or an index past its end, the colour
    // becomes 0, which is black.
    std::size_t index = color & 0xFFFF;
    if (palette && index < palette->entries.size()) {
      const PALETTEENTRY& e = palette->entries[index];
      return (static_cast<std::uint32_t>(e.peRed) << 16) | (e.peGreen << 8) | e.peBlue;
    }
    return 0;
  }
  return ColorRefToPixel(color & 0xFFFFFF);
}

// The kind stays Null for a missing brush, an unhandled style, or a pattern that is absent or has
// no area. The pattern is held by plain pointer, so the brush's pattern must outlive the sampler.
TBrushSampler::TBrushSampler(const TBrushObject* brush, std::uint32_t brushColor, std::uint32_t textColor,
                             std::uint32_t bkColor, bool opaqueBackground, TPoint brushOrg)
    : color_(brushColor), text_(textColor), bk_(bkColor), opaque_(opaqueBackground), org_(brushOrg) {
  if (!brush) return;
  switch (brush->style) {
    case BS_SOLID: kind_ = TKind::Solid; break;
    case BS_HATCHED:
      kind_ = TKind::Hatch;
      hatch_ = brush->hatch;
      break;
    case BS_PATTERN:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
      if (!brush->pattern || brush->pattern->width <= 0 || brush->pattern->height <= 0) break;
      pattern_ = brush->pattern.get();
      kind_ = pattern_->monochrome ? TKind::MonoPattern : TKind::ColorPattern;
      if (kind_ == TKind::ColorPattern) {
        // Converted once here, so that Sample only has to look the value up.
        for (std::uint32_t c : pattern_->pixels) patternValues_.push_back(ColorRefToPixel(c));
      }
      break;
    default: break;
  }
}

bool TBrushSampler::Sample(int x, int y, std::uint32_t& value) const {
  switch (kind_) {
    case TKind::Solid: value = color_; return true;
    case TKind::Hatch:
      // Hatches repeat every 8 pixels from the brush origin. The subtraction is done in 64 bits so
      // that extreme coordinates cannot overflow: with org_.x = 3, x = 1 falls in column 6.
      if (HatchPixel(hatch_, Wrap(static_cast<long long>(x) - org_.x, 8), Wrap(static_cast<long long>(y) - org_.y, 8))) {
        value = color_;
        return true;
      }
      value = bk_;
      return opaque_;
    case TKind::MonoPattern:
    case TKind::ColorPattern: {
      int px = Wrap(static_cast<long long>(x) - org_.x, pattern_->width);
      int py = Wrap(static_cast<long long>(y) - org_.y, pattern_->height);
      std::size_t i = static_cast<std::size_t>(py) * pattern_->width + px;
      if (kind_ == TKind::ColorPattern) {
        value = i < patternValues_.size() ? patternValues_[i] : 0;
      } else {
        // Set pixels of a monochrome pattern take the background colour and clear ones the text
        // colour. Pixels beyond the stored data count as clear.
        value = (i < pattern_->pixels.size() && pattern_->pixels[i]) ? bk_ : text_;
      }
      return true;
    }
    default: return false;
  }
}

void PaintRegion(const TRasterTarget& target, const TRegion& region, const TBrushSampler& brush, std::uint8_t index) {
  if (!target.Drawable()) return;
  bool usesPattern = Rop3UsesPattern(index);
  // A null brush stops only operations that read the pattern; index 0x55, which inverts the
  // destination, still runs.
  if (usesPattern && brush.Null()) return;
  // Straight row fills for a solid colour copied onto the pixels.
  const bool fastFill = brush.Solid() && index == 0xF0;
  region.ForEachRectIn(TargetRect(target), [&](const TRect& r) {
    for (int y = r.top; y < r.bottom; ++y) {
      if (fastFill) {
        if (target.bitsPerPixel == 32)
          FillSpan32(target.Row(y), r.left, r.right, brush.SolidValue());
        else
          FillSpan24(target.Row(y), r.left, r.right, brush.SolidValue());
        continue;
      }
      for (int x = r.left; x < r.right; ++x) {
        std::uint32_t p = 0;
        // Hatch gaps are skipped only when the operation reads the pattern; otherwise p stays 0
        // and does not affect the result.
        if (usesPattern && !brush.Sample(x, y, p)) continue;
        target.Store(x, y, ApplyRop3(index, p, 0, target.Load(x, y)));
      }
    }
  });
}

void PaintMaskWithBrush(const TRasterTarget& target, const TCoverageMask& mask, const TRegion& clip,
                        const TBrushSampler& brush, std::uint8_t index) {
  // Unlike in PaintRegion, a null brush paints nothing here, whatever the operation.
  if (!target.Drawable() || mask.Empty() || brush.Null()) return;
  TRect bounds = mask.Bounds();
  clip.ForEachRectIn(bounds, [&](const TRect& r) {
    for (int y = r.top; y < r.bottom; ++y) {
      const std::uint8_t* m = mask.Row(y);
      int lo, hi;
      mask.Span(y, lo, hi);
      // Columns must lie in both the clip rectangle and the row's span; an untouched row has an
      // inverted span and is passed over.
      for (int x = std::max(r.left, lo); x < std::min(r.right, hi); ++x) {
        // Any non-zero coverage takes the brush, so kCoverGap is not told apart from kCoverOn
        // here.
        if (!m[x - bounds.left]) continue;
        std::uint32_t p;
        if (!brush.Sample(x, y, p)) continue;
        target.Store(x, y, ApplyRop3(index, p, 0, target.Load(x, y)));
      }
    }
  });
}

void PaintMaskWithPen(const TRasterTarget& target, const TCoverageMask& mask, const TRegion& clip,
                      std::uint32_t penValue, bool paintGaps, std::uint32_t gapValue, std::uint8_t index) {
  if (!target.Drawable() || mask.Empty()) return;
  TRect bounds = mask.Bounds();
  clip.ForEachRectIn(bounds, [&](const TRect& r) {
    for (int y = r.top; y < r.bottom; ++y) {
      const std::uint8_t* m = mask.Row(y);
      int lo, hi;
      mask.Span(y, lo, hi);
      for (int x = std::max(r.left, lo); x < std::min(r.right, hi); ++x) {
        // Pixels with no coverage match neither branch and keep their value, as do gaps when
        // paintGaps is false.
        std::uint8_t v = m[x - bounds.left];
        if (v == kCoverOn) {
          target.Store(x, y, ApplyRop3(index, penValue, 0, target.Load(x, y)));
        } else if (v == kCoverGap && paintGaps) {
          target.Store(x, y, ApplyRop3(index, gapValue, 0, target.Load(x, y)));
        }
      }
    }
  });
}

// Each plot is combined with what is already on the target, so a pixel listed twice would be
// changed twice: with index 0x5A (exclusive or) the second pass would undo the first.
// DrawCosmeticFigures returns each pixel once.
void PaintPlotsWithPen(const TRasterTarget& target, const std::vector<TPlot>& plots, const TRegion& clip,
                       std::uint32_t penValue, bool paintGaps, std::uint32_t gapValue, std::uint8_t index) {
  if (!target.Drawable()) return;
  // When the clip is a single rectangle, comparing with its box replaces a Contains call for each
  // plot.
  bool simple = clip.Complexity() == SIMPLEREGION;
  TRect box = clip.Box();
  for (const TPlot& p : plots) {
    if (p.value != kCoverOn && !paintGaps) continue;
    if (p.x < 0 || p.y < 0 || p.x >= target.width || p.y >= target.height) continue;
    if (simple ? (p.x < box.left || p.x >= box.right || p.y < box.top || p.y >= box.bottom) : !clip.Contains(p.x, p.y)) {
      continue;
    }
    // Gap plots get this far only when paintGaps is set, so any value other than kCoverOn can take
    // gapValue.
    target.Store(p.x, p.y, ApplyRop3(index, p.value == kCoverOn ? penValue : gapValue, 0, target.Load(p.x, p.y)));
  }
}

}  // namespace platform
