/*
 * Keeps the pieces of formatted lines in document order and fits new lines beside floating boxes.
 * Partial reformatting runs as a sequence: MarkForDelete empties a range, Insert at
 * FStartDeletedIndex refills it, and DeleteMarked closes the gap. NoteChanged gathers what moved
 * until a reader calls TakeChanges. For layout, ScanFloatingBack finds the boxes that still reach
 * a given height, TZTFloatingDrawItems collects pointers to them in document order, and
 * AdjustLineSize narrows or lowers the line until it fits between them.
 */
#include "layout/draw_items.h"

#include <algorithm>

#include "foundation/zt_lists.h"
#include "model/zt_data.h"
#include "platform/rtl/object.h"

namespace zt {

DEFINE_DRAW_ITEM_CLASS(TZTFloatingDrawLineInfo)

const TZTDrawLineInfoClass& ChooseDrawLineInfoClass(bool floating, int lineSpacingType, Integer lineSpacing,
                                                    bool justifyOrMarker) {
  if (floating) return TZTFloatingDrawLineInfo::StaticDrawItemClass();
  switch (lineSpacingType) {
    case 0:  // percent
      if (lineSpacing != 100) return TZTSimpleLineHeightDrawLineInfo::StaticDrawItemClass();
      break;
    case 1:  // space between
      if (lineSpacing != 0) return TZTSimpleLineHeightDrawLineInfo::StaticDrawItemClass();
      break;
    case 2:  // at least
    case 3:  // exact
      return TZTComplexLineHeightDrawLineInfo::StaticDrawItemClass();
    default:
      return TZTDrawLineInfo::StaticDrawItemClass();
  }
  return justifyOrMarker ? TZTJustifyDrawLineInfo::StaticDrawItemClass() : TZTDrawLineInfo::StaticDrawItemClass();
}

// ---- TZTDrawLines

void TZTDrawLines::CheckIndex(Integer index) const {
  if (index < 0 || index >= Count()) platform::ListIndexError(index);
}

// Callers count a piece while they still hold its pointer: before it is moved into a slot, reset
// or erased. Empty window slots count as nothing, so erasing them later needs no correction.
void TZTDrawLines::CountFloating(const TZTDrawLineInfo* item, Integer by) {
  if (item && item->IsFloatingBox()) floatingBoxes_ += by;
}

Integer TZTDrawLines::Add(std::unique_ptr<TZTDrawLineInfo> item) {
  Insert(Count(), std::move(item));
  return Count() - 1;
}

// With a window, each insert fills the slot at its start and moves the start on by one. If slots 4
// and 5 are marked, two inserts fill them, a third opens one new slot at 6, and a fourth opens two
// at 7 and leaves slot 8 empty until DeleteMarked.
void TZTDrawLines::Insert(Integer index, std::unique_ptr<TZTDrawLineInfo> item) {
  if (!windowOpen_) {
    if (index < 0 || index > Count()) platform::ListIndexError(index);
    CountFloating(item.get(), 1);
    items_.insert(items_.begin() + index, std::move(item));
    return;
  }
  if (index != FStartDeletedIndex) throw EZentrovaError(errDrawItemOutsideWindow);
  if (FDeletedCount == 0) {
    // Grow the window geometrically so that many extra inserts shift the tail only a few times.
    std::vector<std::unique_ptr<TZTDrawLineInfo>> gap(static_cast<std::size_t>(growBy_));
    items_.insert(items_.begin() + index, std::make_move_iterator(gap.begin()), std::make_move_iterator(gap.end()));
    FDeletedCount = growBy_;
    growBy_ = std::min<Integer>(growBy_ * 2, 1 << 20);
  }
  CountFloating(item.get(), 1);
  items_[static_cast<std::size_t>(index)] = std::move(item);
  ++FStartDeletedIndex;
  --FDeletedCount;
}

void TZTDrawLines::Delete(Integer index) {
  CheckIndex(index);
  if (!windowOpen_) {
    CountFloating(items_[static_cast<std::size_t>(index)].get(), -1);
    items_.erase(items_.begin() + index);
    return;
  }
  // Taking back the piece before the window widens it by one slot without shifting the tail.
  // Repeated calls may go past the first marked index and take in pieces that stood before the
  // range.
  if (index != FStartDeletedIndex - 1) throw EZentrovaError(errDrawItemOutsideWindow);
  CountFloating(items_[static_cast<std::size_t>(index)].get(), -1);
  items_[static_cast<std::size_t>(index)].reset();
  --FStartDeletedIndex;
  ++FDeletedCount;
}

void TZTDrawLines::Clear() {
  // All tells the next reader to disregard Head and Tail, since no old piece survives.
  changes_.All = true;
  changed_ = true;
  items_.clear();
  floatingBoxes_ = 0;
  windowOpen_ = false;
  FDeletedCount = 0;
  growBy_ = 1;
}

void TZTDrawLines::MarkForDelete(Integer index1, Integer index2) {
  // Closing an earlier window removes its leftover slots, so index1 and index2 are checked
  // against, and refer to, the list after that removal.
  if (windowOpen_) DeleteMarked();
  if (index1 < 0 || index1 > Count()) platform::ListIndexError(index1);
  if (index2 >= index1) CheckIndex(index2);
  for (Integer i = index1; i <= index2; ++i) {
    CountFloating(items_[static_cast<std::size_t>(i)].get(), -1);
    items_[static_cast<std::size_t>(i)].reset();
  }
  FStartDeletedIndex = index1;
  FDeletedCount = index2 < index1 ? 0 : index2 - index1 + 1;
  // Stays set even when no slot is marked, so an empty range still sends inserts through the
  // window path at index1.
  windowOpen_ = true;
  growBy_ = 1;
}

// Merges edits by keeping the smallest untouched head and tail and adding the shifts: (3, 5, 10)
// followed by (4, 2, -4) leaves Head 3, Tail 2 and TailShift 6.
void TZTDrawLines::NoteChanged(Integer head, Integer tail, Integer shift) {
  changes_.Head = std::min(changes_.Head, head);
  changes_.Tail = std::min(changes_.Tail, tail);
  changes_.TailShift += shift;
  changed_ = true;
}

TZTDrawLines::TChanges TZTDrawLines::TakeChanges() {
  const TChanges taken = changes_;
  // Count for both ends means that everything is unchanged, the starting value from which the
  // minimums in NoteChanged can shrink.
  changes_ = TChanges{false, Count(), Count(), 0};
  changed_ = false;
  return taken;
}

void TZTDrawLines::DeleteMarked() {
  if (windowOpen_ && FDeletedCount > 0)
    items_.erase(items_.begin() + FStartDeletedIndex, items_.begin() + FStartDeletedIndex + FDeletedCount);
  FDeletedCount = 0;
  windowOpen_ = false;
}

Integer TZTDrawLines::LowerBoundItem(Integer itemNo) const {
  // The search relies on ItemNo never decreasing along the list. An empty slot would answer false
  // in the middle and break that order, hence the need for a closed window.
  auto it = std::partition_point(items_.begin(), items_.end(),
                                 [itemNo](const auto& d) { return d && d->ItemNo < itemNo; });
  return static_cast<Integer>(it - items_.begin());
}

TZTRawByteString TZTDrawLines::GetSubString(Integer index, const TCustomZTData& items, Integer AStartIndex,
                                            Integer ALength) const {
  const TZTDrawLineInfo* d = Items(index);
  if (!d || d->Length <= 0 || AStartIndex < 1 || AStartIndex > d->Length || ALength <= 0) return {};
  ALength = std::min(ALength, d->Length - AStartIndex + 1);
  // The item's text itself, not a copy: a paragraph of many lines is read once per line.
  const TCustomZTItemInfo* item = items.GetItem(d->ItemNo);
  const TZTRawByteString& text = item->ItemText;
  const std::size_t unit = item->ItemOptions.IsUnicode() ? 2 : 1;
  // Offs and AStartIndex both count from 1, so each loses one: Offs 5 with AStartIndex 3 skips 6
  // characters, which is byte 12 in a Unicode item.
  const std::size_t from = static_cast<std::size_t>(d->Offs - 1 + AStartIndex - 1) * unit;
  if (d->Offs < 1 || from >= text.size()) return {};
  return text.substr(from, static_cast<std::size_t>(ALength) * unit);
}

TZTRawByteString TZTDrawLines::GetString(Integer index, const TCustomZTData& items) const {
  return GetSubString(index, items, 1, Items(index) ? Items(index)->Length : 0);
}

TZTRawByteString TZTDrawLines::GetRightString(Integer index, const TCustomZTData& items, Integer AStartIndex) const {
  const TZTDrawLineInfo* d = Items(index);
  return GetSubString(index, items, AStartIndex, d ? d->Length - AStartIndex + 1 : 0);
}

Integer TZTDrawLines::FindFirstFloatingAboveDrawItem(Integer index, Integer minIndex, Integer bottom,
                                                     bool useBottom) const {
  if (!useBottom) bottom = Items(index)->Top;
  Integer result = -1;
  ScanFloatingBack(index, minIndex, [&](Integer i, TZTFloatingDrawLineInfo* f) {
    // The scan runs backwards, so the last match stored is the lowest index.
    if (f->FloatBottom() >= bottom) result = i;
  });
  return result;
}

void TZTDrawLines::AssignFloatingCrossingY(Integer Y, Integer dItemNo, TZTIntegerList& resultList) const {
  ScanFloatingBack(dItemNo, 0, [&](Integer i, TZTFloatingDrawLineInfo* f) {
    // Y - 1 also admits a box ending directly above Y. Inserting at the front turns the descending
    // scan into ascending order.
    if (f->FloatBottom() >= Y - 1) resultList.Insert(0, i);
  });
}

void TZTDrawLines::AssignFloatingAboveDrawItem(Integer dItemNo, TZTIntegerList& resultList) const {
  AssignFloatingCrossingY(Items(dItemNo)->Top, dItemNo, resultList);
}

// ---- TZTFloatingDrawItems

TZTFloatingDrawLineInfo* TZTFloatingDrawItems::Items(Integer index) const {
  if (index < 0 || index >= Count()) platform::ListIndexError(index);
  return items_[static_cast<std::size_t>(index)];
}

void TZTFloatingDrawItems::FillFloatingCrossingY(Integer Y, Integer dItemNo, const TZTDrawLines& source) {
  std::vector<TZTFloatingDrawLineInfo*> found;
  source.ScanFloatingBack(dItemNo, 0, [&](Integer, TZTFloatingDrawLineInfo* f) {
    if (f->FloatBottom() >= Y - 1) found.push_back(f);
  });
  // The scan found the boxes last to first, so they go in reversed, ahead of those already held.
  // AdjustLineSize depends on this order, as it treats the last entry of each side as the latest
  // box.
  items_.insert(items_.begin(), found.rbegin(), found.rend());
}

void TZTFloatingDrawItems::FillFloatingAboveDrawItem(Integer dItemNo, const TZTDrawLines& source) {
  FillFloatingCrossingY(source.Items(dItemNo)->Top, dItemNo, source);
}

void TZTFloatingDrawItems::RemoveNonOverlapping(Integer Y) {
  std::erase_if(items_, [Y](const TZTFloatingDrawLineInfo* f) { return f->FloatBottom() < Y; });
}

void TZTFloatingDrawItems::MarkNonOverlapping(Integer Y, TZTIntegerList& marks) const {
  for (Integer i = 0; i < Count(); ++i)
    if (items_[static_cast<std::size_t>(i)]->FloatBottom() < Y) marks.SetItems(i, 0);
}

Integer TZTFloatingDrawItems::GetFloatBottom() const {
  Integer result = 0;
  for (const auto* f : items_) result = std::max(result, f->FloatBottom());
  return result;
}

bool TZTFloatingDrawItems::Contains(const TZTFloatingDrawLineInfo* item) const {
  return std::find(items_.begin(), items_.end(), item) != items_.end();
}

// Each pass trims the line by the last box of each side and, if it does not fit, moves y under one
// box and tries again. Take a line from 0 to 500, a left box ending at x 200 with bottom 99, and a
// right box starting at 350 with bottom 149. A minWidth of 100 gives left edge 200 and width 150
// at the same y; a minWidth of 200 moves y to 150, where both boxes are gone and the full width
// returns.
void TZTFloatingDrawItems::AdjustLineSize(Integer minLeftIndent, Integer minWidth, Integer maxRightSide, Integer& y,
                                          Integer& leftIndent, Integer& lineWidth, bool allowDelete, bool clearLeft,
                                          bool clearRight, const TZTFloatingDrawItems* clearIgnore) {
  TZTIntegerList marks;  // without allowDelete: 0 for boxes above y
  auto dropAbove = [&](Integer top) {
    if (allowDelete) RemoveNonOverlapping(top);
    else MarkNonOverlapping(top, marks);
  };
  // Marks start at 1 and are only ever cleared, which suffices because y never moves up.
  if (!allowDelete) marks = TZTIntegerList(Count(), 1);
  dropAbove(y);
  auto counted = [&](Integer i) { return allowDelete || marks[i] != 0; };
  auto ignored = [&](const TZTFloatingDrawLineInfo* f) { return clearIgnore && clearIgnore->Contains(f); };
  Integer L = leftIndent, W = lineWidth;
  for (;;) {
    // Start again from the caller's values, because the boxes that trimmed the previous pass may
    // now be above y.
    L = leftIndent;
    W = lineWidth;
    Integer lastLeft = -1, lastRight = -1;
    for (Integer i = 0; i < Count(); ++i)
      if (counted(i)) (items_[static_cast<std::size_t>(i)]->FloatType == ztdifLeft ? lastLeft : lastRight) = i;
    if (lastLeft < 0) L = minLeftIndent;
    if (lastRight < 0) W = maxRightSide - L;
    // With no boxes left the line is accepted even when narrower than minWidth, since moving down
    // would gain nothing.
    if (lastLeft < 0 && lastRight < 0) break;
    Integer below = -1;  // the box to move under
    if (lastLeft >= 0) {
      const TZTFloatingDrawLineInfo* b = Items(lastLeft);
      if (b->FloatRight() > L) {
        W -= b->FloatRight() - L;
        L = b->FloatRight();
      }
      if ((clearLeft && !ignored(b)) || W < minWidth) {
        below = lastLeft;
      } else {
        // An earlier left box may reach farther right than the last one and still cover the line's
        // start, so the line has to go below it.
        for (Integer j = lastLeft - 1; j >= 0 && below < 0; --j)
          if (counted(j) && Items(j)->FloatType == ztdifLeft && Items(j)->FloatRight() > L) below = j;
      }
    }
    if (below < 0 && lastRight >= 0) {
      const TZTFloatingDrawLineInfo* b = Items(lastRight);
      // A right box starting left of L leaves no room; -1 falls below even a minWidth of 0 and
      // forces the move down.
      if (b->FloatLeft < L + W) W = b->FloatLeft >= L ? b->FloatLeft - L : -1;
      if ((clearRight && !ignored(b)) || W < minWidth) {
        below = lastRight;
      } else {
        for (Integer j = lastRight - 1; j >= 0 && below < 0; --j)
          if (counted(j) && Items(j)->FloatType == ztdifRight && Items(j)->FloatLeft < L + W) below = j;
      }
    }
    if (below < 0) break;
    // One past the bottom puts the chosen box above y, so dropAbove discards at least that box and
    // the loop must end.
    y = Items(below)->FloatBottom() + 1;
    dropAbove(y);
  }
  leftIndent = L;
  lineWidth = W;
}

}  // namespace zt
