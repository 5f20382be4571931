// The family's lists: an object list that owns its entries, and lists of integers and colours.
#pragma once

#include <functional>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

namespace zt {

using platform::Integer;
using platform::TColor;
using platform::TObject;

// A list of objects that owns them: Clear, Delete and destruction free the objects; only
// DeleteAsPointer gives an entry up without freeing it. A subclass that overrides Clear must
// call it from its own destructor (a base destructor cannot reach the override).
class TZTList : public platform::TList {
 public:
  // Compares a list entry with the searched object: negative, 0 or positive.
  using TListSortCompare = std::function<int(const TObject* item, const TObject* findThis)>;

  ~TZTList() override;

  Integer Add(TObject* item) { return platform::TList::Add(item); }
  void Insert(Integer index, TObject* item) { platform::TList::Insert(index, item); }
  TObject* Items(Integer index) const { return static_cast<TObject*>(Get(index)); }
  template <class T>
  T* ItemAs(Integer index) const { return static_cast<T*>(Items(index)); }

  // Frees every object in index order, then empties the list.
  void Clear() override;
  // Frees the object at `index`, then removes the entry; an invalid index frees nothing.
  void Delete(Integer index) override;
  void DeleteAsPointer(Integer index) { platform::TList::Delete(index); }
  // Orders the entries by ascending address.
  void SortPointers();
  // Binary search in a list sorted consistently with `compare`; an index or -1.
  Integer Find(const TObject* findThis, const TListSortCompare& compare) const;
};

// A list of signed 32-bit integers.
class TZTIntegerList {
 public:
  TZTIntegerList() = default;
  // `count` copies of `value`.
  TZTIntegerList(Integer count, Integer value);
  TZTIntegerList(const TZTIntegerList& source) { Assign(source); }
  TZTIntegerList& operator=(const TZTIntegerList& source) {
    if (this != &source) Assign(source);
    return *this;
  }
  virtual ~TZTIntegerList() = default;

  Integer Count() const { return static_cast<Integer>(items_.size()); }
  Integer Items(Integer index) const;
  void SetItems(Integer index, Integer value);
  Integer operator[](Integer index) const { return Items(index); }

  Integer Add(Integer value);
  void Insert(Integer index, Integer value);
  void Delete(Integer index);
  void Clear() { items_.clear(); }
  Integer IndexOf(Integer value) const;
  // The index of the first entry equal to `value`; appended when there is none.
  Integer AddUnique(Integer value);
  void Assign(const TZTIntegerList& source);
  // Clears, then adds `count` copies of `value` (nothing for count <= 0).
  void InitWith(Integer value, Integer count);
  // Overwrites every entry; Count is unchanged.
  void Fill(Integer value);
  void Sort();
  // True when every entry equals `value` (and for an empty list).
  bool AreAllEqualTo(Integer value) const;

  const std::vector<Integer>& Values() const { return items_; }

 private:
  void CheckIndex(Integer index) const;
  std::vector<Integer> items_;
};

// A list of colours; AddUnique ignores clNone.
class TZTColorList : public TZTIntegerList {
 public:
  void AddUnique(TColor value);
};

}  // namespace zt
