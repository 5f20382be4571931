// Drawing items: the pieces of items placed on formatted lines, their subclasses by line
// spacing, and the list that holds them in document order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/zt_error.h"
#include "model/draw_line_info.h"
#include "model/items/zt_text_items.h"
#include "model/zt_item.h"
#include "platform/rtl/types.h"

namespace zt {

class TCustomZTData;
class TZTIntegerList;

enum TZTDItemFloatingType { ztdifLeft, ztdifRight };

class TZTFloatingDrawLineInfo final : public TZTComplexLineHeightDrawLineInfo {
 public:
  TZTFloatingDrawLineInfo() { floatingBox_ = true; }
  Integer FloatLeft = 0, FloatTop = 0, FloatWidth = 0, FloatHeight = 0;
  TZTDItemFloatingType FloatType = ztdifLeft;
  const TZTDrawLineInfoClass& DrawItemClass() const override;
  static const TZTDrawLineInfoClass& StaticDrawItemClass();
  Integer FloatRight() const { return FloatLeft + FloatWidth; }
  Integer FloatBottom() const { return FloatTop + FloatHeight; }
  Integer GetObjectHeight() const override { return FloatHeight; }
  Integer GetObjectLeft() const override { return FloatLeft; }
  Integer GetObjectTop() const override { return FloatTop; }
  Integer GetObjectWidth() const override { return FloatWidth; }
};

// The class of a new drawing item: floating, then by line spacing type (as stored, any value;
// unknown types give the plain class), then justified paragraphs and list markers.
const TZTDrawLineInfoClass& ChooseDrawLineInfoClass(bool floating, int lineSpacingType, Integer lineSpacing,
                                                    bool justifyOrMarker);

// The floating drawing item behind d, or nullptr; without a cast searching the hierarchy or a
// call for every line.
inline TZTFloatingDrawLineInfo* AsFloating(TZTDrawLineInfo* d) {
  return d && d->IsFloatingBox() ? static_cast<TZTFloatingDrawLineInfo*>(d) : nullptr;
}

inline constexpr const char* errDrawItemOutsideWindow = "Drawing item index is outside the deleted window";

// The drawing items of one document, owned, in document order. A mark-for-delete window lets
// partial reformatting replace a range in place: marked slots are emptied (nullptr) and refilled
// by inserts at the window start; DeleteMarked drops the unused ones.
class TZTDrawLines {
 public:
  TZTDrawLines() = default;
  virtual ~TZTDrawLines() = default;
  TZTDrawLines(const TZTDrawLines&) = delete;
  TZTDrawLines& operator=(const TZTDrawLines&) = delete;

  // Slots, empty window slots included.
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  // EListError for a bad index; nullptr for an empty window slot.
  TZTDrawLineInfo* Items(Integer index) const {
    if (index < 0 || index >= Count()) CheckIndex(index);
    return items_[static_cast<std::size_t>(index)].get();
  }
  TZTDrawLineInfo* operator[](Integer index) const { return Items(index); }
  TZTDrawLineInfo* Last() const { return Items(Count() - 1); }
  Integer Add(std::unique_ptr<TZTDrawLineInfo> item);
  // Without a window: index 0..Count. With one: only the window start (EZentrovaError otherwise).
  void Insert(Integer index, std::unique_ptr<TZTDrawLineInfo> item);
  // Without a window: removes the slot. With one: only the slot just before the window, which
  // joins it (EZentrovaError otherwise).
  void Delete(Integer index);
  // Frees every drawing item and empties the list (closes the window).
  void Clear();

  // What changed since a reader last took the changes: everything, or the drawing items between
  // the first Head and the last Tail. Those kept their content; the tail moved as a whole by
  // TailShift pixels down and its items' numbers moved with the items inserted before it.
  struct TChanges {
    bool All = true;
    Integer Head = 0, Tail = 0, TailShift = 0;
  };
  // The list was replaced drawing items start..Count - tail with new ones; the tail moved by shift.
  void NoteChanged(Integer head, Integer tail, Integer shift);
  // The changes so far; the next changes count from now.
  TChanges TakeChanges();
  // Whether anything changed since a reader last took the changes.
  bool HasChanges() const { return changed_; }
  // Frees index1..index2 and opens the window over their slots (count 0 when index2 < index1).
  void MarkForDelete(Integer index1, Integer index2);
  // Removes the window's remaining empty slots.
  void DeleteMarked();
  bool WindowOpen() const { return FDeletedCount > 0 || windowOpen_; }
  Integer FStartDeletedIndex = -1;
  Integer FDeletedCount = 0;

  // Text of a piece: raw bytes of Length characters from Offs (2 bytes a character in Unicode items).
  TZTRawByteString GetString(Integer index, const TCustomZTData& items) const;
  // ALength characters from 1-based position AStartIndex of the piece, cut at its end.
  TZTRawByteString GetSubString(Integer index, const TCustomZTData& items, Integer AStartIndex, Integer ALength) const;
  TZTRawByteString GetRightString(Integer index, const TCustomZTData& items, Integer AStartIndex) const;

  // Floating boxes reaching down to Bottom among the line's earlier drawing items (see
  // ScanFloatingBack); the lowest such index or -1. Without UseBottom, Bottom is Top of index.
  Integer FindFirstFloatingAboveDrawItem(Integer index, Integer minIndex, Integer bottom, bool useBottom) const;
  // Indices (ascending) of earlier floating drawing items whose FloatBottom >= Y - 1, put at
  // the front of resultList.
  void AssignFloatingCrossingY(Integer Y, Integer dItemNo, TZTIntegerList& resultList) const;
  void AssignFloatingAboveDrawItem(Integer dItemNo, TZTIntegerList& resultList) const;
  // Calls fn(index, floating item) from dItemNo-1 down to minIndex, stopping after the first
  // line start not placed beside floats.
  template <class Fn>
  void ScanFloatingBack(Integer dItemNo, Integer minIndex, Fn fn) const {
    for (Integer i = dItemNo - 1; i >= minIndex && i >= 0; --i) {
      TZTDrawLineInfo* d = Items(i);
      if (!d) continue;
      if (auto* f = AsFloating(d)) fn(i, f);
      if (d->FromNewLine && !d->FloatingAboveUsed) break;
    }
  }

  // Moves the drawing items from `from` on down by dy and their items' numbers up by itemsInserted
  // (floating boxes with them), calling visit(index, drawing item) for each after its move; no
  // window may be open. Returns the lowest floating box bottom met (0 when none).
  template <class Fn>
  Integer ShiftFrom(Integer from, Integer dy, Integer itemsInserted, Fn visit) {
    Integer floatBottom = 0;
    const Integer count = Count();
    for (Integer i = std::clamp<Integer>(from, 0, count); i < count; ++i) {
      // Drawing items lie scattered in memory: each is asked for a few steps before it is moved.
      if (i + kShiftAhead < count) __builtin_prefetch(items_[static_cast<std::size_t>(i + kShiftAhead)].get(), 1);
      TZTDrawLineInfo* d = items_[static_cast<std::size_t>(i)].get();
      d->Top += dy;
      d->ItemNo += itemsInserted;
      if (auto* f = AsFloating(d)) {
        f->FloatTop += dy;
        floatBottom = std::max(floatBottom, f->FloatBottom());
      }
      visit(i, d);
    }
    return floatBottom;
  }
  // Whether any drawing item stands for a floating box.
  bool HasFloatingBoxes() const { return floatingBoxes_ > 0; }

  // Drawing item numbers of one item: first one with ItemNo >= itemNo (binary search; Count when
  // none). No window may be open.
  Integer LowerBoundItem(Integer itemNo) const;

 protected:
  void CheckIndex(Integer index) const;
  std::vector<std::unique_ptr<TZTDrawLineInfo>> items_;

 private:
  static constexpr Integer kShiftAhead = 16;
  // Keeps the count of floating boxes as item enters (by 1) or leaves (by -1) the list.
  void CountFloating(const TZTDrawLineInfo* item, Integer by);
  bool windowOpen_ = false;
  Integer growBy_ = 1;  // empty slots added when inserts outgrow the window
  Integer floatingBoxes_ = 0;
  TChanges changes_;
  bool changed_ = true;
};

// References to floating drawing items of a TZTDrawLines; never owns them.
class TZTFloatingDrawItems {
 public:
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  TZTFloatingDrawLineInfo* Items(Integer index) const;
  void Add(TZTFloatingDrawLineInfo* item) { items_.push_back(item); }
  void Clear() { items_.clear(); }

  void FillFloatingCrossingY(Integer Y, Integer dItemNo, const TZTDrawLines& source);
  void FillFloatingAboveDrawItem(Integer dItemNo, const TZTDrawLines& source);
  // Drops (without freeing) entries with FloatBottom < Y.
  void RemoveNonOverlapping(Integer Y);
  // Sets marks[i] to 0 for every entry i with FloatBottom < Y.
  void MarkNonOverlapping(Integer Y, TZTIntegerList& marks) const;
  Integer GetFloatBottom() const;
  bool Contains(const TZTFloatingDrawLineInfo* item) const;

  // Fits a line (or a box) at least minWidth wide beside the boxes that reach down to y or
  // lower, moving y down as needed; leftIndent/lineWidth are read and receive the line's left
  // edge and width. With allowDelete boxes above y leave the list; otherwise they are only
  // ignored. Clearing moves below the last box of that side unless clearIgnore holds it.
  void AdjustLineSize(Integer minLeftIndent, Integer minWidth, Integer maxRightSide, Integer& y, Integer& leftIndent,
                      Integer& lineWidth, bool allowDelete, bool clearLeft, bool clearRight,
                      const TZTFloatingDrawItems* clearIgnore);

 private:
  std::vector<TZTFloatingDrawLineInfo*> items_;
};

// Null-safe forms for lists that may not exist.
inline void RemoveNonOverlapping(TZTFloatingDrawItems* list, Integer Y) {
  if (list) list->RemoveNonOverlapping(Y);
}
inline Integer GetFloatBottom(const TZTFloatingDrawItems* list) { return list ? list->GetFloatBottom() : 0; }

}  // namespace zt
