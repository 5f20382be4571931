#include "layout/lines/line_layout_measurer.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "foundation/graphics/graphic_interface.h"
#include "platform/rtl/unicode_props.h"

namespace zt {

namespace {

// The most characters measured in one call: the platform adds a call's advances up in 32 bits,
// which the enlarged format canvas passes after some 3 million characters of 11 pt text (after
// fewer in a larger font).
constexpr Integer kMeasuredPart = 1 << 15;

// The length of the part of text[0..count) measured next, at most `limit` characters: cut after a
// space in the limit's second half (shaping does not reach across it), else between two
// characters as a reader sees them.
Integer NextPartLength(const char16_t* text, Integer count, Integer limit) {
  if (count <= limit) return count;
  for (Integer i = limit; i > limit / 2; --i)
    if (text[i - 1] == u' ') return i;
  const auto cut = static_cast<Integer>(platform::GraphemeBoundaryAtOrBefore(
      std::u16string_view(text, static_cast<std::size_t>(limit) + 1), static_cast<std::size_t>(limit)));
  return cut > 0 ? cut : limit;
}

bool IsZeroWidth(char16_t c) { return c == 0x200B || c == 0x2060; }

}  // namespace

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

bool TZTCacheLineMeasurer::MeasurePart(const char16_t* text, Integer count) {
  part_.resize(static_cast<std::size_t>(count));
  Integer fit = 0;
  TSize size{};
  gi_->GetTextExtentExPoint_W(canvas_, text, count, std::numeric_limits<Integer>::max(), &fit, part_.data(), size);
  return std::none_of(part_.begin(), part_.end(), [](Integer extent) {
    return extent == std::numeric_limits<Integer>::max() || extent == std::numeric_limits<Integer>::min();
  });
}

void TZTCacheLineMeasurer::Advances(const char16_t* text, Integer count, std::int64_t* pdx) {
  // Zero-width characters take no width; results on an enlarged canvas are divided back.
  std::int64_t partStart = 0, prev = 0, dropped = 0;
  for (Integer start = 0; start < count;) {
    Integer n = NextPartLength(text + start, count - start, kMeasuredPart);
    while (!MeasurePart(text + start, n) && n > 1) n = NextPartLength(text + start, n, n / 2);
    for (Integer i = 0; i < n; ++i) {
      const std::int64_t raw = partStart + part_[static_cast<std::size_t>(i)];
      if (IsZeroWidth(text[start + i])) dropped += raw - prev;
      prev = raw;
      pdx[start + i] = scale_ == 1 ? raw - dropped : DivideBack(raw - dropped + scale_ / 2);
    }
    partStart = prev;
    start += n;
  }
}

std::int64_t TZTCacheLineMeasurer::DivideBack(std::int64_t value) const {
  if (value < 0 || value > std::numeric_limits<std::uint32_t>::max()) return value / scale_;
  return static_cast<std::int64_t>((static_cast<unsigned __int128>(reciprocal_) * static_cast<std::uint32_t>(value)) >> 64);
}

}  // namespace zt
