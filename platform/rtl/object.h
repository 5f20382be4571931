// The root object class and the framework's pointer list.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/rtl/types.h"

namespace platform {

// Root of every class whose objects are owned through base pointers.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// A list of untyped pointers, indexed from 0. Index errors raise EListError.
class TList {
 public:
  using Pointer = void*;
  // Negative when a sorts before b, 0 when equal, positive after.
  using TListSortCompare = std::function<int(Pointer a, Pointer b)>;

  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;
  virtual ~TList() = default;

  Integer Count() const { return static_cast<Integer>(items_.size()); }
  Integer Capacity() const { return static_cast<Integer>(items_.capacity()); }
  void SetCapacity(Integer capacity);

  Integer Add(Pointer item);
  void Insert(Integer index, Pointer item);
  Pointer Get(Integer index) const;
  void Put(Integer index, Pointer item);
  Pointer operator[](Integer index) const { return Get(index); }
  Integer IndexOf(Pointer item) const;
  Integer Remove(Pointer item);  // removes the first entry equal to item; its old index or -1
  Pointer Extract(Pointer item);  // removes item, returns it (nullptr when absent)
  void Exchange(Integer index1, Integer index2);
  void Move(Integer curIndex, Integer newIndex);
  Pointer First() const { return Get(0); }
  Pointer Last() const { return Get(Count() - 1); }
  void Sort(const TListSortCompare& compare);

  // Removes the entry without any other effect.
  virtual void Delete(Integer index);
  virtual void Clear();

  Pointer* List() { return items_.data(); }
  const Pointer* List() const { return items_.data(); }

 protected:
  void CheckIndex(Integer index) const;
  std::vector<Pointer> items_;
};

[[noreturn]] void ListIndexError(Integer index);

}  // namespace platform
