/*
 * Measures text for line layout with the fonts of a style cache. SelectStyle must run before
 * Advances, because it sets the canvas that Advances measures on.
 */
#include "foundation/line_layout_measurer.h"

#include <limits>

#include "foundation/graphic_interface.h"

namespace zt {

TZTStyleMetrics TZTCacheLineMeasurer::SelectStyle(Integer styleNo) {
  TZTFontInfoCacheItem* item = cache_.Items(styleNo);
  canvas_ = item->Canvas;
  TZTStyleMetrics m;
  m.Ascent = item->TextMetric.tmAscent / scale_;
  m.Descent = item->TextMetric.tmDescent / scale_;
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
  Integer prev = 0, dropped = 0;
  // Widths are running totals, so removed width is subtracted from all later entries. With scale_
  // 1 and a zero-width second character, raw totals 5, 9, 14 become 5, 5, 10.
  for (Integer i = 0; i < count; ++i) {
    const Integer raw = pdx[i];
    if (text[i] == 0x200B || text[i] == 0x2060) dropped += raw - prev;
    prev = raw;
    pdx[i] = (raw - dropped) / scale_;
  }
}

}  // namespace zt
