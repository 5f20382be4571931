// The character positions of the caret's line: for each place the caret can stand, its x, the
// drawing item and the offset inside that drawing item.
#pragma once

#include <vector>

#include "platform/rtl/types.h"

namespace zt {

using platform::Integer;

class TZTCharPos {
 public:
  Integer X = 0;            // document coordinates
  Integer DrawItemNo = -1;
  Integer Offset = -1;      // text: 1 before the first character, n + 1 after the n-th; else 0 / 1
  Integer MoveRightTo = 1;  // added to X, minus 1, where the caret is drawn

  // Copies X, DrawItemNo and Offset, not MoveRightTo.
  void Assign(const TZTCharPos& source) {
    X = source.X;
    DrawItemNo = source.DrawItemNo;
    Offset = source.Offset;
  }
};

class TZTCharPosCollection {
 public:
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  TZTCharPos& Items(Integer index) { return items_.at(static_cast<std::size_t>(index)); }
  const TZTCharPos& Items(Integer index) const { return items_.at(static_cast<std::size_t>(index)); }
  TZTCharPos& Add() { return items_.emplace_back(); }
  TZTCharPos& Last() { return items_.back(); }
  const TZTCharPos& Last() const { return items_.back(); }
  void Clear() { items_.clear(); }

 private:
  std::vector<TZTCharPos> items_;
};

}  // namespace zt
