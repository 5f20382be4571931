// The paragraph style that governs each shown item (GetShownItemParaNo), for items asked mostly
// in increasing order, as a painted page asks them: each answer goes on from the last instead of
// walking back to the start of the item's paragraph, so that painting a page of a paragraph
// hundreds of pages long costs what the page holds.
//
// What holds: every answer is GetShownItemParaNo's. The document does not change while a walk
// lives. An item asked before the last one goes on from where the walk started, or walks back
// from itself when it lies before that too.
#pragma once

#include <optional>

#include "platform/rtl/types.h"

namespace zt {

class TCustomZTData;
class TCustomZTFormattedData;

// Item ParaStart is the last item at or before item ItemNo that starts a paragraph; -1: unknown.
struct TZTParaStartMark {
  platform::Integer ItemNo = -1, ParaStart = -1;
};

// The mark of itemNo: going on from `known` when itemNo lies at or after its item, else walking
// back from itemNo.
TZTParaStartMark ParaStartMark(const TCustomZTData& data, const TZTParaStartMark& known, platform::Integer itemNo);

class TZTShownParaWalk {
 public:
  using Integer = platform::Integer;

  // A walk that starts where `start` is known (or anywhere, when it is not).
  explicit TZTShownParaWalk(TCustomZTFormattedData& data, const TZTParaStartMark& start = {})
      : data_(&data), origin_(start), at_(start) {}

  Integer ParaNoOf(Integer itemNo);

 private:
  // The paragraph style of the shown items from paraStart up to the next paragraph start, when
  // the walk back from them ends; nothing when it never does.
  std::optional<Integer> ParaNoFrom(Integer paraStart) const;

  TCustomZTFormattedData* data_;
  TZTParaStartMark origin_;  // where the walk started
  TZTParaStartMark at_;      // the last item asked
  Integer knownStart_ = -1;
  std::optional<Integer> paraNo_;  // ParaNoFrom(knownStart_)
};

}  // namespace zt
