// Focus traversal, scrolling into view and soft page breaks.
#include "layout/scroll_into_view.h"

#include <memory>

#include "layout/draw_item_lookup.h"

namespace zt {

// ---- Focus

namespace {

bool AllowsFocus(TCustomZTFormattedData& data, Integer itemNo) {
  return data.GetItem(itemNo)->GetBoolValueEx(ztbpAllowsFocus, data.GetZTStyle());
}

}  // namespace

Integer GetNextFocusedItem(TCustomZTFormattedData& data, Integer itemNo, bool goForward,
                           platform::TPersistent*& topLevelData, Integer& topLevelItemNo) {
  const Integer count = data.ItemCount();
  // A focus index left over from a longer list is dropped before the search.
  if (data.FocusedItemNo < 0 || data.FocusedItemNo >= count) data.FocusedItemNo = -1;
  Integer i = 0;
  if (goForward) {
    if (itemNo < -1 || itemNo >= count) return -1;
    // An item that can take the focus itself is stepped over; one that cannot is tried again,
    // because the focus may still move on inside it. From item 2 the search starts at 3 in the
    // first case and at 2 in the second. Going backward mirrors this, with -1 turned into the
    // index after the last item.
    i = itemNo == -1 || AllowsFocus(data, itemNo) ? itemNo + 1 : itemNo;
  } else {
    if (itemNo == -1) itemNo = count;
    if (itemNo < 0 || itemNo > count) return -1;
    i = itemNo == count || AllowsFocus(data, itemNo) ? itemNo - 1 : itemNo;
  }
  for (; i >= 0 && i < count; i += goForward ? 1 : -1) {
    if (AllowsFocus(data, i)) {
      topLevelData = &data;
      topLevelItemNo = i;
      return i;
    }
    // Here the nested item fills in the top-level pair, while the returned index is that of the
    // containing item in this document.
    if (data.GetItem(i)->MoveFocus(goForward, topLevelData, topLevelItemNo)) return i;
  }
  return -1;
}

void ClearFocus(TCustomZTFormattedData& data) {
  if (data.FocusedItemNo < 0 || data.FocusedItemNo >= data.ItemCount()) data.FocusedItemNo = -1;
  if (data.FocusedItemNo >= 0) data.GetItem(data.FocusedItemNo)->ClearFocus();
}

// ---- Scrolling into view

void ScrollRectIntoView(TCustomZTFormattedData& data, Integer left, Integer top, Integer width, Integer height) {
  const Integer H = data.GetHOffs(), V = data.GetVOffs();
  const Integer W = data.GetWidth(), VH = data.GetHeight(), S = data.GetVSmallStep();
  // Puts the left edge a quarter of the view's width in: for a width of 400, left 500 scrolls to
  // 400.
  if (left < H || H + W < left + width) data.HScrollTo(left - W / 4);
  const Integer bottom = top + height;
  if (bottom > V + VH - 2 * S && top < V + S) return;  // covers the view already
  // A rectangle below the view ends one small step above its bottom: with a height of 300 and a
  // step of 10, bottom 500 scrolls to 210, showing up to 510.
  if (V + VH < bottom)
    data.ScrollTo(bottom + S - VH, true);
  else if (top < V)
    data.ScrollTo(top, true);
}

void TCustomZTFormattedData::ShowRectangle(Integer left, Integer top, Integer width, Integer height) {
  ScrollRectIntoView(*this, left, top, width, height);
}

void ShowDrawItem(TCustomZTFormattedData& data, Integer drawItemNo) {
  if (drawItemNo < 0 || drawItemNo >= data.DrawItems.Count()) return;
  const TZTDrawLineInfo* d = data.DrawItems[drawItemNo];
  data.ShowRectangle(d->Left, d->Top, d->Width, d->Height);
}

bool ShowItemPosition(TCustomZTFormattedData& data, Integer itemNo, Integer itemOffs) {
  Integer d = -1, dOffs = 0;
  Item2DrawItem(data, itemNo, itemOffs, d, dOffs, ztdpBetterBelow);
  if (d < 0) return false;
  ShowDrawItem(data, d);
  return true;
}

// ---- Soft page breaks

void AssignSoftPageBreaks(TCustomZTFormattedData& data, IZTSoftPageBreakSource& printData) {
  ClearSoftPageBreaks(data);
  data.FSoftPageBreaks = std::make_unique<TZTSoftPageBreakList>();
  const Integer pages = printData.PageCount();
  // Page 1 has no break before it, so three pages give two calls.
  for (Integer pageNo = 2; pageNo <= pages; ++pageNo) AssignSoftPageBreak(data, printData, pageNo);
}

void AssignSoftPageBreak(TCustomZTFormattedData& data, IZTSoftPageBreakSource& printData, Integer pageNo) {
  // The list is created for a complex break too, although that break is stored in the item:
  // ClearSoftPageBreaks returns early without a list and would leave the items' breaks behind.
  if (!data.FSoftPageBreaks) data.FSoftPageBreaks = std::make_unique<TZTSoftPageBreakList>();
  if (printData.IsComplexSoftPageBreak(pageNo)) {
    printData.AssignComplexSoftPageBreakToItem(pageNo, data);
    return;
  }
  TZTSoftPageBreakInfo info;
  printData.GetFirstItemOnPageEx(pageNo, info.ItemNo, info.Offset, info.ExtraData);
  data.FSoftPageBreaks->push_back(info);
}

bool ClearSoftPageBreaks(TCustomZTFormattedData& data) {
  if (data.State.Contains(ztstPreserveSoftPageBreaks) || !data.FSoftPageBreaks) return false;
  data.FSoftPageBreaks.reset();
  TCustomZTData* items = data.GetZTData();
  for (Integer i = 0; i < items->ItemCount(); ++i) items->GetItem(i)->ClearSoftPageBreaks();
  return true;
}

}  // namespace zt
