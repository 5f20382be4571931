#include "layout/lines/line_layout_measurer.h"

#include <limits>

#include "foundation/graphics/graphic_interface.h"

namespace zt {

TZTStyleMetrics TZTCacheLineMeasurer::SelectStyle(Integer styleNo) {
  // The layout asks again only when the canvas font may have changed (an item drew its own).
  cache_.LastTextStyle = -1;
  TZTFontInfoCacheItem* item = cache_.Items(styleNo);
  canvas_ = item->Canvas;
  TZTStyleMetrics m;
  // The cache has divided the metrics back already.
  m.Ascent = item->TextMetric.tmAscent;
  m.Descent = item->TextMetric.tmDescent;
  m.VerticalOffset = item->VerticalOffset;
  m.EmptyLineHeight = item->EmptyLineHeight;
  m.HyphenWidth = item->HyphenWidth;
  return m;
}

void TZTCacheLineMeasurer::Advances(const char16_t* text, Integer count, Integer* pdx) {
  if (count <= 0) return;
  Integer fit = 0;
  TSize size{};
  gi_->GetTextExtentExPoint_W(canvas_, text, count, std::numeric_limits<Integer>::max(), &fit, pdx, size);
  // Zero-width characters take no width; results on an enlarged canvas are divided back.
  Integer i = 0;
  if (scale_ == 1)  // nothing to correct before the first zero-width character
    while (i < count && text[i] != 0x200B && text[i] != 0x2060) ++i;
  Integer prev = i > 0 ? pdx[i - 1] : 0, dropped = 0;
  for (; i < count; ++i) {
    const Integer raw = pdx[i];
    if (text[i] == 0x200B || text[i] == 0x2060) dropped += raw - prev;
    prev = raw;
    pdx[i] = scale_ == 1 ? raw - dropped : DivideBack(raw - dropped + scale_ / 2);
  }
}

Integer TZTCacheLineMeasurer::DivideBack(Integer value) const {
  if (value < 0) return value / scale_;
  return static_cast<Integer>((static_cast<unsigned __int128>(reciprocal_) * static_cast<std::uint32_t>(value)) >> 64);
}

}  // namespace zt
