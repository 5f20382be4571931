// Focus traversal among focusable items (hyperlinks, embedded controls, also inside nested
// documents), scrolling a rectangle, drawing item or item position into view, and the soft
// page breaks printing assigned to a document.
#pragma once

#include "layout/formatted_data.h"

namespace zt {

// ---- Focus.
// The next (goForward) or previous item through which the focus can move; -1 when none.
// itemNo: -1 (from the start / the end) or an item index. topLevelData / topLevelItemNo get the
// document and item that take the focus (inside a table: a cell's item).
Integer GetNextFocusedItem(TCustomZTFormattedData& data, Integer itemNo, bool goForward,
                           platform::TPersistent*& topLevelData, Integer& topLevelItemNo);
// The focused item drops its focus; FocusedItemNo keeps its value (reset when invalid).
void ClearFocus(TCustomZTFormattedData& data);

// ---- Scrolling into view.
// The base scrolling rule of ShowRectangle (document coordinates).
void ScrollRectIntoView(TCustomZTFormattedData& data, Integer left, Integer top, Integer width, Integer height);
// ShowRectangle with the box of a drawing item.
void ShowDrawItem(TCustomZTFormattedData& data, Integer drawItemNo);
// ShowRectangle with the box of the drawing item holding the item position; False when none.
bool ShowItemPosition(TCustomZTFormattedData& data, Integer itemNo, Integer itemOffs);

// ---- Soft page breaks.
// A paginated printable document as soft page breaks read it.
class IZTSoftPageBreakSource {
 public:
  virtual ~IZTSoftPageBreakSource() = default;
  virtual Integer PageCount() = 0;
  // The page starts inside a split item whose nested documents are cut.
  virtual bool IsComplexSoftPageBreak(Integer pageNo) = 0;
  // Records the page's breaks in the nested documents of the corresponding item of data.
  virtual void AssignComplexSoftPageBreakToItem(Integer pageNo, TCustomZTFormattedData& data) = 0;
  virtual void GetFirstItemOnPageEx(Integer pageNo, Integer& itemNo, Integer& offset, Integer& extraData) = 0;
};

// Replaces the list with the starts of pages 2 onwards (an empty list for one page). The
// caller repaints when page breaks are shown.
void AssignSoftPageBreaks(TCustomZTFormattedData& data, IZTSoftPageBreakSource& printData);
// Adds the break of one page (the list is created when there is none).
void AssignSoftPageBreak(TCustomZTFormattedData& data, IZTSoftPageBreakSource& printData, Integer pageNo);
// Removes the list (and the items' own lists); False when there was none or breaks are being
// preserved.
bool ClearSoftPageBreaks(TCustomZTFormattedData& data);

}  // namespace zt
