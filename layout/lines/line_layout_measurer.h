// Line layout measuring through the pass's font-info cache and the graphics interface.
#pragma once

#include <cstdint>
#include <vector>

#include "layout/font_info_cache.h"
#include "layout/lines/line_layout.h"

namespace zt {

class TZTGraphicInterface;

class TZTCacheLineMeasurer : public TZTLineMeasurer {
 public:
  // scale: divisor for measurements on an enlarged format canvas (1: none).
  TZTCacheLineMeasurer(TZTFontInfoCache& cache, TZTGraphicInterface* gi, Integer scale = 1)
      : cache_(cache), gi_(gi), scale_(scale < 1 ? 1 : scale), reciprocal_(~std::uint64_t{0} / scale_ + 1) {}
  TZTStyleMetrics SelectStyle(Integer styleNo) override;
  void Advances(const char16_t* text, Integer count, std::int64_t* pdx) override;

 private:
  // Measures text[0..count) in one call of the graphics interface into part_; false when an
  // extent reached the end of the 32-bit range, where the platform stops adding.
  bool MeasurePart(const char16_t* text, Integer count);
  // value / scale_, truncated as the division truncates.
  std::int64_t DivideBack(std::int64_t value) const;

  TZTFontInfoCache& cache_;
  TZTGraphicInterface* gi_;
  Integer scale_;
  // 2^64 / scale_ rounded up: a product's high half is the exact quotient of any 32-bit
  // unsigned numerator, without a division per character.
  std::uint64_t reciprocal_;
  TCanvas* canvas_ = nullptr;
  std::vector<Integer> part_;  // the extents of the part measured last
};

}  // namespace zt
