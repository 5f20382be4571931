// Numbering of list markers: counters over the whole list, and the shown text built from the
// level's format string and the numbers of the enclosing markers.
#include "model/items/marker_numbering.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>

#include "foundation/zt_helpers.h"
#include "model/items/list_marker_items.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"

namespace zt {

namespace {

// One format argument for each level from 0 to 255; numbers of deeper levels cannot be referred to
// by a format string.
constexpr std::size_t kFormatArgs = 256;
// Roman numerals are written with repeated M; beyond this they would be absurdly long.
constexpr Integer kMaxRomanNumber = 100000;

// Stops at the largest Integer instead of overflowing, which is undefined for signed values.
Integer Inc(Integer v) { return v == std::numeric_limits<Integer>::max() ? v : v + 1; }

// Changes ASCII capitals only, so digits pass through untouched when a large Roman number falls
// back to decimal.
std::u16string Lower(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return s;
}

// Expands the array into 256 separate arguments, so the index sequence must be exactly as long as
// the array. An empty optional reports a format error to the caller.
template <std::size_t... I>
std::optional<std::string> FormatWith(std::string_view format, const std::array<std::string, kFormatArgs>& args,
                                      std::index_sequence<I...>) {
  return platform::TryFormat(format, {platform::FormatArg(args[I])...});
}

// A format error leaves the format string as written.
std::u16string SafeFormat(const std::string& format, const std::array<std::string, kFormatArgs>& args) {
  std::optional<std::string> s = FormatWith(format, args, std::make_index_sequence<kFormatArgs>{});
  return platform::UTF8ToUTF16(s ? *s : format);
}

bool IsLetterOrRoman(TZTListType t) {
  return t == ztlstLowerAlpha || t == ztlstUpperAlpha || t == ztlstLowerRoman || t == ztlstUpperRoman;
}

}  // namespace

std::u16string ListNumberToString(Integer Number, Integer ListType) {
  switch (ListType) {
    case ztlstDecimal:
    case ztlstImageListCounter:
      return platform::UTF8ToUTF16(std::to_string(Number));
    case ztlstLowerAlpha: return Lower(IntToLetters(Number));
    case ztlstUpperAlpha: return IntToLetters(Number);
    case ztlstLowerRoman:
    case ztlstUpperRoman: {
      // 100000 is still written in Roman numerals, while 100001 comes out as the digits 100001.
      std::u16string s = Number > kMaxRomanNumber ? platform::UTF8ToUTF16(std::to_string(Number)) : IntToRoman(Number);
      return ListType == ztlstLowerRoman ? Lower(std::move(s)) : s;
    }
    default: return {};
  }
}

std::u16string ComputeMarkerDisplayString(const TZTMarkerItemInfo& marker, TZTStyle* ZTStyle,
                                          const TZTParentFinder& findParent) {
  const TZTListLevel* own = marker.GetLevelInfo(ZTStyle);
  if (!own) return {};
  std::array<std::string, kFormatArgs> args;
  switch (own->ListType()) {
    case ztlstBullet: return SafeFormat(own->FormatString(), args);  // twenty (or more) empty arguments
    case ztlstDecimal: case ztlstLowerAlpha: case ztlstUpperAlpha: case ztlstLowerRoman: case ztlstUpperRoman: break;
    default: return {};
  }
  // With this option, letters and Roman numerals of enclosing levels are shown as decimals. A
  // marker numbered 3 under an upper Roman 2 reads 2.3 rather than II.3 with a dotted format. The
  // marker's own level keeps its type.
  const bool legal = own->Options().Contains(ztloLegalStyleNumbering);
  const TZTMarkerItemInfo* cur = &marker;
  const TZTListLevel* curLevel = own;
  Integer level = marker.Level;
  // Walks outward from the marker, filling one argument per level. Each parent lies strictly below
  // the level asked for, so the walk ends.
  for (;;) {
    TZTListType type = curLevel->ListType();
    if (level < marker.Level && legal && IsLetterOrRoman(type)) type = ztlstDecimal;
    if (level >= 0 && static_cast<std::size_t>(level) < kFormatArgs)
      args[static_cast<std::size_t>(level)] = platform::UTF16ToUTF8(ListNumberToString(cur->Counter, type));
    if (level <= 0) break;
    // Parents at levels of 256 and above fill no argument: step over them at once.
    const TZTMarkerItemInfo* parent = findParent(std::min<Integer>(level, static_cast<Integer>(kFormatArgs)));
    const TZTListLevel* parentLevel = parent ? parent->GetLevelInfo(ZTStyle) : nullptr;
    if (!parentLevel) parent = nullptr;  // a parent without a level (negative) ends the chain
    const Integer next = parent ? parent->Level : -1;
    const Integer upTo = std::min<Integer>(level, static_cast<Integer>(kFormatArgs));
    // Levels skipped between a marker and its parent show their start numbers. For a marker at
    // level 3 whose parent is at level 1, only k = 2 is filled here; with no parent, k runs over
    // 0, 1 and 2.
    for (Integer k = std::max<Integer>(next + 1, 0); k < upTo; ++k) {
      if (const TZTListLevel* l = marker.GetLevelInfoEx(ZTStyle, k))
        args[static_cast<std::size_t>(k)] = platform::UTF16ToUTF8(ListNumberToString(l->StartFrom(), l->ListType()));
    }
    if (!parent) break;
    cur = parent;
    curLevel = parentLevel;
    level = next;
  }
  return SafeFormat(own->FormatString(), args);
}

void TZTMarkerItemInfo::CalcDisplayString(TZTStyle* ZTStyle, const TZTMarkerList* List, Integer Index) {
  // Parents are found by scanning the list backwards from Index, so this works for a single marker
  // without a numbering state. The probe carries just the list number and the level limit.
  DisplayString = ComputeMarkerDisplayString(*this, ZTStyle, [&](Integer level) -> const TZTMarkerItemInfo* {
    if (!List) return nullptr;
    TZTMarkerItemInfo probe(nullptr);
    probe.ListNo = ListNo;
    probe.Level = level;
    TZTMarkerList* parentList = nullptr;
    Integer parentIndex = -1;
    if (!List->FindParentMarker(Index, &probe, parentList, parentIndex)) return nullptr;
    return parentList->Items(parentIndex);
  });
}

// ---- Numbering state.

std::vector<std::pair<const TZTMarkerList*, std::uint64_t>> TZTMarkerNumbering::PrevChain(const TZTMarkerList& list) {
  std::vector<std::pair<const TZTMarkerList*, std::uint64_t>> chain;
  // The nearest list comes first. The walk stops at a repeated list, at the list itself or after
  // 64 entries, so a circular chain cannot hang it. Versions are kept so that ValidFor notices
  // later changes.
  for (const TZTMarkerList* p = list.PrevMarkerList(); p && p != &list && chain.size() < 64; p = p->PrevMarkerList()) {
    bool seen = false;
    for (const auto& e : chain) seen = seen || e.first == p;
    if (seen) break;
    chain.emplace_back(p, p->Version());
  }
  return chain;
}

void TZTMarkerNumbering::Reset(const TZTMarkerList& list) {
  FLists.clear();
  FChain = PrevChain(list);
  std::int64_t total = 0;
  for (const auto& e : FChain) total += e.first->Count();
  // Preceding markers get negative positions that end at -1. With lists of 3 and 2 markers in
  // front, they take -5 to -1 and the first marker of this list takes 0. The farthest list is
  // added first to keep document order.
  FNextPos = -total;
  for (auto it = FChain.rbegin(); it != FChain.rend(); ++it)
    for (Integer i = 0; i < it->first->Count(); ++i) Add(it->first->FItems[static_cast<std::size_t>(i)]);
  FEnd = 0;
  FValid = true;
}

// The state can only move forward, so it must not have passed start already.
bool TZTMarkerNumbering::ValidFor(const TZTMarkerList& list, Integer start) const {
  return FValid && FEnd <= start && FChain == PrevChain(list);
}

void TZTMarkerNumbering::Add(const TZTMarkerItemInfo* marker) {
  // A position is used up even by a marker without a list; otherwise positions would drift away
  // from the list indexes.
  const std::int64_t pos = FNextPos++;
  if (marker->ListNo < 0) return;
  FLists[marker->ListNo][marker->Level] = {marker, pos};
}

void TZTMarkerNumbering::Advance(const TZTMarkerItemInfo* marker) {
  Add(marker);
  ++FEnd;
}

Integer TZTMarkerNumbering::CounterOf(const TZTMarkerItemInfo& marker, TZTStyle* ZTStyle) const {
  // An explicit restart on the marker wins over everything seen before it.
  if (marker.Reset) return marker.StartFrom;
  const TZTListLevel* level = marker.GetLevelInfo(ZTStyle);
  if (!level) return 0;
  const Integer start = level->StartFrom();
  auto found = FLists.find(marker.ListNo);
  if (found == FLists.end()) return start;
  const TLevels& levels = found->second;
  const Integer v = marker.Level;
  // Only markers of this list count (pos >= 0); the preceding lists serve parents only.
  auto sameIt = levels.find(v);
  const TSlot* same = sameIt != levels.end() && sameIt->second.pos >= 0 ? &sameIt->second : nullptr;
  if (level->Options().Contains(ztloLevelReset)) {
    // Starting at -1 keeps the preceding lists from causing a restart. For levels 0, 1, 1, 0, 1 at
    // positions 0 to 4, the last marker has its own level at 2 and a lower one at 3, so it starts
    // again.
    std::int64_t lower = -1;
    for (auto it = levels.begin(); it != levels.end() && it->first < v; ++it) lower = std::max(lower, it->second.pos);
    if (lower >= 0 && (!same || lower > same->pos)) return start;
  }
  // Reads the counter stored in the earlier marker, so markers must be numbered in list order.
  if (same) return Inc(same->marker->Counter);
  // A deeper marker that came first counts as having used the start number: with a start of 1,
  // this marker gets 2.
  for (auto it = levels.upper_bound(v); it != levels.end(); ++it)
    if (it->second.pos >= 0) return Inc(start);
  return start;
}

const TZTMarkerItemInfo* TZTMarkerNumbering::NearestLower(Integer listNo, Integer level) const {
  auto found = FLists.find(listNo);
  if (found == FLists.end()) return nullptr;
  // The latest position wins, not the closest level. With level 0 at position 5 and level 1 at
  // position 3, a search below level 2 returns the marker at 5.
  const TSlot* best = nullptr;
  for (auto it = found->second.begin(); it != found->second.end() && it->first < level; ++it)
    if (!best || it->second.pos > best->pos) best = &it->second;
  return best ? best->marker : nullptr;
}

// ---- Recounting.

namespace {

// Brings the list's cached state to index `start` (rebuilt when changes made it stale).
TZTMarkerNumbering& StateAt(std::unique_ptr<TZTMarkerNumbering>& numbering, const TZTMarkerList& list, Integer start,
                            const std::function<TZTMarkerItemInfo*(Integer)>& item) {
  if (!numbering) numbering = std::make_unique<TZTMarkerNumbering>();
  // After a full pass the state ends at Count, so markers appended later can be numbered without
  // replaying the earlier ones.
  if (!numbering->ValidFor(list, start)) numbering->Reset(list);
  while (numbering->End() < start) numbering->Advance(item(numbering->End()));
  return *numbering;
}

}  // namespace

void TZTMarkerList::RecalcCounters(Integer StartFrom, TZTStyle* ZTStyle) {
  if (StartFrom < 0 || StartFrom >= Count()) return;
  const Integer listNo = Items(StartFrom)->ListNo;
  if (listNo < 0) return;
  if (Updating()) {
    // The smallest index is kept, so that one later pass covers each postponed request.
    if (FDirtyFrom < 0 || StartFrom < FDirtyFrom) FDirtyFrom = StartFrom;
    return;
  }
  auto item = [this](Integer i) { return FItems[static_cast<std::size_t>(i)]; };
  TZTMarkerNumbering& state = StateAt(FNumbering, *this, StartFrom, item);
  for (Integer i = StartFrom; i < Count(); ++i) {
    TZTMarkerItemInfo* m = item(i);
    m->FCachedIndexInList = i;
    if (m->ListNo == listNo) {
      // The counter comes first because the shown text reads it.
      m->Counter = state.CounterOf(*m, ZTStyle);
      m->DisplayString = ComputeMarkerDisplayString(
          *m, ZTStyle, [&](Integer level) { return state.NearestLower(m->ListNo, level); });
    }
    // Markers of other lists are recorded too, which keeps End() in step with i. Recording comes
    // after numbering, so a marker never counts itself.
    state.Advance(m);
  }
}

void TZTMarkerList::EndUpdate(TZTStyle* ZTStyle) {
  // A call without a matching BeginUpdate is ignored, and inner calls of a nest only lower the
  // count.
  if (FUpdateCount <= 0 || --FUpdateCount > 0) return;
  const Integer start = FDirtyFrom;
  FDirtyFrom = -1;
  // The first changed index may lie past the end by now if entries were deleted during the update.
  if (start < 0 || start >= Count()) return;
  // Every list from the first change on.
  auto item = [this](Integer i) { return FItems[static_cast<std::size_t>(i)]; };
  TZTMarkerNumbering& state = StateAt(FNumbering, *this, start, item);
  for (Integer i = start; i < Count(); ++i) {
    TZTMarkerItemInfo* m = item(i);
    m->FCachedIndexInList = i;
    if (m->ListNo >= 0) {
      m->Counter = state.CounterOf(*m, ZTStyle);
      m->DisplayString = ComputeMarkerDisplayString(
          *m, ZTStyle, [&](Integer level) { return state.NearestLower(m->ListNo, level); });
    }
    state.Advance(m);
  }
}

void TZTMarkerList::RecalcDisplayStrings(TZTStyle* ZTStyle) {
  auto item = [this](Integer i) { return FItems[static_cast<std::size_t>(i)]; };
  // Starting at 0 rebuilds any state that has already advanced. Counters are left as they are;
  // just the text is built again from them.
  TZTMarkerNumbering& state = StateAt(FNumbering, *this, 0, item);
  for (Integer i = 0; i < Count(); ++i) {
    TZTMarkerItemInfo* m = item(i);
    m->FCachedIndexInList = i;
    m->DisplayString =
        ComputeMarkerDisplayString(*m, ZTStyle, [&](Integer level) { return state.NearestLower(m->ListNo, level); });
    state.Advance(m);
  }
}

}  // namespace zt
