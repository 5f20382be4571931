// The selection model of a formatted document.
#include "layout/selection.h"

#include <algorithm>
#include <memory>

#include "layout/draw_item_lookup.h"
#include "layout/hyperlink_ids.h"
#include "layout/partial_format.h"
#include "layout/pass_measuring.h"
#include "platform/ui/controls.h"

namespace zt {

namespace {

// The chosen sub-document when it is a formatted one other than data.
TCustomZTFormattedData* ChosenSubData(TCustomZTFormattedData& data) {
  // Answering null for data itself is what ends the recursion of the callers, which repeat their
  // work on the chosen sub-document.
  auto* sub = dynamic_cast<TCustomZTFormattedData*>(data.GetChosenZTData());
  return sub == &data ? nullptr : sub;
}

Integer ItemOf(const TCustomZTFormattedData& data, Integer di) { return data.DrawItems[di]->ItemNo; }

// The test for 0 comes first because the comparison reads the drawing item before.
bool OtherItemThanPrevious(const TCustomZTFormattedData& data, Integer di) {
  return di == 0 || ItemOf(data, di) != ItemOf(data, di - 1);
}

// (no1, offs1) before (no2, offs2).
bool Before(Integer no1, Integer offs1, Integer no2, Integer offs2) {
  return no1 < no2 || (no1 == no2 && offs1 < offs2);
}

// The moving end and the anchor as (first, last) references, in document order.
struct TOrderedEnds {
  Integer* firstNo;
  Integer* firstOffs;
  Integer* lastNo;
  Integer* lastOffs;
};

// The pointers lead into the document's own fields, so a caller can widen the selection in
// document order while its direction stays as it was.
TOrderedEnds OrderedEnds(TCustomZTFormattedData& data) {
  if (IsSelectionForward(data))
    return {&data.FSelStartNo, &data.FSelStartOffs, &data.FSelEndNo, &data.FSelEndOffs};
  return {&data.FSelEndNo, &data.FSelEndOffs, &data.FSelStartNo, &data.FSelStartOffs};
}

// A list marker end moves to the beginning of the item after it.
void SkipListMarker(const TCustomZTFormattedData& data, Integer& itemNo, Integer& offs) {
  // A marker that is the last item keeps its position, as no item follows to move to.
  if (itemNo < 0 || itemNo + 1 >= data.ItemCount()) return;
  if (data.GetItem(itemNo)->StyleNo != ztsnListMarker) return;
  ++itemNo;
  offs = data.GetOffsBeforeItem(itemNo);
}

}  // namespace

// ---- Drawing-item predicates

bool IsDrawItemItemStart(const TCustomZTFormattedData& data, Integer di) { return OtherItemThanPrevious(data, di); }

// Drawing item 0 always counts as a start, which also stops the backward walk in
// ExpandSelectionToParagraph.
bool IsDrawItemParaStart(TCustomZTFormattedData& data, Integer di) {
  return di == 0 || (OtherItemThanPrevious(data, di) && data.IsShownParaStart(ItemOf(data, di)));
}

// Asks about line starts set by the items, not those made by wrapping; FromNewLine of the drawing
// item covers both.
bool IsDrawItemLineStart(TCustomZTFormattedData& data, Integer di) {
  return di == 0 || (OtherItemThanPrevious(data, di) && data.IsShownFromNewLine(ItemOf(data, di)));
}

bool IsDrawItemLineStartOrAfterMarker(const TCustomZTFormattedData& data, Integer di) {
  if (data.DrawItems[di]->FromNewLine) return true;
  return di > 0 && OtherItemThanPrevious(data, di) &&
         data.GetItem(ItemOf(data, di - 1))->StyleNo == ztsnListMarker;
}

// A wrap shows as a drawing item that begins a line in the layout although its item does not ask
// for one.
bool IsLineWrappedAfterDrawItem(TCustomZTFormattedData& data, Integer di) {
  return di + 1 < data.DrawItems.Count() && data.DrawItems[di + 1]->FromNewLine && !IsDrawItemLineStart(data, di + 1);
}

Integer GetDrawItemStyle(const TCustomZTFormattedData& data, Integer di) {
  return data.GetItemStyle(ItemOf(data, di));
}

// Compares where this piece of text ends with where the next begins, offsets counting from 1. In
// an item of 11 characters, a piece at offset 1 with length 5 should be followed by one at 6; if
// the next starts at 7, the character at 6 was left out. A piece that reaches the item's end has
// dropped nothing.
bool IsSpaceDroppedAfterDrawItem(const TCustomZTFormattedData& data, Integer di) {
  if (!data.IsTextDrawItem(di)) return false;
  const TZTDrawLineInfo* d = data.DrawItems[di];
  if (d->Offs + d->Length - 1 >= data.ItemLength(d->ItemNo)) return false;
  if (di + 1 >= data.DrawItems.Count()) return true;
  const TZTDrawLineInfo* n = data.DrawItems[di + 1];
  return n->ItemNo != d->ItemNo || n->Offs != d->Offs + d->Length;
}

// Equal ends count as forward, so a collapsed selection has a defined direction.
bool IsSelectionForward(const TCustomZTFormattedData& data) {
  return data.FSelStartNo < data.FSelEndNo ||
         (data.FSelStartNo == data.FSelEndNo && data.FSelEndOffs >= data.FSelStartOffs);
}

// A missing selection answers False, so callers have to test for negative bounds themselves. Two
// different positions can also be empty: the end of one drawing item and the beginning of the next
// are the same place on a line. They differ when the second starts a line or follows a list
// marker, and then the selection is not empty.
bool IsSelectionEmpty(const TCustomZTFormattedData& data) {
  Integer s, e, so, eo;
  GetSelBounds(data, s, e, so, eo, true);
  if (s < 0 || e < 0) return false;
  if (s == e && so == eo) return true;
  return e == s + 1 && so == data.GetOffsAfterDrawItem(s) && eo == data.GetOffsBeforeDrawItem(e) &&
         !IsDrawItemLineStartOrAfterMarker(data, e);
}

// ---- Reading and setting

bool SelectionExists(TCustomZTFormattedData& data, bool allowReset, bool usePartialSelected) {
  if (TCustomZTFormattedData* sub = ChosenSubData(data)) return SelectionExists(*sub, allowReset, usePartialSelected);
  TCustomZTItemInfo* partial = data.FPartialSelectedItem;
  // A partly selected item counts as a selection even when the document has no selection bounds of
  // its own.
  if (usePartialSelected && partial && partial->PartiallySelected()) return true;
  if (data.FSelStartNo < 0 || data.FSelEndNo < 0) return false;
  if (IsSelectionEmpty(data)) {
    // While ztstMakingSelection is set, an empty selection is reported as none but kept, since its
    // ends are still being moved.
    if (allowReset && !data.State.Contains(ztstMakingSelection)) data.Deselect(partial, false);
    return false;
  }
  return true;
}

void GetSelectionBounds(const TCustomZTFormattedData& data, Integer& startItemNo, Integer& startItemOffs,
                        Integer& endItemNo, Integer& endItemOffs, bool normalize) {
  // Here numbers and offsets come in pairs, while StoreSelBounds takes both numbers first and then
  // both offsets. All are Integers, so a wrong order would compile unnoticed.
  StoreSelBounds(data, startItemNo, endItemNo, startItemOffs, endItemOffs, normalize);
}

void TCustomZTFormattedData::GetSelectionBoundsEx(Integer& startItemNo, Integer& startItemOffs, Integer& endItemNo,
                                                  Integer& endItemOffs, bool normalize) {
  GetSelectionBounds(*this, startItemNo, startItemOffs, endItemNo, endItemOffs, normalize);
}

void TCustomZTFormattedData::GetSelStart(Integer& drawItemNo, Integer& drawItemOffs) {
  // Called for its side effect: an empty selection is dropped before the fields are read. The
  // results are drawing item numbers, not item numbers.
  SelectionExists(*this, true, false);
  drawItemNo = FSelStartNo;
  drawItemOffs = FSelStartOffs;
}

void TCustomZTFormattedData::DeleteItems(Integer firstItemNo, Integer count) {
  // The selection has to go first, because its ends refer to drawing items and its partly selected
  // item could be among those deleted.
  Deselect(nullptr, true);
  TCustomZTData::DeleteItems(firstItemNo, count);
}

void SetSelectionBounds(TCustomZTFormattedData& data, Integer startItemNo, Integer startItemOffs, Integer endItemNo,
                        Integer endItemOffs) {
  // The notice before the change is given only here; DoSetSelectionBounds called directly leaves
  // it out.
  data.BeforeSelectionChange();
  DoSetSelectionBounds(data, startItemNo, startItemOffs, endItemNo, endItemOffs);
}

void DoSetSelectionBounds(TCustomZTFormattedData& data, Integer startItemNo, Integer startItemOffs,
                          Integer endItemNo, Integer endItemOffs) {
  // The old partial selection and the cell editor are ended before new bounds are stored, so they
  // cannot exist beside the new selection.
  data.DeselectPartiallySelectedItem(nullptr);
  data.DestroyInplaceEditor();
  // With a marker as item 3, an end at item 3 moves to the beginning of item 4. Negative numbers,
  // which mean no selection, are passed on unchanged.
  if (startItemNo >= 0 && endItemNo >= 0) {
    SkipListMarker(data, startItemNo, startItemOffs);
    SkipListMarker(data, endItemNo, endItemOffs);
  }
  RestoreSelBounds(data, startItemNo, endItemNo, startItemOffs, endItemOffs);
  // Half a selection would point at no drawing item: drop it entirely.
  if (data.FSelStartNo < 0 || data.FSelEndNo < 0) {
    data.FSelStartNo = data.FSelEndNo = -1;
    data.FSelStartOffs = data.FSelEndOffs = 0;
  }
  // Offsets are brought into range before the selection events, so that handlers read valid ones.
  ClampSelOffsets(data);
  data.DoOnSelection(true);
  data.DoSelect();
}

// The limits are those of the drawing item, not of the whole item: between 1 and 6, an offset of 9
// becomes 6. Without a selection there is no drawing item to ask, hence the early return.
void ClampSelOffsets(TCustomZTFormattedData& data) {
  if (data.FSelStartNo < 0 || data.FSelEndNo < 0) return;
  auto clamp = [&](Integer no, Integer& offs) {
    offs = std::clamp(offs, data.GetOffsBeforeDrawItem(no), data.GetOffsAfterDrawItem(no));
  };
  clamp(data.FSelStartNo, data.FSelStartOffs);
  clamp(data.FSelEndNo, data.FSelEndOffs);
}

bool GetSingleSelectedItem(TCustomZTFormattedData& data, TCustomZTData*& ztData, Integer& itemNo) {
  if (TCustomZTFormattedData* sub = ChosenSubData(data)) return GetSingleSelectedItem(*sub, ztData, itemNo);
  ztData = nullptr;
  itemNo = -1;
  Integer s, so, e, eo;
  GetSelectionBounds(data, s, so, e, eo, true);
  if (s < 0 || e < 0) return false;
  auto begin = [&](Integer i) { return data.GetOffsBeforeItem(i); };
  auto end = [&](Integer i) { return data.GetOffsAfterItem(i); };
  Integer found = -1;
  // The same single item can be selected in four ways: within itself from offset 0, from the end
  // of the item before through its own end, from its beginning to the beginning of the next, or
  // between the end of the item before and the beginning of the one after. In the second case the
  // start must also lie past the beginning of s, or s itself would be part of the selection.
  if (e == s && so <= 0 && 0 < eo) found = s;
  else if (e == s + 1 && so > begin(s) && so >= end(s) && eo >= end(e)) found = e;
  else if (e == s + 1 && so <= begin(s) && eo <= begin(e)) found = s;
  else if (e == s + 2 && so >= end(s) && eo <= begin(e)) found = s + 1;
  if (found < 0) return false;
  ztData = &data;
  itemNo = found;
  return true;
}

platform::TGraphic* GetSelectedImage(TCustomZTFormattedData& data) {
  TCustomZTData* owner = nullptr;
  Integer itemNo = -1;
  if (!GetSingleSelectedItem(data, owner, itemNo)) return nullptr;
  return owner->GetItem(itemNo)->AsImage();
}

void GetSelectionClientRect(TCustomZTFormattedData& data, TRect& r) {
  if (TCustomZTFormattedData* sub = ChosenSubData(data)) return GetSelectionClientRect(*sub, r);
  const Integer width = data.GetWidth(), height = data.GetHeight();
  Integer left = 0, top = 0;
  // Without a selection the answer is the document's whole visible area, not an empty rectangle.
  if (!SelectionExists(data, false, false)) {
    data.GetOriginEx(left, top);
    r = TRect{left, top, left + width, top + height};
    return;
  }
  Integer s, e, so, eo;
  GetSelBounds(data, s, e, so, eo, true);
  const Integer dx = -data.GetHOffs(), dy = -data.GetVOffs();
  r = TRect{};
  for (Integer i = s; i <= e; ++i) {
    const TZTDrawLineInfo* d = data.DrawItems[i];
    const TRect box{d->Left + dx, d->Top + dy, d->Left + d->Width + dx, d->Top + d->Height + dy};
    // The first box is taken over as it is; joining it to the zeroed rectangle would stretch the
    // result to the view's corner.
    if (i == s) {
      r = box;
    } else {
      r.left = std::min(r.left, box.left);
      r.top = std::min(r.top, box.top);
      r.right = std::max(r.right, box.right);
      r.bottom = std::max(r.bottom, box.bottom);
    }
  }
  // Cuts the union to the view before the origin is added, as the limits are relative to the view.
  r.left = std::max<Integer>(r.left, 0);
  r.top = std::max<Integer>(r.top, 0);
  r.right = std::min(r.right, width);
  r.bottom = std::min(r.bottom, height);
  // A selection wholly outside the view would come out inverted: in a view 200 wide, a box from
  // 250 to 300 gets right 200 and left 250. It collapses to zero width at 250 instead.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  data.GetOrigin(left, top);
  r = TRect{r.left + left, r.top + top, r.right + left, r.bottom + top};
}

TRect GetSelectionRect(TCustomZTFormattedData& data) {
  TCustomZTFormattedData* editor = data.GetInplaceEditorData();
  // With a cell editor open its own selection is the one asked for, through any depth of nested
  // editors.
  if (editor && editor != &data) return GetSelectionRect(*editor);
  TRect r;
  GetSelectionClientRect(data, r);
  // Without a parent control there is nothing to convert by, and the rectangle stays in client
  // coordinates.
  if (platform::TControl* control = data.GetParentControl()) {
    const platform::TPoint origin = control->ClientToScreen(platform::TPoint{0, 0});
    r = TRect{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
  }
  return r;
}

// ---- Membership

bool Item_InsideSelection(TCustomZTFormattedData& data, Integer itemNo, Integer itemOffs, bool includeBorders) {
  auto* parent = dynamic_cast<TCustomZTFormattedData*>(data.GetParentData());
  if (parent && parent != &data) {
    Integer parentItemNo = -1;
    data.GetParentInfo(parentItemNo);
    // A nested document lies inside the selection if the item holding it does, at any level up.
    // Borders are included in that test because the item is asked about at offset 0, which may be
    // the selection's very start.
    if (parentItemNo >= 0 && Item_InsideSelection(*parent, parentItemNo, 0, true)) return true;
  }
  if (!SelectionExists(data, false, false)) return false;
  Integer s, so, e, eo;
  GetSelectionBounds(data, s, so, e, eo, true);
  if (s == e && so == eo) return false;
  // With borders, a position equal to either end is inside; without them it has to lie strictly
  // between. For a selection from (2, 3) to (4, 1), position (2, 3) is inside only in the first
  // case.
  if (includeBorders) return !Before(itemNo, itemOffs, s, so) && !Before(e, eo, itemNo, itemOffs);
  return Before(s, so, itemNo, itemOffs) && Before(itemNo, itemOffs, e, eo);
}

bool IsDrawItemPosInsideSelection(TCustomZTFormattedData& data, Integer drawItemNo, Integer drawItemOffs,
                                  bool includeBorders) {
  if (!SelectionExists(data, false, false)) return false;
  Integer s, e, so, eo;
  GetSelBounds(data, s, e, so, eo, true);
  if (includeBorders) return !Before(drawItemNo, drawItemOffs, s, so) && !Before(e, eo, drawItemNo, drawItemOffs);
  return Before(s, so, drawItemNo, drawItemOffs) && Before(drawItemNo, drawItemOffs, e, eo);
}

bool IsMultiParagraphSelection(TCustomZTFormattedData& data) {
  if (!SelectionExists(data, false, false)) return false;
  Integer s, e, so, eo;
  GetSelBounds(data, s, e, so, eo, true);
  // Starts after the first drawing item, since a selection that begins at a paragraph's start does
  // not cross into another by that. For drawing items 4 to 9, only 5 to 9 are tested.
  for (Integer i = s + 1; i <= e; ++i)
    if (IsDrawItemParaStart(data, i)) return true;
  return false;
}

// ---- Widening

bool ExpandSelectionToParagraph(TCustomZTFormattedData& data, bool onlyIfMultiple) {
  if (data.FSelStartNo < 0 || data.FSelEndNo < 0 || IsSelectionEmpty(data)) return false;
  if (onlyIfMultiple && !IsMultiParagraphSelection(data)) return false;
  // The ends are written straight into the fields, without the selection events SetSelectionBounds
  // would raise. True means the selection was fit for widening, even if its ends were already at
  // paragraph borders.
  const TOrderedEnds ends = OrderedEnds(data);
  Integer first = *ends.firstNo, last = *ends.lastNo;
  while (!IsDrawItemParaStart(data, first)) --first;
  const Integer count = data.DrawItems.Count();
  while (last + 1 < count && !IsDrawItemParaStart(data, last + 1)) ++last;
  *ends.firstNo = first;
  *ends.firstOffs = data.GetOffsBeforeDrawItem(first);
  *ends.lastNo = last;
  *ends.lastOffs = data.GetOffsAfterDrawItem(last);
  return true;
}

void ExpandSelectionToLines(TCustomZTFormattedData& data, bool oneLine) {
  if (data.FSelStartNo < 0) return;
  // The end takes the start's place, so the line widened below is the one holding FSelStartNo,
  // whatever the selection reached before.
  if (oneLine || data.FSelEndNo < 0) {
    data.FSelEndNo = data.FSelStartNo;
    data.FSelEndOffs = data.FSelStartOffs;
  }
  const TOrderedEnds ends = OrderedEnds(data);
  // FromNewLine also marks wrapped lines, so this widens to lines as laid out, not to paragraphs.
  Integer first = *ends.firstNo, last = *ends.lastNo;
  while (first > 0 && !data.DrawItems[first]->FromNewLine) --first;
  const Integer count = data.DrawItems.Count();
  while (last + 1 < count && !data.DrawItems[last + 1]->FromNewLine) ++last;
  *ends.firstNo = first;
  *ends.firstOffs = data.GetOffsBeforeDrawItem(first);
  *ends.lastNo = last;
  *ends.lastOffs = data.GetOffsAfterDrawItem(last);
}

void SelectLine(TCustomZTFormattedData& data, Integer itemNo, Integer offs) {
  Integer d = -1, dOffs = 0;
  Item2DrawItem(data, itemNo, offs, d, dOffs, ztdpBetterBelow);
  if (d < 0) return;
  Integer first = 0, last = 0;
  GetLineDrawItemRange(data, d, first, last);
  Integer s, so, e, eo;
  // The line is found among drawing items but set through item positions, so that
  // SetSelectionBounds can skip a list marker at its start and raise the events.
  DrawItem2Item(data, first, data.GetOffsBeforeDrawItem(first), s, so);
  DrawItem2Item(data, last, data.GetOffsAfterDrawItem(last), e, eo);
  SetSelectionBounds(data, s, so, e, eo);
}

Integer GetLineNo(TCustomZTFormattedData& data, Integer itemNo, Integer itemOffs) {
  Integer d = -1, dOffs = 0;
  Item2DrawItem(data, itemNo, itemOffs, d, dOffs, ztdpBetterBelow);
  if (d < 0) return 0;
  Integer lines = 0;
  // Counts line starts from the top of the document to the position, so the cost grows with its
  // depth. The first line is 1, and 0 is left to mean that the position has no drawing item.
  for (Integer i = 0; i <= d; ++i)
    if (data.DrawItems[i]->FromNewLine) ++lines;
  return std::max<Integer>(lines, 1);
}

bool SelectControl(TCustomZTFormattedData& data, platform::TControl* control) {
  for (Integer i = 0; i < data.ItemCount(); ++i) {
    TCustomZTItemInfo* item = data.GetItem(i);
    // Text items own no controls and hold no nested documents to search.
    if (item->StyleNo >= 0) continue;
    if (item->OwnsControl(control)) {
      // Edit can answer with another document object than data, and the selection must then be set
      // in that one. Offsets 0 to 1 span the whole non-text item.
      auto* target = dynamic_cast<TCustomZTFormattedData*>(data.Edit());
      SetSelectionBounds(target ? *target : data, i, 0, i, 1);
      return true;
    }
    // Keeps the place of the walk between the calls for the first and the next nested document, so
    // it has to outlive the loop.
    std::unique_ptr<TZTStoreSubZTData> store;
    for (platform::TPersistent* sub = item->GetSubZTData(store, ztdFirst); sub;
         sub = item->GetSubZTData(store, ztdNext)) {
      auto* subData = dynamic_cast<TCustomZTFormattedData*>(sub);
      if (subData && SelectControl(*subData, control)) return true;
    }
  }
  return false;
}

// ---- Sub-documents

void ChooseMe(TCustomZTFormattedData& data) {
  TCustomZTData* absRoot = data.GetAbsoluteRootData();
  if (absRoot && absRoot->GetFlags().Contains(ztflRootEditor)) return;
  TCustomZTData* parent = data.GetParentData();
  // Stops for a top document and for one that is already chosen, so repeated calls change nothing.
  if (!parent || parent == &data || parent->GetChosenZTData() == &data) return;
  Integer parentItemNo = -1;
  std::unique_ptr<TZTStoreSubZTData> location;
  // The location tells the parent's item which of its nested documents to choose; the item number
  // alone would not be enough for a table with many cells.
  data.GetParentInfoEx(parentItemNo, location);
  if (parentItemNo < 0 || parentItemNo >= parent->ItemCount()) return;
  parent->GetItem(parentItemNo)->ChooseSubZTData(location.get());
}

void DeleteParas(TCustomZTFormattedData& data, Integer firstItemNo, Integer lastItemNo,
                 const TZTFormatServices& services, platform::TCanvas* canvas) {
  const Integer itemCount = data.ItemCount();
  // Indexes outside the list are cut to it, and an empty range ends the call before anything is
  // touched.
  firstItemNo = std::max<Integer>(firstItemNo, 0);
  lastItemNo = std::min(lastItemNo, itemCount - 1);
  if (firstItemNo > lastItemNo) return;
  Integer first = 0, last = 0;
  data.ExpandToPara(firstItemNo, lastItemNo, first, last);
  // The window takes in one item on each side, so that the neighbouring paragraphs are laid out
  // again as well. With 10 items and paragraph items 4 to 5 deleted, it spans items 3 to 6 before
  // it is widened to shown paragraphs.
  Integer windowFirst = first > 0 ? first - 1 : first;
  Integer windowLast = last + 1 < itemCount ? last + 1 : last;
  data.ExpandToShownPara(windowFirst, windowLast, windowFirst, windowLast);
  // The drawing items have to be looked up before the deletion, while item numbers and drawing
  // items still agree.
  Integer startDrawItemNo = -1, endDrawItemNo = -1;
  Item2FirstDrawItem(data, windowFirst, startDrawItemNo);
  Item2LastDrawItem(data, windowLast, endDrawItemNo);
  const Integer deleted = last - first + 1;
  // Goes through the document's own DeleteItems, which drops the selection first.
  data.DeleteItems(first, deleted);
  if (startDrawItemNo >= 0 && endDrawItemNo >= startDrawItemNo) {
    // Without a measurer the old drawing items would point at deleted items.
    if (services.Measurer && data.GetZTStyle())
      FormatParasExact(data, startDrawItemNo, endDrawItemNo, -deleted, false, services, canvas);
    else
      data.ClearTemporal();
  }
  // Jumps are built anew from the start, because the items after the deleted ones have moved to
  // lower indexes.
  data.ClearJumps(true);
  Integer jumpNo = 0;
  BuildJumps(data, jumpNo);
}

void DeleteParas(TCustomZTFormattedData& data, Integer firstItemNo, Integer lastItemNo) {
  // Text cannot be measured without a style, so empty services are passed, and the other overload
  // then clears the layout instead of formatting the window.
  if (!data.GetZTStyle()) return DeleteParas(data, firstItemNo, lastItemNo, TZTFormatServices{}, nullptr);
  TZTPassMeasuring measuring(data, nullptr, true);
  DeleteParas(data, firstItemNo, lastItemNo, measuring.Services(), measuring.Canvas());
}

}  // namespace zt
