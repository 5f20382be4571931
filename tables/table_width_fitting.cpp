// A table on pages made as wide as its room: its columns share the width the page gives it.
#include <algorithm>
#include <numeric>

#include "platform/rtl/sysutils.h"
#include "tables/table_formatting.h"

namespace zt {

namespace {

Integer SumOfWidths(const std::vector<Integer>& widths) {
  return std::accumulate(widths.begin(), widths.end(), Integer{0});
}

// `room` shared out in proportion to `weights` (equally when they are all 0); the shares add up
// to `room`.
std::vector<Integer> ShareInProportion(const std::vector<Integer>& weights, Integer room) {
  std::vector<Integer> shares(weights.size(), 0);
  Integer total = SumOfWidths(weights);
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const Integer share = total > 0 ? platform::MulDiv(weights[i], room, total)
                                    : room / static_cast<Integer>(weights.size() - i);
    shares[i] = share;
    room -= share;
    total -= weights[i];
  }
  return shares;
}

}  // namespace

Integer TZTTableFormatter::FitColumnsToWidth(Integer DocWidth, std::vector<Integer>& widths) {
  const Integer fixed = F_ + nCols_ * 2 * pad_;
  const Integer room = std::max<Integer>(DocWidth - fixed, 0);
  if (SumOfWidths(widths) <= room) return fixed + SumOfWidths(widths);
  // What each column is given apart from its content: the same table formatted without it.
  TZTTableFormatter given(table_, sad_, canvas_);
  given.ignoreContentWidth_ = true;
  std::vector<Integer> base;
  given.DistributeColumns(std::min(given.TargetWidth(DocWidth), DocWidth), base);
  std::vector<Integer> missing(widths.size(), 0);
  for (std::size_t c = 0; c < widths.size(); ++c) {
    base[c] = std::max<Integer>(std::min(base[c], widths[c]), 0);
    missing[c] = std::max<Integer>(widths[c] - base[c], 0);
  }
  const Integer givenRoom = SumOfWidths(base);
  if (givenRoom >= room) {
    widths = ShareInProportion(base, room);
  } else {
    const std::vector<Integer> more = ShareInProportion(missing, room - givenRoom);
    for (std::size_t c = 0; c < widths.size(); ++c) widths[c] = base[c] + more[c];
  }
  return fixed + SumOfWidths(widths);
}

}  // namespace zt
