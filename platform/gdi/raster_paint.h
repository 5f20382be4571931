// Combining paint with the destination pixels: ternary raster operations, the pattern of a brush,
// and painting regions and coverage masks onto a raster target.
#pragma once

#include <cstdint>

#include "platform/gdi/pen_brush.h"
#include "platform/gdi/raster_mask.h"
#include "platform/gdi/raster_ops.h"
#include "platform/gdi/raster_target.h"
#include "platform/gdi/region.h"

namespace platform {

class TPaletteObject;

// A device colour (0x00RRGGBB pixel value) of a COLORREF; palette-index colours (0x01xxxxxx) take
// the entry of `palette`.
std::uint32_t ResolveColor(COLORREF color, const TPaletteObject* palette);

// The pattern a brush paints at each device pixel.
class TBrushSampler {
 public:
  // Colours are already resolved pixel values; brushOrg in device pixels.
  TBrushSampler(const TBrushObject* brush, std::uint32_t brushColor, std::uint32_t textColor, std::uint32_t bkColor,
                bool opaqueBackground, TPoint brushOrg);
  // Nothing to paint at all (null brush).
  bool Null() const { return kind_ == TKind::Null; }
  bool Solid() const { return kind_ == TKind::Solid; }
  std::uint32_t SolidValue() const { return color_; }
  // False where the brush leaves the pixel alone (hatch gaps over a transparent background).
  bool Sample(int x, int y, std::uint32_t& value) const;

 private:
  enum class TKind { Null, Solid, Hatch, MonoPattern, ColorPattern };
  TKind kind_ = TKind::Null;
  std::uint32_t color_ = 0, text_ = 0, bk_ = 0;
  bool opaque_ = true;
  std::uint32_t hatch_ = 0;
  TPoint org_{};
  const TBrushPattern* pattern_ = nullptr;
  std::vector<std::uint32_t> patternValues_;  // colour patterns as pixel values
};

// Paints every pixel of `region` (within the target) through `index`; `brush` is read only when
// the operation uses the pattern.
void PaintRegion(const TRasterTarget& target, const TRegion& region, const TBrushSampler& brush, std::uint8_t index);

// Paints the pixels of a coverage mask inside `clip`: with the brush, or with the pen's value
// (kCoverOn) and the gap value (kCoverGap, only when `paintGaps`).
void PaintMaskWithBrush(const TRasterTarget& target, const TCoverageMask& mask, const TRegion& clip,
                        const TBrushSampler& brush, std::uint8_t index);
void PaintMaskWithPen(const TRasterTarget& target, const TCoverageMask& mask, const TRegion& clip,
                      std::uint32_t penValue, bool paintGaps, std::uint32_t gapValue, std::uint8_t index);
void PaintPlotsWithPen(const TRasterTarget& target, const std::vector<TPlot>& plots, const TRegion& clip,
                       std::uint32_t penValue, bool paintGaps, std::uint32_t gapValue, std::uint8_t index);

}  // namespace platform
