/*
 * Implements an object list that owns and frees its entries, a list of 32-bit integers, and a
 * colour list built on it. Indexed access passes through a bounds check before storage is touched.
 * The integer list keeps its values in a vector, so positions shift after an insertion or removal.
 */
#include "foundation/zt_lists.h"

#include <algorithm>
#include <functional>

#include "platform/rtl/exceptions.h"

namespace zt {

TZTList::~TZTList() { TZTList::Clear(); }

void TZTList::Clear() {
  // Entries stay in place while the objects are freed, as a destructor may still look at the list.
  for (Integer i = 0; i < Count(); ++i) delete static_cast<TObject*>(items_[static_cast<std::size_t>(i)]);
  // Only the pointers are dropped here. The objects are already gone, so nothing may dereference
  // an entry between the loop and this call.
  platform::TList::Clear();
}

// The index is checked before the delete, so a bad one raises with every object still alive and
// listed.
void TZTList::Delete(Integer index) {
  CheckIndex(index);
  delete static_cast<TObject*>(items_[static_cast<std::size_t>(index)]);
  platform::TList::Delete(index);
}

// std::less gives a total order even for pointers to unrelated objects, which the built-in
// comparison does not promise.
void TZTList::SortPointers() { std::sort(items_.begin(), items_.end(), std::less<void*>()); }

// Halves the range lo..hi until compare returns 0. With five entries and the match at index 3, mid
// is 2, then lo becomes 3 and mid is 3. An empty list starts with hi at -1 and skips the loop.
// Among equal entries any one may be returned, not necessarily the first.
Integer TZTList::Find(const TObject* findThis, const TListSortCompare& compare) const {
  Integer lo = 0;
  Integer hi = Count() - 1;
  while (hi >= lo) {
    Integer mid = lo + (hi - lo) / 2;
    int c = compare(static_cast<const TObject*>(items_[static_cast<std::size_t>(mid)]), findThis);
    if (c < 0) lo = mid + 1;
    else if (c > 0) hi = mid - 1;
    else return mid;
  }
  return -1;
}

TZTIntegerList::TZTIntegerList(Integer count, Integer value) { InitWith(value, count); }

void TZTIntegerList::CheckIndex(Integer index) const {
  if (index < 0 || index >= Count()) platform::ListIndexError(index);
}

Integer TZTIntegerList::Items(Integer index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)];
}

void TZTIntegerList::SetItems(Integer index, Integer value) {
  CheckIndex(index);
  items_[static_cast<std::size_t>(index)] = value;
}

Integer TZTIntegerList::Add(Integer value) {
  items_.push_back(value);
  return Count() - 1;
}

void TZTIntegerList::Insert(Integer index, Integer value) {
  // An index equal to Count() is accepted and appends, which is why CheckIndex is not used here.
  if (index < 0 || index > Count()) platform::ListIndexError(index);
  items_.insert(items_.begin() + index, value);
}

void TZTIntegerList::Delete(Integer index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
}

Integer TZTIntegerList::IndexOf(Integer value) const {
  auto it = std::find(items_.begin(), items_.end(), value);
  return it == items_.end() ? -1 : static_cast<Integer>(it - items_.begin());
}

Integer TZTIntegerList::AddUnique(Integer value) {
  Integer index = IndexOf(value);
  return index >= 0 ? index : Add(value);
}

void TZTIntegerList::Assign(const TZTIntegerList& source) {
  // Without this test, assigning a list to itself would clear the source before it is copied.
  if (this == &source) return;
  items_.clear();
  items_.reserve(source.items_.size());
  items_.insert(items_.end(), source.items_.begin(), source.items_.end());
}

// The parameters stand in the opposite order to the constructor's. Both are Integer, so the
// compiler does not notice a swap.
void TZTIntegerList::InitWith(Integer value, Integer count) {
  items_.clear();
  if (count > 0) items_.assign(static_cast<std::size_t>(count), value);
}

void TZTIntegerList::Fill(Integer value) { std::fill(items_.begin(), items_.end(), value); }

void TZTIntegerList::Sort() { std::sort(items_.begin(), items_.end()); }

bool TZTIntegerList::AreAllEqualTo(Integer value) const {
  return std::all_of(items_.begin(), items_.end(), [value](Integer v) { return v == value; });
}

void TZTColorList::AddUnique(TColor value) {
  // The qualified name is required, as a plain AddUnique would call this method again.
  if (value != platform::clNone) TZTIntegerList::AddUnique(value);
}

}  // namespace zt
