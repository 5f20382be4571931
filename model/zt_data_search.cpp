// Finding the nearest earlier item of a kind in document order, through nested documents and
// the documents around this one (sequence and marker numbering use it), and the item that holds
// a nested item.
#include "model/zt_data.h"

#include <algorithm>

namespace zt {

namespace {

using TMatch = std::function<bool(TCustomZTItemInfo&)>;

TCustomZTItemInfo* LastInSubDocs(TCustomZTItemInfo& item, const TCustomZTData* before, int depth, const TMatch& match);

// The last match at or before itemNo in data, its items' sub-documents included.
TCustomZTItemInfo* LastIn(TCustomZTData& data, Integer itemNo, int depth, const TMatch& match) {
  if (depth > TCustomZTData::MaxZTFNesting) return nullptr;
  for (Integer i = std::min(itemNo, data.ItemCount() - 1); i >= 0; --i) {
    TCustomZTItemInfo* item = data.GetItem(i);
    if (!item) continue;  // being freed
    if (match(*item)) return item;
    if (TCustomZTItemInfo* found = LastInSubDocs(*item, nullptr, depth + 1, match)) return found;
  }
  return nullptr;
}

// The last match in the item's sub-documents, from the last one backwards; with `before` only
// in those before that sub-document.
TCustomZTItemInfo* LastInSubDocs(TCustomZTItemInfo& item, const TCustomZTData* before, int depth, const TMatch& match) {
  if (!item.GetBoolValue(ztbpHasSubZTData)) return nullptr;
  std::unique_ptr<TZTStoreSubZTData> store;
  bool passed = before == nullptr;
  for (platform::TPersistent* sub = item.GetSubZTData(store, ztdLast); sub; sub = item.GetSubZTData(store, ztdPrev)) {
    auto* data = dynamic_cast<TCustomZTData*>(sub);
    if (!data) continue;
    if (!passed) {
      // An open cell is met as its editor's document.
      passed = data == before || data->GetSourceZTData() == before;
      continue;
    }
    if (TCustomZTItemInfo* found = LastIn(*data, data->ItemCount() - 1, depth, match)) return found;
  }
  return nullptr;
}

}  // namespace

TCustomZTItemInfo* TCustomZTData::FindPrevItemInDocOrder(Integer itemNo, const TMatch& match) {
  TCustomZTData* data = this;
  for (int depth = 0; data && depth <= MaxZTFNesting; ++depth) {
    if (TCustomZTItemInfo* found = LastIn(*data, itemNo, 0, match)) return found;
    // An open cell's editor stands where its cell does.
    data = data->GetSourceZTData();
    TCustomZTData* parent = data->GetParentData();
    if (!parent || parent == data) return nullptr;
    Integer parentItemNo = -1;
    data->GetParentInfo(parentItemNo);
    if (parentItemNo < 0 || parentItemNo >= parent->ItemCount() || !parent->GetItem(parentItemNo)) return nullptr;
    if (TCustomZTItemInfo* found = LastInSubDocs(*parent->GetItem(parentItemNo), data, 0, match)) return found;
    itemNo = parentItemNo - 1;
    data = parent;
  }
  return nullptr;
}

namespace {

bool HoldsItem(TCustomZTItemInfo& holder, const TCustomZTItemInfo* item, int depth) {
  if (depth > TCustomZTData::MaxZTFNesting || !holder.GetBoolValue(ztbpHasSubZTData)) return false;
  bool found = false;
  TCustomZTData::ForEachSubDocument(holder, [&](TCustomZTData& sub) {
    for (Integer i = 0; i < sub.ItemCount() && !found; ++i) {
      TCustomZTItemInfo* inner = sub.GetItem(i);
      found = inner == item || (inner && HoldsItem(*inner, item, depth + 1));
    }
    return !found;
  });
  return found;
}

}  // namespace

Integer TCustomZTData::FindContainingItem(Integer StartItemNo, const TCustomZTItemInfo* item) {
  if (!item) return -1;
  for (Integer i = std::max<Integer>(StartItemNo, 0); i < ItemCount(); ++i) {
    TCustomZTItemInfo* here = GetItem(i);
    if (here == item || (here && HoldsItem(*here, item, 0))) return i;
  }
  return -1;
}

}  // namespace zt
