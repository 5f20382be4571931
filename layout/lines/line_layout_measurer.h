// Line layout measuring through the pass's font-info cache and the graphics interface.
#pragma once

#include "layout/font_info_cache.h"
#include "layout/lines/line_layout.h"

namespace zt {

class TZTGraphicInterface;

class TZTCacheLineMeasurer : public TZTLineMeasurer {
 public:
  // scale: divisor for measurements on an enlarged format canvas (1: none).
  TZTCacheLineMeasurer(TZTFontInfoCache& cache, TZTGraphicInterface* gi, Integer scale = 1)
      : cache_(cache), gi_(gi), scale_(scale < 1 ? 1 : scale) {}
  TZTStyleMetrics SelectStyle(Integer styleNo) override;
  void Advances(const char16_t* text, Integer count, Integer* pdx) override;

 private:
  TZTFontInfoCache& cache_;
  TZTGraphicInterface* gi_;
  Integer scale_;
  TCanvas* canvas_ = nullptr;
};

}  // namespace zt
