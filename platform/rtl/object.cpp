/*
 * Keeps untyped pointers in one vector and never frees what they point to. Bad indexes raise
 * EListError before the vector changes. Remove goes through the virtual Delete, while Extract, Put
 * and Move change the vector directly, so an override of Delete does not see them.
 */
#include "platform/rtl/object.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"

namespace platform {

void ListIndexError(Integer index) {
  throw EListError(Format("List index out of bounds (%d)", {index}));
}

void TList::CheckIndex(Integer index) const {
  if (index < 0 || index >= Count()) ListIndexError(index);
}

void TList::SetCapacity(Integer capacity) {
  // Count() is at least 0, so this also stops a negative capacity before the unsigned cast. A
  // value between Count() and the current capacity passes, but reserve does not shrink the block.
  if (capacity < Count()) throw EListError(Format("List capacity out of bounds (%d)", {capacity}));
  items_.reserve(static_cast<std::size_t>(capacity));
}

Integer TList::Add(Pointer item) {
  items_.push_back(item);
  return Count() - 1;
}

void TList::Insert(Integer index, Pointer item) {
  // An index equal to Count() is allowed and appends.
  if (index < 0 || index > Count()) ListIndexError(index);
  items_.insert(items_.begin() + index, item);
}

TList::Pointer TList::Get(Integer index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)];
}

void TList::Put(Integer index, Pointer item) {
  CheckIndex(index);
  items_[static_cast<std::size_t>(index)] = item;
}

Integer TList::IndexOf(Pointer item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<Integer>(it - items_.begin());
}

Integer TList::Remove(Pointer item) {
  Integer index = IndexOf(item);
  if (index >= 0) Delete(index);
  return index;
}

TList::Pointer TList::Extract(Pointer item) {
  Integer index = IndexOf(item);
  if (index < 0) return nullptr;
  items_.erase(items_.begin() + index);
  return item;
}

void TList::Exchange(Integer index1, Integer index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
}

void TList::Move(Integer curIndex, Integer newIndex) {
  if (curIndex == newIndex) return;
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  Pointer item = items_[static_cast<std::size_t>(curIndex)];
  items_.erase(items_.begin() + curIndex);
  // newIndex is the item's final position, counted after the removal: moving 0 to 2 in A B C D
  // gives B C A D.
  items_.insert(items_.begin() + newIndex, item);
}

void TList::Sort(const TListSortCompare& compare) {
  // Stable, so entries that compare equal keep their order.
  std::stable_sort(items_.begin(), items_.end(), [&](Pointer a, Pointer b) { return compare(a, b) < 0; });
}

void TList::Delete(Integer index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
}

void TList::Clear() { items_.clear(); }

}  // namespace platform
