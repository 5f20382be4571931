// The numbering state of a marker list after a prefix of its markers: for every list style,
// the last marker seen at every level. Counters and parents of the next marker are answered
// from it without scanning back, so one pass numbers a whole list.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/items/marker_list.h"

namespace zt {

class TZTMarkerNumbering {
 public:
  // The state before the first marker of `list` (its PrevMarkerList chain already seen).
  void Reset(const TZTMarkerList& list);
  // Usable for a recount starting at `start`.
  bool ValidFor(const TZTMarkerList& list, Integer start) const;
  // A change at index `at` of the list.
  void Invalidate(Integer at) {
    if (at < FEnd) FValid = false;
  }
  Integer End() const { return FEnd; }
  // Records the marker at index End() of the list.
  void Advance(const TZTMarkerItemInfo* marker);

  // The counter of `marker` as the next marker of the list.
  Integer CounterOf(const TZTMarkerItemInfo& marker, TZTStyle* ZTStyle) const;
  // The last marker of list listNo with a level below `level`, the preceding lists included.
  const TZTMarkerItemInfo* NearestLower(Integer listNo, Integer level) const;

 private:
  struct TSlot {
    const TZTMarkerItemInfo* marker;
    std::int64_t pos;  // negative for markers of the preceding lists
  };
  using TLevels = std::map<Integer, TSlot>;
  void Add(const TZTMarkerItemInfo* marker);
  static std::vector<std::pair<const TZTMarkerList*, std::uint64_t>> PrevChain(const TZTMarkerList& list);

  std::unordered_map<Integer, TLevels> FLists;
  std::int64_t FNextPos = 0;
  Integer FEnd = 0;
  bool FValid = false;
  std::vector<std::pair<const TZTMarkerList*, std::uint64_t>> FChain;
};

// Finds the marker that a nested number refers to: the nearest preceding marker of the same
// list with a level below the given one (nullptr when there is none).
using TZTParentFinder = std::function<const TZTMarkerItemInfo*(Integer level)>;
// The shown text of `marker` (its Counter already computed).
std::u16string ComputeMarkerDisplayString(const TZTMarkerItemInfo& marker, TZTStyle* ZTStyle,
                                          const TZTParentFinder& findParent);

}  // namespace zt
