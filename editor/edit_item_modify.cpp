// Changing an item in place: its minimal width is taken before and compared after, so that the
// reformat covers the whole document only when the change reached the document width.
#include "editor/edit_data.h"
#include "layout/draw_item_lookup.h"
#include "layout/min_widths.h"

namespace zt {

void TZTEditZTData::BeginItemModify(Integer ItemNo, Integer& ModifyData) {
  ModifyData = CalculateMinItemWidthPlusEx(*this, ItemNo);
}

void TZTEditZTData::EndItemModify(Integer ItemNo, Integer ModifyData) {
  Integer startNo = -1, endNo = -1, startOffs = 0, endOffs = 0;
  StoreSelBounds(*this, startNo, endNo, startOffs, endOffs, false);
  EndItemModifyEx(ItemNo, ModifyData, startNo, startOffs, endNo, endOffs);
}

void TZTEditZTData::EndItemModifyEx(Integer ItemNo, Integer ModifyData, Integer SelStartNo, Integer SelStartOffs,
                                    Integer SelEndNo, Integer SelEndOffs) {
  const Integer width = CalculateMinItemWidthPlusEx(*this, ItemNo);
  const bool full = width != ModifyData && (ModifyData >= DocumentWidth || width > DocumentWidth);
  ReformatEx(full, false, false, ItemNo, false, SelStartNo, SelStartOffs, SelEndNo, SelEndOffs);
}

void TZTEditZTData::SetItemExtraIntPropertyEd(Integer ItemNo, TZTExtraItemProperty Prop, Integer Value,
                                              bool AutoReformat) {
  Integer old = 0;
  if (!GetItem(ItemNo)->GetExtraIntProperty(Prop, old) || old == Value) return;
  if (!BeforeChange(false)) return;
  BeginUndoSequence(ztutModifyItem, true);
  Integer modifyData = 0;
  if (AutoReformat) BeginItemModify(ItemNo, modifyData);
  Do_ExtraIntProperty(ItemNo, Prop, Value);
  if (!AutoReformat) return;
  EndItemModify(ItemNo, modifyData);
  Change();
}

}  // namespace zt
