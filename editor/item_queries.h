// What the editing commands ask of the items they step over.
#pragma once

#include <string>

#include "foundation/text/item_text.h"
#include "model/zt_data.h"
#include "model/zt_item.h"

namespace zt {

// Whether item itemNo of data is a list marker; false for a number outside the items.
inline bool IsListMarkerAt(TCustomZTData& data, Integer itemNo) {
  return itemNo >= 0 && itemNo < data.ItemCount() && data.GetItem(itemNo)->StyleNo == ztsnListMarker;
}

// The item that carries the paragraph flags (page break, clear left and right) of item itemNo:
// the list marker its paragraph begins with when itemNo continues that marker's paragraph, else
// the item itself (an item that begins a paragraph of its own right after a marker keeps its own).
inline Integer ParagraphFlagItemNo(TCustomZTData& data, Integer itemNo) {
  return IsListMarkerAt(data, itemNo - 1) && !data.IsParaStart(itemNo) ? itemNo - 1 : itemNo;
}

// The item's text as UTF-16 code units: Unicode text as it is, 8-bit text a char per unit.
inline std::u16string ItemChars(TCustomZTItemInfo& item) {
  if (item.ItemOptions.IsUnicode()) return RawToUnicode(item.ItemText);
  return std::u16string(item.ItemText.begin(), item.ItemText.end());
}

}  // namespace zt
