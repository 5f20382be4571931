// Builds a region band by band, top to bottom, merging equal neighbouring bands.
#pragma once

#include <utility>
#include <vector>

#include "platform/gdi/region.h"

namespace platform {

// Sorted, non-overlapping [left, right) spans of one band.
using TSpanList = std::vector<std::pair<int, int>>;

class TRegionBuilder {
 public:
  // Bands must come in increasing, non-overlapping order.
  void AddBand(int top, int bottom, const TSpanList& spans);
  TRegion Finish();

 private:
  std::vector<TRect> rects_;
  std::size_t lastStart_ = 0;
  bool hasLast_ = false;
  int lastBottom_ = 0;
};

}  // namespace platform
