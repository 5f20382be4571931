/*
 * Keeps tab stops in ascending order of position, so that a stop can be found by binary search.
 * Adding a stop, giving it a new position and converting units each lead to SortTabs, which moves
 * the items inside the collection. Intersecting, merging and deleting by position look stops up
 * with Find and so depend on that order. Equality and similarity pair the two lists index by
 * index, which also presumes that both are sorted.
 */
#include "foundation/styles/tab_stops.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "foundation/zt_helpers.h"
#include "platform/classes/class_builder.h"

namespace zt {

using platform::TClassBuilder;
using platform::TClassInfo;

// ---- TZTTabInfo ----

const TClassInfo& TZTTabInfo::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TZTTabInfo>("TZTTabInfo", &TCollectionItem::StaticClassInfo())
          .Int("Position", &TZTTabInfo::Position, &TZTTabInfo::SetPosition)
          .String("Leader", &TZTTabInfo::Leader, &TZTTabInfo::SetLeader)
          .Enum("Align", &TZTTabInfo::Align, &TZTTabInfo::SetAlign, {"zttaLeft", "zttaRight", "zttaCenter"})
          .Default(zttaLeft)
          .Build();
  return info;
}

TZTTabInfo::TZTTabInfo(TCollection* collection) : TCollectionItem(collection) {}

void TZTTabInfo::SetPosition(TZTStyleLength value) {
  if (value == FPosition) return;
  FPosition = value;
  // The cast gives null for a stop without a TZTTabInfos around it; the position is then stored
  // and nothing is sorted.
  if (auto* tabs = dynamic_cast<TZTTabInfos*>(Collection())) {
    tabs->BeginUpdate();
    try {
      tabs->SortTabs();
    } catch (...) {
      // Closes the update on the failure path too, so BeginUpdate and EndUpdate stay paired when
      // sorting throws.
      tabs->EndUpdate();
      throw;
    }
    tabs->EndUpdate();
  }
}

void TZTTabInfo::Assign(const TPersistent& source) {
  const auto* tab = dynamic_cast<const TZTTabInfo*>(&source);
  if (!tab) {
    TCollectionItem::Assign(source);
    return;
  }
  // Copied first: SetPosition may move the source within a shared collection.
  const std::string leader = tab->FLeader;
  const TZTTabAlign align = tab->FAlign;
  SetPosition(tab->FPosition);
  FAlign = align;
  FLeader = leader;
}

std::string TZTTabInfo::GetDisplayName() const {
  static const char* const kAligns[] = {"left", "right", "center"};
  // Indexed by the enumerator's value, so kAligns has to keep the order of TZTTabAlign.
  std::string s = kAligns[FAlign];
  s += " at ";
  s += ZTIntToStr(FPosition);
  if (!FLeader.empty()) {
    s += " (";
    for (int i = 0; i < 6; ++i) s += FLeader;
    s += ")";
  }
  return s;
}

bool TZTTabInfo::IsEqual(const TZTTabInfo& Value) const {
  return FPosition == Value.FPosition && FAlign == Value.FAlign && FLeader == Value.FLeader;
}

Integer TZTTabInfo::SimilarityValue(const TZTTabInfo& Value, Integer Wht) const {
  // Keeps the division below defined for a zero weight. A weight above 200 makes 200 / Wht zero.
  if (Wht <= 0) Wht = 1;
  platform::Int64 r = GetIntSimilarity(FPosition, Value.FPosition, 200 / Wht);
  if (FAlign == Value.FAlign) r += 100;
  if (FLeader == Value.FLeader) r += 50;
  return ClampScore(r);
}

// ---- TZTTabInfos ----

const TClassInfo& TZTTabInfos::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TZTTabInfos>("TZTTabInfos", &TCollection::StaticClassInfo()).NoFactory().Build();
  return info;
}

TZTTabInfos::TZTTabInfos(TPersistent* owner) : TCollection(TZTTabInfo::StaticClassInfo(), owner) {}

void TZTTabInfos::SortTabs() {
  std::vector<TZTTabInfo*> tabs;
  tabs.reserve(static_cast<std::size_t>(Count()));
  for (Integer i = 0; i < Count(); ++i) tabs.push_back(Items(i));
  // Sorts a copy of the pointers, then moves the items to match from the front, so a move never
  // disturbs the places already filled. Positions 30, 10, 20 become 10, 30, 20 and then 10, 20,
  // 30. The stable sort leaves stops at equal positions in their present order.
  std::stable_sort(tabs.begin(), tabs.end(),
                   [](const TZTTabInfo* a, const TZTTabInfo* b) { return a->FPosition < b->FPosition; });
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (Items(static_cast<Integer>(i)) != tabs[i]) tabs[i]->SetIndex(static_cast<Integer>(i));
  }
}

void TZTTabInfos::Notify(TCollectionItem* item, platform::TCollectionNotification action) {
  // A new stop (at 0) takes its place at once, so the list stays sorted even when its
  // position is never set. An item still being constructed is not a TZTTabInfo yet.
  if (action == platform::cnAdded && dynamic_cast<TZTTabInfo*>(item)) SortTabs();
}

bool TZTTabInfos::IsEqual(const TZTTabInfos& Value) const {
  if (Count() != Value.Count()) return false;
  for (Integer i = 0; i < Count(); ++i) {
    if (!Items(i)->IsEqual(*Value.Items(i))) return false;
  }
  return true;
}

Integer TZTTabInfos::Find(TZTStyleLength Position) const {
  if (Count() == 0) return -1;
  Integer lo = 0, hi = Count() - 1;
  // Narrows to two neighbours and tests both afterwards. For 30 in 10, 20, 30, 40 the bounds go
  // from 0..3 to 1..3 to 1..2, and hi matches at index 2. Among equal positions the lowest index
  // is returned.
  while (hi - lo > 1) {
    const Integer mid = (lo + hi) / 2;
    if (Items(mid)->Position() < Position) lo = mid;
    else hi = mid;
  }
  if (Items(lo)->Position() == Position) return lo;
  if (Items(hi)->Position() == Position) return hi;
  return -1;
}

void TZTTabInfos::Intersect(const TZTTabInfos& Value) {
  // Runs backwards because Delete shifts the items behind i.
  for (Integer i = Count() - 1; i >= 0; --i) {
    const Integer j = Value.Find(Items(i)->Position());
    if (j < 0 || !Items(i)->IsEqual(*Value.Items(j))) Delete(i);
  }
}

void TZTTabInfos::AddFrom(const TZTTabInfos& Source) {
  for (Integer i = 0; i < Source.Count(); ++i) {
    const TZTTabInfo& tab = *Source.Items(i);
    // Looked up afresh for each source stop, since the Assign of an earlier one may have reordered
    // this list.
    const Integer j = Find(tab.Position());
    if (j >= 0) Items(j)->Assign(tab);
    else Add()->Assign(tab);
  }
}

void TZTTabInfos::DeleteList(const TZTIntegerList& Positions) {
  for (Integer i = 0; i < Positions.Count(); ++i) {
    const Integer j = Find(Positions[i]);
    if (j >= 0) Delete(j);
  }
}

Integer TZTTabInfos::SimilarityValue(const TZTTabInfos& Value, Integer Wht) const {
  const Integer n = std::min(Count(), Value.Count());
  // Comes to -400 per unmatched stop: counts 3 and 2 give 1600 - 1200 - 800 = -400.
  platform::Int64 r = 800 * platform::Int64{n} - 400 * platform::Int64{Count()} - 400 * platform::Int64{Value.Count()};
  for (Integer i = 0; i < n; ++i) r += Items(i)->SimilarityValue(*Value.Items(i), Wht);
  return ClampScore(r);
}

void TZTTabInfos::ConvertToDifferentUnits(const IZTStyleSheet* ZTStyle, TZTStyleUnits NewUnits) {
  BeginUpdate();
  for (Integer i = 0; i < Count(); ++i) {
    TZTTabInfo* tab = Items(i);
    // Writes the field directly: SetPosition would re-sort during the loop, and a stop could then
    // be converted twice or skipped. The order is restored once at the end.
    tab->FPosition = ZTGetAsDifferentUnits(ZTStyle, tab->FPosition, NewUnits);
  }
  EndUpdate();
  SortTabs();
}

}  // namespace zt
